/*
 * Keeps accounts, tokens, profiles, bot wins and usage records in one SQLite file behind a named
 * Qt connection. The methods hand a statement text and its values to _run, which takes the
 * prepared query from a cache, finishes the previous read, binds and executes; a Rows then reads
 * from that same query. The next run ends the read before it, so rows must be copied out before
 * another statement starts. Guests, tracking and interface records wait in `_usage` instead, until
 * the timer, a reader of their tables, checkpoint_now() or close() has them written in one
 * transaction.
 */
#include "standin/store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include "standin/log.h"
#include "standin/private_files.h"
#include "standin/wal_checkpointer.h"

namespace standin {

namespace {

// Version 1 of the schema. New columns go into later steps of `_migrate`, never here.
inline constexpr const char* SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS users (id TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE,"
    " provider TEXT NOT NULL, pw_salt BLOB, pw_key BLOB, pw_iterations INTEGER NOT NULL DEFAULT 0,"
    " confirmed INTEGER NOT NULL DEFAULT 1, suspended TEXT NOT NULL DEFAULT '',"
    " created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS tokens (digest TEXT PRIMARY KEY, kind TEXT NOT NULL,"
    " user_id TEXT NOT NULL, session_id TEXT NOT NULL, expires_at INTEGER NOT NULL,"
    " extra TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS tokens_session ON tokens (session_id)",
    "CREATE INDEX IF NOT EXISTS tokens_user ON tokens (user_id)",
    "CREATE TABLE IF NOT EXISTS profiles (user_id TEXT PRIMARY KEY, nickname TEXT NOT NULL,"
    " nickname_key TEXT NOT NULL UNIQUE, nickname_changed_at INTEGER NOT NULL DEFAULT 0,"
    " status TEXT NOT NULL DEFAULT '', avatar_id TEXT NOT NULL DEFAULT 'warrior',"
    " badge TEXT NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '',"
    " frame TEXT NOT NULL DEFAULT 'liga', avatar BLOB, avatar_type TEXT NOT NULL DEFAULT '',"
    " avatar_version INTEGER NOT NULL DEFAULT 0, terms TEXT NOT NULL DEFAULT '',"
    " ref TEXT NOT NULL DEFAULT '', creator TEXT NOT NULL DEFAULT '',"
    " created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS guests (digest TEXT PRIMARY KEY, nickname TEXT NOT NULL,"
    " created_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS bot_wins (user_id TEXT NOT NULL, bot_id TEXT NOT NULL,"
    " human_color TEXT NOT NULL, moves TEXT NOT NULL, won_at INTEGER NOT NULL,"
    " PRIMARY KEY (user_id, bot_id))",
    "CREATE TABLE IF NOT EXISTS tracking (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " received_at INTEGER NOT NULL, body TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS ui_records (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " type TEXT NOT NULL, received_at INTEGER NOT NULL, body TEXT NOT NULL)",
};

// Version 2: friends, requests, blocks, reports and the results of the unranked modes.
// Each friendship is one row with the smaller user id first.
inline constexpr const char* SOCIAL_SCHEMA[] = {
    "CREATE TABLE IF NOT EXISTS friendships (low TEXT NOT NULL, high TEXT NOT NULL,"
    " since INTEGER NOT NULL, PRIMARY KEY (low, high))",
    "CREATE INDEX IF NOT EXISTS friendships_high ON friendships (high)",
    "CREATE TABLE IF NOT EXISTS friend_requests (from_id TEXT NOT NULL, to_id TEXT NOT NULL,"
    " sent_at INTEGER NOT NULL, PRIMARY KEY (from_id, to_id))",
    "CREATE INDEX IF NOT EXISTS friend_requests_to ON friend_requests (to_id)",
    "CREATE TABLE IF NOT EXISTS blocks (blocker TEXT NOT NULL, blocked TEXT NOT NULL,"
    " blocked_at INTEGER NOT NULL, PRIMARY KEY (blocker, blocked))",
    "CREATE INDEX IF NOT EXISTS blocks_blocked ON blocks (blocked)",
    "CREATE TABLE IF NOT EXISTS player_reports (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " reporter TEXT NOT NULL, target TEXT NOT NULL, origin TEXT NOT NULL DEFAULT '',"
    " reported_at INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS mode_results (user_id TEXT NOT NULL, mode TEXT NOT NULL,"
    " wins INTEGER NOT NULL DEFAULT 0, losses INTEGER NOT NULL DEFAULT 0,"
    " draws INTEGER NOT NULL DEFAULT 0, PRIMARY KEY (user_id, mode))",
};

// A column holding SQL NULL comes back as a null QString, not as an error, so row readers need no
// check of their own.
QString text(const QSqlQuery& q, int column)
{
    return q.value(column).toString();
}

}  // namespace

// Only the timer is set up here; the database stays closed until open().
Store::Store()
{
    // Zero: the batch goes out once the turn that queued its records is over.
    _flush.setSingleShot(true);
    _flush.setInterval(0);
    // The lambda may hold `this` because the timer is a member and dies with the Store, which can
    // be neither copied nor assigned.
    QObject::connect(&_flush, &QTimer::timeout, [this] { flush_usage(); });
}

// close() does nothing when no connection is held, so destroying a Store that was never opened, or
// was closed already, is fine.
Store::~Store()
{
    close();
}

chess::Result<bool> Store::open(const QString& folder)
{
    // Reopening first writes the waiting records to the database open until now and drops its
    // prepared queries, which belong to the old connection.
    close();
    if (!private_folder(folder))
        return chess::Result<bool>::failure("cannot create data folder " + folder.toStdString());
    const QString path = QDir(folder).filePath(QStringLiteral("standin.sqlite"));
    // This comes before db.open(), since SQLite would otherwise create the file itself, with the
    // process's default mode.
    if (!private_file(path))
        return chess::Result<bool>::failure("cannot create database " + path.toStdString());
    // Qt keeps connections in one list for the whole process and replaces an older one of the same
    // name. The random part lets several Stores be open side by side.
    _connection = QStringLiteral("standin-") + Secrets::random_hex(8);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), _connection);
    db.setDatabaseName(path);
    if (!db.open()) {
        const std::string why = db.lastError().text().toStdString();
        close();
        return chess::Result<bool>::failure("cannot open database: " + why);
    }
    // The tables must be ready before open() reports success, because the other methods prepare
    // their statements against them without checking.
    if (!_migrate()) {
        close();
        return chess::Result<bool>::failure("cannot prepare the database tables");
    }
    // The copier starts after _migrate, which has switched the file to WAL. SQLite's own copying
    // on commit is turned off only once the copier runs, and the copier is kept only if that
    // succeeded. In both other cases `_checkpointer` stays null and SQLite goes on copying by
    // itself, so the log never lacks someone to empty it; open() succeeds either way.
    auto checkpointer = std::make_unique<WalCheckpointer>();
    if (checkpointer->start(path)) {
        Rows q;
        if (_run(q, QStringLiteral("PRAGMA wal_autocheckpoint=0"), {}))
            _checkpointer = std::move(checkpointer);
    }
    return true;
}

