/*
 * Keeps direct messages and read marks in two SQL tables, reached through the query runner of
 * Store. The constructor creates or upgrades the tables and sets `_ready`; when that fails, pages
 * and counts come back empty, and writing a message or a mark reports failure. Message ids grow
 * with each insert and serve both as the paging cursor and as the read mark: marking stores the
 * highest id received from a peer, and counting takes the ids above it.
 */
#include "standin/dm_store.h"

#include <QDateTime>
#include <QTimeZone>
#include <QVariant>
#include <algorithm>

#include "standin/store.h"

namespace standin {

namespace dm = protocol::dm;

namespace {

// A thread is keyed by the two ids, the smaller first.
std::pair<QString, QString> ordered(const QString& a, const QString& b)
{
    // Both directions give one key: ("b7", "a2") and ("a2", "b7") both become {"a2", "b7"}, so a
    // reply lands in the thread it answers.
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Created when first needed, so the tables need no step of the schema's versions. Each
// message names its receiver too, so a reader's unread count reads only what it received.
constexpr const char* TABLES[] = {
    "CREATE TABLE IF NOT EXISTS dm_messages (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " low TEXT NOT NULL, high TEXT NOT NULL, sender TEXT NOT NULL, body TEXT NOT NULL,"
    " created_at INTEGER NOT NULL, receiver TEXT NOT NULL DEFAULT '')",
    "CREATE INDEX IF NOT EXISTS dm_messages_pair ON dm_messages (low, high, id)",
    "CREATE INDEX IF NOT EXISTS dm_messages_received ON dm_messages (receiver, sender, id)",
    "CREATE TABLE IF NOT EXISTS dm_reads (reader TEXT NOT NULL, peer TEXT NOT NULL,"
    " last_read INTEGER NOT NULL, PRIMARY KEY (reader, peer))",
};

// The trailing Z is a quoted literal, not derived from the time, so the conversion has to stay in
// UTC. 0 gives 1970-01-01T00:00:00Z.
QString iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

}  // namespace

DmStore::DmStore(Store& store) : _store(store)
{
    Store::Rows q;
    _ready = _store._run(q, QString::fromLatin1(TABLES[0]), {});
    // A table made before messages named their receiver gets the column, filled in.
    bool has_receiver = false;
    // Column 1 of each table_info row is the column's name. A table just created above already has
    // `receiver`, so the upgrade below is skipped for it.
    if (_ready && _store._run(q, QStringLiteral("PRAGMA table_info(dm_messages)"), {}))
        while (q.next()) has_receiver = has_receiver || q.value(1).toString() == u"receiver";
    _store._settle();
    if (_ready && !has_receiver)
        _ready = _store._run(q,
                             QStringLiteral("ALTER TABLE dm_messages ADD COLUMN receiver TEXT"
                                            " NOT NULL DEFAULT ''"),
                             {}) &&
                 _store._run(q,
                             QStringLiteral("UPDATE dm_messages SET receiver ="
                                            " CASE WHEN sender = low THEN high ELSE low END"),
                             {});
    // Starts at 1 because TABLES[0] ran first, and the index on `receiver` needs the column to
    // exist. `_ready` stands on the right of the &&, so each statement runs even after one failed,
    // yet a single failure leaves it false.
    for (size_t i = 1; i < std::size(TABLES); ++i)
        _ready = _store._run(q, QString::fromLatin1(TABLES[i]), {}) && _ready;
    _store._settle();
}

QList<dm::Message> DmStore::page(const QString& a, const QString& b, int before_id, int limit,
                                 bool& more)
{
    // Set before the early returns, so the caller reads no stale value when the query fails.
    more = false;
    QList<dm::Message> out;
    if (!_ready) return out;
    const auto [low, high] = ordered(a, b);
    // `before_id` is bound twice: as 0 it makes the first test true and lifts the bound, otherwise
    // it keeps older ids.
    Store::Rows q;
    // One more than asked, to learn whether older ones remain.
    if (!_store._run(q,
                     QStringLiteral("SELECT id, sender, body, created_at FROM dm_messages"
                                    " WHERE low = ? AND high = ? AND (? = 0 OR id < ?)"
                                    " ORDER BY id DESC LIMIT ?"),
                     {low, high, before_id, before_id, limit + 1}))
        return out;
    while (q.next()) {
        // With a limit of 30 the query fetches up to 31 rows; the 31st sets `more` and is not
        // returned.
        if (out.size() == limit) {
            more = true;
            break;
        }
        out.append(dm::Message{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                               iso(q.value(3).toLongLong())});
    }
    _store._settle();
    // The query goes newest first so that LIMIT keeps the newest rows; the page itself reads
    // oldest first.
    std::reverse(out.begin(), out.end());
    return out;
}

std::optional<dm::Message> DmStore::add(const QString& sender, const QString& receiver,
                                        const QString& body, qint64 now_s)
{
    if (!_ready) return std::nullopt;
    const auto [low, high] = ordered(sender, receiver);
    Store::Rows q;
    if (!_store._run(q,
                     QStringLiteral("INSERT INTO dm_messages (low, high, sender, receiver, body,"
                                    " created_at) VALUES (?, ?, ?, ?, ?, ?)"),
                     {low, high, sender, receiver, body, now_s}))
        return std::nullopt;
    // Built from the arguments and the same `now_s` that was stored, so a later page shows the
    // same time.
    return dm::Message{q.lastInsertId().toInt(), sender, body, iso(now_s)};
}

bool DmStore::mark_read(const QString& reader, const QString& peer)
{
    if (!_ready) return false;
    Store::Rows q;
    // MAX without GROUP BY yields one row even when the peer has sent nothing, so a mark of 0 is
    // written then. With ids 4 and 9 received the mark becomes 9.
    return _store._run(q,
                       QStringLiteral("INSERT INTO dm_reads (reader, peer, last_read)"
                                      " SELECT ?, ?, COALESCE(MAX(id), 0) FROM dm_messages"
                                      " WHERE receiver = ? AND sender = ?"
                                      " ON CONFLICT (reader, peer)"
                                      " DO UPDATE SET last_read = excluded.last_read"),
                       {reader, peer, reader, peer});
}

QMap<QString, int> DmStore::unread(const QString& reader)
{
    QMap<QString, int> out;
    if (!_ready) return out;
    Store::Rows q;
    // The left join keeps senders without a read mark, and COALESCE counts their messages from the
    // start. With a mark of 9 and ids 4, 9 and 12, one is unread.
    if (!_store._run(q,
                     QStringLiteral("SELECT m.sender, COUNT(*) FROM dm_messages m"
                                    " LEFT JOIN dm_reads r ON r.reader = m.receiver"
                                    " AND r.peer = m.sender WHERE m.receiver = ?"
                                    " AND m.id > COALESCE(r.last_read, 0) GROUP BY m.sender"),
                     {reader}))
        return out;
    while (q.next()) out.insert(q.value(0).toString(), q.value(1).toInt());
    _store._settle();
    return out;
}

bool DmStore::forget(const QString& user_id)
{
    // Without usable tables this reports success, so the chain of deletions in the caller goes on.
    if (!_ready) return true;
    Store::Rows q;
    // Matching either side of the pair removes what the account received as well as what it sent,
    // for the other person too.
    return _store._run(q, QStringLiteral("DELETE FROM dm_messages WHERE low = ? OR high = ?"),
                       {user_id, user_id}) &&
           _store._run(q, QStringLiteral("DELETE FROM dm_reads WHERE reader = ? OR peer = ?"),
                       {user_id, user_id});
}

}  // namespace standin
