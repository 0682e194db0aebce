#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>

// Invitations: a player's invitation code, the rules of its reward and its counts, and the
// notice of a reward earned by inviting a friend.
namespace protocol::referral {

inline constexpr QLatin1StringView PREFIX{"ref_"};
inline constexpr QLatin1StringView GET{"ref_get"};
inline constexpr QLatin1StringView INFO{"ref_info"};
inline constexpr QLatin1StringView REWARD{"ref_reward"};
// A refusal: `code` and the player's text in `message`.
inline constexpr QLatin1StringView ERROR{"ref_error"};

// What an invited friend must do and what it earns.
struct Rules {
    int games = 5;          // online matches against another person the friend must finish
    int friend_days = 7;    // Club days for both
    int purchase_days = 30; // Club days for the inviter after the friend's purchase
    int cap = 10;           // rewarded friends a month

    QJsonObject json() const
    {
        return {{QStringLiteral("games"), games},
                {QStringLiteral("friend_days"), friend_days},
                {QStringLiteral("purchase_days"), purchase_days},
                {QStringLiteral("cap"), cap}};
    }
    // Missing or non-positive numbers keep the defaults.
    static Rules read(const QJsonObject& o)
    {
        Rules r;
        const auto take = [&o](const char* key, int fallback) {
            const int v = o.value(QLatin1StringView(key)).toInt(0);
            return v > 0 ? v : fallback;
        };
        r.games = take("games", r.games);
        r.friend_days = take("friend_days", r.friend_days);
        r.purchase_days = take("purchase_days", r.purchase_days);
        r.cap = take("cap", r.cap);
        return r;
    }
};

// The `ref_info` record.
struct Info {
    Rules rules;
    bool available = false;
    QString code;
    QString message;
    int invited = 0;
    int qualified = 0;
    int rewarded_month = 0;

    QJsonObject json() const
    {
        return {{QStringLiteral("type"), INFO},
                {QStringLiteral("rules"), rules.json()},
                {QStringLiteral("available"), available},
                {QStringLiteral("code"), code},
                {QStringLiteral("message"), message},
                {QStringLiteral("invited"), invited},
                {QStringLiteral("qualified"), qualified},
                {QStringLiteral("rewarded_month"), rewarded_month}};
    }
    static Info read(const QJsonObject& o)
    {
        Info i;
        i.rules = Rules::read(o.value(QStringLiteral("rules")).toObject());
        i.available = o.value(QStringLiteral("available")).toBool(false);
        i.code = o.value(QStringLiteral("code")).toString();
        i.message = o.value(QStringLiteral("message")).toString();
        i.invited = o.value(QStringLiteral("invited")).toInt();
        i.qualified = o.value(QStringLiteral("qualified")).toInt();
        i.rewarded_month = o.value(QStringLiteral("rewarded_month")).toInt();
        return i;
    }
};

inline QJsonObject error(const QString& code, const QString& message)
{
    return {{QStringLiteral("type"), ERROR},
            {QStringLiteral("code"), code},
            {QStringLiteral("message"), message}};
}

inline QJsonObject reward(const QString& message)
{
    return {{QStringLiteral("type"), REWARD}, {QStringLiteral("message"), message}};
}

}  // namespace protocol::referral
