/*
 * Turns seat numbers between the table's count and a viewer's own, and builds or reads the JSON
 * messages of the queue and the room. Snapshots, event fields and actions pass through unread:
 * read_action checks the message type alone and leaves the action's content to the game's own
 * reader. No function keeps state between calls.
 */
#include "protocol/party_tables.h"

#include "protocol/fields.h"
#include "protocol/party.h"

namespace protocol::party_tables {

namespace f = party::field;

int relative(int seat, int viewer)
{
    // A negative viewer also leaves the seat alone, so it yields the table's own numbering.
    if (seat < 0 || viewer < 0) return seat;
    // In C++ the remainder of a negative number is negative, hence the added SEATS: seat 1 for
    // viewer 3 gives -2 % 4 = -2, then 2, and absolute(2, 3) returns 5 % 4 = 1.
    return ((seat - viewer) % SEATS + SEATS) % SEATS;
}

int absolute(int seat, int viewer)
{
    if (seat < 0 || viewer < 0) return seat;
    return (seat + viewer) % SEATS;
}

QJsonObject write(const Player& p)
{
    // The look goes in first because insert replaces an existing key: a look that held `name` or
    // `bot` could not override the player's real value.
    QJsonObject o = p.look;
    o.insert(f::NAME, p.name);
    o.insert(f::USER_ID, p.user_id);
    o.insert(f::BOT, p.bot);
    o.insert(f::AVATAR, p.avatar);
    o.insert(f::CONNECTED, p.connected);
    o.insert(f::LEFT, p.left);
    return o;
}

QString read_game(const QJsonObject& message)
{
    return message.value(f::GAME).toString();
}

QJsonObject write_queue(const QString& game)
{
    return {{TYPE, party::QUEUE}, {f::GAME, game}};
}

QJsonObject write_queue_cancel(const QString& game)
{
    return {{TYPE, party::QUEUE_CANCEL}, {f::GAME, game}};
}

QJsonObject write_queued(const QString& game, int group, int waiting)
{
    return {{TYPE, party::QUEUED}, {f::GAME, game}, {f::GROUP, group}, {f::WAITING, waiting}};
}

QJsonObject write_queue_status(const QString& game, int group, int waiting)
{
    return {{TYPE, party::QUEUE_STATUS}, {f::GAME, game}, {f::GROUP, group}, {f::WAITING, waiting}};
}

QJsonObject write_queue_error(const QString& message)
{
    return {{TYPE, party::QUEUE_ERROR}, {f::MESSAGE, message}};
}

QJsonObject write_queue_cancelled(bool by_friend, const QString& error)
{
    QJsonObject o{{TYPE, party::QUEUE_CANCELLED}, {f::BY_FRIEND, by_friend}};
    if (!error.isEmpty()) o.insert(f::ERROR, error);
    return o;
}

QJsonObject write_start(const QString& game, const QString& room_id, const QJsonArray& players,
                        const QJsonObject& snapshot, bool resumed, bool ended)
{
    return {{TYPE, party::START}, {f::GAME, game},         {f::ROOM_ID, room_id},
            {f::PLAYERS, players}, {f::SNAPSHOT, snapshot}, {f::RESUMED, resumed},
            {f::ENDED, ended}};
}

QJsonObject write_event(const QString& room_id, QLatin1StringView ev, const QJsonObject& snapshot,
                        const QJsonObject& extra)
{
    // As with a player's look, the fixed fields are inserted over `extra`, so a key of the same
    // name there is lost.
    QJsonObject o = extra;
    o.insert(TYPE, party::EVENT);
    o.insert(f::ROOM_ID, room_id);
    o.insert(f::EV, ev);
    o.insert(f::SNAPSHOT, snapshot);
    return o;
}

QJsonObject write_error(const QString& room_id, const QString& message, const QJsonObject& snapshot)
{
    QJsonObject o{{TYPE, party::ERROR}, {f::ROOM_ID, room_id}, {f::MESSAGE, message}};
    // Without a snapshot the key is absent, not an empty object.
    if (!snapshot.isEmpty()) o.insert(f::SNAPSHOT, snapshot);
    return o;
}

QJsonObject write_none()
{
    return message(party::NONE);
}

QJsonObject write(const ActionMessage& m)
{
    return {{TYPE, party::ACTION}, {f::ROOM_ID, m.room_id}, {f::ACTION, m.action}};
}

chess::Result<ActionMessage> read_action(const QJsonObject& message)
{
    if (type_of(message) != party::ACTION)
        return chess::Result<ActionMessage>::failure("party_action: wrong type");
    // A missing action becomes an undefined value and a missing room an empty string; neither
    // fails here.
    return ActionMessage{room_of(message), message.value(f::ACTION)};
}

QJsonObject write_leave(const QString& room_id)
{
    return {{TYPE, party::LEAVE}, {f::ROOM_ID, room_id}};
}

QJsonObject write_resume(const QString& room_id)
{
    return {{TYPE, party::RESUME}, {f::ROOM_ID, room_id}};
}

QString room_of(const QJsonObject& message)
{
    return message.value(f::ROOM_ID).toString();
}

}  // namespace protocol::party_tables
