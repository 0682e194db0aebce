#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrlQuery>
#include <functional>

#include "protocol/payment.h"
#include "standin/payment_settings.h"
#include "standin/payment_store.h"
#include "standin/rate_limiter.h"
#include "standin/service.h"

namespace standin {

class Links;
class Purchases;
class Store;

// The payment family ("payment_"): a player with a profile asks for a charge of a product by
// PIX (a copy-and-paste code with its QR image, valid for a while) or card (the stand-in's own
// checkout page), asks its status, continues or cancels it, and reads the founder offer, the
// purchase history and the founders. Prices come from the server's catalog alone. Only the
// provider's confirmation (the operator's key-guarded path, or the checkout page) settles a
// charge; each change is pushed to every link of the account as `payment_update`.
class PaymentService : public Service {
public:
    inline static constexpr int HISTORY_MAX = 50;
    inline static constexpr int FOUNDERS_MAX = 500;
    // New orders an account may ask for at once before "rate_limited", then one a second.
    inline static constexpr int CREATE_BURST = 5;
    inline static constexpr char CHECKOUT_PATH[] = "/standin/checkout";
    // Set, the process kills itself right after a settlement is written (tests only).
    inline static constexpr char DIE_AFTER_SETTLE_VARIABLE[] = "VELDOR_STANDIN_DIE_AFTER_SETTLE";

    PaymentService(const PaymentSettings& settings, Store& store, Purchases& purchases,
                   Links& links);

    // The charges' table; false when the purchases' database is not open.
    bool open();

    std::function<qint64()> now_s;
    std::function<qint64()> now_ms;
    // The game server's own HTTP origin, where the checkout page is.
    std::function<QString()> origin;
    // A purchase was recorded for the account: its rights changed.
    std::function<void(const QString& user_id)> granted;

    QList<QLatin1StringView> prefixes() const override;
    bool answer(const Call& call) override;

    struct Reply {
        int status = 200;
        QByteArray content_type = QByteArrayLiteral("application/json");
        QByteArray body;
    };
    // The provider's confirmation, `{"charge_id": …}`: 200 with the charge's new status,
    // 404 for an unknown charge, 409 for one already settled.
    Reply confirm(const QJsonObject& request);
    // The card checkout page of a charge, and its payment (a form post of charge and token).
    Reply checkout_page(const QUrlQuery& query);
    Reply checkout_pay(const QByteArray& form);

    // Closes the PIX charges whose time ran out, telling their accounts.
    void sweep();
    bool forget(const QString& user_id);

    // A charge as the client reads it; with the QR image for an open PIX when `full`.
    protocol::payment::Charge charge_of(const PaymentStore::Row& row, bool full) const;
    PaymentStore& store() { return _store; }

private:
    void _create(const Call& call);
    void _status(const Call& call);
    void _resume(const Call& call);
    void _cancel(const Call& call);
    void _card_pay(const Call& call);
    void _offer(const Call& call);
    void _history(const Call& call);
    void _founders(const Call& call);
    // The caller's own charge named by `charge_id`, after expiry was applied.
    std::optional<PaymentStore::Row> _own(const Call& call);
    bool _founder_open(qint64 now);
    Reply _settle(const QString& charge_id);
    void _push(const PaymentStore::Row& row, const QString& message = {});
    QString _iso(qint64 t) const;

    const PaymentSettings& _settings;
    Store& _accounts;
    Links& _links;
    Purchases& _purchases;
    PaymentStore _store;
    RateLimiter _creates;
};

}  // namespace standin