bool Store::checkpoint_now()
{
    // Waiting records are committed first, so that they are in the log when it is copied. A failed
    // flush does not stop the copy.
    flush_usage();
    return _checkpointer && _checkpointer->checkpoint_now();
}

void Store::close()
{
    // An empty name means closed. open() and the destructor both rely on this early return.
    if (_connection.isEmpty()) return;
    // The flush needs the connection and the prepared queries, so it comes before anything is
    // taken down.
    flush_usage();
    _flush.stop();
    // Its last copy runs while this connection still holds the database open.
    _checkpointer.reset();
    // The prepared queries go before their connection.
    _reading = nullptr;
    _statements.clear();
    {
        // The handle lives in a block of its own because Qt wants no QSqlDatabase object left for
        // a connection when removeDatabase runs. The `false` keeps this lookup from opening a
        // closed database.
        QSqlDatabase db = QSqlDatabase::database(_connection, false);
        if (db.isOpen()) db.close();
    }
    QSqlDatabase::removeDatabase(_connection);
    // From here on flush_usage() sees a closed store and leaves newly queued records waiting.
    _connection.clear();
}

// The cache key is the full SQL text, so values must be bound and not written into the text;
// otherwise each value would add another prepared query that stays until close().
QSqlQuery* Store::_statement(const QString& sql)
{
    if (const auto found = _statements.constFind(sql); found != _statements.constEnd())
        return found->get();
    // Held by pointer because `_reading` and Rows keep the bare address, which must stay the same
    // while the hash grows.
    auto query = std::make_shared<QSqlQuery>(QSqlDatabase::database(_connection));
    // Rows are read once from first to last, so Qt need not keep those already passed.
    query->setForwardOnly(true);
    if (!query->prepare(sql)) {
        qCWarning(standin_log) << "sql prepare failed:" << query->lastError().text();
        // A failed text is not cached, so the next call with it tries to prepare it again.
        return nullptr;
    }
    return _statements.insert(sql, std::move(query))->get();
}

