/*
 * Builds and reads the messages that join, renew and leave a match's voice channel, and the
 * replies to them. Join, renew and leave are read through Fields and can fail with a Result.
 * Granted, Denied and Peer are read straight from the JSON, cannot fail and do not look at the
 * type, so the caller must pick the reader by TYPE first. Nearly every message carries the match
 * id, which ties it to its match.
 */
#include "protocol/voice.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol::voice {

namespace {

constexpr QLatin1StringView KIND{"kind"};
constexpr QLatin1StringView MATCH_ID{"match_id"};
constexpr QLatin1StringView REASON{"reason"};
constexpr QLatin1StringView APP_ID{"app_id"};
constexpr QLatin1StringView CHANNEL{"channel"};
constexpr QLatin1StringView TOKEN{"token"};
constexpr QLatin1StringView UID{"uid"};
constexpr QLatin1StringView TTL{"ttl"};
constexpr QLatin1StringView PARTICIPANTS{"participants"};
constexpr QLatin1StringView NAME{"name"};
constexpr QLatin1StringView RENEW_FLAG{"renew"};
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView JOINED{"joined"};

// Keeps a missing or mistyped number from failing the readers below: it becomes 0.
int whole_or_zero(const QJsonValue& v)
{
    return is_whole(v) ? v.toInt() : 0;
}

}  // namespace

QJsonObject write(const Join& join)
{
    return {{TYPE, JOIN}, {KIND, join.kind}, {MATCH_ID, join.match_id}};
}

chess::Result<Join> read_join(const QJsonObject& message)
{
    Fields f(message, JOIN);
    Join j;
    j.kind = f.text(KIND);
    j.match_id = f.text(MATCH_ID);
    // Each check asks ok() first, so a field that could not be read is not also reported as a
    // wrong kind or an empty id.
    if (f.ok() && j.kind != RANKED && j.kind != CASUAL && j.kind != XEQUE && j.kind != MARCHA)
        f.refuse(KIND, "is not a match kind");
    if (f.ok() && j.match_id.isEmpty()) f.refuse(MATCH_ID, "is empty");
    return f.done(std::move(j));
}

QJsonObject write_renew(const QString& match_id)
{
    return {{TYPE, RENEW}, {MATCH_ID, match_id}};
}

chess::Result<QString> read_renew(const QJsonObject& message)
{
    Fields f(message, RENEW);
    QString id = f.text(MATCH_ID);
    return f.done(std::move(id));
}

QJsonObject write(const Leave& leave)
{
    return {{TYPE, LEAVE}, {MATCH_ID, leave.match_id}, {REASON, leave.reason}};
}

chess::Result<Leave> read_leave(const QJsonObject& message)
{
    Fields f(message, LEAVE);
    Leave l;
    l.match_id = f.text(MATCH_ID);
    // The reason may be missing; a leave needs only its match id.
    l.reason = f.optional_text(REASON);
    return f.done(std::move(l));
}

QJsonObject write(const Granted& g)
{
    QJsonArray list;
    for (const Participant& p : g.participants)
        list.append(QJsonObject{{UID, p.uid}, {NAME, p.name}});
    return {{TYPE, GRANTED},      {MATCH_ID, g.match_id}, {KIND, g.kind}, {APP_ID, g.app_id},
            {CHANNEL, g.channel}, {TOKEN, g.token},       {UID, g.uid},   {TTL, g.ttl},
            {PARTICIPANTS, list}, {RENEW_FLAG, g.renew}};
}

// Missing texts read as empty, missing numbers as 0 and a missing flag as false, so the caller has
// to look at the values it depends on.
Granted read_granted(const QJsonObject& m)
{
    Granted g;
    g.match_id = m.value(MATCH_ID).toString();
    g.kind = m.value(KIND).toString();
    g.app_id = m.value(APP_ID).toString();
    g.channel = m.value(CHANNEL).toString();
    g.token = m.value(TOKEN).toString();
    g.uid = whole_or_zero(m.value(UID));
    g.ttl = whole_or_zero(m.value(TTL));
    for (const QJsonValue& v : m.value(PARTICIPANTS).toArray()) {
        // An entry that is not an object still adds a participant, with uid 0 and an empty name,
        // so the list keeps its length.
        const QJsonObject p = v.toObject();
        g.participants.append({whole_or_zero(p.value(UID)), p.value(NAME).toString()});
    }
    g.renew = m.value(RENEW_FLAG).toBool();
    return g;
}

QJsonObject write(const Denied& d)
{
    return {{TYPE, DENIED},
            {MATCH_ID, d.match_id},
            {CODE, d.code},
            {MESSAGE, d.message},
            {RENEW_FLAG, d.renew}};
}

Denied read_denied(const QJsonObject& m)
{
    // The values go in by position. The first three are all strings, so reordering those members
    // in the struct would swap them with no compile error.
    return {m.value(MATCH_ID).toString(), m.value(CODE).toString(), m.value(MESSAGE).toString(),
            m.value(RENEW_FLAG).toBool()};
}

QJsonObject write(const Peer& p)
{
    QJsonObject m{{TYPE, PEER}, {MATCH_ID, p.match_id}, {UID, p.uid}, {JOINED, p.joined}};
    // An empty name is left out, and read_peer turns the missing key back into an empty name.
    if (!p.name.isEmpty()) m.insert(NAME, p.name);
    return m;
}

Peer read_peer(const QJsonObject& m)
{
    return {m.value(MATCH_ID).toString(), whole_or_zero(m.value(UID)), m.value(NAME).toString(),
            m.value(JOINED).toBool()};
}

// Reads only the id, so it works on a message of any type here; the result is empty when there is
// no id or it is not a string.
QString match_of(const QJsonObject& message)
{
    return message.value(MATCH_ID).toString();
}

}  // namespace protocol::voice
