/*
 * Converts the messages of a friend conversation to and from JSON. Most readers run on Fields,
 * which keeps the first problem while they read on with empty values, and the closing done gives
 * either the filled struct or that problem. Nested records have readers of their own, read_message
 * for a stored message and social::read_player for a player, whose failures are passed on or
 * tolerated depending on the caller. An optional field that a writer leaves out reads back as the
 * value that caused the omission.
 */
#include "protocol/dm.h"

#include <QJsonArray>

#include "protocol/text.h"

namespace protocol::dm {

namespace {

constexpr QLatin1StringView USER_ID{"user_id"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView SENDER_ID{"sender_id"};
constexpr QLatin1StringView BODY{"body"};
constexpr QLatin1StringView CREATED_AT{"created_at"};
constexpr QLatin1StringView BEFORE_ID{"before_id"};
constexpr QLatin1StringView TEXT{"text"};
constexpr QLatin1StringView CLIENT_REF{"client_ref"};
constexpr QLatin1StringView MESSAGES{"messages"};
constexpr QLatin1StringView HAS_MORE{"has_more"};
constexpr QLatin1StringView CAN_SEND{"can_send"};
constexpr QLatin1StringView REASON{"reason"};
constexpr QLatin1StringView PEER{"peer"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView FROM{"from"};
constexpr QLatin1StringView COUNTS{"counts"};

// The id, sender and body must be present, though the two texts may be empty; created_at may also
// be missing or null.
void read_message_fields(Fields& f, Message& m)
{
    m.id = f.whole(ID);
    m.sender_id = f.text(SENDER_ID);
    m.body = f.text(BODY);
    m.created_at = f.optional_text(CREATED_AT);
}

// Adds to Fields::text the rule that the id is not empty. A missing id comes back empty too, but
// it has already been refused as missing, and that problem stays.
QString required_id(Fields& f)
{
    const QString id = f.text(USER_ID);
    if (f.ok() && id.isEmpty()) f.refuse(USER_ID, "is empty");
    return id;
}

}  // namespace

TextProblem text_problem(const QString& trimmed)
{
    // 300 emoji of two UTF-16 units each make 300 points, within DM_MAX, where trimmed.size()
    // would give 600.
    const QList<uint> points = trimmed.toUcs4();
    if (points.isEmpty()) return TextProblem::Empty;
    if (points.size() > DM_MAX) return TextProblem::TooLong;
    // Controls, text turned around, or nothing that shows.
    if (!protocol::text::fit(trimmed)) return TextProblem::Control;
    return TextProblem::None;
}

QJsonObject write(const Message& m)
{
    return {{ID, m.id}, {SENDER_ID, m.sender_id}, {BODY, m.body}, {CREATED_AT, m.created_at}};
}

chess::Result<Message> read_message(const QJsonObject& record)
{
    // A stored message carries no type of its own, so it is read as a part, which skips the type
    // check. Problems then read like "message: id is missing".
    Fields f = Fields::part(record, QStringLiteral("message"));
    Message m;
    read_message_fields(f, m);
    return f.done(std::move(m));
}

QJsonObject write(const Open& open)
{
    QJsonObject o{{TYPE, OPEN}, {USER_ID, open.user_id}};
    // Zero means the newest page and is left out. A negative value is left out as well, so this
    // never writes a before_id that read_open refuses.
    if (open.before_id > 0) o.insert(BEFORE_ID, open.before_id);
    return o;
}

chess::Result<Open> read_open(const QJsonObject& message)
{
    Fields f(message, OPEN);
    Open o;
    o.user_id = required_id(f);
    // Only a missing key falls back to 0; null counts as present and is refused as not a whole
    // number.
    o.before_id = f.maybe_whole(BEFORE_ID).value_or(0);
    if (f.ok() && o.before_id < 0) f.refuse(BEFORE_ID, "is below zero");
    return f.done(std::move(o));
}

QJsonObject write(const Send& send)
{
    QJsonObject o{{TYPE, SEND}, {USER_ID, send.user_id}, {TEXT, send.text}};
    // Undefined means that no mark was given. A null mark is a value like any other and is
    // written, so the receiver can tell the two apart.
    if (!send.client_ref.isUndefined()) o.insert(CLIENT_REF, send.client_ref);
    return o;
}

chess::Result<Send> read_send(const QJsonObject& message)
{
    Fields f(message, SEND);
    Send s;
    s.user_id = required_id(f);
    s.text = f.text(TEXT);
    // Taken straight from the message instead of through Fields, so no type is refused and a
    // missing mark stays undefined.
    s.client_ref = message.value(CLIENT_REF);
    return f.done(std::move(s));
}

QJsonObject write_read(const QString& user_id)
{
    return {{TYPE, READ}, {USER_ID, user_id}};
}

chess::Result<QString> read_user_id(const QJsonObject& message, QLatin1StringView type)
{
    Fields f(message, QString(type));
    const QString id = required_id(f);
    return f.done(id);
}

QJsonObject write(const History& h)
{
    QJsonArray messages;
    for (const Message& m : h.messages) messages.append(write(m));
    QJsonObject o{{TYPE, HISTORY},        {USER_ID, h.user_id},   {MESSAGES, messages},
                  {HAS_MORE, h.has_more}, {CAN_SEND, h.can_send}, {REASON, h.reason}};
    if (h.before_id > 0) o.insert(BEFORE_ID, h.before_id);
    if (h.peer) o.insert(PEER, social::write(*h.peer));
    return o;
}

chess::Result<History> read_history(const QJsonObject& message)
{
    Fields f(message, HISTORY);
    History h;
    h.user_id = required_id(f);
    // An entry that is not an object turns into an empty one, which read_message refuses for its
    // missing id. One bad entry therefore fails the whole page instead of leaving a gap in it.
    for (const QJsonValue& v : f.array(MESSAGES)) {
        auto m = read_message(v.toObject());
        if (!m) return chess::Result<History>::failure(m.error());
        h.messages.append(*m);
    }
    h.before_id = f.maybe_whole(BEFORE_ID).value_or(0);
    // The key is looked for first because flag refuses a missing one. Missing reads as false,
    // while a value that is not a boolean is still a problem.
    h.has_more = message.contains(HAS_MORE) && f.flag(HAS_MORE);
    h.can_send = message.contains(CAN_SEND) && f.flag(CAN_SEND);
    h.reason = f.optional_text(REASON);
    // A missing, null or empty peer reads as none, but one with any content must satisfy
    // read_player or the whole page fails.
    const QJsonObject peer = message.value(PEER).toObject();
    if (!peer.isEmpty()) {
        auto p = social::read_player(peer);
        if (!p) return chess::Result<History>::failure(p.error());
        h.peer = *p;
    }
    return f.done(std::move(h));
}

QJsonObject write(const Msg& msg)
{
    QJsonObject o{{TYPE, MSG},
                  {USER_ID, msg.user_id},
                  {MESSAGE, write(msg.message)},
                  {FROM, social::write(msg.from)}};
    if (!msg.client_ref.isUndefined()) o.insert(CLIENT_REF, msg.client_ref);
    return o;
}

chess::Result<Msg> read_msg(const QJsonObject& message)
{
    Fields f(message, MSG);
    Msg m;
    m.user_id = required_id(f);
    const QJsonObject record = f.object(MESSAGE);
    // Stops before the record is read: after a refusal it may be empty, and read_message would
    // then report a missing id in place of the real first problem.
    if (!f.ok()) return f.done(std::move(m));
    auto body = read_message(record);
    if (!body) return chess::Result<Msg>::failure(body.error());
    m.message = *body;
    m.client_ref = message.value(CLIENT_REF);
    // The sender's record is only read for its nickname; a missing one is no fault.
    const QJsonObject from = message.value(FROM).toObject();
    // These two are set first so that they survive when read_player refuses the record; when it
    // succeeds, its result replaces both.
    m.from.user_id = from.value(USER_ID).toString();
    m.from.nickname = from.value(QLatin1StringView("nickname")).toString();
    if (auto p = social::read_player(from)) m.from = *p;
    return f.done(std::move(m));
}

QJsonObject write_unread(const QMap<QString, int>& counts)
{
    QJsonObject c;
    for (auto it = counts.begin(); it != counts.end(); ++it) c.insert(it.key(), it.value());
    return {{TYPE, UNREAD}, {COUNTS, c}};
}

chess::Result<QMap<QString, int>> read_unread(const QJsonObject& message)
{
    Fields f(message, UNREAD);
    // Kept in a local because begin and end must belong to the same object, and each call to
    // f.object returns a new one.
    const QJsonObject c = f.object(COUNTS);
    QMap<QString, int> counts;
    for (auto it = c.begin(); it != c.end(); ++it) {
        if (!is_whole(it.value())) {
            // One bad count fails the whole message: done returns the problem and drops the counts
            // gathered so far.
            f.refuse(COUNTS, "holds a count that is not a whole number");
            break;
        }
        counts.insert(it.key(), it.value().toInt());
    }
    return f.done(std::move(counts));
}

QJsonObject write(const Error& e)
{
    return {{TYPE, ERROR}, {USER_ID, e.user_id}, {MESSAGE, e.message}};
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e;
    // Both fields may be missing or null and then read as empty, so an error without a user_id is
    // still accepted.
    e.user_id = f.optional_text(USER_ID);
    e.message = f.optional_text(MESSAGE);
    return f.done(std::move(e));
}

}  // namespace protocol::dm
