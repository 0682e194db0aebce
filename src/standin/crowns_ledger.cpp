/*
 * Pairs each wallet change with a row in crowns_event, whose unique account and cause make a
 * repeated change count once. `create` sets up the table and gives older wallets and items their
 * events. `credit` writes the event before it moves the balance, and `give` adds the owned item on
 * top of a credit. No transaction is opened here: the caller must roll back on Refused or Failed,
 * because the event row may already be written by then.
 */
#include "standin/crowns_ledger.h"

#include "standin/economy_context.h"

#include <QSqlQuery>
#include <QVariant>

namespace standin {

bool CrownsLedger::create(QSqlDatabase& db, qint64 now_s)
{
    QSqlQuery q(db);
    const bool made =
        q.exec(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS crowns_event (id INTEGER PRIMARY KEY, user_id TEXT NOT "
            "NULL, delta INTEGER NOT NULL, label TEXT NOT NULL, at INTEGER NOT NULL, cause TEXT "
            "NOT NULL, UNIQUE (user_id, cause))")) &&
        q.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS crowns_event_user ON crowns_event "
                              "(user_id, id)"));
    if (!made) return false;
    // Wallets kept before the events: one event carries what they hold.
    q.prepare(QStringLiteral(
        "INSERT INTO crowns_event (user_id, delta, label, at, cause) SELECT w.user_id, "
        "w.balance, 'Saldo anterior', ?, 'carry' FROM wallet w WHERE NOT EXISTS (SELECT 1 FROM "
        "crowns_event e WHERE e.user_id = w.user_id)"));
    q.addBindValue(now_s);
    if (!q.exec()) return false;
    // Runs after the carried balances: those go only to accounts with no event at all, so an item
    // event written first would make its account's balance be skipped.
    q.prepare(QStringLiteral(
        "INSERT INTO crowns_event (user_id, delta, label, at, cause) SELECT o.user_id, 0, "
        "'Item anterior', ?, 'item:' || o.item_id FROM owned_item o WHERE NOT EXISTS (SELECT 1 "
        "FROM crowns_event e WHERE e.user_id = o.user_id AND e.cause = 'item:' || o.item_id)"));
    q.addBindValue(now_s);
    if (!q.exec()) return false;
    // A new wallet's start balance is its first event, in the same statement.
    return q.exec(QStringLiteral(
        "CREATE TRIGGER IF NOT EXISTS wallet_start AFTER INSERT ON wallet BEGIN INSERT OR "
        "IGNORE INTO crowns_event (user_id, delta, label, at, cause) VALUES (NEW.user_id, "
        "NEW.balance, 'Boas-vindas', CAST(strftime('%s', 'now') AS INTEGER), 'start'); END"));
}

// The wallet row is made first, with 0 crowns, so that the update further down has a row to
// change.
CrownsLedger::Done CrownsLedger::credit(SqlCache& cache, QSqlDatabase& db, const QString& user_id, int delta,
                                        const QString& label, const QString& cause, qint64 at_s)
{
    QSqlQuery* qp = nullptr;
    qp = &cache.get(db, "INSERT OR IGNORE INTO wallet (user_id, balance) VALUES (?, 0)");
    qp->addBindValue(user_id);
    if (!qp->exec()) return Done::Failed;
    qp = &cache.get(db, "INSERT INTO crowns_event (user_id, delta, label, at, cause) "
                             "VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, cause) DO NOTHING");
    qp->addBindValue(user_id);
    qp->addBindValue(delta);
    qp->addBindValue(label);
    qp->addBindValue(at_s);
    qp->addBindValue(cause);
    if (!qp->exec()) return Done::Failed;
    // On a conflict the insert affects no row, so a cause already counted leaves here before the
    // balance is touched.
    if (qp->numRowsAffected() != 1) return Done::Already;
    // A change of zero, such as a free item, keeps its event but needs no balance update.
    if (delta == 0) return Done::Applied;
    // The guard keeps two spends racing on one balance from taking it below zero.
    qp = &cache.get(db, 
        "UPDATE wallet SET balance = balance + ? WHERE user_id = ? AND balance + ? >= 0");
    // With a balance of 30 and a delta of -50, 30 - 50 is below zero, no row matches and the
    // result is Refused.
    qp->addBindValue(delta);
    qp->addBindValue(user_id);
    qp->addBindValue(delta);
    if (!qp->exec()) return Done::Failed;
    return qp->numRowsAffected() == 1 ? Done::Applied : Done::Refused;
}

// The item is written only when its event is new, so asking again for the same item returns
// Already and takes no crowns.
CrownsLedger::Done CrownsLedger::give(SqlCache& cache, QSqlDatabase& db, const QString& user_id,
                                      const QString& item, int delta, const QString& label,
                                      qint64 at_s)
{
    const Done d = credit(cache, db, user_id, delta, label, item_cause(item), at_s);
    if (d != Done::Applied) return d;
    QSqlQuery* qp = nullptr;
    qp = &cache.get(db, "INSERT OR IGNORE INTO owned_item (user_id, item_id) VALUES (?, ?)");
    qp->addBindValue(user_id);
    qp->addBindValue(item);
    return qp->exec() ? Done::Applied : Done::Failed;
}

// Removes the events alone; the account's wallet and owned_item rows are not touched here.
bool CrownsLedger::forget(QSqlDatabase& db, const QString& user_id)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM crowns_event WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
