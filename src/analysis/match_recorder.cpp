#include "analysis/match_recorder.h"

#include <QDateTime>

#include "chess/notation.h"
#include "platform/frame_clock.h"
#include "world/board_model.h"

namespace analysis {

namespace {

QString uci(chess::Cell from, chess::Cell to, char promotion)
{
    std::string text = chess::Notation::square_name(from) + chess::Notation::square_name(to);
    if (promotion) text += char(promotion - 'A' + 'a');
    return QString::fromStdString(text);
}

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
    _current = record;
    if (!_board) return;
    _seen_moves = _board->move_count;
    _seen_pieces = _board->pieces;
    // A record that starts mid-game takes its start from the driver's position when it is the
    // board's position.
    if (_seen_moves > 0 && _board->bot && _board->bot->rules.turn == _board->turn &&
        _board->bot->rules.board == _board->pieces) {
        record->start_fen = QString::fromStdString(chess::Notation::fen(_board->bot->rules));
    }
}

void MatchRecorder::mark_for_review()
{
    if (!_current || _current->finished || _current->moves.isEmpty()) return;
    const int last = int(_current->moves.size()) - 1;
    if (!_current->marked.contains(last)) _current->marked.append(last);
}

bool MatchRecorder::finish_online(const QString& match_id, const QString& outcome,
                                  const QString& reason)
{
    if (!_current || _current->finished || !online_mode(_current->mode) ||
        _current->match_id != match_id) {
        return false;
    }
    const bool known = outcome == QLatin1String("win") || outcome == QLatin1String("loss") ||
                       outcome == QLatin1String("draw");
    _finish(known ? outcome : QStringLiteral("draw"), reason);
    return true;
}

void MatchRecorder::watch()
{
    if (!_board || !_current || _current->finished) return;
    world::BoardModel& b = *_board;
    if (b.move_count < _seen_moves) {
        // The board was reset under the record: begin counting again.
        _seen_moves = b.move_count;
        _seen_pieces = b.pieces;
    }
    if (b.move_count == _seen_moves + 1 && chess::Rules::inside(b.last_from)) {
        const chess::Piece moved = _seen_pieces.at(b.last_from);
        const chess::Piece now = b.pieces.at(b.last_to);
        const bool promoted = moved.kind == 'P' && now.kind && now.kind != 'P';
        _current->moves.append(uci(b.last_from, b.last_to, promoted ? now.kind : 0));
    }
    if (b.move_count != _seen_moves) {
        _seen_moves = b.move_count;
        _seen_pieces = b.pieces;
    }
    if (b.game_over && !online_mode(_current->mode)) {
        _finish(result_from_status(b.status, _current->mode, _current->human_color), b.status);
    }
}

QString MatchRecorder::result_from_status(const QString& status, const QString& mode,
                                          const QString& human_color)
{
    const bool local = mode == QLatin1String("local") || human_color.isEmpty();
    if (status.contains(QStringLiteral("EMPATE"))) return QStringLiteral("draw");
    QString winner;
    if (status.contains(QStringLiteral("BRANCAS VENCEM"))) winner = QStringLiteral("w");
    if (status.contains(QStringLiteral("PRETAS VENCEM"))) winner = QStringLiteral("b");
    if (local) return winner;
    if (!winner.isEmpty())
        return winner == human_color ? QStringLiteral("win") : QStringLiteral("loss");
    if (status.contains(QStringLiteral("VITÓRIA"))) return QStringLiteral("win");
    if (status.contains(QStringLiteral("DERROTA"))) return QStringLiteral("loss");
    return {};
}

void MatchRecorder::_finish(const QString& result, const QString& reason)
{
    Record record = _current;
    record->finish(result, reason);
    record->finished_at = _now();
    emit finished(record);
}

}  // namespace analysis
