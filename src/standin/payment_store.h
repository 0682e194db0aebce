#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace standin {

class Purchases;

// The charges of the payment simulation, in the purchases' database and on their connection,
// so that settling a charge and recording its purchase are one transaction: a server killed
// between the two leaves both or neither.
class PaymentStore {
public:
    // A charge as kept. `status` is "pending", "paid", "cancelled" (with `reason` "user" or
    // "expired") or "sold_out" (paid after the last founder place went, or for a pack the account held
    // already; refunded).
    struct Row {
        QString id;
        QString user_id;
        QString product_id;
        QString method;
        QString status;
        QString reason;
        int amount_cents = 0;
        qint64 created_at = 0;
        qint64 expires_at = 0;  // 0: no expiry (card)
        qint64 paid_at = 0;
        qint64 closed_at = 0;
        bool paid_after_cancel = false;
        int refund_cents = 0;
        QString copy_paste;
        QString checkout_token;
    };

    explicit PaymentStore(Purchases& purchases) : _purchases(purchases) {}

    // Creates the table on the purchases' connection; false when that is not open.
    bool prepare();

    bool insert(const Row& row);
    std::optional<Row> find(const QString& id);
    // The account's open founder order, if any.
    std::optional<Row> open_founder_order(const QString& user_id);
    // The account's newest open charge of that product by that method, if any.
    std::optional<Row> open_order(const QString& user_id, const QString& product_id,
                                  const QString& method);
    // Newest first.
    QList<Row> of_user(const QString& user_id, int limit);
    // Open PIX charges whose time ran out at `now`, now closed as "cancelled" for "expired".
    QList<Row> expire_due(qint64 now);
    // An open charge closed as "cancelled" for `reason`; false when it was not open.
    bool cancel(const QString& id, const QString& reason, qint64 at);

    enum class Settled { Paid, SoldOut, AlreadySettled, NotFound, Failed };
    // The provider's word that the charge was paid, at `now`: the purchase is recorded with
    // the charge in one transaction, once. A founder pack past the last of `founder_limit`
    // places (0: none), or of a pack the account holds already, is kept as "sold_out" with its
    // refund and grants nothing. A charge
    // cancelled before is paid all the same, marked `paid_after_cancel`.
    Settled settle(const QString& id, qint64 now, int founder_limit, Row* settled = nullptr);

    int founder_count();
    bool is_founder(const QString& user_id);
    // The account holds the status a one-time pack gives: a founder for `founder`, a
    // legendary founder for `founder_legend`; false for a Club pass.
    bool holds_pack(const QString& user_id, const QString& product_id);
    struct FounderRow {
        int number = 0;
        QString user_id;
        bool legend = false;
    };
    QList<FounderRow> founders(int limit);
    bool forget(const QString& user_id);

private:
    static bool _founder_product(const QString& product_id);

    Purchases& _purchases;
};

}  // namespace standin
