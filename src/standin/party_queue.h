#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

class QWebSocket;

namespace standin {

// The queues of the four-seat games: groups of one player, or two friends who must sit at
// the same table, oldest first. A table is four players, or, once the oldest group has waited
// long enough, as many as fit with bots in the other seats.
class PartyQueue {
public:
    struct Member {
        QString user_id;
        QWebSocket* socket = nullptr;
        QJsonObject record;  // nickname and public look
    };
    struct Group {
        QList<Member> members;
        qint64 since = 0;
    };

    void add(const QString& game, const Group& group);
    // Takes out the group holding the account, with its game.
    std::optional<std::pair<QString, Group>> remove(const QString& user_id);
    // The game whose queue holds the account, or empty.
    QString game_of(const QString& user_id) const;
    // Players waiting for the game, every group counted whole.
    int waiting(const QString& game) const;
    QList<Group> groups(const QString& game) const;
    QList<QString> games() const { return _queues.keys(); }
    // The groups of the next table of the game, taken out of the queue; empty when none can
    // be made yet.
    QList<Group> take_table(const QString& game, qint64 now, qint64 fill_ms);

private:
    QHash<QString, QList<Group>> _queues;
};

}  // namespace standin
