#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "chess/result.h"
#include "standin/service.h"

namespace standin {

// The crowns and the crown store of each account: the balance and the items owned, kept in a
// database of its own in the data folder. A purchase is checked here against the catalog's own
// price and the stored balance, never against what the client says; the balance is taken and
// the item given in one transaction. A new account starts with `start_balance` crowns.
// On a link it answers "store_get" ("store_state") and "store_buy"; only an account with a
// profile has crowns. `replies` also answers "crowns_get" for the services that push a wallet.
class CrownShop : public Service {
public:
    CrownShop() = default;
    ~CrownShop() override;
    CrownShop(const CrownShop&) = delete;
    CrownShop& operator=(const CrownShop&) = delete;

    int start_balance = 0;
    // The clock of the events' times, and the whole crowns state when the economy runs.
    std::function<qint64()> now_s;
    std::function<QJsonObject(const QString& user_id)> state_of;

    chess::Result<bool> open(const QString& folder);
    void close();

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;
    // The replies to one message of the account (empty id: no account or no profile).
    QList<QJsonObject> replies(const QString& user_id, const QJsonObject& message);

    int balance(const QString& user_id);
    QStringList owned(const QString& user_id);
    bool forget(const QString& user_id);
    // The database's connection, for the stores that keep their rows beside the wallet (the
    // administrator chat's gifts), so a credit and its record share one transaction.
    QString connection_name() const { return _connection; }

private:
    QJsonObject _crowns_state(const QString& user_id);
    QJsonObject _store_state(const QString& user_id);
    QList<QJsonObject> _buy(const QString& user_id, const QString& item_id);
    bool _ensure(const QString& user_id);

    QString _connection;
};

}  // namespace standin
