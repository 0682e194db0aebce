/*
 * Builds and reads the messages of a table's chat: lines, typed texts, emotes, the history and
 * short notices. Every message built here names its room, which room_of() can pick out before a
 * full read. The readers collect problems in a Fields reader and settle them in done(), while the
 * history is made by writing each of its lines as a complete message of its own.
 */
#include "protocol/party_chat.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol::party_chat {

namespace {

constexpr QLatin1StringView ROOM_ID{"room_id"};
constexpr QLatin1StringView FROM_SEAT{"from_seat"};
constexpr QLatin1StringView NICKNAME{"nickname"};
constexpr QLatin1StringView TEXT{"text"};
constexpr QLatin1StringView TO{"to"};
constexpr QLatin1StringView EMOTE_ID{"emote"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView MESSAGES{"messages"};
constexpr QLatin1StringView MESSAGE{"message"};

}  // namespace

QJsonObject write(const Line& line)
{
    QJsonObject m{{TYPE, MSG},
                  {ROOM_ID, line.room_id},
                  {FROM_SEAT, line.from_seat},
                  {NICKNAME, line.nickname},
                  {TEXT, line.text}};
    // An empty channel is left out and read_line() gives it back as empty, so ally() is false for
    // such a line.
    if (!line.to.isEmpty()) m.insert(TO, line.to);
    if (!line.emote.isEmpty()) m.insert(EMOTE_ID, line.emote);
    return m;
}

chess::Result<Line> read_line(const QJsonObject& message)
{
    Fields f(message, MSG);
    Line l;
    l.room_id = f.text(ROOM_ID);
    l.from_seat = f.whole(FROM_SEAT);
    // The range is tested only once the number itself was read, so a missing seat is not also
    // called out of range.
    if (f.ok() && (l.from_seat < 0 || l.from_seat > 3)) f.refuse(FROM_SEAT, "is not a seat 0-3");
    l.nickname = f.optional_text(NICKNAME);
    l.text = f.text(TEXT);
    l.to = f.optional_text(TO);
    l.emote = f.optional_text(EMOTE_ID);
    return f.done(std::move(l));
}

QJsonObject write(const Send& send)
{
    return {{TYPE, SEND}, {ROOM_ID, send.room_id}, {TEXT, send.text}, {TO, send.to}};
}

chess::Result<Send> read_send(const QJsonObject& message)
{
    Fields f(message, SEND);
    Send s;
    s.room_id = f.text(ROOM_ID);
    s.text = f.text(TEXT);
    s.to = f.optional_text(TO);
    // Fills in the default before the check below, so a text without a channel, or with an empty
    // one, passes as "all". Unlike read_line(), this reader therefore gives no empty `to` on
    // success.
    if (s.to.isEmpty()) s.to = QString(TO_ALL);
    if (f.ok() && s.to != TO_ALL && s.to != TO_ALLY) f.refuse(TO, "is not \"all\" or \"ally\"");
    return f.done(std::move(s));
}

QJsonObject write(const Emote& emote)
{
    return {{TYPE, EMOTE}, {ROOM_ID, emote.room_id}, {ID, emote.id}};
}

chess::Result<Emote> read_emote(const QJsonObject& message)
{
    Fields f(message, EMOTE);
    Emote e;
    e.room_id = f.text(ROOM_ID);
    e.id = f.text(ID);
    return f.done(std::move(e));
}

QJsonObject write(const History& history)
{
    QJsonArray lines;
    // Each entry keeps its own type and room id, so read_line() can read an entry just as it reads
    // a live line.
    for (const Line& l : history.messages) lines.append(write(l));
    return {{TYPE, HISTORY}, {ROOM_ID, history.room_id}, {MESSAGES, lines}};
}

QJsonObject write_error(const QString& room_id, const QString& message)
{
    return {{TYPE, ERROR}, {ROOM_ID, room_id}, {MESSAGE, message}};
}

QJsonObject write_sync(const QString& room_id)
{
    return {{TYPE, SYNC}, {ROOM_ID, room_id}};
}

// Gives an empty text when the field is missing or is not a string; the message's type is not
// looked at.
QString room_of(const QJsonObject& message)
{
    return message.value(ROOM_ID).toString();
}

}  // namespace protocol::party_chat
