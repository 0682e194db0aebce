/*
 * Writes and reads the two presence messages through one shared pair of entry helpers, entry_json
 * and read_entry_fields. A snapshot nests its entries in a list, while an update carries one
 * entry's keys at the top level beside type and epoch. Readers collect refusals in a Fields and
 * hand the outcome over through done.
 */
#include "protocol/presence.h"

#include <QJsonArray>

namespace protocol::presence {

namespace {

constexpr QLatin1StringView EPOCH{"epoch"};
constexpr QLatin1StringView FRIENDS{"friends"};
constexpr QLatin1StringView USER_ID{"user_id"};
constexpr QLatin1StringView STATE{"state"};
constexpr QLatin1StringView REV{"rev"};

QJsonObject entry_json(const Entry& e)
{
    return {{USER_ID, e.user_id}, {STATE, e.state}, {REV, e.rev}};
}

void read_entry_fields(Fields& f, Entry& e)
{
    e.user_id = f.text(USER_ID);
    // The emptiness test runs only while nothing has been refused, so an id that failed to read
    // isn't also reported as empty.
    if (f.ok() && e.user_id.isEmpty()) f.refuse(USER_ID, "is empty");
    e.state = known_state(f.optional_text(STATE));
    e.rev = f.maybe_whole(REV).value_or(0);
}

}  // namespace

// The comparison is exact: "Online" or an empty text gives "offline".
QString known_state(const QString& state)
{
    if (state == ONLINE || state == IN_MATCH) return state;
    return QString(OFFLINE);
}

QJsonObject write(const Snapshot& snapshot)
{
    QJsonArray friends;
    for (const Entry& e : snapshot.friends) friends.append(entry_json(e));
    return {{TYPE, SNAPSHOT}, {EPOCH, snapshot.epoch}, {FRIENDS, friends}};
}

chess::Result<Snapshot> read_snapshot(const QJsonObject& message)
{
    Fields f(message, SNAPSHOT);
    Snapshot s;
    s.epoch = f.text(EPOCH);
    for (const QJsonValue& v : f.array(FRIENDS)) {
        if (!v.isObject()) {
            f.refuse(FRIENDS, "holds something that is not an object");
            break;
        }
        const QJsonObject item = v.toObject();
        Fields part = Fields::part(item, QStringLiteral("presence_snapshot friends"));
        Entry e;
        read_entry_fields(part, e);
        // The entry has its own reader, so its outcome must be taken into `f` before the check
        // below can stop at the first bad entry, ahead of the append.
        f.take(part);
        if (!f.ok()) break;
        s.friends.append(e);
    }
    return f.done(std::move(s));
}

QJsonObject write(const Update& update)
{
    QJsonObject m = entry_json(update.entry);
    m.insert(TYPE, UPDATE);
    m.insert(EPOCH, update.epoch);
    return m;
}

chess::Result<Update> read_update(const QJsonObject& message)
{
    Fields f(message, UPDATE);
    Update u;
    u.epoch = f.text(EPOCH);
    read_entry_fields(f, u.entry);
    return f.done(std::move(u));
}

}  // namespace protocol::presence
