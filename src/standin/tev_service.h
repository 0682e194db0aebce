#pragma once

#include <QJsonObject>
#include <QString>

#include "chess/result.h"
#include "standin/economy_context.h"
#include "standin/service.h"

namespace standin {

// Organised chess tournaments: the operator creates one (name, code, size, rhythm), players
// join by its code, the single-elimination bracket is drawn when it is full (or when the
// operator starts it), and the operator records each match's winner, which advances the
// bracket up to its champion. The players arrange their games themselves. Answers
// "tev_list" and "tev_join"; entrants hear "tev_state" after each change.
class TevService : public Service {
public:
    explicit TevService(EconomyContext& context);

    chess::Result<bool> open();
    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    struct Created {
        QString id;
        QString problem;  // empty when created
    };
    // The operator's tournament: `size` of 2 to 64 players, a code of 4 to 20 of A-Z and 0-9.
    Created create(const QJsonObject& body);
    // Draws the bracket now; false for an unknown code, one drawn already, or fewer than two.
    bool start(const QString& code);
    // The winner of the account's open match in that tournament; a problem text or empty.
    QString record(const QString& code, const QString& winner_id);

    QList<QJsonObject> replies(const QString& user_id, const QJsonObject& message);
    QJsonObject state(const QString& user_id, const QString& joined_id = {});
    bool forget(const QString& user_id);

private:
    bool _draw(qint64 id);
    bool _advance(QSqlDatabase& db, qint64 id, int level, int slot, const QString& winner);
    void _tell_entrants(qint64 id, const QString& except = {});
    QJsonObject _event(qint64 id, const QString& user_id);

    EconomyContext& _context;
};

}  // namespace standin
