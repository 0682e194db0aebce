#pragma once

#include <QJsonObject>
#include <QString>

#include "chess/result.h"
#include "standin/economy_context.h"
#include "standin/service.h"

namespace standin {

class PassService;
class TournService;

// A result the server judged, for one person at the end of an online match or table.
struct JudgedResult {
    QString match_key;  // the same for every seat of one match
    QString user_id;
    QString game;  // "chess", "xeque" or "marcha"
    bool win = false;
    // Moves made by the person and by the side that made fewest of the others.
    int own_moves = 0;
    int other_moves = 0;
};

// Crowns earned by play: a match's crowns (once per match, each side past `min_moves`, the
// Club bonus, the daily cap), the daily entry with the first counted match of the Brasília
// day, the streaks of 3 and 7 days and the day's three missions. Each settlement is one
// transaction with its crowns, missions, pass XP and tournament points; the account hears
// "crowns_reward" and "crowns_state" after a gain. Answers "crowns_get".
class CrownsService : public Service {
public:
    CrownsService(EconomyContext& context, PassService& pass, TournService& tourn);

    chess::Result<bool> open();
    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // Settles one judged result; false when it was counted before or could not be written.
    bool settle(const JudgedResult& result);
    QJsonObject state(const QString& user_id);
    bool forget(const QString& user_id);

    struct Mission {
        QString id;
        QString title;
        QString kind;  // "play", "win", or a game ("chess", "xeque", "marcha")
        int target = 1;
        int reward = 15;
    };
    // The three missions of an account's Brasília day.
    static QList<Mission> missions_of(const QString& user_id, qint64 day);

private:
    bool _missions(QSqlDatabase& db, const QString& user_id, qint64 day);
    bool _daily(QSqlDatabase& db, const QString& user_id, qint64 day, qint64 now, Gains& gains);
    void _tell(const QString& user_id, const Gains& gains);

    EconomyContext& _context;
    PassService& _pass;
    TournService& _tourn;
};

}  // namespace standin
