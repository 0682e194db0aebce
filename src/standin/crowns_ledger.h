#pragma once

#include <QSqlDatabase>
#include <QString>

namespace standin {

class SqlCache;

// Every change of a wallet beside the event that caused it, in the crowns database: a
// balance always equals the sum of its account's events and an item is owned only with its
// event. Callers hold the transaction, so the cause's own rows commit with the crowns.
class CrownsLedger {
public:
    enum class Done { Applied, Already, Refused, Failed };

    // The tables and their triggers; old wallets without events get one carrying the balance.
    static bool create(QSqlDatabase& db, qint64 now_s);
    // `delta` crowns for `cause` (unique per account): Already when that cause was counted
    // before, Refused when the balance would go below zero.
    // `cache` keeps the prepared statements (a fresh one prepares them for one call).
    static Done credit(SqlCache& cache, QSqlDatabase& db, const QString& user_id, int delta, const QString& label,
                       const QString& cause, qint64 at_s);
    // The item for `delta` crowns (0 or a price as a negative delta); its cause is the item.
    static Done give(SqlCache& cache, QSqlDatabase& db, const QString& user_id, const QString& item,
                     int delta, const QString& label, qint64 at_s);
    static QString item_cause(const QString& item) { return QStringLiteral("item:") + item; }
    static bool forget(QSqlDatabase& db, const QString& user_id);
};

}  // namespace standin
