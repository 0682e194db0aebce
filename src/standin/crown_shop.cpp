/*
 * Sells catalogue items for crowns, keeping wallets and owned items in an SQLite database of its
 * own. Messages come through `answer` to `replies`, which needs an account and an open database
 * before it reports a state or passes a purchase to `_buy`. A purchase charges the price and
 * grants the item through the crowns ledger in one transaction, then answers with states read
 * after the commit. The methods share the database through the connection name in `_connection`;
 * an empty name means closed, so `open` has to come first.
 */
#include "standin/crown_shop.h"

#include <QDir>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include "economy/crown_store_catalog.h"
#include "protocol/fields.h"
#include "protocol/store.h"
#include "standin/crowns_ledger.h"
#include "standin/economy_context.h"
#include "standin/log.h"
#include "standin/private_files.h"
#include "standin/secrets.h"

namespace standin {

namespace crowns = protocol::crowns;
namespace store = protocol::store;

namespace {

QJsonObject error(const QString& item, const QString& message)
{
    return store::write(store::Error{item, message});
}

}  // namespace

CrownShop::~CrownShop()
{
    close();
}

chess::Result<bool> CrownShop::open(const QString& folder)
{
    // Drops an earlier connection, so the shop can be opened again, on another folder too.
    close();
    const QString path = QDir(folder).filePath(QStringLiteral("standin_crowns.sqlite"));
    if (!private_folder(folder) || !private_file(path))
        return chess::Result<bool>::failure("cannot create the crowns database");
    // Qt keeps connections in a process-wide table by name, and adding a name twice replaces the
    // first. The random part keeps several shops in one process apart.
    _connection = QStringLiteral("standin-crowns-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open()) return chess::Result<bool>::failure("cannot open the crowns database");
    QSqlQuery q(db);
    // As the main store: a commit appends to the log instead of syncing the whole file, so a
    // purchase does not hold the event loop every link shares.
    if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return chess::Result<bool>::failure("cannot set up the crowns database");
    // With the write-ahead log, this level syncs at checkpoints instead of at each commit. A power
    // cut may lose the latest commits but does not corrupt the database. The result is not
    // checked, as the shop also works at the default level.
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    const bool made =
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS wallet (user_id TEXT PRIMARY KEY, "
                              "balance INTEGER NOT NULL)")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS owned_item (user_id TEXT NOT NULL, "
                              "item_id TEXT NOT NULL, PRIMARY KEY (user_id, item_id))"));
    if (!made || !CrownsLedger::create(db, now_s ? now_s() : 0))
        return chess::Result<bool>::failure("cannot create the crowns tables");
    return true;
}

void CrownShop::close()
{
    if (_connection.isEmpty()) return;
    {
        // The handle lives in its own block because `removeDatabase` needs every copy of it gone
        // first; otherwise Qt warns that the connection is still in use. The `false` stops the
        // lookup from opening a closed database.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    _connection.clear();
}

QList<QLatin1StringView> CrownShop::prefixes() const
{
    // "crowns_" belongs to the crowns service, which gives `state_of`.
    return {store::PREFIX};
}

bool CrownShop::answer(const Call& call)
{
    // `replies` also understands the crowns state request, but that type is turned away here, so
    // only code calling `replies` directly gets that answer.
    if (call.type != store::GET && call.type != store::BUY) return false;
    for (const QJsonObject& reply : replies(call.has_profile() ? call.link.user_id : QString(),
                                            call.message))
        call.reply(reply);
    return true;
}

bool CrownShop::_ensure(const QString& user_id)
{
    QSqlQuery q(QSqlDatabase::database(_connection));
    // An existing wallet keeps its balance, so this can run before every read. A new one gets
    // `start_balance`, with a negative setting counted as 0.
    q.prepare(QStringLiteral("INSERT OR IGNORE INTO wallet (user_id, balance) VALUES (?, ?)"));
    q.addBindValue(user_id);
    q.addBindValue(std::max(0, start_balance));
    return q.exec();
}

int CrownShop::balance(const QString& user_id)
{
    // Reading a balance also creates the wallet if there is none. The 0 returned on failure looks
    // the same as an empty wallet.
    if (_connection.isEmpty() || user_id.isEmpty() || !_ensure(user_id)) return 0;
    QSqlQuery q(QSqlDatabase::database(_connection));
    q.prepare(QStringLiteral("SELECT balance FROM wallet WHERE user_id = ?"));
    q.addBindValue(user_id);
    if (!q.exec() || !q.next()) return 0;
    return q.value(0).toInt();
}

QStringList CrownShop::owned(const QString& user_id)
{
    QStringList out;
    if (_connection.isEmpty() || user_id.isEmpty()) return out;
    QSqlQuery q(QSqlDatabase::database(_connection));
    // Rowid order lists the items in the order they were added. A failed query gives an empty
    // list, the same as owning nothing.
    q.prepare(QStringLiteral("SELECT item_id FROM owned_item WHERE user_id = ? ORDER BY rowid"));
    q.addBindValue(user_id);
    if (!q.exec()) return out;
    while (q.next()) out.append(q.value(0).toString());
    return out;
}

bool CrownShop::forget(const QString& user_id)
{
    if (_connection.isEmpty()) return true;
    QSqlQuery q(QSqlDatabase::database(_connection));
    bool ok = q.prepare(QStringLiteral("DELETE FROM wallet WHERE user_id = ?"));
    q.addBindValue(user_id);
    // Each step runs only if the one before it worked, and the ledger's entries go last. An
    // account with no rows still counts as forgotten.
    ok = ok && q.exec();
    ok = ok && q.prepare(QStringLiteral("DELETE FROM owned_item WHERE user_id = ?"));
    q.addBindValue(user_id);
    ok = ok && q.exec();
    QSqlDatabase db = QSqlDatabase::database(_connection);
    return ok && CrownsLedger::forget(db, user_id);
}

QJsonObject CrownShop::_crowns_state(const QString& user_id)
{
    // When `state_of` is set, it supplies the whole answer; the wallet here is only the fallback.
    if (state_of) return state_of(user_id);
    return crowns::write(crowns::State{true, balance(user_id)});
}

QJsonObject CrownShop::_store_state(const QString& user_id)
{
    return store::write(store::State{true, owned(user_id)});
}

QList<QJsonObject> CrownShop::_buy(const QString& user_id, const QString& item_id)
{
    const auto item = economy::CrownStoreCatalog::item(item_id);
    if (!item.valid()) return {error(item_id, QStringLiteral("Item não encontrado na loja."))};
    // This check and the balance check below run before the transaction and serve to give a
    // precise answer early. The ledger's result further down is what decides. Reading the balance
    // also makes sure the wallet exists before it is charged.
    if (owned(user_id).contains(item_id))
        return {error(item_id, QStringLiteral("Você já tem este item."))};
    const int have = balance(user_id);
    if (have < item.price) return {error(item_id, QStringLiteral("Coroas insuficientes."))};
    QSqlDatabase db = QSqlDatabase::database(_connection);
    if (!db.transaction()) return {error(item_id, QStringLiteral("Não foi possível concluir."))};
    // The price and the item with their event; the ledger's guard keeps two purchases from
    // spending the same crowns.
    SqlCache once;
    // The price goes in as a negative change: an item costing 50 is booked as -50. Without a clock
    // the event is stamped 0.
    const auto done = CrownsLedger::give(once, db, user_id, item_id, -item.price,
                                         QStringLiteral("Loja: ") + item.name.toString(),
                                         now_s ? now_s() : 0);
    const bool ok = done == CrownsLedger::Done::Applied;
    // These two outcomes are ordinary refusals with their own messages, reached when the earlier
    // checks passed but the ledger still said no. Anything else short of `Applied`, or a failed
    // commit, is logged as an error below.
    if (done == CrownsLedger::Done::Refused || done == CrownsLedger::Done::Already) {
        db.rollback();
        return {error(item_id, done == CrownsLedger::Done::Already
                                   ? QStringLiteral("Você já tem este item.")
                                   : QStringLiteral("Coroas insuficientes."))};
    }
    if (!ok || !db.commit()) {
        db.rollback();
        qCWarning(standin_log) << "crown purchase failed";
        return {error(item_id, QStringLiteral("Não foi possível concluir."))};
    }
    // Read after the commit, so the balance and the item list already include the purchase. The
    // confirmation comes first, then the two full states.
    return {store::write(store::Bought{item_id, balance(user_id)}), _store_state(user_id),
            _crowns_state(user_id)};
}

QList<QJsonObject> CrownShop::replies(const QString& user_id, const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    const auto buy = store::read_buy(message);
    // Cut to 64 characters because the id is echoed in error answers. A message that cannot be
    // read leaves it empty.
    const QString item = buy ? buy->item.left(64) : QString();
    // Guests and a closed shop are handled alike: a purchase gets an error to show, other requests
    // get no reply at all.
    if (user_id.isEmpty() || _connection.isEmpty()) {
        if (type == store::BUY)
            return {error(item, QStringLiteral("Entre na sua conta para comprar com Coroas."))};
        return {};
    }
    if (type == crowns::GET) return {_crowns_state(user_id)};
    if (type == store::GET) return {_store_state(user_id)};
    if (type == store::BUY) {
        if (!buy) return {error(QString(), QStringLiteral("Item inválido."))};
        return _buy(user_id, item);
    }
    return {};
}

}  // namespace standin