// Rows taken from the finished query cannot be read further, so a loop over next() must not run
// another statement in its body.
void Store::_settle()
{
    if (_reading) _reading->finish();
    _reading = nullptr;
}

bool Store::_begin()
{
    // A read still open here would carry its older view of the data into the new transaction.
    _settle();
    return QSqlDatabase::database(_connection).transaction();
}

bool Store::_commit()
{
    // Without this an unfinished SELECT would keep its read lock after the commit.
    _settle();
    return QSqlDatabase::database(_connection).commit();
}

bool Store::Rows::next()
{
    // A fresh Rows has a null query when the statement could not be prepared. It then reads as
    // having no rows.
    return query && query->next();
}

QVariant Store::Rows::value(int i) const
{
    return query ? query->value(i) : QVariant();
}

int Store::Rows::numRowsAffected() const
{
    // The -1 can never equal 1, so callers that test for exactly one changed row see a failure.
    return query ? query->numRowsAffected() : -1;
}

QVariant Store::Rows::lastInsertId() const
{
    return query ? query->lastInsertId() : QVariant();
}

// True means the statement executed, not that it found or changed a row; callers check next() or
// numRowsAffected() for that.
bool Store::_run(Rows& rows, const QString& sql, const QVariantList& values)
{
    QSqlQuery* prepared = _statement(sql);
    if (!prepared) return false;
    // A read left open would keep this statement's write from committing on its own.
    _settle();
    // Values bind by position: the first in the list fills the first question mark, so both orders
    // must change together.
    for (qsizetype i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // A null text would bind as SQL NULL; every text column here means "empty" by it.
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            prepared->bindValue(int(i), QString::fromLatin1(""));
        else
            prepared->bindValue(int(i), v);
    }
    // The caller reads from the same prepared query.
    rows.query = prepared;
    if (!prepared->exec()) {
        // Constraint failures are expected (a name taken meanwhile); callers decide.
        if (prepared->lastError().nativeErrorCode() != QStringLiteral("2067") &&
            prepared->lastError().nativeErrorCode() != QStringLiteral("1555"))
            qCWarning(standin_log) << "sql failed:" << prepared->lastError().text();
        return false;
    }
    if (prepared->isSelect()) _reading = prepared;
    return true;
}

