#pragma once

#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>
#include <unordered_map>
#include <QString>
#include <QStringList>
#include <functional>

#include "standin/economy_settings.h"

namespace standin {

// Statements prepared once and kept for the connection, keyed by their literal text: a
// settlement runs some twenty of them, and preparing each anew cost more than running it.
class SqlCache {
public:
    QSqlQuery& get(const QSqlDatabase& db, const char* text)
    {
        auto& slot = _queries[text];
        if (!slot) {
            slot = std::make_unique<QSqlQuery>(db);
            slot->prepare(QString::fromUtf8(text));
        }
        return *slot;
    }
    // Nothing left reading, so a commit can go through.
    void finish_all()
    {
        for (auto& [text, q] : _queries) q->finish();
    }

private:
    std::unordered_map<const char*, std::unique_ptr<QSqlQuery>> _queries;
};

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
    // The crowns a new wallet starts with, for a wallet made inside a transaction.
    int start_balance = 0;
    // The account has an open link (nothing is built for one that has none).
    std::function<bool(const QString& user_id)> online;
    // The account's owned items changed (its links get the store state again).
    std::function<void(const QString& user_id)> items_changed;

    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }
    QSqlQuery& sql(const char* text)
    {
        if (!_handle.isValid()) _handle = db();
        return cache.get(_handle, text);
    }
    SqlCache cache;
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

private:
    QSqlDatabase _handle;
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
