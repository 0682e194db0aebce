/*
 * Turns changes on the live board into a move list by comparing its move count and pieces with the
 * last ones seen. A game starts with begin, which takes that baseline; each watch or online
 * closing call then reads the board against it. Closing goes through _finish, which stamps the
 * record and hands it out by signal. A finished record stays current but takes no more moves or
 * marks, so the next game needs a new begin.
 */
#include "analysis/match_recorder.h"

#include <QDateTime>

#include "chess/notation.h"
#include "platform/frame_clock.h"
#include "world/board_model.h"
#include "world/match_driver.h"

namespace analysis {

namespace {

bool online_mode(const QString& mode)
{
    return mode == QLatin1String("ranked") || mode == QLatin1String("casual");
}

}  // namespace

MatchRecorder::MatchRecorder(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    _now = [] { return QDateTime::currentSecsSinceEpoch(); };
}

void MatchRecorder::setup(world::BoardModel& board, platform::FrameClock* clock)
{
    _board = &board;
    // Without a clock nothing polls the board, and watch has to be called by hand.
    if (clock) connect(clock, &platform::FrameClock::ticked, this, [this] { watch(); });
}

void MatchRecorder::begin(const QString& mode, const QString& human_color,
                          const QString& player_name, const QString& opponent,
                          const QString& match_id)
{
    auto record = std::make_shared<MatchRecord>();
    record->mode = mode;
    record->human_color = human_color;
    record->player_name = player_name;
    record->opponent_name = opponent;
    record->match_id = match_id;
    record->started_at = _now();
    // Replaces whatever was current without a signal. Whoever holds the earlier record through its
    // shared pointer keeps it.
    _current = record;
    if (!_board) return;
    // The baseline: moves already made are not read as new ones. If there are some, the present
    // position becomes the record's start, so that later moves replay from the right place.
    _seen_moves = _board->move_count;
    _seen_pieces = _board->pieces;
    if (_seen_moves > 0) _take_start_fen();
}

void MatchRecorder::abort()
{
    if (_current && !_current->finished) _current.reset();
}

// The position on the board as the record's start: the driver's own position when it is the
// board's (same number of pieces, same side to move), else one built from the drawn pieces.
void MatchRecorder::_take_start_fen()
{
    const world::BoardModel& b = *_board;
    // The driver's rules know castling, en passant and the clocks, so they are preferred. Piece
    // count and side to move serve as the test that they describe the same position.
    if (b.bot && b.bot->rules.board.size() == b.pieces.size() && b.bot->rules.turn == b.turn) {
        _current->start_fen = QString::fromStdString(chess::Notation::fen(b.bot->rules));
        _current->start_fen_approx = false;
        return;
    }
    chess::Rules position;
    position.board = b.pieces;
    position.turn = b.turn;
    // Drawn pieces do not tell these facts, so each is set to "none" or zero, and the record is
    // flagged as approximate below.
    position.rights.clear();
    position.ep = chess::EMPTY;
    position.halfmove = 0;
    position.ply = std::max(0, b.move_count);
    _current->start_fen = QString::fromStdString(chess::Notation::fen(position));
    _current->start_fen_approx = true;
}

void MatchRecorder::mark_for_review()
{
    if (!_current || _current->finished || _current->moves.isEmpty()) return;
    // A mark is the zero-based index of the newest move: after five moves it is 4. Marking the
    // same move again changes nothing.
    const int last = int(_current->moves.size()) - 1;
    if (!_current->marked.contains(last)) _current->marked.append(last);
}

bool MatchRecorder::_online_record(const QString& match_id) const
{
    // The match id must fit, so a late message about one match cannot close the record of another.
    // An empty id matches nothing.
    return _current && !_current->finished && online_mode(_current->mode) && !match_id.isEmpty() &&
           _current->match_id == match_id;
}

bool MatchRecorder::abandon_online(const QString& match_id, const QString& reason)
{
    if (!_online_record(match_id)) return false;
    // Read before finishing, so that a last move not yet seen by a frame still gets into the
    // stored record.
    _read_board();
    _finish(QStringLiteral("abandon"), reason);
    return true;
}

bool MatchRecorder::finish_online(const QString& match_id, const QString& outcome,
                                  const QString& reason)
{
    if (!_online_record(match_id)) return false;
    const bool known = outcome == QLatin1String("win") || outcome == QLatin1String("loss") ||
                       outcome == QLatin1String("draw");
    // The server's last state (the mating move) came with the result, before any frame.
    _read_board();
    // An outcome other than win, loss or draw is recorded as a draw.
    _finish(known ? outcome : QStringLiteral("draw"), reason);
    return true;
}

void MatchRecorder::watch()
{
    if (!_board || !_current || _current->finished) return;
    _read_board();
    world::BoardModel& b = *_board;
    // The board is read first, so the final move is in the list before the record closes. The
    // finished flag then stops later frames at the first check, and the signal goes out once.
    if (b.game_over && !online_mode(_current->mode)) {
        _finish(result_from_status(b.status, _current->human_color, b.turn), b.status);
    }
}

void MatchRecorder::_read_board()
{
    if (!_board) return;
    world::BoardModel& b = *_board;
    const int count = b.move_count;
    // Exactly one more move than last seen can be described by the board's last from and to
    // squares; a larger jump cannot.
    if (count == _seen_moves + 1) {
        if (chess::Rules::inside(b.last_from) && chess::Rules::inside(b.last_to)) {
            std::string text = chess::Notation::square_name(b.last_from) +
                               chess::Notation::square_name(b.last_to);
            // The mover is looked up in the earlier snapshot, as its from square is empty by now.
            // A pawn seen on the from square and a queen now on the last rank give 'Q' turned into
            // 'q', so the text becomes, for instance, "a7a8q".
            const chess::Piece before = _seen_pieces.at(b.last_from);
            const chess::Piece after = b.pieces.at(b.last_to);
            const bool promoted = before.kind == 'P' && !after.empty() && after.kind != 'P' &&
                                  (b.last_to.y == 0 || b.last_to.y == 7);
            if (promoted) text += char(after.kind - 'A' + 'a');
            _current->moves.append(QString::fromStdString(text));
        }
        _seen_moves = count;
        _seen_pieces = b.pieces;
    } else if (count != _seen_moves) {
        // The count went back, jumped, or returned to 0: the game goes on in this record from
        // the position now on the board.
        _current->moves.clear();
        // Marks are indexes into the move list and mean nothing once it is emptied.
        _current->marked.clear();
        _take_start_fen();
        _seen_moves = count;
        _seen_pieces = b.pieces;
    }
}

QString MatchRecorder::result_from_status(const QString& status, const QString& human_color,
                                          char side_to_move)
{
    // With no human side the result names a colour: a draw is looked for first, then "BRANCAS"
    // gives "w", and other texts give "b".
    if (human_color.isEmpty()) {
        if (status.contains(QStringLiteral("EMPATE"))) return QStringLiteral("draw");
        return status.contains(QStringLiteral("BRANCAS")) ? QStringLiteral("w") : QStringLiteral("b");
    }
    const char player = human_color == u"b" ? chess::BLACK : chess::WHITE;
    if (status.startsWith(QStringLiteral("EMPATE"))) return QStringLiteral("draw");
    if (status.contains(QStringLiteral("VITÓRIA"))) return QStringLiteral("win");
    if (status.contains(QStringLiteral("DERROTA"))) return QStringLiteral("loss");
    if (status.contains(QStringLiteral("MATE"))) {
        // The side to move is the one mated: for a white player, black to move means "win" and
        // white to move means "loss". Texts that state the outcome outright were handled above.
        return side_to_move == player ? QStringLiteral("loss") : QStringLiteral("win");
    }
    if (status.contains(QStringLiteral("VENC"))) {
        const char winner = status.contains(QStringLiteral("BRANCAS")) ? chess::WHITE : chess::BLACK;
        return winner == player ? QStringLiteral("win") : QStringLiteral("loss");
    }
    return QStringLiteral("draw");
}

void MatchRecorder::_finish(const QString& result, const QString& reason)
{
    // The local copy keeps this record alive and the same for all slots, even if one of them calls
    // begin and replaces the current one.
    Record record = _current;
    record->finish(result, reason, _now());
    emit finished(record);
}

}  // namespace analysis
