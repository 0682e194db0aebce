/*
 * Turns the messages of online matches into JSON objects and back, for the ranked and casual
 * families alike. A writer builds the type from the struct's `kind` with type(); the matching
 * reader goes through reader_for(), which recovers `kind` from the type with split() and hands
 * back a Fields reader. That reader is shared by the checks that follow: each one pulls a field or
 * records a problem with refuse(), and done() at the end turns the filled struct into the Result.
 * Field checks therefore run in sequence without returning early, and a half-filled struct leaves
 * only through done().
 */
#include "protocol/matches.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol::matches {

namespace {

// Writers and readers share these names, so a rename changes what is sent and what is accepted at
// once, and a peer still using the old name no longer matches.
constexpr QLatin1StringView MATCH_ID{"match_id"};
constexpr QLatin1StringView MODE{"mode"};
constexpr QLatin1StringView MODE_NAME{"mode_name"};
constexpr QLatin1StringView YOU{"you"};
constexpr QLatin1StringView OPPONENT{"opponent"};
constexpr QLatin1StringView FROM{"from"};
constexpr QLatin1StringView TO{"to"};
constexpr QLatin1StringView PROMOTION{"promotion"};
constexpr QLatin1StringView OUTCOME{"outcome"};
constexpr QLatin1StringView REASON{"reason"};
constexpr QLatin1StringView REASON_TEXT{"reason_text"};
constexpr QLatin1StringView PLIES{"plies"};
constexpr QLatin1StringView SAVED{"saved"};
constexpr QLatin1StringView PL_BEFORE{"pl_before"};
constexpr QLatin1StringView PL_AFTER{"pl_after"};
constexpr QLatin1StringView PL_CHANGE{"pl_change"};
constexpr QLatin1StringView LEAGUE_BEFORE{"league_before"};
constexpr QLatin1StringView LEAGUE_AFTER{"league_after"};
constexpr QLatin1StringView PROMOTED{"promoted"};
constexpr QLatin1StringView DEMOTED{"demoted"};
constexpr QLatin1StringView CHALLENGER_SLOTS{"challenger_slots"};
constexpr QLatin1StringView EARLY{"early"};
constexpr QLatin1StringView EARLY_TEXT{"early_text"};
constexpr QLatin1StringView STATS{"stats"};
constexpr QLatin1StringView MINE{"mine"};
constexpr QLatin1StringView THEIRS{"theirs"};
constexpr QLatin1StringView CLOSED{"closed"};
constexpr QLatin1StringView DECLINED{"declined"};
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};

// The reader of one message of either family: `kind` receives the family; a type of neither
// family, or of another message, is the reader's first problem.
Fields reader_for(const QJsonObject& m, QLatin1StringView what, QString& kind)
{
    // A type such as "match_queue" splits to none, so `kind` ends up empty and the reader is built
    // to expect "ranked_queue". The two differ, which is what makes a foreign type fail without a
    // separate branch.
    const auto s = split(type_of(m));
    kind = s ? s->kind : QString();
    return Fields(m, type(s ? s->kind : QString(RANKED), what));
}

QJsonArray cell_json(chess::Cell c)
{
    return {c.x, c.y};
}

// Reads a cell through the caller's reader. EMPTY is only a filler on failure: the problem is
// recorded in `f`, so callers need not test the returned cell, but they must finish with f.done().
chess::Cell read_cell(Fields& f, QLatin1StringView key)
{
    const QJsonArray a = f.array(key);
    // Also stops when an earlier field has already failed, so a broken message gets no second
    // complaint about its cells.
    if (!f.ok()) return chess::EMPTY;
    // The size is tested first, so a[0] and a[1] are looked up only when both exist: [4] and [4,
    // 6, 1] are refused by their length alone.
    if (a.size() != 2 || !is_whole(a[0]) || !is_whole(a[1])) {
        f.refuse(key, "is not a cell [x, y]");
        return chess::EMPTY;
    }
    const chess::Cell c{a[0].toInt(), a[1].toInt()};
    // Code that indexes a board with the cell relies on this check, since whole numbers alone
    // could still be [9, -1].
    if (!chess::Rules::inside(c)) {
        f.refuse(key, "is off the board");
        return chess::EMPTY;
    }
    return c;
}

}  // namespace

