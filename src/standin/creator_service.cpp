/*
 * Keeps creators and the accounts linked to them in two tables of the economy database, and turns
 * creator messages into replies. A call passes from `answer` to `replies`, which settles the
 * disabled, guest and read-only cases itself; only a well-formed set request reaches `_set`. There
 * the link and the gift are written in one transaction, and the reply is built from `state` once
 * it has committed. `open` has to run before the rest, since the other queries use the tables it
 * makes.
 */
#include "standin/creator_service.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QVariant>

#include "protocol/creator.h"
#include "protocol/crowns.h"
#include "standin/crowns_ledger.h"
#include "standin/log.h"

namespace standin {

namespace creator = protocol::creator;

namespace {
QJsonObject error(const QString& message)
{
    return creator::write(creator::Error{message});
}
}  // namespace

CreatorService::CreatorService(EconomyContext& context) : _context(context)
{
}

chess::Result<bool> CreatorService::open()
{
    QSqlQuery q(_context.db());
    // Existing tables are kept, so this can run at every start. `user_id` is the key of the link
    // table, which limits an account to one link at a time.
    const bool made =
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS creator (code TEXT PRIMARY KEY, name "
                              "TEXT NOT NULL)")) &&
        q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS creator_link (user_id TEXT PRIMARY KEY, "
                              "code TEXT NOT NULL, expires_at INTEGER NOT NULL)"));
    if (!made) return chess::Result<bool>::failure("cannot create the creator tables");
    return true;
}

QList<QLatin1StringView> CreatorService::prefixes() const
{
    return {creator::PREFIX};
}

bool CreatorService::answer(const Call& call)
{
    // False tells the caller that the message was not handled here. A call without a profile goes
    // on with an empty user id, which `replies` treats as a guest.
    if (call.type != creator::GET && call.type != creator::SET) return false;
    for (const QJsonObject& reply :
         replies(call.has_profile() ? call.link.user_id : QString(), call.message))
        call.reply(reply);
    return true;
}

bool CreatorService::add_creator(const QString& code, const QString& name)
{
    const QString clean = name.trimmed().left(60);
    if (!creator::is_code(code) || clean.isEmpty()) return false;
    QSqlQuery q(_context.db());
    // Adding a known code again renames its creator. Links store only the code, so they show the
    // new name from the next read.
    q.prepare(QStringLiteral("INSERT INTO creator (code, name) VALUES (?, ?) ON CONFLICT (code) "
                             "DO UPDATE SET name = excluded.name"));
    q.addBindValue(code);
    q.addBindValue(clean);
    return q.exec();
}

QJsonObject CreatorService::state(const QString& user_id)
{
    creator::State s;
    s.available = _context.settings.enabled;
    QSqlQuery q(_context.db());
    // Expired links are filtered out here, not deleted. The comparison is strict: a link whose
    // `expires_at` equals the current time no longer counts. With no row, or a failed query,
    // `linked` stays unset.
    q.prepare(QStringLiteral("SELECT c.name, l.code, l.expires_at FROM creator_link l JOIN "
                             "creator c ON c.code = l.code WHERE l.user_id = ? AND l.expires_at > ?"));
    q.addBindValue(user_id);
    q.addBindValue(_context.now());
    if (q.exec() && q.next())
        s.linked = creator::Link{q.value(0).toString(), q.value(1).toString(),
                                 EconomyContext::iso(q.value(2).toLongLong())};
    return creator::write(s);
}

QList<QJsonObject> CreatorService::replies(const QString& user_id, const QJsonObject& message)
{
    const QString type = protocol::type_of(message);
    // Checked before the account and the type, so while the feature is off every message gets this
    // same state and nothing is written.
    if (!_context.settings.enabled) {
        creator::State off;
        off.message = QStringLiteral("Os códigos de criador ainda não estão ligados neste servidor.");
        return {creator::write(off)};
    }
    // A guest who asks for the state gets an empty one, not an error; only trying to set a code
    // asks for an account.
    if (user_id.isEmpty())
        return {type == creator::SET
                    ? error(QStringLiteral("Entre na sua conta para apoiar um criador."))
                    : creator::write(creator::State{})};
    if (type == creator::GET) return {state(user_id)};
    const auto set = creator::read_set(message);
    if (!set) return {error(QStringLiteral("Código inválido."))};
    return _set(user_id, set->code);
}

