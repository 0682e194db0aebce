#pragma once

#include <QHash>
#include <QString>
#include <array>

#include "chess/result.h"

namespace standin {

// The finishing places of each account at the four-seat tables, per game, in the stand-in's
// database (a table of its own, on a connection of its own). A place is 1 for the winner and
// 2..4 for the others; a player who walked away from a table counts 4.
class PartyRecords {
public:
    static constexpr int PLACES = 4;

    PartyRecords() = default;
    ~PartyRecords();
    PartyRecords(const PartyRecords&) = delete;
    PartyRecords& operator=(const PartyRecords&) = delete;

    chess::Result<bool> open(const QString& folder);
    void close();
    bool add(const QString& user_id, const QString& game, int place);
    // How often the account finished in each place, first place first.
    std::array<int, PLACES> places(const QString& user_id, const QString& game);
    // The places of every account that finished at a table of the game.
    QHash<QString, std::array<int, PLACES>> all(const QString& game);
    bool forget(const QString& user_id);
    // Goes up with every write, so what is built from the places knows when to build anew.
    quint64 revision() const { return _revision; }

private:
    QString _connection;
    quint64 _revision = 0;
};

}  // namespace standin