// Does not check `kind`: a value other than "ranked" or "casual" still gives a type, but one that
// split() refuses on the other side.
QString type(const QString& kind, QLatin1StringView what)
{
    QString out = kind;
    out += QLatin1Char('_');
    out += what;
    return out;
}

// Cuts at the first underscore only, because the second half may hold more of them:
// "ranked_rematch_status" is cut at 6 into "ranked" and "rematch_status". Text without an
// underscore gives none, and "ranked_" gives an empty `what`.
std::optional<Split> split(const QString& type)
{
    const qsizetype cut = type.indexOf(QLatin1Char('_'));
    if (cut < 0) return std::nullopt;
    const QString kind = type.left(cut);
    // The comparison is case-sensitive, so "Ranked_queue" belongs to neither family.
    if (kind != RANKED && kind != CASUAL) return std::nullopt;
    return Split{kind, type.mid(cut + 1)};
}

QJsonObject write(const Queue& queue)
{
    return {{TYPE, type(queue.kind, QUEUE)}, {MODE, queue.mode}};
}

chess::Result<Queue> read_queue(const QJsonObject& message)
{
    Queue q;
    // `q.kind` is filled here from the type, as the messages carry no separate field for the
    // family.
    Fields f = reader_for(message, QUEUE, q.kind);
    q.mode = f.text(MODE);
    return f.done(std::move(q));
}

QJsonObject write(const Queued& queued)
{
    return {{TYPE, type(queued.kind, QUEUED)}, {MODE, queued.mode}};
}

chess::Result<Queued> read_queued(const QJsonObject& message)
{
    Queued q;
    Fields f = reader_for(message, QUEUED, q.kind);
    q.mode = f.text(MODE);
    return f.done(std::move(q));
}

QJsonObject write(const Found& found)
{
    return {
        {TYPE, type(found.kind, FOUND)}, {MATCH_ID, found.match_id}, {MODE, found.mode},
        {MODE_NAME, found.mode_name},    {YOU, found.you},           {OPPONENT, found.opponent}};
}

chess::Result<Found> read_found(const QJsonObject& message)
{
    Found m;
    Fields f = reader_for(message, FOUND, m.kind);
    m.match_id = f.text(MATCH_ID);
    m.mode = f.text(MODE);
    m.mode_name = f.text(MODE_NAME);
    m.you = f.text(YOU);
    // Tested only while the reader is ok, so a missing `you` is reported as such and not as a
    // wrong value as well.
    if (f.ok() && m.you != u"w" && m.you != u"b") f.refuse(YOU, "is not \"w\" or \"b\"");
    m.opponent = f.object(OPPONENT);
    return f.done(std::move(m));
}

// The promotion letter goes out with every move, also when no pawn promotes; it is then whatever
// the struct holds, 'Q' by default.
QJsonObject write(const Move& move)
{
    return {{TYPE, type(move.kind, MOVE)},
            {MATCH_ID, move.match_id},
            {FROM, cell_json(move.from)},
            {TO, cell_json(move.to)},
            {PROMOTION, QString(QChar::fromLatin1(move.promotion))}};
}

chess::Result<Move> read_move(const QJsonObject& message)
{
    Move m;
    Fields f = reader_for(message, MOVE, m.kind);
    m.match_id = f.text(MATCH_ID);
    m.from = read_cell(f, FROM);
    m.to = read_cell(f, TO);
    // Without a promotion field the struct keeps its default 'Q'.
    if (const auto letter = f.maybe_text(PROMOTION)) {
        // The length test is needed beside contains(), which looks for a substring: "QR" and the
        // empty string would both be found in "QRBN". Lower-case letters are refused.
        if (letter->size() != 1 || !QStringLiteral("QRBN").contains(*letter))
            f.refuse(PROMOTION, "is not one of Q, R, B, N");
        else
            m.promotion = letter->at(0).toLatin1();
    }
    return f.done(std::move(m));
}

