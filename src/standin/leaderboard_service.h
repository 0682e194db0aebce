#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "protocol/leaderboard.h"
#include "standin/service.h"

namespace standin {

class PartyRecords;
class Standings;
class Store;

// The standings boards ("leaderboard_get", answered by "leaderboard"), built from what the
// server itself recorded and kept until a result lands or a name changes: the ranked standings of the four chess rhythms and
// the finishing places at the XEQUE and MARCHA REAL tables (a first place is a win, any other
// a loss). A player is placed from MIN_MATCHES games; the order is the score rate, then more
// games, then more wins, then the older account id, so equal records keep one order.
class LeaderboardService : public Service {
public:
    inline static constexpr int MIN_MATCHES = protocol::leaderboard::DEFAULT_MIN_MATCHES;
    inline static constexpr int ROWS_MAX = 50;

    LeaderboardService(Standings& standings, PartyRecords& records, Store& store);

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The board for the asking account (`user_id` empty: no own line).
    protocol::leaderboard::Board board(const QString& board, const QString& user_id);
    // A profile came, changed its name or went: the boards are built anew.
    void profiles_changed() { ++_profiles; }
    // How often a board was built, for tests.
    int builds() const { return _builds; }

private:
    struct Record {
        int wins = 0;
        int losses = 0;
        int draws = 0;
    };
    struct Built {
        quint64 revision = 0;
        quint64 profiles = 0;
        QList<protocol::leaderboard::Row> rows;
        QHash<QString, Record> records;  // every account with a game on the board
    };
    const Built& _built(const QString& board);

    Standings& _standings;
    PartyRecords& _records;
    Store& _store;
    QHash<QString, Built> _boards;
    quint64 _profiles = 0;
    int _builds = 0;
};

}  // namespace standin