QList<QJsonObject> CreatorService::_set(const QString& user_id, const QString& code)
{
    if (!creator::is_code(code))
        return {error(QStringLiteral("Código inválido: use de 3 a 20 letras e números."))};
    const qint64 now = _context.now();
    if (_context.ensure_wallet) _context.ensure_wallet(user_id);
    QSqlDatabase db = _context.db();
    // From here the link and the gift succeed or fail together: each failure below rolls back, so
    // no link is stored without its gift having been settled.
    if (!db.transaction()) return {error(QStringLiteral("Não foi possível."))};
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT name FROM creator WHERE code = ?"));
    q.addBindValue(code);
    if (!q.exec() || !q.next()) {
        db.rollback();
        return {error(QStringLiteral("Criador não encontrado. Confira o código."))};
    }
    const QString name = q.value(0).toString();
    // Ends the SELECT before the same query object is prepared again for the write.
    q.finish();
    // Entering a code again (the same or another creator) starts a new period.
    q.prepare(QStringLiteral("INSERT INTO creator_link (user_id, code, expires_at) VALUES (?, ?, "
                             "?) ON CONFLICT (user_id) DO UPDATE SET code = excluded.code, "
                             "expires_at = excluded.expires_at"));
    q.addBindValue(user_id);
    q.addBindValue(code);
    // The period counts from now, not from the old expiry: with `link_days` at 30, a code entered
    // again on day 10 runs until day 40, not day 60. The cast makes the product 64-bit before it
    // can overflow an int.
    q.addBindValue(now + qint64(_context.settings.link_days) * EconomyContext::DAY_S);
    bool ok = q.exec();
    int gift = 0;
    if (ok && _context.settings.creator_gift > 0) {
        const auto done = CrownsLedger::credit(_context.cache, db, user_id, _context.settings.creator_gift,
                                               QStringLiteral("Apoio a ") + name,
                                               QStringLiteral("creator_gift"), now);
        // `Already` means the account had its gift before. The link is still renewed, but `gift`
        // stays 0, so neither the reply nor the push announces crowns. Other outcomes undo the
        // link too.
        ok = done == CrownsLedger::Done::Applied || done == CrownsLedger::Done::Already;
        if (done == CrownsLedger::Done::Applied) gift = _context.settings.creator_gift;
    }
    // The ledger's cached statements are finished before the transaction ends, whether by commit
    // or by rollback.
    _context.cache.finish_all();
    if (!ok || !db.commit()) {
        db.rollback();
        return {error(QStringLiteral("Não foi possível."))};
    }
    const auto parsed = creator::read_state(state(user_id));
    creator::State s = parsed ? *parsed : creator::State{};
    s.message.clear();
    s.just_linked = name;
    s.gift = gift;
    QList<QJsonObject> out{creator::write(s)};
    // Only a gift credited just now is pushed, after the commit, so a reward that was rolled back
    // is never announced. If the balance cannot be read, the push goes out without one.
    if (gift > 0 && _context.push) {
        q.prepare(QStringLiteral("SELECT balance FROM wallet WHERE user_id = ?"));
        q.addBindValue(user_id);
        std::optional<int> balance;
        if (q.exec() && q.next()) balance = q.value(0).toInt();
        _context.push(user_id, protocol::crowns::write(protocol::crowns::Reward{
                                   gift, {QStringLiteral("Apoio a %1 +%2").arg(name).arg(gift)},
                                   balance}));
    }
    return out;
}

bool CreatorService::forget(const QString& user_id)
{
    // True also when the account had no link, since a DELETE that matches no row succeeds. The
    // creator itself stays.
    QSqlQuery q(_context.db());
    q.prepare(QStringLiteral("DELETE FROM creator_link WHERE user_id = ?"));
    q.addBindValue(user_id);
    return q.exec();
}

}  // namespace standin
