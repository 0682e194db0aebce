#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include "chess/result.h"
#include "protocol/fields.h"

// Whether a friend is online, in a match or away. Only the server sends these: a snapshot of
// every friend on each new signed-in link, then one update per change. Each value carries a
// revision (larger is newer) within an epoch, a text the server picks anew at every start, so
// a client drops values that arrive out of order and starts over after a restart.
namespace protocol::presence {

inline constexpr QLatin1StringView PREFIX{"presence_"};
inline constexpr QLatin1StringView SNAPSHOT{"presence_snapshot"};
inline constexpr QLatin1StringView UPDATE{"presence_update"};

// The states; any other value counts as offline.
inline constexpr QLatin1StringView ONLINE{"online"};
inline constexpr QLatin1StringView IN_MATCH{"in_match"};
inline constexpr QLatin1StringView OFFLINE{"offline"};

// One of the three states: `state` when it is one, else "offline".
QString known_state(const QString& state);

// One friend's state.
struct Entry {
    QString user_id;
    QString state = QString(OFFLINE);
    int rev = 0;

    bool operator==(const Entry&) const = default;
};

// "presence_snapshot": every friend of the receiving player.
struct Snapshot {
    QString epoch;
    QList<Entry> friends;

    bool operator==(const Snapshot&) const = default;
};
QJsonObject write(const Snapshot& snapshot);
// A missing state reads "offline", a missing rev 0.
chess::Result<Snapshot> read_snapshot(const QJsonObject& message);

// "presence_update": one friend's new state.
struct Update {
    QString epoch;
    Entry entry;

    bool operator==(const Update&) const = default;
};
QJsonObject write(const Update& update);
chess::Result<Update> read_update(const QJsonObject& message);

}  // namespace protocol::presence