bool Store::_migrate()
{
    QSqlDatabase db = QSqlDatabase::database(_connection);
    Rows q;
    // WAL keeps readers and the single writer apart and survives a killed process.
    if (!_run(q, QStringLiteral("PRAGMA journal_mode=WAL"), {})) return false;
    // This and foreign_keys apply to the connection and are not stored in the file, so they are
    // set on each open. They also have to run outside a transaction, hence before the steps. With
    // WAL, NORMAL can lose the latest commits in a power cut but does not corrupt the database.
    _run(q, QStringLiteral("PRAGMA synchronous=NORMAL"), {});
    _run(q, QStringLiteral("PRAGMA foreign_keys=ON"), {});
    if (!_run(q, QStringLiteral("PRAGMA user_version"), {}) || !q.next()) return false;
    // A newly created file reports 0. The number is copied out now because the steps reuse `q`.
    const int version = q.value(0).toInt();
    // Each step brings the schema from the version before it, in its own transaction.
    const auto step = [&](int to, const auto& statements) {
        // _begin also finishes the user_version read above, which is still open after its single
        // row.
        if (!_begin()) return false;
        for (const char* statement : statements) {
            if (!_run(q, QString::fromLatin1(statement), {})) {
                db.rollback();
                return false;
            }
        }
        if (!_run(q, QStringLiteral("PRAGMA user_version=%1").arg(to), {})) {
            db.rollback();
            return false;
        }
        return _commit();
    };
    // `version` is what the file had at the start and is not updated between steps: 0 runs both, 1
    // runs only the second, 2 runs neither. A later step goes after these, with the next higher
    // number.
    if (version < 1 && !step(1, SCHEMA)) return false;
    if (version < 2 && !step(2, SOCIAL_SCHEMA)) return false;
    // When no step ran, the user_version read is still open and is ended here.
    _settle();
    return true;
}

namespace {

// Columns are read by position, in the order of USER_COLUMNS. The query must already stand on a
// row, so callers run next() first.
Store::User read_user(const QSqlQuery& q)
{
    Store::User u;
    u.id = text(q, 0);
    u.email = text(q, 1);
    u.provider = text(q, 2);
    u.password.salt = q.value(3).toByteArray();
    u.password.key = q.value(4).toByteArray();
    u.password.iterations = q.value(5).toInt();
    u.confirmed = q.value(6).toBool();
    u.suspended = text(q, 7);
    u.created_at = q.value(8).toLongLong();
    return u;
}

// read_user depends on this order, so a new column belongs at the end of the list. The closing
// space lets callers append their WHERE directly.
inline constexpr const char* USER_COLUMNS =
    "SELECT id, email, provider, pw_salt, pw_key, pw_iterations, confirmed, suspended,"
    " created_at FROM users ";

}  // namespace

// Addresses are lowercased here and in create_user, so capitals make no difference. Nothing is
// returned both for an unknown address and for a failed query; callers cannot tell the two apart.
std::optional<Store::User> Store::user_by_email(const QString& email)
{
    Rows q;
    if (!_run(q, QString::fromLatin1(USER_COLUMNS) + QStringLiteral("WHERE email = ?"),
              {email.toLower()}) ||
        !q.next())
        return std::nullopt;
    return read_user(q);
}

// Unlike the address, the id is compared exactly as given.
std::optional<Store::User> Store::user_by_id(const QString& id)
{
    Rows q;
    if (!_run(q, QString::fromLatin1(USER_COLUMNS) + QStringLiteral("WHERE id = ?"), {id}) ||
        !q.next())
        return std::nullopt;
    return read_user(q);
}

Store::Write Store::create_user(const User& user)
{
    // This check exists to tell Taken from other failures. An address that slips past it is still
    // refused by the UNIQUE column, but is then reported as Failed.
    if (user_by_email(user.email)) return Write::Taken;
    Rows q;
    const bool ok =
        _run(q,
             QStringLiteral("INSERT INTO users (id, email, provider, pw_salt, pw_key,"
                            " pw_iterations, confirmed, created_at)"
                            " VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {user.id, user.email.toLower(), user.provider, user.password.salt, user.password.key,
              user.password.iterations, user.confirmed ? 1 : 0, user.created_at});
    return ok ? Write::Ok : Write::Failed;
}

// False also when no account has this id. SQLite counts matched rows, so storing the same hash
// again still gives true.
bool Store::set_password(const QString& user_id, const Secrets::PasswordHash& hash)
{
    Rows q;
    return _run(q,
                QStringLiteral("UPDATE users SET pw_salt = ?, pw_key = ?, pw_iterations = ?"
                               " WHERE id = ?"),
                {hash.salt, hash.key, hash.iterations, user_id}) &&
           q.numRowsAffected() == 1;
}

