#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

#include "standin/economy_settings.h"

namespace standin {

// What the economy's services share: the crowns database (one connection, so a gain commits
// with its cause), the clock, and the ways to reach an account.
struct EconomyContext {
    QString connection;
    EconomySettings settings;
    std::function<qint64()> now_s;
    std::function<bool(const QString& user_id, qint64 now_s)> club_active;
    std::function<QString(const QString& user_id)> nickname_of;
    // To every open link of the account.
    std::function<void(const QString& user_id, const QJsonObject& message)> push;
    // Makes the account's wallet (with its start balance) before a transaction.
    std::function<void(const QString& user_id)> ensure_wallet;
    // The account's owned items changed (its links get the store state again).
    std::function<void(const QString& user_id)> items_changed;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
    qint64 now() const { return now_s ? now_s() : 0; }
    bool club(const QString& user_id) const
    {
        return club_active && club_active(user_id, now());
    }

    // Days and weeks run on Brasília time (UTC-3, no summer time); weeks start on Monday.
    static constexpr qint64 DAY_S = 86400;
    static constexpr qint64 BRT_S = 3 * 3600;
    static qint64 day_of(qint64 s) { return floor_div(s - BRT_S, DAY_S); }
    static qint64 day_start(qint64 day) { return day * DAY_S + BRT_S; }
    static qint64 week_of(qint64 s) { return floor_div(s - BRT_S + 3 * DAY_S, 7 * DAY_S); }
    static qint64 week_start(qint64 week) { return week * 7 * DAY_S - 3 * DAY_S + BRT_S; }
    static qint64 floor_div(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
    static QString iso(qint64 s);
};

// What a transaction of the economy gathered for the account: the crowns gained and a line
// for each cause.
struct Gains {
    int crowns = 0;
    QStringList lines;
    bool pass_changed = false;
    // An item was given: the account needs its owned list again.
    bool items = false;
    int xp = 0;
};

}  // namespace standin
