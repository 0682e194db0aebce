/*
 * Carries the tournament messages between structs and JSON. The join and error readers take their
 * fields through Fields, while read_state uses Fields only for the type and the Result and reads
 * the nested events straight from the JSON, leniently: a bad value there becomes an empty default
 * or is skipped. The bracket travels as an array of levels, each an array of match objects, and
 * both directions keep that order because position gives a match its place.
 */
#include "protocol/tev.h"

#include <QJsonArray>

namespace protocol::tev {

namespace {
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView EVENTS{"events"};
constexpr QLatin1StringView JOINED_ID{"joined_id"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView NAME{"name"};
constexpr QLatin1StringView STATUS_TEXT{"status_text"};
constexpr QLatin1StringView MODE_NAME{"mode_name"};
constexpr QLatin1StringView PLAYERS{"players"};
constexpr QLatin1StringView MAX_PLAYERS{"max_players"};
constexpr QLatin1StringView STARTS_AT{"starts_at"};
constexpr QLatin1StringView NOTES{"notes"};
constexpr QLatin1StringView CHAMPION{"champion"};
constexpr QLatin1StringView BRACKET{"bracket"};
constexpr QLatin1StringView ENTRANTS{"entrants"};
constexpr QLatin1StringView A{"a"};
constexpr QLatin1StringView B{"b"};
constexpr QLatin1StringView WINNER{"winner"};
constexpr QLatin1StringView MINE{"mine"};

// No nickname is written as JSON null, so the key stays in the match object. An empty string would
// be a different value: read_side gives it back as a nickname that is present but empty.
QJsonValue side(const std::optional<QString>& s)
{
    return s ? QJsonValue(*s) : QJsonValue();
}

// Null, a missing key and a value of another type all read as no nickname.
std::optional<QString> read_side(const QJsonValue& v)
{
    if (!v.isString()) return std::nullopt;
    return v.toString();
}
}  // namespace

QJsonObject write(const Join& join)
{
    return {{TYPE, JOIN}, {CODE, join.code}};
}

chess::Result<Join> read_join(const QJsonObject& message)
{
    Fields f(message, JOIN);
    Join j{f.text(CODE)};
    return f.done(std::move(j));
}

QJsonObject write(const State& state)
{
    QJsonArray events;
    for (const Event& e : state.events) {
        QJsonArray bracket;
        for (const QList<Match>& level : e.bracket) {
            QJsonArray matches;
            for (const Match& m : level)
                matches.append(QJsonObject{{A, side(m.a)}, {B, side(m.b)},
                                           {WINNER, side(m.winner)}, {MINE, m.mine}});
            bracket.append(matches);
        }
        events.append(QJsonObject{{ID, e.id},
                                  {NAME, e.name},
                                  {STATUS_TEXT, e.status_text},
                                  {MODE_NAME, e.mode_name},
                                  {PLAYERS, e.players},
                                  {MAX_PLAYERS, e.max_players},
                                  {STARTS_AT, e.starts_at},
                                  {NOTES, e.notes},
                                  {CHAMPION, e.champion},
                                  {BRACKET, bracket},
                                  {ENTRANTS, QJsonArray::fromStringList(e.entrants)}});
    }
    QJsonObject o{{TYPE, STATE}, {AVAILABLE, state.available}, {EVENTS, events}};
    // The key is left out when there is no id, not written as null, so its presence alone marks
    // the answer to a successful join.
    if (state.joined_id) o.insert(JOINED_ID, *state.joined_id);
    return o;
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    s.available = message.value(AVAILABLE).toBool();
    for (const QJsonValue& v : message.value(EVENTS).toArray()) {
        // An event that is not an object is dropped: from [{...}, 7, {...}] two events remain.
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        Event e;
        e.id = o.value(ID).toString();
        e.name = o.value(NAME).toString();
        e.status_text = o.value(STATUS_TEXT).toString();
        e.mode_name = o.value(MODE_NAME).toString();
        // toInt gives 0 when the value is missing, is not a number or has a fraction.
        e.players = o.value(PLAYERS).toInt();
        e.max_players = o.value(MAX_PLAYERS).toInt();
        e.starts_at = o.value(STARTS_AT).toString();
        e.notes = o.value(NOTES).toString();
        e.champion = o.value(CHAMPION).toString();
        for (const QJsonValue& level : o.value(BRACKET).toArray()) {
            QList<Match> matches;
            for (const QJsonValue& mv : level.toArray()) {
                // Unlike an event, a match that is not an object is kept, as one with no sides and
                // no winner. A level of four with a bad second entry still has four matches, so
                // the later ones do not shift.
                const QJsonObject m = mv.toObject();
                matches.append(Match{read_side(m.value(A)), read_side(m.value(B)),
                                     read_side(m.value(WINNER)), m.value(MINE).toBool()});
            }
            e.bracket.append(matches);
        }
        for (const QJsonValue& n : o.value(ENTRANTS).toArray())
            if (n.isString()) e.entrants.append(n.toString());
        s.events.append(std::move(e));
    }
    if (message.value(JOINED_ID).isString()) s.joined_id = message.value(JOINED_ID).toString();
    return f.done(std::move(s));
}

QJsonObject write(const Error& error)
{
    return {{TYPE, ERROR}, {MESSAGE, error.message}};
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e{f.optional_text(MESSAGE)};
    // Covers an empty text, so a refusal that is read always has something to show.
    if (e.message.isEmpty()) e.message = QStringLiteral("Não foi possível entrar.");
    return f.done(std::move(e));
}

}  // namespace protocol::tev
