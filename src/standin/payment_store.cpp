/*
 * Keeps the charges in a table of the purchases' database, using that database's connection, so
 * that settling a charge and recording its purchase can share one transaction. A pending charge is
 * closed by a cancel or by expiry, or is settled as paid or sold out; a cancelled one can still be
 * settled, while the two settled states are final. The table must have been prepared before the
 * other calls can work. Without an open database the lookups come back empty and the writes that
 * change a charge report failure.
 */
#include "standin/payment_store.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include "standin/log.h"
#include "standin/memberships.h"

namespace standin {

namespace {

// The order is a contract: row_of reads these columns by position and insert binds its values in
// the same order. A new column needs a change in the table, here, in row_of and in insert,
// including one more placeholder there.
constexpr char COLUMNS[] =
    "id, user_id, product_id, method, status, reason, amount_cents, created_at, expires_at,"
    " paid_at, closed_at, paid_after_cancel, refund_cents, copy_paste, checkout_token";

// The query must already stand on a row, after a next() that returned true, and must have selected
// exactly COLUMNS.
PaymentStore::Row row_of(const QSqlQuery& q)
{
    PaymentStore::Row r;
    r.id = q.value(0).toString();
    r.user_id = q.value(1).toString();
    r.product_id = q.value(2).toString();
    r.method = q.value(3).toString();
    r.status = q.value(4).toString();
    r.reason = q.value(5).toString();
    r.amount_cents = q.value(6).toInt();
    r.created_at = q.value(7).toLongLong();
    r.expires_at = q.value(8).toLongLong();
    r.paid_at = q.value(9).toLongLong();
    r.closed_at = q.value(10).toLongLong();
    r.paid_after_cancel = q.value(11).toInt() != 0;
    r.refund_cents = q.value(12).toInt();
    r.copy_paste = q.value(13).toString();
    r.checkout_token = q.value(14).toString();
    return r;
}

}  // namespace

// An id that is not in the catalog counts as no founder product.
bool PaymentStore::_founder_product(const QString& product_id)
{
    const Memberships::Product* p = Memberships::product(product_id);
    return p && p->founder;
}

// Can be run at each start, since existing tables and indexes are left alone. For the same reason
// a column added to the text below does not reach a table that already exists.
bool PaymentStore::prepare()
{
    if (_purchases.connection().isEmpty()) return false;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    // The file is in WAL already; NORMAL keeps every commit through a killed process.
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    // The first index serves the lookups by account in order of time, the second the search for
    // pending charges that are due.
    for (const char* sql :
         {"CREATE TABLE IF NOT EXISTS charges (id TEXT PRIMARY KEY, user_id TEXT NOT NULL,"
          " product_id TEXT NOT NULL, method TEXT NOT NULL, status TEXT NOT NULL,"
          " reason TEXT NOT NULL DEFAULT '', amount_cents INTEGER NOT NULL,"
          " created_at INTEGER NOT NULL, expires_at INTEGER NOT NULL, paid_at INTEGER NOT NULL"
          " DEFAULT 0, closed_at INTEGER NOT NULL DEFAULT 0, paid_after_cancel INTEGER NOT NULL"
          " DEFAULT 0, refund_cents INTEGER NOT NULL DEFAULT 0, copy_paste TEXT NOT NULL,"
          " checkout_token TEXT NOT NULL)",
          "CREATE INDEX IF NOT EXISTS charges_user ON charges (user_id, created_at)",
          "CREATE INDEX IF NOT EXISTS charges_open ON charges (status, expires_at)"}) {
        if (!q.exec(QString::fromLatin1(sql))) {
            qCWarning(standin_log) << "charges table:" << q.lastError().text();
            return false;
        }
    }
    return true;
}

// A duplicate id breaks the primary key, so the insert fails with a warning and the charge already
// stored stays as it was.
bool PaymentStore::insert(const Row& r)
{
    if (_purchases.connection().isEmpty()) return false;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral(
                  "INSERT INTO charges (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1StringView(COLUMNS)));
    // A null text would be bound as NULL.
    const auto t = [](const QString& s) { return QVariant(s.isNull() ? QStringLiteral("") : s); };
    for (const QVariant& v :
         {t(r.id), t(r.user_id), t(r.product_id), t(r.method), t(r.status), t(r.reason),
          QVariant(r.amount_cents), QVariant(r.created_at), QVariant(r.expires_at),
          QVariant(r.paid_at), QVariant(r.closed_at), QVariant(int(r.paid_after_cancel)),
          QVariant(r.refund_cents), t(r.copy_paste), t(r.checkout_token)})
        q.addBindValue(v);
    if (!q.exec()) {
        qCWarning(standin_log) << "charge write failed:" << q.lastError().text();
        return false;
    }
    return true;
}

// An empty result covers an unknown id as well as a query that failed.
std::optional<PaymentStore::Row> PaymentStore::find(const QString& id)
{
    if (_purchases.connection().isEmpty() || id.isEmpty()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(
        QStringLiteral("SELECT %1 FROM charges WHERE id = ?").arg(QLatin1StringView(COLUMNS)));
    q.addBindValue(id);
    if (!q.exec() || !q.next()) return std::nullopt;
    return row_of(q);
}

// Looks for either founder pack, whatever the payment method, and returns the newest pending
// order. The expiry time is not looked at here, so an overdue order still counts as open until
// expire_due has closed it.
std::optional<PaymentStore::Row> PaymentStore::open_founder_order(const QString& user_id)
{
    if (_purchases.connection().isEmpty()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral("SELECT %1 FROM charges WHERE user_id = ? AND status = 'pending' AND"
                             " product_id IN ('founder', 'founder_legend') ORDER BY created_at"
                             " DESC LIMIT 1")
                  .arg(QLatin1StringView(COLUMNS)));
    q.addBindValue(user_id);
    if (!q.exec() || !q.next()) return std::nullopt;
    return row_of(q);
}

// Product and method must both match, so a pending PIX order is not found when asking for card.
// Times are whole numbers and two orders may share one; rowid then puts the later insert first.
std::optional<PaymentStore::Row> PaymentStore::open_order(const QString& user_id,
                                                          const QString& product_id,
                                                          const QString& method)
{
    if (_purchases.connection().isEmpty()) return std::nullopt;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral("SELECT %1 FROM charges WHERE user_id = ? AND status = 'pending' AND"
                             " product_id = ? AND method = ? ORDER BY created_at DESC, rowid DESC"
                             " LIMIT 1")
                  .arg(QLatin1StringView(COLUMNS)));
    q.addBindValue(user_id);
    q.addBindValue(product_id);
    q.addBindValue(method);
    if (!q.exec() || !q.next()) return std::nullopt;
    return row_of(q);
}

// Newest first, in every status. SQLite takes a negative limit as no limit.
QList<PaymentStore::Row> PaymentStore::of_user(const QString& user_id, int limit)
{
    QList<Row> out;
    if (_purchases.connection().isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral("SELECT %1 FROM charges WHERE user_id = ? ORDER BY created_at DESC,"
                             " rowid DESC LIMIT ?")
                  .arg(QLatin1StringView(COLUMNS)));
    q.addBindValue(user_id);
    q.addBindValue(limit);
    if (q.exec())
        while (q.next()) out.append(row_of(q));
    return out;
}

// Collects the due charges first, then closes them all in one transaction. The rows come back with
// their new status, reason and closing time only after the commit; on a failure the list is empty,
// the charges stay pending and a later call finds them again.
QList<PaymentStore::Row> PaymentStore::expire_due(qint64 now)
{
    QList<Row> out;
    if (_purchases.connection().isEmpty()) return out;
    QSqlDatabase db = QSqlDatabase::database(_purchases.connection());
    QSqlQuery q(db);
    // An expiry of 0 means the charge never runs out. The bound is inclusive: with expires_at
    // 1000, the charge stays open at 999 and is due at 1000.
    q.prepare(QStringLiteral("SELECT %1 FROM charges WHERE status = 'pending' AND expires_at > 0"
                             " AND expires_at <= ?")
                  .arg(QLatin1StringView(COLUMNS)));
    q.addBindValue(now);
    if (!q.exec()) return out;
    while (q.next()) out.append(row_of(q));
    q.finish();
    // With nothing due, the call ends as a plain read and opens no transaction.
    if (out.isEmpty()) return out;
    if (!db.transaction()) {
        qCWarning(standin_log) << "charges expiry:" << db.lastError().text();
        return {};
    }
    for (Row& r : out) {
        q.prepare(
            QStringLiteral("UPDATE charges SET status = 'cancelled', reason = 'expired',"
                           " closed_at = ? WHERE id = ? AND status = 'pending'"));
        q.addBindValue(now);
        q.addBindValue(r.id);
        if (!q.exec()) {
            qCWarning(standin_log) << "charges expiry:" << q.lastError().text();
            db.rollback();
            return {};
        }
        r.status = QStringLiteral("cancelled");
        r.reason = QStringLiteral("expired");
        r.closed_at = now;
    }
    return db.commit() ? out : QList<Row>();
}

// The status test sits inside the update, so checking and changing are one step. An unknown id, a
// settled charge or a second cancel touches no row and gives false, and the reason and time of the
// first cancel are kept.
bool PaymentStore::cancel(const QString& id, const QString& reason, qint64 at)
{
    if (_purchases.connection().isEmpty()) return false;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(
        QStringLiteral("UPDATE charges SET status = 'cancelled', reason = ?, closed_at = ?"
                       " WHERE id = ? AND status = 'pending'"));
    q.addBindValue(reason);
    q.addBindValue(at);
    q.addBindValue(id);
    return q.exec() && q.numRowsAffected() == 1;
}

// Reads the charge, decides between paid and sold out, writes the result and records the purchase,
// all in one transaction. `settled` may be null and is filled only for Paid and SoldOut.
PaymentStore::Settled PaymentStore::settle(const QString& id, qint64 now, int founder_limit,
                                           Row* settled)
{
    if (_purchases.connection().isEmpty()) return Settled::Failed;
    QSqlDatabase db = QSqlDatabase::database(_purchases.connection());
    if (!db.transaction()) return Settled::Failed;
    // Once the transaction is open, each early return has to go through this, or the transaction
    // would stay open on the shared connection and disturb the calls that follow.
    const auto fail = [&db](Settled s) {
        db.rollback();
        return s;
    };
    QSqlQuery q(db);
    q.prepare(
        QStringLiteral("SELECT %1 FROM charges WHERE id = ?").arg(QLatin1StringView(COLUMNS)));
    q.addBindValue(id);
    if (!q.exec()) return fail(Settled::Failed);
    if (!q.next()) return fail(Settled::NotFound);
    Row r = row_of(q);
    // Only one row was fetched, so the select is still active; this resets it before the writes.
    q.finish();
    // A cancelled or expired charge is let through because its payment can still arrive late. A
    // repeated confirmation of a settled charge stops here and so grants nothing twice.
    if (r.status != QLatin1String("pending") && r.status != QLatin1String("cancelled"))
        return fail(Settled::AlreadySettled);
    // Must be taken before the status is overwritten below. The cancel's reason and closing time
    // stay in the row beside the payment.
    r.paid_after_cancel = r.status == QLatin1String("cancelled");
    r.paid_at = now;
    // A one-time pack the account holds already (a late payment of an order it replaced)
    // grants nothing again: it is refunded as one past the last place is.
    bool sold_out = holds_pack(r.user_id, r.product_id);
    // Someone who is a founder already takes no new place, so the limit is not applied to them.
    // With a limit of 100, a count of 99 still lets the charge through as paid, and a count of 100
    // makes it sold out.
    if (!sold_out && _founder_product(r.product_id) && founder_limit > 0 &&
        !is_founder(r.user_id))
        sold_out = founder_count() >= founder_limit;
    r.status = sold_out ? QStringLiteral("sold_out") : QStringLiteral("paid");
    // A sold-out charge is refunded in full: 4990 cents paid gives a refund of 4990, where a paid
    // charge has 0.
    r.refund_cents = sold_out ? r.amount_cents : 0;
    q.prepare(
        QStringLiteral("UPDATE charges SET status = ?, paid_at = ?, paid_after_cancel = ?,"
                       " refund_cents = ? WHERE id = ?"));
    q.addBindValue(r.status);
    q.addBindValue(now);
    q.addBindValue(int(r.paid_after_cancel));
    q.addBindValue(r.refund_cents);
    q.addBindValue(id);
    if (!q.exec()) return fail(Settled::Failed);
    // Comes before the commit so that a purchase that cannot be recorded also undoes the status
    // change; the charge is then as it was and can be confirmed again.
    if (!sold_out && !_purchases.record_within(r.user_id, r.product_id, now))
        return fail(Settled::Failed);
    if (!db.commit()) return fail(Settled::Failed);
    // Copied only after the commit, so the caller never sees a result that was not stored.
    if (settled) *settled = r;
    return sold_out ? Settled::SoldOut : Settled::Paid;
}

// 0 stands for an empty table and also for a count that could not be read.
int PaymentStore::founder_count()
{
    if (_purchases.connection().isEmpty()) return 0;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    return q.exec(QStringLiteral("SELECT COUNT(*) FROM founders")) && q.next() ? q.value(0).toInt()
                                                                               : 0;
}

// Only founder packs can be held; other products give false and can be bought repeatedly. For the
// plain pack, being a founder at all is enough, while the legend pack needs its own purchase
// record, so a founder without it can still buy it.
bool PaymentStore::holds_pack(const QString& user_id, const QString& product_id)
{
    const Memberships::Product* p = Memberships::product(product_id);
    if (!p || !p->founder || _purchases.connection().isEmpty()) return false;
    if (!p->legend) return is_founder(user_id);
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral("SELECT 1 FROM purchases WHERE user_id = ? AND product = ?"));
    q.addBindValue(user_id);
    q.addBindValue(QString::fromLatin1(p->id));
    return q.exec() && q.next();
}

bool PaymentStore::is_founder(const QString& user_id)
{
    if (_purchases.connection().isEmpty()) return false;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral("SELECT 1 FROM founders WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec() && q.next();
}

// Lowest founder number first. EXISTS yields one row for each founder even if several matching
// purchases are recorded, where a join would repeat the founder.
QList<PaymentStore::FounderRow> PaymentStore::founders(int limit)
{
    QList<FounderRow> out;
    if (_purchases.connection().isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral(
        "SELECT f.number, f.user_id, EXISTS (SELECT 1 FROM purchases p WHERE p.user_id = f.user_id"
        " AND p.product = 'founder_legend') FROM founders f ORDER BY f.number LIMIT ?"));
    q.addBindValue(limit);
    if (q.exec())
        while (q.next())
            out.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toBool()});
    return out;
}

// Deletes the account's charges in every status, pending ones too, and leaves the purchases and
// founders tables alone. True means the delete ran or there is no open database, not that a charge
// was found.
bool PaymentStore::forget(const QString& user_id)
{
    if (_purchases.connection().isEmpty()) return true;
    QSqlQuery q(QSqlDatabase::database(_purchases.connection()));
    q.prepare(QStringLiteral("DELETE FROM charges WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
