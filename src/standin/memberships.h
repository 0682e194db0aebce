#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include "chess/result.h"

namespace standin {

// What an account holds from its paid purchases, as the server grants it.
struct Grant {
    bool founder = false;
    QString tier;  // "legend" for the legendary founder pack, else ""
    int number = 0;
    bool club_active = false;
    qint64 club_until = 0;  // Unix seconds; 0 when never a member

    bool legend() const { return founder && tier == QLatin1String("legend"); }
    // The account state's `entitlements` record.
    QJsonObject json() const;
    // The same with the founders' perks, as the rights are pushed: the group's address for a
    // founder when the server has one, else none.
    QJsonObject json_with_perks(const QString& founder_group_url) const;
    // The perks alone.
    QJsonObject perks(const QString& founder_group_url) const;
};

// The rights of each product: founder packs make a founder for good (the legendary one of the
// legend tier) and include Club days; Club passes add days. Days bought while a membership
// runs are added to its end.
struct Memberships {
    struct Product {
        const char* id;
        bool founder;
        bool legend;
        int club_days;
        // The server's prices in centavos; a client's figure is never taken.
        int card_cents;
        int pix_cents;
        const char* name;  // UTF-8
    };
    struct Paid {
        QString product;
        qint64 paid_at = 0;
    };
    // Club days given for a reason (an invitation's reward): no product, no payment.
    struct Given {
        int days = 0;
        QString reason;
        qint64 given_at = 0;
    };

    static const Product* product(const QString& id);
    // The grant of the paid purchases (in the order they were paid) and the given days at
    // `now`. Paid and given days alike start where a running membership ends.
    static Grant grant_of(const QList<Paid>& paid, int founder_number, qint64 now,
                          const QList<Given>& given = {});
};

// The paid purchases, in the stand-in's database (tables of their own on a connection of
// their own). Only the server records a payment; nothing a client sends grants a right.
class Purchases {
public:
    Purchases() = default;
    ~Purchases();
    Purchases(const Purchases&) = delete;
    Purchases& operator=(const Purchases&) = delete;

    chess::Result<bool> open(const QString& folder);
    void close();
    // Records a paid product; false for an unknown product or a failed write. The first
    // founder pack also gives the account the next founder number.
    bool record(const QString& user_id, const QString& product, qint64 paid_at);
    // The same inside a transaction the caller holds on `connection()`, so a payment's
    // settlement and its purchase are written together or not at all.
    bool record_within(const QString& user_id, const QString& product, qint64 paid_at);
    QString connection() const { return _connection; }
    enum class Give { Written, AlreadyGiven, Failed };
    // Club days given without a payment (an invitation's reward). Each reason is given to an
    // account once, so a second give of the same reason writes nothing.
    Give give_days(const QString& user_id, int days, const QString& reason, qint64 at);
    Grant grant(const QString& user_id, qint64 now);
    // Every purchase of an account, gone (its deletion; the founder number is not reused).
    bool forget(const QString& user_id);

private:
    QString _connection;
};

}  // namespace standin