QJsonObject write(const MatchResult& r)
{
    QJsonObject m{{TYPE, type(r.kind, RESULT)}, {MATCH_ID, r.match_id}, {MODE, r.mode},
                  {MODE_NAME, r.mode_name},     {OUTCOME, r.outcome},   {REASON, r.reason},
                  {REASON_TEXT, r.reason_text}, {PLIES, r.plies},       {SAVED, r.saved}};
    // The league fields are laid flat beside the others, not nested, and are left out altogether
    // when there is no league part.
    if (const auto& c = r.league) {
        m.insert(PL_BEFORE, c->pl_before);
        m.insert(PL_AFTER, c->pl_after);
        m.insert(PL_CHANGE, c->pl_change);
        m.insert(LEAGUE_BEFORE, c->league_before);
        m.insert(LEAGUE_AFTER, c->league_after);
        m.insert(PROMOTED, c->promoted);
        m.insert(DEMOTED, c->demoted);
        m.insert(CHALLENGER_SLOTS, c->challenger_slots);
        m.insert(EARLY, c->early);
        m.insert(EARLY_TEXT, c->early_text);
        m.insert(STATS, c->stats);
    }
    return m;
}

chess::Result<MatchResult> read_result(const QJsonObject& message)
{
    MatchResult r;
    Fields f = reader_for(message, RESULT, r.kind);
    r.match_id = f.text(MATCH_ID);
    r.mode = f.text(MODE);
    r.mode_name = f.text(MODE_NAME);
    r.outcome = f.text(OUTCOME);
    // The win, loss or draw is told from the receiving player's side, so the two players of one
    // match can get different values.
    if (f.ok() && r.outcome != u"win" && r.outcome != u"loss" && r.outcome != u"draw")
        f.refuse(OUTCOME, "is not win, loss or draw");
    r.reason = f.text(REASON);
    r.reason_text = f.optional_text(REASON_TEXT);
    r.plies = f.whole(PLIES);
    r.saved = f.flag(SAVED);
    // `pl_after` alone decides whether there is a league part. Once it is present the other league
    // fields are read too, so a writer must send the group whole, as write() does.
    if (f.has(PL_AFTER)) {
        LeagueChange c;
        c.pl_before = f.whole(PL_BEFORE);
        c.pl_after = f.whole(PL_AFTER);
        c.pl_change = f.whole(PL_CHANGE);
        c.league_before = f.whole(LEAGUE_BEFORE);
        c.league_after = f.whole(LEAGUE_AFTER);
        c.promoted = f.flag(PROMOTED);
        c.demoted = f.flag(DEMOTED);
        c.challenger_slots = f.whole(CHALLENGER_SLOTS);
        c.early = f.flag(EARLY);
        c.early_text = f.optional_text(EARLY_TEXT);
        c.stats = f.object(STATS);
        r.league = c;
    }
    return f.done(std::move(r));
}

QJsonObject write(const RematchStatus& s)
{
    return {{TYPE, type(s.kind, REMATCH_STATUS)},
            {MATCH_ID, s.match_id},
            {MINE, s.mine},
            {THEIRS, s.theirs},
            {CLOSED, s.closed},
            {DECLINED, s.declined},
            {MESSAGE, s.message}};
}

chess::Result<RematchStatus> read_rematch_status(const QJsonObject& message)
{
    RematchStatus s;
    Fields f = reader_for(message, REMATCH_STATUS, s.kind);
    s.match_id = f.text(MATCH_ID);
    s.mine = f.flag(MINE);
    s.theirs = f.flag(THEIRS);
    s.closed = f.flag(CLOSED);
    s.declined = f.flag(DECLINED);
    // Optional here although write() sends it each time, so a status without a message is still
    // read.
    s.message = f.optional_text(MESSAGE);
    return f.done(std::move(s));
}

QJsonObject write(const Error& error)
{
    return {{TYPE, type(error.kind, ERROR)}, {CODE, error.code}, {MESSAGE, error.message}};
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Error e;
    Fields f = reader_for(message, ERROR, e.kind);
    e.code = f.text(CODE);
    e.message = f.text(MESSAGE);
    return f.done(std::move(e));
}

// `what` is not checked against the messages that carry only a match: write_about("casual",
// RESIGN, id) gives the type "casual_resign", and a wrong `what` would go out just the same.
QJsonObject write_about(const QString& kind, QLatin1StringView what, const QString& match_id)
{
    return {{TYPE, type(kind, what)}, {MATCH_ID, match_id}};
}

// Looks at neither the type nor the other fields, so it works before the message's own reader has
// run. A `match_id` that is not a string, such as 7, also gives an empty text.
QString match_of(const QJsonObject& message)
{
    return message.value(MATCH_ID).toString();
}

}  // namespace protocol::matches