// Confirming an account twice gives true both times, since the row is matched again.
bool Store::set_confirmed(const QString& user_id)
{
    Rows q;
    return _run(q, QStringLiteral("UPDATE users SET confirmed = 1 WHERE id = ?"), {user_id}) &&
           q.numRowsAffected() == 1;
}

// A null message is bound by _run as text, so the NOT NULL column accepts it.
bool Store::set_suspended(const QString& user_id, const QString& message)
{
    Rows q;
    return _run(q, QStringLiteral("UPDATE users SET suspended = ? WHERE id = ?"),
                {message, user_id}) &&
           q.numRowsAffected() == 1;
}

// The four deletes share one transaction and the chain stops at the first failure, so the account
// is never left with only some of these rows. Once committed, its address and nickname can be
// taken again.
bool Store::delete_user(const QString& user_id)
{
    QSqlDatabase db = QSqlDatabase::database(_connection);
    if (!_begin()) return false;
    Rows q;
    const bool ok = _run(q, QStringLiteral("DELETE FROM bot_wins WHERE user_id = ?"), {user_id}) &&
                    _run(q, QStringLiteral("DELETE FROM profiles WHERE user_id = ?"), {user_id}) &&
                    _run(q, QStringLiteral("DELETE FROM tokens WHERE user_id = ?"), {user_id}) &&
                    _run(q, QStringLiteral("DELETE FROM users WHERE id = ?"), {user_id});
    if (!ok) {
        db.rollback();
        return false;
    }
    return _commit();
}

// The digest is the primary key across kinds, so adding one a second time fails and leaves the
// first row as it was.
bool Store::add_token(const QString& kind, const QString& digest, const Token& token)
{
    Rows q;
    return _run(q,
                QStringLiteral("INSERT INTO tokens (digest, kind, user_id, session_id, expires_at,"
                               " extra) VALUES (?, ?, ?, ?, ?, ?)"),
                {digest, kind, token.user_id, token.session_id, token.expires_at, token.extra});
}

// A token ends at the very second of `expires_at`: with 1000 it is found at 999 and no longer at
// 1000. Digest and kind must both match, so a refresh token does not pass as an access token.
std::optional<Store::Token> Store::find_token(const QString& kind, const QString& digest,
                                              qint64 now)
{
    Rows q;
    if (!_run(q,
              QStringLiteral("SELECT user_id, session_id, expires_at, extra FROM tokens"
                             " WHERE digest = ? AND kind = ? AND expires_at > ?"),
              {digest, kind, now}) ||
        !q.next())
        return std::nullopt;
    // The fields are filled in declaration order, which the SELECT follows.
    return Token{text(q, 0), text(q, 1), q.value(2).toLongLong(), text(q, 3)};
}

std::optional<Store::Token> Store::take_token(const QString& kind, const QString& digest,
                                              qint64 now)
{
    // The values are copied out before the DELETE, because running it finishes this read.
    std::optional<Token> found = find_token(kind, digest, now);
    Rows q;
    // Removed even when expired, so an old token never lingers.
    if (!_run(q, QStringLiteral("DELETE FROM tokens WHERE digest = ? AND kind = ?"),
              {digest, kind}))
        return std::nullopt;
    // Reached only when the DELETE ran. Had it failed, returning the token would let it be used a
    // second time. An expired token is deleted as well, but `found` is empty then.
    return found;
}

// Tokens of whatever kind go if they carry this session id. A failure is only logged by _run.
void Store::drop_session(const QString& session_id)
{
    Rows q;
    _run(q, QStringLiteral("DELETE FROM tokens WHERE session_id = ?"), {session_id});
}

// The exact opposite of find_token's test: a token with `expires_at` 1000 goes at 1000, not at
// 999. A failed run also returns 0.
int Store::purge_expired(qint64 now)
{
    Rows q;
    if (!_run(q, QStringLiteral("DELETE FROM tokens WHERE expires_at <= ?"), {now})) return 0;
    return q.numRowsAffected();
}

