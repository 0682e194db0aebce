/*
 * Writes the room and game messages and reads them strictly, since what comes in describes seats,
 * moves and a whole board. Each reader pulls its fields through a Fields, adds its own refusals
 * for values of the right JSON type but the wrong content, and ends in done. After a refusal a
 * reader may go on with filler values such as EMPTY, so nothing read counts until done has given
 * its result. Two things are treated more gently: the cells of a move may lie off the board, and
 * player names are cleaned instead of refused.
 */
#include "protocol/rooms.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

#include "protocol/fields.h"

namespace protocol::rooms {

namespace {

constexpr QLatin1StringView ROOM{"room"};
constexpr QLatin1StringView TOKEN{"token"};
constexpr QLatin1StringView COLOR{"color"};
constexpr QLatin1StringView REVISION{"revision"};
constexpr QLatin1StringView FROM{"from"};
constexpr QLatin1StringView TO{"to"};
constexpr QLatin1StringView KIND{"kind"};
constexpr QLatin1StringView BOARD{"board"};
constexpr QLatin1StringView TURN{"turn"};
constexpr QLatin1StringView STATUS{"status"};
constexpr QLatin1StringView GAME_OVER{"game_over"};
constexpr QLatin1StringView PROMOTION_PENDING{"promotion_pending"};
constexpr QLatin1StringView PROMOTION_COLOR{"promotion_color"};
constexpr QLatin1StringView PROMOTION_CELL{"promotion_cell"};
constexpr QLatin1StringView LAST_FROM{"last_from"};
constexpr QLatin1StringView LAST_TO{"last_to"};
constexpr QLatin1StringView CAPTURED_WHITE{"captured_white"};
constexpr QLatin1StringView CAPTURED_BLACK{"captured_black"};
constexpr QLatin1StringView MOVE_COUNT{"move_count"};
constexpr QLatin1StringView STARTED{"started"};
constexpr QLatin1StringView WHITE_CONNECTED{"white_connected"};
constexpr QLatin1StringView BLACK_CONNECTED{"black_connected"};
constexpr QLatin1StringView RESTART_VOTES{"restart_votes"};
constexpr QLatin1StringView RIGHTS{"rights"};
constexpr QLatin1StringView EP{"ep"};
constexpr QLatin1StringView HALFMOVE{"halfmove"};
constexpr QLatin1StringView WHITE_NAME{"white_name"};
constexpr QLatin1StringView BLACK_NAME{"black_name"};

constexpr int MAX_STATUS_CHARS = 200;
// Fits a 32-bit int with room to spare, so adding to an accepted counter doesn't overflow at once.
constexpr int MAX_COUNTER = 1'000'000'000;

QJsonArray cell_json(chess::Cell c)
{
    return {c.x, c.y};
}

bool is_color(const QString& c)
{
    return c == u"w" || c == u"b";
}

// Colour first, then an upper-case piece letter: "wP" and "bK" pass, "Pw" and "wp" don't. The size
// test comes first so that code[1] exists.
bool is_piece(const QString& code)
{
    return code.size() == 2 && is_color(code.left(1)) && QStringLiteral("PNBRQK").contains(code[1]);
}

// A pair [x, y]; a coordinate that is not a whole number reads as -1.
chess::Cell loose_cell(Fields& f, QLatin1StringView key)
{
    const QJsonArray a = f.array(key);
    // Also true when an earlier field was refused, in which case this pair isn't looked at.
    if (!f.ok()) return chess::EMPTY;
    if (a.size() != 2) {
        f.refuse(key, "is not a pair [x, y]");
        return chess::EMPTY;
    }
    const auto coordinate = [](const QJsonValue& v) { return is_whole(v) ? v.toInt() : -1; };
    // No board check: [9, 1.5] gives the cell (9, -1). Whoever uses the cell must check it against
    // the board.
    return {coordinate(a[0]), coordinate(a[1])};
}

// A cell on the board or, with `none_allowed`, [-1, -1].
chess::Cell board_cell(Fields& f, const QJsonValue& v, QLatin1StringView key, bool none_allowed)
{
    const QJsonArray a = v.toArray();
    if (v.isArray() && a.size() == 2 && is_whole(a[0]) && is_whole(a[1])) {
        const chess::Cell c{a[0].toInt(), a[1].toInt()};
        if (chess::Rules::inside(c) || (none_allowed && c == chess::EMPTY)) return c;
    }
    f.refuse(key, none_allowed ? "is not a cell or [-1, -1]" : "is not a cell");
    return chess::EMPTY;
}

int counter(Fields& f, QLatin1StringView key)
{
    const int n = f.whole(key);
    if (n < 0 || n > MAX_COUNTER) f.refuse(key, "is out of range");
    return n;
}

QString color(Fields& f, QLatin1StringView key)
{
    const QString c = f.text(key);
    if (f.ok() && !is_color(c)) f.refuse(key, "is not \"w\" or \"b\"");
    return c;
}

QStringList pieces(Fields& f, QLatin1StringView key)
{
    const QStringList codes = f.texts(key);
    if (codes.size() > 32) f.refuse(key, "holds too many pieces");
    for (const QString& c : codes)
        if (!is_piece(c)) f.refuse(key, "holds an unknown piece");
    return codes;
}

bool plain_code(const QString& s)
{
    for (QChar c : s)
        if (!c.isLetterOrNumber() || c.unicode() > 127) return false;
    return true;
}

}  // namespace

QString clean_name(const QString& name)
{
    QString out;
    for (QChar c : name) {
        const auto cat = c.category();
        if (cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Other_NotAssigned)
            continue;
        out += c;
    }
    out = out.simplified();
    if (out.size() > NAME_CHARS) out = out.left(NAME_CHARS).trimmed();
    return out;
}

QString name_of(const QJsonObject& message)
{
    const QJsonValue v = message.value(NAME);
    return v.isString() ? clean_name(v.toString()) : QString();
}

QJsonObject write(const Join& join)
{
    return {{TYPE, JOIN}, {ROOM, join.room}};
}

chess::Result<Join> read_join(const QJsonObject& message)
{
    Fields f(message, JOIN);
    Join j{f.text(ROOM)};
    return f.done(std::move(j));
}

QJsonObject write(const Resume& resume)
{
    return {{TYPE, RESUME}, {ROOM, resume.room}, {TOKEN, resume.token}};
}

chess::Result<Resume> read_resume(const QJsonObject& message)
{
    Fields f(message, RESUME);
    Resume r;
    r.room = f.text(ROOM);
    r.token = f.text(TOKEN);
    return f.done(std::move(r));
}

QString room_of(const QJsonObject& message)
{
    return message.value(ROOM).toString();
}

chess::Result<int> read_revision(const QJsonObject& message)
{
    Fields f = Fields::part(message, type_of(message));
    const int revision = counter(f, REVISION);
    return f.done(revision);
}

QJsonObject write(const Move& move)
{
    return {{TYPE, MOVE},
            {REVISION, move.revision},
            {FROM, cell_json(move.from)},
            {TO, cell_json(move.to)}};
}

chess::Result<Move> read_move(const QJsonObject& message)
{
    Fields f(message, MOVE);
    Move m;
    m.revision = counter(f, REVISION);
    m.from = loose_cell(f, FROM);
    m.to = loose_cell(f, TO);
    return f.done(std::move(m));
}

QJsonObject write(const Promote& promote)
{
    return {{TYPE, PROMOTE},
            {REVISION, promote.revision},
            {KIND, QString(QChar::fromLatin1(promote.kind))}};
}

chess::Result<Promote> read_promote(const QJsonObject& message)
{
    Fields f(message, PROMOTE);
    Promote p;
    p.revision = counter(f, REVISION);
    const QString kind = f.text(KIND);
    if (f.ok() && (kind.size() != 1 || !QStringLiteral("QRBN").contains(kind)))
        f.refuse(KIND, "is not one of Q, R, B, N");
    else if (f.ok())
        p.kind = kind[0].toLatin1();
    return f.done(std::move(p));
}

QJsonObject write(const Welcome& welcome)
{
    return {{TYPE, WELCOME}, {ROOM, welcome.room}, {COLOR, welcome.color}, {TOKEN, welcome.token}};
}

chess::Result<Welcome> read_welcome(const QJsonObject& message)
{
    Fields f(message, WELCOME);
    Welcome w;
    w.room = f.text(ROOM);
    if (f.ok() && (w.room.size() != CODE_LENGTH || !plain_code(w.room)))
        f.refuse(ROOM, "is not a room code");
    w.color = color(f, COLOR);
    w.token = f.text(TOKEN);
    if (f.ok() && (w.token.isEmpty() || w.token.size() > 256 || !plain_code(w.token)))
        f.refuse(TOKEN, "is not a seat token");
    return f.done(std::move(w));
}

QJsonObject write(const State& s)
{
    QJsonArray board;
    for (const Square& sq : s.board) board.append(QJsonArray{sq.cell.x, sq.cell.y, sq.piece});
    return QJsonObject{
        {TYPE, STATE},
        {REVISION, s.revision},
        {BOARD, board},
        {TURN, s.turn},
        {STATUS, s.status},
        {GAME_OVER, s.game_over},
        {PROMOTION_PENDING, s.promotion_pending},
        {PROMOTION_COLOR, s.promotion_color},
        {PROMOTION_CELL, cell_json(s.promotion_cell)},
        {LAST_FROM, cell_json(s.last_from)},
        {LAST_TO, cell_json(s.last_to)},
        {CAPTURED_WHITE, QJsonArray::fromStringList(s.captured_white)},
        {CAPTURED_BLACK, QJsonArray::fromStringList(s.captured_black)},
        {MOVE_COUNT, s.move_count},
        {STARTED, s.started},
        {WHITE_CONNECTED, s.white_connected},
        {BLACK_CONNECTED, s.black_connected},
        {RESTART_VOTES, QJsonArray::fromStringList(s.restart_votes)},
        {RIGHTS, s.rights},
        {EP, cell_json(s.ep)},
        {HALFMOVE, s.halfmove},
        {WHITE_NAME, s.white_name},
        {BLACK_NAME, s.black_name},
    };
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    s.revision = counter(f, REVISION);
    const QJsonArray board = f.array(BOARD);
    if (board.size() > 64) f.refuse(BOARD, "holds too many pieces");
    QSet<int> taken;
    for (const QJsonValue& entry : board) {
        const QJsonArray e = entry.toArray();
        if (!entry.isArray() || e.size() != 3 || !is_piece(e[2].toString())) {
            f.refuse(BOARD, "holds something that is not [x, y, piece]");
            break;
        }
        const chess::Cell c = board_cell(f, QJsonArray{e[0], e[1]}, BOARD, false);
        if (!f.ok()) break;
        if (taken.contains(c.y * 8 + c.x)) {
            f.refuse(BOARD, "holds two pieces on one cell");
            break;
        }
        taken.insert(c.y * 8 + c.x);
        s.board.append(Square{c, e[2].toString()});
    }
    s.turn = color(f, TURN);
    s.status = f.text(STATUS);
    if (s.status.size() > MAX_STATUS_CHARS) f.refuse(STATUS, "is too long");
    s.game_over = f.flag(GAME_OVER);
    s.promotion_pending = f.flag(PROMOTION_PENDING);
    s.promotion_color = color(f, PROMOTION_COLOR);
    s.promotion_cell = board_cell(f, message.value(PROMOTION_CELL), PROMOTION_CELL, true);
    s.last_from = board_cell(f, message.value(LAST_FROM), LAST_FROM, true);
    s.last_to = board_cell(f, message.value(LAST_TO), LAST_TO, true);
    s.captured_white = pieces(f, CAPTURED_WHITE);
    s.captured_black = pieces(f, CAPTURED_BLACK);
    s.move_count = counter(f, MOVE_COUNT);
    s.started = f.flag(STARTED);
    s.white_connected = f.flag(WHITE_CONNECTED);
    s.black_connected = f.flag(BLACK_CONNECTED);
    s.restart_votes = f.texts(RESTART_VOTES);
    if (s.restart_votes.size() > 2) f.refuse(RESTART_VOTES, "holds more than two votes");
    for (const QString& v : s.restart_votes)
        if (!is_color(v)) f.refuse(RESTART_VOTES, "holds something that is not a colour");
    if (const auto rights = f.maybe_text(RIGHTS)) {
        s.rights = *rights;
        const bool fine = rights->size() <= 4 &&
                          std::all_of(rights->begin(), rights->end(),
                                      [](QChar c) { return QStringLiteral("KQkq").contains(c); });
        if (!fine) f.refuse(RIGHTS, "is not castling rights");
    }
    if (f.has(EP)) s.ep = board_cell(f, message.value(EP), EP, true);
    if (f.has(HALFMOVE)) s.halfmove = counter(f, HALFMOVE);
    // Names are shown, never judged: anything odd is cleaned away rather than refused.
    s.white_name = clean_name(message.value(WHITE_NAME).toString());
    s.black_name = clean_name(message.value(BLACK_NAME).toString());
    return f.done(std::move(s));
}

}  // namespace protocol::rooms
