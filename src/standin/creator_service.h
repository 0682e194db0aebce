#pragma once

#include <QJsonObject>
#include <QString>

#include "chess/result.h"
#include "standin/economy_context.h"
#include "standin/service.h"

namespace standin {

// Creator codes: the operator adds creators; an account links one by its code for
// `link_days` days, entering a code again renews the link, and the first link of an account
// gives it the creator gift once. Answers "creator_get" and "creator_set".
class CreatorService : public Service {
public:
    explicit CreatorService(EconomyContext& context);

    chess::Result<bool> open();
    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    // The operator's creator: false for a code that is not 3 to 20 of A-Z and 0-9 or an
    // empty name.
    bool add_creator(const QString& code, const QString& name);
    // The answers to one message of the account.
    QList<QJsonObject> replies(const QString& user_id, const QJsonObject& message);
    QJsonObject state(const QString& user_id);
    bool forget(const QString& user_id);

private:
    QList<QJsonObject> _set(const QString& user_id, const QString& code);

    EconomyContext& _context;
};

}  // namespace standin