// Other kinds of token are left alone. The default `kept` is a null QString, which _run turns into
// text; compared with SQL NULL, `!=` would match no row and nothing would be deleted.
void Store::drop_user_tokens(const QString& user_id, const QString& kept)
{
    Rows q;
    _run(q,
         QStringLiteral("DELETE FROM tokens WHERE user_id = ? AND kind IN ('access', 'refresh')"
                        " AND session_id != ?"),
         {user_id, kept});
}

// The picture itself is left out, so looking up a profile does not load the blob; avatar() fetches
// it.
std::optional<Store::Profile> Store::profile(const QString& user_id)
{
    Rows q;
    if (!_run(q,
              QStringLiteral("SELECT user_id, nickname, nickname_changed_at, status, avatar_id,"
                             " badge, title, frame, avatar_type, avatar_version FROM profiles"
                             " WHERE user_id = ?"),
              {user_id}) ||
        !q.next())
        return std::nullopt;
    Profile p;
    p.user_id = text(q, 0);
    p.nickname = text(q, 1);
    p.nickname_changed_at = q.value(2).toLongLong();
    p.status = text(q, 3);
    p.avatar_id = text(q, 4);
    p.badge = text(q, 5);
    p.title = text(q, 6);
    p.frame = text(q, 7);
    p.avatar_type = text(q, 8);
    p.avatar_version = q.value(9).toInt();
    return p;
}

// The user's own row does not count, so a nickname can be respelled while its key stays the same.
// A failed query also gives false; the unique index then decides at the write.
bool Store::nickname_taken(const QString& key, const QString& except_user)
{
    Rows q;
    return _run(q, QStringLiteral("SELECT 1 FROM profiles WHERE nickname_key = ? AND user_id <> ?"),
                {key, except_user}) &&
           q.next();
}

