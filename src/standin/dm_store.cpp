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
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// Created when first needed, so the table needs no step of the schema's versions.
constexpr const char* TABLES[] = {
    "CREATE TABLE IF NOT EXISTS dm_messages (id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " low TEXT NOT NULL, high TEXT NOT NULL, sender TEXT NOT NULL, body TEXT NOT NULL,"
    " created_at INTEGER NOT NULL)",
    "CREATE INDEX IF NOT EXISTS dm_messages_pair ON dm_messages (low, high, id)",
    "CREATE TABLE IF NOT EXISTS dm_reads (reader TEXT NOT NULL, peer TEXT NOT NULL,"
    " last_read INTEGER NOT NULL, PRIMARY KEY (reader, peer))",
};

QString iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc())
        .toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'"));
}

}  // namespace

DmStore::DmStore(Store& store) : _store(store)
{
    Store::Rows q;
    _ready = true;
    for (const char* sql : TABLES) _ready = _store._run(q, QString::fromLatin1(sql), {}) && _ready;
    _store._settle();
}

QList<dm::Message> DmStore::page(const QString& a, const QString& b, int before_id, int limit,
                                 bool& more)
{
    more = false;
    QList<dm::Message> out;
    if (!_ready) return out;
    const auto [low, high] = ordered(a, b);
    Store::Rows q;
    // One more than asked, to learn whether older ones remain.
    if (!_store._run(q,
                     QStringLiteral("SELECT id, sender, body, created_at FROM dm_messages"
                                    " WHERE low = ? AND high = ? AND (? = 0 OR id < ?)"
                                    " ORDER BY id DESC LIMIT ?"),
                     {low, high, before_id, before_id, limit + 1}))
        return out;
    while (q.next()) {
        if (out.size() == limit) {
            more = true;
            break;
        }
        out.append(dm::Message{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                               iso(q.value(3).toLongLong())});
    }
    _store._settle();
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
                     QStringLiteral("INSERT INTO dm_messages (low, high, sender, body, created_at)"
                                    " VALUES (?, ?, ?, ?, ?)"),
                     {low, high, sender, body, now_s}))
        return std::nullopt;
    return dm::Message{q.lastInsertId().toInt(), sender, body, iso(now_s)};
}

bool DmStore::mark_read(const QString& reader, const QString& peer)
{
    if (!_ready) return false;
    const auto [low, high] = ordered(reader, peer);
    Store::Rows q;
    return _store._run(q,
                       QStringLiteral("INSERT INTO dm_reads (reader, peer, last_read)"
                                      " SELECT ?, ?, COALESCE(MAX(id), 0) FROM dm_messages"
                                      " WHERE low = ? AND high = ? AND sender = ?"
                                      " ON CONFLICT (reader, peer)"
                                      " DO UPDATE SET last_read = excluded.last_read"),
                       {reader, peer, low, high, peer});
}

QMap<QString, int> DmStore::unread(const QString& reader)
{
    QMap<QString, int> out;
    if (!_ready) return out;
    Store::Rows q;
    if (!_store._run(q,
                     QStringLiteral("SELECT m.sender, COUNT(*) FROM dm_messages m"
                                    " LEFT JOIN dm_reads r ON r.reader = ? AND r.peer = m.sender"
                                    " WHERE (m.low = ? OR m.high = ?) AND m.sender <> ?"
                                    " AND m.id > COALESCE(r.last_read, 0) GROUP BY m.sender"),
                     {reader, reader, reader, reader}))
        return out;
    while (q.next()) out.insert(q.value(0).toString(), q.value(1).toInt());
    _store._settle();
    return out;
}

bool DmStore::forget(const QString& user_id)
{
    if (!_ready) return true;
    Store::Rows q;
    return _store._run(q, QStringLiteral("DELETE FROM dm_messages WHERE low = ? OR high = ?"),
                       {user_id, user_id}) &&
           _store._run(q, QStringLiteral("DELETE FROM dm_reads WHERE reader = ? OR peer = ?"),
                       {user_id, user_id});
}

}  // namespace standin
