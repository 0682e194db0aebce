#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "protocol/dm.h"

namespace standin {

class Store;

// The direct messages in the stand-in's database: one thread of messages per pair of
// accounts, and for each reader the newest message of each peer it has read.
class DmStore {
public:
    explicit DmStore(Store& store);

    // The messages between the two older than `before_id` (0: the newest), oldest first, at
    // most `limit`; `more` tells whether older ones remain.
    QList<protocol::dm::Message> page(const QString& a, const QString& b, int before_id, int limit,
                                      bool& more);
    // The stored message, or none when it could not be written.
    std::optional<protocol::dm::Message> add(const QString& sender, const QString& receiver,
                                             const QString& body, qint64 now_s);
    // Every message `peer` sent `reader` counts as read.
    bool mark_read(const QString& reader, const QString& peer);
    // Peer id -> messages that peer sent `reader` and the reader has not read.
    QMap<QString, int> unread(const QString& reader);
    // Every message and read mark of the account, gone (its deletion).
    bool forget(const QString& user_id);

private:
    Store& _store;
    bool _ready = false;
};

}  // namespace standin
