#pragma once

#include <QJsonObject>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include "chess/result.h"
#include "protocol/pass.h"
#include "standin/economy_context.h"
#include "standin/service.h"

namespace standin {

// The season pass: seasons of the configured name and length one after another, XP from the
// same events as crowns (doubled while a boost runs), and each level's rewards on the free
// track and, for Club members, the Club track, granted exactly once per level and track in
// the transaction that reached it. Answers "pass_get".
class PassService : public Service {
public:
    explicit PassService(EconomyContext& context);

    chess::Result<bool> open();
    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // Inside the caller's transaction: the XP, then every reward of the levels reached.
    bool add_xp(QSqlDatabase& db, const QString& user_id, int xp, qint64 now, Gains& gains);
    // In a transaction of its own: rewards of levels reached but not granted (a new Club
    // member's track); the account hears of them.
    bool catch_up(const QString& user_id);
    QJsonObject state(const QString& user_id);
    // Double XP for everyone from now for `seconds`.
    bool start_boost(qint64 seconds);
    bool forget(const QString& user_id);

    qint64 season_of(qint64 now) const;
    qint64 season_end(qint64 season) const;
    int levels() const { return _context.settings.main_levels + _context.settings.bonus_levels; }
    QList<protocol::pass::LevelRow> rows() const;

private:
    struct Through {
        int free = 0;
        int club = 0;
    };
    bool _grant(QSqlDatabase& db, const QString& user_id, qint64 season, int xp, Through through,
                qint64 now, Gains& gains);
    qint64 _boost_end();

    EconomyContext& _context;
    QList<protocol::pass::LevelRow> _rows;
    // The boost's end as stored, read once; only this service writes it.
    qint64 _boost = 0;
    bool _boost_read = false;
};

}  // namespace standin
