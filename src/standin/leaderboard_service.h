#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "protocol/leaderboard.h"
#include "standin/service.h"

namespace standin {

class PartyRecords;
class Standings;
class Store;

// The standings boards ("leaderboard_get", answered by "leaderboard"), built at each request
// from what the server itself recorded: the ranked standings of the four chess rhythms and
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

private:
    Standings& _standings;
    PartyRecords& _records;
    Store& _store;
};

}  // namespace standin