Store::Write Store::create_profile(const Profile& p, const QString& key, const QString& terms,
                                   const QString& ref, const QString& creator, qint64 now)
{
    // An account that already has a profile gets Failed, so Taken speaks only of the nickname.
    if (profile(p.user_id)) return Write::Failed;
    if (nickname_taken(key, p.user_id)) return Write::Taken;
    Rows q;
    // Status, badge, title and frame are not taken from `p`; a new row starts with their column
    // defaults.
    const bool ok = _run(
        q,
        QStringLiteral("INSERT INTO profiles (user_id, nickname, nickname_key, avatar_id, terms,"
                       " ref, creator, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {p.user_id, p.nickname, key, p.avatar_id, terms, ref, creator, now});
    // The unique index settles two creations racing for one name.
    if (!ok) return nickname_taken(key, p.user_id) ? Write::Taken : Write::Failed;
    return Write::Ok;
}

Store::Write Store::change_nickname(const QString& user_id, const QString& nickname,
                                    const QString& key, qint64 now)
{
    if (nickname_taken(key, user_id)) return Write::Taken;
    Rows q;
    const bool ok = _run(q,
                         QStringLiteral("UPDATE profiles SET nickname = ?, nickname_key = ?,"
                                        " nickname_changed_at = ? WHERE user_id = ?"),
                         {nickname, key, now, user_id});
    // The name may have gone to someone else between the check and the update, so it is looked up
    // again to choose the answer.
    if (!ok) return nickname_taken(key, user_id) ? Write::Taken : Write::Failed;
    // The update ran but matched no row: the account has no profile.
    return q.numRowsAffected() == 1 ? Write::Ok : Write::Missing;
}

bool Store::set_status(const QString& user_id, const QString& status)
{
    Rows q;
    return _run(q, QStringLiteral("UPDATE profiles SET status = ? WHERE user_id = ?"),
                {status, user_id}) &&
           q.numRowsAffected() == 1;
}

// The four parts are written together, so a caller changing one must pass the current values of
// the others.
bool Store::set_look(const QString& user_id, const QString& avatar_id, const QString& badge,
                     const QString& title, const QString& frame)
{
    Rows q;
    return _run(q,
                QStringLiteral("UPDATE profiles SET avatar_id = ?, badge = ?, title = ?, frame = ?"
                               " WHERE user_id = ?"),
                {avatar_id, badge, title, frame, user_id}) &&
           q.numRowsAffected() == 1;
}

// Each upload raises the version by one, in the same statement that stores the picture, so the two
// cannot drift apart.
bool Store::set_avatar(const QString& user_id, const QByteArray& data, const QString& type)
{
    Rows q;
    return _run(q,
                QStringLiteral("UPDATE profiles SET avatar = ?, avatar_type = ?,"
                               " avatar_version = avatar_version + 1 WHERE user_id = ?"),
                {data, type, user_id}) &&
           q.numRowsAffected() == 1;
}

// The version stays as it is, so the next upload gets a number not used before: 3 stays 3 here and
// becomes 4 with the next picture.
bool Store::clear_avatar(const QString& user_id)
{
    Rows q;
    return _run(q,
                QStringLiteral("UPDATE profiles SET avatar = NULL, avatar_type = ''"
                               " WHERE user_id = ?"),
                {user_id}) &&
           q.numRowsAffected() == 1;
}

// A profile without a picture gives nothing, just as a missing profile does.
std::optional<std::pair<QByteArray, QString>> Store::avatar(const QString& user_id)
{
    Rows q;
    if (!_run(q,
              QStringLiteral("SELECT avatar, avatar_type FROM profiles WHERE user_id = ?"
                             " AND avatar IS NOT NULL"),
              {user_id}) ||
        !q.next())
        return std::nullopt;
    return std::make_pair(q.value(0).toByteArray(), text(q, 1));
}

std::optional<QString> Store::guest_nickname(const QString& digest)
{
    // A guest added in this same turn may still be in memory and would not be found without this.
    flush_usage();
    Rows q;
    if (!_run(q, QStringLiteral("SELECT nickname FROM guests WHERE digest = ?"), {digest}) ||
        !q.next())
        return std::nullopt;
    return text(q, 0);
}

// True means queued, not stored. If the digest exists already, the insert fails during the flush,
// the older nickname stays and the rest of the batch goes on.
bool Store::add_guest(const QString& digest, const QString& nickname, qint64 now)
{
    _queue(Usage{Usage::Guest, digest, nickname, now, 0});
    return true;
}

int Store::guest_count()
{
    flush_usage();
    Rows q;
    if (!_run(q, QStringLiteral("SELECT COUNT(*) FROM guests"), {}) || !q.next()) return 0;
    return q.value(0).toInt();
}

// The order is that of the recorded wins, oldest first. A failed query gives an empty list.
QStringList Store::defeated_bots(const QString& user_id)
{
    QStringList out;
    Rows q;
    if (!_run(q, QStringLiteral("SELECT bot_id FROM bot_wins WHERE user_id = ? ORDER BY won_at"),
              {user_id}))
        return out;
    while (q.next()) out.append(text(q, 0));
    return out;
}

// The key is user and bot, so the first win stays with its moves and time. A repeated win is
// ignored and still gives true.
bool Store::add_bot_win(const QString& user_id, const QString& bot_id, const QString& human_color,
                        const QString& moves, qint64 now)
{
    Rows q;
    return _run(q,
                QStringLiteral("INSERT OR IGNORE INTO bot_wins (user_id, bot_id, human_color,"
                               " moves, won_at) VALUES (?, ?, ?, ?, ?)"),
                {user_id, bot_id, human_color, moves, now});
}

// The digest field is unused for this kind. `keep` travels with the record because pruning happens
// only at the flush.
bool Store::add_tracking(const QString& body, qint64 now, int keep)
{
    _queue(Usage{Usage::Tracking, {}, body, now, keep});
    return true;
}

void Store::_queue(Usage usage)
{
    _usage.push_back(std::move(usage));
    // Only the first record of a turn starts the timer; fifty records in one turn make one flush
    // and one commit. The timer needs a running event loop, otherwise records wait for a reader or
    // close().
    if (!_flush.isActive()) _flush.start();
}

bool Store::flush_usage()
{
    // With the database closed the records stay queued and the answer is still true.
    if (_usage.empty() || _connection.isEmpty()) return true;
    std::vector<Usage> batch;
    // The queue is emptied before anything is written, so a batch that fails is dropped and not
    // tried again.
    batch.swap(_usage);
    QSqlDatabase db = QSqlDatabase::database(_connection);
    if (!_begin()) {
        qCWarning(standin_log) << "records lost:" << batch.size();
        return false;
    }
    Rows q;
    bool ok = true;
    // Row ids only grow, so the oldest rows past the cap are those with small ids.
    qint64 last_ui = 0, last_tracking = 0;
    int keep_ui = 0, keep_tracking = 0;
    // A record that cannot be written (logged) does not take the others with it.
    for (const Usage& u : batch) {
        // For guests, `type` carries the digest and `body` the nickname. They have no cap, so they
        // skip the id and `keep` bookkeeping below.
        if (u.kind == Usage::Guest) {
            _run(q,
                 QStringLiteral("INSERT INTO guests (digest, nickname, created_at)"
                                " VALUES (?, ?, ?)"),
                 {u.type, u.body, u.at});
            continue;
        }
        const bool ui = u.kind == Usage::Ui;
        const bool written =
            ui ? _run(q,
                      QStringLiteral("INSERT INTO ui_records (type, received_at, body)"
                                     " VALUES (?, ?, ?)"),
                      {u.type, u.at, u.body})
               : _run(q,
                      QStringLiteral("INSERT INTO tracking (received_at, body) VALUES (?, ?)"),
                      {u.at, u.body});
        // A refused record must not touch the last id or the cap, as lastInsertId() is meaningful
        // only after a successful insert.
        if (!written) continue;
        (ui ? last_ui : last_tracking) = q.lastInsertId().toLongLong();
        (ui ? keep_ui : keep_tracking) = u.keep;
    }
    // With a last id of 1005 and a cap of 1000, ids up to 5 go. The `keep` of the last written
    // record counts, and the cap covers the interface records of all types together.
    if (ok && keep_ui > 0 && last_ui > keep_ui)
        ok = _run(q, QStringLiteral("DELETE FROM ui_records WHERE id <= ?"), {last_ui - keep_ui});
    // The same rule for tracking, with its own ids and cap.
    if (ok && keep_tracking > 0 && last_tracking > keep_tracking)
        ok = _run(q, QStringLiteral("DELETE FROM tracking WHERE id <= ?"),
                  {last_tracking - keep_tracking});
    if (ok && _commit()) return true;
    // A failed prune or commit undoes the inserts too, so the whole batch is lost, not just the
    // cleanup.
    db.rollback();
    qCWarning(standin_log) << "records lost:" << batch.size();
    return false;
}

// The flush comes first, so the count includes waiting records and reflects the cap.
int Store::tracking_count()
{
    flush_usage();
    Rows q;
    if (!_run(q, QStringLiteral("SELECT COUNT(*) FROM tracking"), {}) || !q.next()) return 0;
    return q.value(0).toInt();
}

QStringList Store::tracking_bodies()
{
    flush_usage();
    Rows q;
    QStringList out;
    if (!_run(q, QStringLiteral("SELECT body FROM tracking ORDER BY id"), {})) return out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

// Shares the queue with tracking and guests, so one transaction can carry all three kinds.
bool Store::add_ui_record(const QString& type, const QString& body, qint64 now, int keep)
{
    _queue(Usage{Usage::Ui, type, body, now, keep});
    return true;
}

// A failed query counts as 0, the same as a type with no records.
int Store::ui_record_count(const QString& type)
{
    flush_usage();
    Rows q;
    if (!_run(q, QStringLiteral("SELECT COUNT(*) FROM ui_records WHERE type = ?"), {type}) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

// The type must match exactly. Ordering by id gives the order in which the records were queued.
QStringList Store::ui_records(const QString& type)
{
    flush_usage();
    Rows q;
    QStringList out;
    if (!_run(q, QStringLiteral("SELECT body FROM ui_records WHERE type = ? ORDER BY id"), {type}))
        return out;
    while (q.next()) out << q.value(0).toString();
    return out;
}

}  // namespace standin
