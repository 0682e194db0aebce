/*
 * Converts a recorded game to and from JSON and replays its moves into a chess position. Replay
 * starts from the standard position or the stored FEN and plays the UCI texts one by one, giving
 * no position at the first failure. Reading JSON is lenient about value types, because numbers,
 * flags and texts may come back in another form than they were written.
 */
#include "analysis/match_record.h"

#include <QJsonArray>
#include <cmath>

#include "chess/notation.h"

namespace analysis {

std::optional<chess::Rules> MatchRecord::start_position() const
{
    if (start_fen.isEmpty()) {
        chess::Rules rules;
        rules.reset();
        return rules;
    }
    // Stored text: no line break may reach an engine through it.
    return chess::Notation::from_fen(chess::Notation::strip_line_breaks(start_fen.toStdString()));
}

std::optional<chess::Rules> MatchRecord::position_after(int n) const
{
    std::optional<chess::Rules> position = start_position();
    if (!position) return std::nullopt;
    // Clamps n to the moves there are: with 40 moves, -3 gives the start position and 100 gives
    // the final one.
    const int count = std::min<qsizetype>(std::max(0, n), moves.size());
    for (int i = 0; i < count; ++i) {
        const auto move = chess::Notation::uci_to_move(moves[i].toStdString());
        // One unreadable or refused move voids the whole answer, so a caller does not get a
        // half-replayed position as if it were the one asked for.
        if (!move || !position->play(*move)) return std::nullopt;
    }
    return position;
}

QJsonObject MatchRecord::to_dict() const
{
    QJsonArray marks;
    for (int m : marked) marks.append(m);
    // from_dict reads these same key names. A name changed on one side alone would come back as
    // its default.
    return {
        {QStringLiteral("mode"), mode},
        {QStringLiteral("human_color"), human_color},
        {QStringLiteral("player_name"), player_name},
        {QStringLiteral("opponent_name"), opponent_name},
        {QStringLiteral("moves"), QJsonArray::fromStringList(moves)},
        {QStringLiteral("marked"), marks},
        {QStringLiteral("result"), result},
        {QStringLiteral("result_reason"), result_reason},
        {QStringLiteral("started_at"), started_at},
        {QStringLiteral("finished_at"), finished_at},
        {QStringLiteral("match_id"), match_id},
        {QStringLiteral("finished"), finished},
        {QStringLiteral("start_fen"), start_fen},
        {QStringLiteral("start_fen_approx"), start_fen_approx},
    };
}

namespace {

// Numbers and booleans become text; the fallback serves a missing key, null, an array or an
// object. A stored empty string is returned as it is.
QString text(const QJsonObject& d, const char* key, const QString& fallback = {})
{
    const QJsonValue v = d.value(QLatin1String(key));
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toDouble());
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return fallback;
}

// Fractions are cut off, so a mark stored as 12.0 comes back as 12. Non-numeric text and
// non-finite numbers give 0.
qint64 whole(const QJsonValue& v)
{
    if (v.isString()) return v.toString().toLongLong();
    const double d = v.toDouble();
    return std::isfinite(d) ? qint64(d) : 0;
}

// True for a JSON true, a non-zero number, or exactly the text "true" or "1"; "True" and "yes"
// give false.
bool flag(const QJsonValue& v)
{
    if (v.isString()) return v.toString() == u"true" || v.toString() == u"1";
    if (v.isDouble()) return v.toDouble() != 0.0;
    return v.toBool();
}

}  // namespace

MatchRecord MatchRecord::from_dict(const QJsonObject& d)
{
    MatchRecord r;
    r.mode = text(d, "mode");
    // The "w" applies when the key is missing or holds no usable value. An empty colour survives
    // the round trip, which matters because it marks a local game.
    r.human_color = text(d, "human_color", QStringLiteral("w"));
    r.player_name = text(d, "player_name");
    r.opponent_name = text(d, "opponent_name");
    for (const QJsonValue& m : d.value(QStringLiteral("moves")).toArray()) {
        r.moves.append(m.isString() ? m.toString() : QString::number(m.toDouble()));
    }
    for (const QJsonValue& m : d.value(QStringLiteral("marked")).toArray()) {
        r.marked.append(int(whole(m)));
    }
    r.result = text(d, "result");
    r.result_reason = text(d, "result_reason");
    r.started_at = whole(d.value(QStringLiteral("started_at")));
    r.finished_at = whole(d.value(QStringLiteral("finished_at")));
    r.match_id = text(d, "match_id");
    r.finished = flag(d.value(QStringLiteral("finished")));
    r.start_fen = text(d, "start_fen");
    r.start_fen_approx = flag(d.value(QStringLiteral("start_fen_approx")));
    return r;
}

}  // namespace analysis
