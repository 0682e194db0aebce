#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <limits>

#include "chess/result.h"
#include "standin/economy_context.h"
#include "standin/service.h"

namespace standin {

// The weekly tournaments of XEQUE and MARCHA REAL: points from the tables played to the end
// (the first `daily_games` of each Brasília day), the week from Monday 00:00 Brasília, and
// the prizes paid once when the week is over. Answers "tourn_get".
class TournService : public Service {
public:
    explicit TournService(EconomyContext& context);

    chess::Result<bool> open();
    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // Inside the caller's transaction.
    bool score(QSqlDatabase& db, const QString& user_id, const QString& game, bool win,
               qint64 now);
    // Pays every finished week not paid yet; cheap while the week stays the same.
    void pay_finished();
    QJsonObject state(const QString& game, const QString& user_id);
    bool forget(const QString& user_id);

    // The prize of a place with `players` in the week.
    int prize(int pos, int players) const;

private:
    struct Row {
        QString user_id;
        int points = 0;
        int wins = 0;
        int games = 0;
    };
    QList<Row> _standings(const QString& game, qint64 week);
    bool _pay(const QString& game, qint64 week);

    EconomyContext& _context;
    qint64 _paid_through = std::numeric_limits<qint64>::min();
};

}  // namespace standin
