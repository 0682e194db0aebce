/*
 * Stores purchases, founder numbers and given Club days in SQLite, and works out an account's
 * rights from those rows each time they are asked for. No right is stored as such:
 * `Purchases::grant` reads the rows and `Memberships::grant_of` replays them in time order into a
 * `Grant`, which writes itself as JSON. The product table decides what a purchase brings, so a
 * change to its days also changes what past purchases yield. `open` has to succeed first; without
 * a connection the writes report failure, `grant` returns an empty grant and `forget` returns
 * true.
 */
#include "standin/memberships.h"

#include <QDateTime>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <limits>

#include "standin/log.h"
#include "standin/secrets.h"

namespace standin {

namespace {

constexpr qint64 DAY_S = 86400;

// Values follow the field order of `Product`: id, founder, legend, Club days, card cents, Pix
// cents, name. The id is what a purchase row stores, so renaming or removing one makes `grant_of`
// skip the purchases made under it.
constexpr std::array<Memberships::Product, 4> PRODUCTS{{
    {"founder", true, false, 90, 4990, 4490, "PACOTE FUNDADOR"},
    {"founder_legend", true, true, 365, 9990, 8990, "FUNDADOR LENDÁRIO"},
    {"club_monthly", false, false, 30, 1990, 1790, "CLUB VELDOR · MENSAL"},
    {"club_yearly", false, false, 365, 14990, 13490, "CLUB VELDOR · ANUAL"},
}};

}  // namespace

// Tier and number are blanked unless the account is a founder. An end that has passed is still
// sent, with `club_active` false; null means that no Club days were ever counted.
QJsonObject Grant::json() const
{
    return {{QStringLiteral("is_founder"), founder},
            {QStringLiteral("founder_tier"), founder ? tier : QString()},
            {QStringLiteral("founder_number"), founder ? number : 0},
            {QStringLiteral("club_active"), club_active},
            {QStringLiteral("club_expires_at"),
             club_until > 0 ? QJsonValue(QDateTime::fromSecsSinceEpoch(club_until, Qt::UTC)
                                             .toString(Qt::ISODate))
                            : QJsonValue()}};
}

QJsonObject Grant::perks(const QString& founder_group_url) const
{
    QJsonObject p;
    if (founder && !founder_group_url.isEmpty())
        p.insert(QStringLiteral("whatsapp_url"), founder_group_url);
    return p;
}

QJsonObject Grant::json_with_perks(const QString& founder_group_url) const
{
    QJsonObject o = json();
    o.insert(QStringLiteral("founder_perks"), perks(founder_group_url));
    return o;
}

// The pointer leads into the constant table, so it stays valid for the whole run; an unknown id
// gives null.
const Memberships::Product* Memberships::product(const QString& id)
{
    for (const Product& p : PRODUCTS)
        if (id == QLatin1String(p.id)) return &p;
    return nullptr;
}

// Example: `club_monthly` paid on day 0 ends on day 30, and a gift of 7 days on day 10 moves the
// end to day 37. A second month paid on day 50 finds that membership over, so it starts on day 50
// and ends on day 80.
Grant Memberships::grant_of(const QList<Paid>& paid, int founder_number, qint64 now,
                            const QList<Given>& given)
{
    Grant g;
    // Days added while a membership runs start where it ends.
    const auto add_days = [&g](qint64 at, qint64 days) {
        g.club_until = std::max(g.club_until, at) + days * DAY_S;
    };
    QList<Given> gifts = given;
    // Gifts arrive in the order of their rows, which need not be the order of their times;
    // `gifts_until` stops at the first later one, so it needs them sorted.
    std::stable_sort(gifts.begin(), gifts.end(),
                     [](const Given& a, const Given& b) { return a.given_at < b.given_at; });
    // Carried from one `gifts_until` call to the next, so a gift counts once. Its strict
    // comparison puts a gift of the same second after the purchase.
    qsizetype next_gift = 0;
    // The two lists meet in time order; a gift given before a purchase counts first.
    const auto gifts_until = [&](qint64 at) {
        for (; next_gift < gifts.size() && gifts[next_gift].given_at < at; ++next_gift)
            if (gifts[next_gift].days > 0)
                add_days(gifts[next_gift].given_at, gifts[next_gift].days);
    };
    for (const Paid& purchase : paid) {
        const Product* p = product(purchase.product);
        // A skipped purchase loses no gifts: they wait for the next known product or for the last
        // call below.
        if (!p) continue;
        gifts_until(purchase.paid_at);
        if (p->founder) g.founder = true;
        // Set but never cleared, so a plain founder pack bought after the legendary one keeps the
        // legend tier.
        if (p->legend) g.tier = QStringLiteral("legend");
        add_days(purchase.paid_at, p->club_days);
    }
    // Takes the gifts given at or after the last purchase, or all of them when nothing was bought.
    gifts_until(std::numeric_limits<qint64>::max());
    // At the very second of the end the Club is already over, in step with
    // `MembershipEnds::reach`, which counts an end equal to now as due.
    g.club_active = g.club_until > now;
    g.number = g.founder ? std::max(0, founder_number) : 0;
    return g;
}

Purchases::~Purchases()
{
    close();
}

chess::Result<bool> Purchases::open(const QString& folder)
{
    close();
    if (!QDir().mkpath(folder))
        return chess::Result<bool>::failure("cannot create data folder " + folder.toStdString());
    // Qt keeps connections in one table by name, so a random suffix keeps two `Purchases` objects
    // from replacing each other's.
    _connection = QStringLiteral("purchases-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(QDir(folder).filePath(QStringLiteral("standin.sqlite")));
    if (!db.open()) {
        close();
        return chess::Result<bool>::failure("cannot open the purchases");
    }
    QSqlQuery q(db);
    // AUTOINCREMENT never hands out a number again, so a deleted founder's number stays his.
    for (const char* sql :
         {"CREATE TABLE IF NOT EXISTS purchases (id INTEGER PRIMARY KEY AUTOINCREMENT,"
          " user_id TEXT NOT NULL, product TEXT NOT NULL, paid_at INTEGER NOT NULL)",
          "CREATE INDEX IF NOT EXISTS purchases_user ON purchases (user_id)",
          "CREATE TABLE IF NOT EXISTS founders (number INTEGER PRIMARY KEY AUTOINCREMENT,"
          " user_id TEXT NOT NULL UNIQUE)",
          "CREATE TABLE IF NOT EXISTS given_days (id INTEGER PRIMARY KEY AUTOINCREMENT,"
          " user_id TEXT NOT NULL, days INTEGER NOT NULL, reason TEXT NOT NULL,"
          " given_at INTEGER NOT NULL)",
          "CREATE UNIQUE INDEX IF NOT EXISTS given_days_reason ON given_days (user_id, reason)"}) {
        if (!q.exec(QString::fromLatin1(sql))) {
            qCWarning(standin_log) << "purchases table:" << q.lastError().text();
            close();
            return chess::Result<bool>::failure("cannot prepare the purchases tables");
        }
    }
    return true;
}

void Purchases::close()
{
    if (_connection.isEmpty()) return;
    {
        // `removeDatabase` expects no handle to the connection to be left, so this one lives only
        // inside the block. The `false` keeps the lookup from opening a closed database.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

// Holds its own transaction, so a founder pack is not stored without its founder number. SQLite
// does not nest transactions, so code already inside one calls `record_within` instead.
bool Purchases::record(const QString& user_id, const QString& product, qint64 paid_at)
{
    if (_connection.isEmpty() || user_id.isEmpty() || !Memberships::product(product)) return false;
    QSqlDatabase db = QSqlDatabase::database(_connection);
    if (!db.transaction()) return false;
    if (!record_within(user_id, product, paid_at)) {
        db.rollback();
        return false;
    }
    return db.commit();
}

// Rolls nothing back itself: after false the purchase row may already be inserted, and the caller
// has to undo the transaction.
bool Purchases::record_within(const QString& user_id, const QString& product, qint64 paid_at)
{
    const Memberships::Product* p = Memberships::product(product);
    if (_connection.isEmpty() || user_id.isEmpty() || !p) return false;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("INSERT INTO purchases (user_id, product, paid_at) VALUES (?, ?, ?)"));
    q.addBindValue(user_id);
    q.addBindValue(QString::fromLatin1(p->id));
    q.addBindValue(paid_at);
    bool ok = q.exec();
    // For a second founder pack the statement selects nothing to insert and still succeeds, so the
    // account keeps its first number.
    if (ok && p->founder) {
        // Asked first: a refused insert would still use up a number.
        q.prepare(QStringLiteral("INSERT INTO founders (user_id) SELECT ? WHERE NOT EXISTS"
                                 " (SELECT 1 FROM founders WHERE user_id = ?)"));
        q.addBindValue(user_id);
        q.addBindValue(user_id);
        ok = q.exec();
    }
    if (!ok) qCWarning(standin_log) << "purchase write failed:" << q.lastError().text();
    return ok;
}

Purchases::Give Purchases::give_days(const QString& user_id, int days, const QString& reason,
                                     qint64 at)
{
    if (_connection.isEmpty() || user_id.isEmpty() || reason.isEmpty() || days <= 0)
        return Give::Failed;
    QSqlQuery q(QSqlDatabase::database(_connection));
    // The unique reason makes a second grant of the same reward a no-op.
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO given_days (user_id, days, reason, given_at)"
                             " VALUES (?, ?, ?, ?)"));
    q.addBindValue(user_id);
    q.addBindValue(days);
    q.addBindValue(reason);
    q.addBindValue(at);
    if (!q.exec()) {
        qCWarning(standin_log) << "given days write failed:" << q.lastError().text();
        return Give::Failed;
    }
    // An ignored duplicate affects no row. The first gift of a reason stands, even when the second
    // call names a different number of days.
    return q.numRowsAffected() == 1 ? Give::Written : Give::AlreadyGiven;
}

Grant Purchases::grant(const QString& user_id, qint64 now)
{
    if (_connection.isEmpty() || user_id.isEmpty()) return {};
    QSqlQuery q(QSqlDatabase::database(_connection));
    // `grant_of` sorts the gifts but takes purchases as they come, so this order decides how their
    // days add up.
    q.prepare(QStringLiteral("SELECT product, paid_at FROM purchases WHERE user_id = ? ORDER BY id"));
    q.addBindValue(user_id);
    QList<Memberships::Paid> paid;
    if (q.exec())
        while (q.next()) paid.append({q.value(0).toString(), q.value(1).toLongLong()});
    q.prepare(QStringLiteral(
        "SELECT days, reason, given_at FROM given_days WHERE user_id = ? ORDER BY id"));
    q.addBindValue(user_id);
    QList<Memberships::Given> given;
    if (q.exec())
        while (q.next())
            given.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toLongLong()});
    int number = 0;
    q.prepare(QStringLiteral("SELECT number FROM founders WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (q.exec() && q.next()) number = q.value(0).toInt();
    return Memberships::grant_of(paid, number, now, given);
}

// The three deletes share no transaction, so false can mean that some rows are already gone.
// Calling it again does no harm, since deleting nothing succeeds.
bool Purchases::forget(const QString& user_id)
{
    if (_connection.isEmpty()) return true;
    QSqlQuery q(QSqlDatabase::database(_connection));
    bool ok = true;
    for (const char* sql : {"DELETE FROM purchases WHERE user_id = ?",
                            "DELETE FROM founders WHERE user_id = ?",
                            "DELETE FROM given_days WHERE user_id = ?"}) {
        q.prepare(QString::fromLatin1(sql));
        q.addBindValue(user_id);
        // `exec` stands before `ok`, so a failed delete does not keep the later ones from running.
        ok = q.exec() && ok;
    }
    return ok;
}

}  // namespace standin
