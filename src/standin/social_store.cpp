/*
 * Keeps friendships, friend requests, blocks, reports and per-mode results in SQL tables, working
 * through the Store's query and transaction helpers. The pair's state is not stored as such:
 * relation() derives it from three tables, asked in a fixed order. Changes that touch several
 * tables run as one transaction through _many(). The constructor completes the reports table
 * first, and report() and reports() do nothing unless that worked. Rules such as who may ask whom
 * are left to the caller.
 */
#include "standin/social_store.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QVariant>

#include "standin/store.h"

namespace standin {

namespace {

// A friendship row holds the smaller id first.
std::pair<QString, QString> ordered(const QString& a, const QString& b)
{
    // Gives a pair one row whichever side asks: ("b7", "a3") and ("a3", "b7") both become low
    // "a3", high "b7". Code that looks up or writes a friendship by pair must go through this, or
    // it would miss the row half the time.
    return a < b ? std::pair{a, b} : std::pair{b, a};
}

// The key as a LIKE pattern of plain characters, escaped with a backslash.
QString like_text(const QString& key)
{
    QString out;
    out.reserve(key.size() + 4);
    for (QChar c : key) {
        // The key a_b becomes a\_b; unescaped, the underscore would match any character. The
        // backslash is escaped too, as it would otherwise act on the character after it.
        if (c == u'%' || c == u'_' || c == u'\\') out.append(u'\\');
        out.append(c);
    }
    return out;
}

}  // namespace

SocialStore::SocialStore(Store& store) : _store(store)
{
    // Reports first kept only who, whom and when; what they promise came later, in columns
    // of their own, added to an older table here.
    Store::Rows q;
    QStringList columns;
    // Column 1 of table_info is the column's name. SQLite returns no rows for a table that does
    // not exist, so a missing table and a failed query both leave the list empty and reports
    // switched off.
    if (_store._run(q, QStringLiteral("PRAGMA table_info(player_reports)"), {}))
        while (q.next()) columns << q.value(1).toString();
    _store._settle();
    _reports_ready = !columns.isEmpty();
    for (const char* column : {"nickname", "avatar_id", "photo", "messages"}) {
        // Columns already present are skipped, so a later start changes nothing. After one failed
        // ALTER the flag is false and the rest are skipped as well.
        if (!_reports_ready || columns.contains(QLatin1String(column))) continue;
        // A column name cannot be bound as a value, so it is put into the text, from the fixed
        // list above. SQLite adds a NOT NULL column to an existing table only with a non-null
        // default, which the older rows then show.
        _reports_ready = _store._run(q,
                                     QStringLiteral("ALTER TABLE player_reports ADD COLUMN %1"
                                                    " TEXT NOT NULL DEFAULT ''")
                                         .arg(QLatin1String(column)),
                                     {});
    }
    _store._settle();
}

QStringList SocialStore::_ids(const QString& sql, const QVariantList& values)
{
    QStringList out;
    Store::Rows q;
    // Takes the first column of each row; a query may select more for sorting. A failed query
    // gives an empty list, the same as no match.
    if (!_store._run(q, sql, values)) return out;
    while (q.next()) out.append(q.value(0).toString());
    return out;
}

bool SocialStore::_one(const QString& sql, const QVariantList& values)
{
    Store::Rows q;
    // False stands for no row as well as for a failed query.
    return _store._run(q, sql, values) && q.next();
}

// Runs the statements in order, all or none: the first failure rolls back those before it. True
// means that the commit went through too.
bool SocialStore::_many(const QList<std::pair<QString, QVariantList>>& statements)
{
    if (!_store._begin()) return false;
    Store::Rows q;
    for (const auto& [sql, values] : statements) {
        if (!_store._run(q, sql, values)) {
            QSqlDatabase::database(_store._connection).rollback();
            return false;
        }
    }
    return _store._commit();
}

// The order of the checks decides when several rows match. The asker's own block comes first, so
// with blocks both ways each player sees Blocked and can lift their own.
SocialStore::Relation SocialStore::relation(const QString& me, const QString& other)
{
    if (blocks(me, other)) return Relation::Blocked;
    if (blocks(other, me)) return Relation::BlockedBy;
    const auto [low, high] = ordered(me, other);
    if (_one(QStringLiteral("SELECT 1 FROM friendships WHERE low = ? AND high = ?"), {low, high}))
        return Relation::Friend;
    const QString ask =
        QStringLiteral("SELECT 1 FROM friend_requests WHERE from_id = ? AND to_id = ?");
    if (_one(ask, {me, other})) return Relation::Sent;
    if (_one(ask, {other, me})) return Relation::Received;
    return Relation::None;
}

bool SocialStore::blocks(const QString& blocker, const QString& blocked)
{
    return _one(QStringLiteral("SELECT 1 FROM blocks WHERE blocker = ? AND blocked = ?"),
                {blocker, blocked});
}

bool SocialStore::blocked_between(const QString& a, const QString& b)
{
    return blocks(a, b) || blocks(b, a);
}

QStringList SocialStore::friends(const QString& user_id)
{
    // The user may stand in either column, so each half of the union covers one and returns the
    // opposite id. The sort is by position: the time first, then the id, which puts the oldest
    // friendship on top and settles ties.
    return _ids(QStringLiteral("SELECT high, since FROM friendships WHERE low = ?"
                               " UNION ALL SELECT low, since FROM friendships WHERE high = ?"
                               " ORDER BY 2, 1"),
                {user_id, user_id});
}

QStringList SocialStore::received(const QString& user_id)
{
    // Oldest request first; the id keeps the order fixed when two were sent in the same second.
    return _ids(QStringLiteral("SELECT from_id FROM friend_requests WHERE to_id = ?"
                               " ORDER BY sent_at, from_id"),
                {user_id});
}

QStringList SocialStore::sent(const QString& user_id)
{
    return _ids(QStringLiteral("SELECT to_id FROM friend_requests WHERE from_id = ?"
                               " ORDER BY sent_at, to_id"),
                {user_id});
}

QStringList SocialStore::blocked(const QString& user_id)
{
    return _ids(QStringLiteral("SELECT blocked FROM blocks WHERE blocker = ?"
                               " ORDER BY blocked_at, blocked"),
                {user_id});
}

// Looks at neither blocks nor friendship nor a request the other way. The caller must have ruled
// these out through relation().
bool SocialStore::request(const QString& from, const QString& to, qint64 now)
{
    Store::Rows q;
    return _store._run(q,
                       QStringLiteral("INSERT INTO friend_requests (from_id, to_id, sent_at)"
                                      " VALUES (?, ?, ?)"),
                       {from, to, now});
}

bool SocialStore::drop_request(const QString& from, const QString& to)
{
    Store::Rows q;
    return _store._run(
               q, QStringLiteral("DELETE FROM friend_requests WHERE from_id = ? AND to_id = ?"),
               {from, to}) &&
           q.numRowsAffected() == 1;
}

bool SocialStore::befriend(const QString& a, const QString& b, qint64 now)
{
    const auto [low, high] = ordered(a, b);
    // Requests in both directions are cleared along with the insert, so no pending request
    // outlives the new friendship. Where the pair is already stored, IGNORE keeps that row and its
    // earlier time.
    return _many({
        {QStringLiteral("DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?)"
                        " OR (from_id = ? AND to_id = ?)"),
         {a, b, b, a}},
        {QStringLiteral("INSERT OR IGNORE INTO friendships (low, high, since) VALUES (?, ?, ?)"),
         {low, high, now}},
    });
}

bool SocialStore::unfriend(const QString& a, const QString& b)
{
    const auto [low, high] = ordered(a, b);
    Store::Rows q;
    return _store._run(q, QStringLiteral("DELETE FROM friendships WHERE low = ? AND high = ?"),
                       {low, high}) &&
           q.numRowsAffected() == 1;
}

bool SocialStore::block(const QString& blocker, const QString& blocked, qint64 now)
{
    const auto [low, high] = ordered(blocker, blocked);
    // One transaction, so a failure cannot leave a friendship ended without the block, or a block
    // beside a live friendship. The friendship is found by the ordered pair, while the block row
    // keeps its direction.
    return _many({
        {QStringLiteral("DELETE FROM friendships WHERE low = ? AND high = ?"), {low, high}},
        {QStringLiteral("DELETE FROM friend_requests WHERE (from_id = ? AND to_id = ?)"
                        " OR (from_id = ? AND to_id = ?)"),
         {blocker, blocked, blocked, blocker}},
        {QStringLiteral("INSERT OR IGNORE INTO blocks (blocker, blocked, blocked_at)"
                        " VALUES (?, ?, ?)"),
         {blocker, blocked, now}},
    });
}

bool SocialStore::unblock(const QString& blocker, const QString& blocked)
{
    Store::Rows q;
    // Removes one direction; a block set by the other player stays.
    return _store._run(q, QStringLiteral("DELETE FROM blocks WHERE blocker = ? AND blocked = ?"),
                       {blocker, blocked}) &&
           q.numRowsAffected() == 1;
}

QStringList SocialStore::search(const QString& key, const QString& searcher, int limit)
{
    const QString plain = like_text(key);
    // Matches anywhere in the key, with matches at the start ranked first: for "bra", "brasa"
    // comes before "abraco" although it sorts later. Blocks are filtered inside the query, before
    // LIMIT, so hidden players take no places from the results. The values are bound by position
    // and must follow the order of the question marks.
    return _ids(
        QStringLiteral("SELECT p.user_id FROM profiles p WHERE p.nickname_key LIKE ? ESCAPE '\\'"
                       " AND p.user_id <> ? AND NOT EXISTS (SELECT 1 FROM blocks b"
                       " WHERE b.blocker = p.user_id AND b.blocked = ?)"
                       " ORDER BY CASE WHEN p.nickname_key LIKE ? ESCAPE '\\' THEN 0 ELSE 1 END,"
                       " p.nickname_key LIMIT ?"),
        {QStringLiteral("%") + plain + QStringLiteral("%"), searcher, searcher,
         plain + QStringLiteral("%"), limit});
}

bool SocialStore::report(const Report& r)
{
    if (!_reports_ready) return false;
    Store::Rows q;
    // The messages are stored as compact JSON text, which reports() parses back into an array.
    return _store._run(
        q,
        QStringLiteral("INSERT INTO player_reports (reporter, target, origin, reported_at,"
                       " nickname, avatar_id, photo, messages) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {r.reporter, r.target, r.origin, r.at, r.nickname, r.avatar_id, r.photo,
         QString::fromUtf8(QJsonDocument(r.messages).toJson(QJsonDocument::Compact))});
}

QJsonArray SocialStore::reports(int limit)
{
    QJsonArray out;
    Store::Rows q;
    if (!_reports_ready ||
        !_store._run(q,
                     QStringLiteral("SELECT id, reporter, target, origin, reported_at, nickname,"
                                    " avatar_id, photo, messages FROM player_reports"
                                    " ORDER BY id DESC LIMIT ?"),
                     {limit}))
        return out;
    // Newest first, by descending id. Message text that does not parse as a JSON array, as in rows
    // older than that column, comes out as an empty array.
    while (q.next()) {
        out.append(QJsonObject{
            {QStringLiteral("id"), q.value(0).toLongLong()},
            {QStringLiteral("reporter"), q.value(1).toString()},
            {QStringLiteral("target"), q.value(2).toString()},
            {QStringLiteral("origin"), q.value(3).toString()},
            {QStringLiteral("reported_at"), q.value(4).toLongLong()},
            {QStringLiteral("nickname"), q.value(5).toString()},
            {QStringLiteral("avatar_id"), q.value(6).toString()},
            {QStringLiteral("photo"), q.value(7).toString()},
            {QStringLiteral("messages"),
             QJsonDocument::fromJson(q.value(8).toString().toUtf8()).array()},
        });
    }
    _store._settle();
    return out;
}

int SocialStore::report_count(const QString& target)
{
    // Does not depend on the added columns, so it is not tied to _reports_ready. A failed query
    // counts as 0.
    Store::Rows q;
    if (!_store._run(q, QStringLiteral("SELECT COUNT(*) FROM player_reports WHERE target = ?"),
                     {target}) ||
        !q.next())
        return 0;
    return q.value(0).toInt();
}

bool SocialStore::add_result(const QString& user_id, const QString& mode, const QString& outcome)
{
    // At most one of the three is 1. An outcome with another name gives three zeros, which leaves
    // existing totals as they are.
    const int win = outcome == QLatin1String("win");
    const int loss = outcome == QLatin1String("loss");
    const int draw = outcome == QLatin1String("draw");
    Store::Rows q;
    // Creates the row on the first result and adds to it afterwards: 3 wins, 1 loss, 0 draws plus
    // a loss becomes 3, 2, 0. Adding inside the statement avoids a separate read, and it needs a
    // unique key on user_id and mode.
    return _store._run(q,
                       QStringLiteral("INSERT INTO mode_results (user_id, mode, wins, losses,"
                                      " draws) VALUES (?, ?, ?, ?, ?) ON CONFLICT (user_id, mode)"
                                      " DO UPDATE SET wins = wins + excluded.wins,"
                                      " losses = losses + excluded.losses,"
                                      " draws = draws + excluded.draws"),
                       {user_id, mode, win, loss, draw});
}

protocol::social::Results SocialStore::results(const QString& user_id, const QString& mode)
{
    Store::Rows q;
    if (!_store._run(q,
                     QStringLiteral("SELECT wins, losses, draws FROM mode_results"
                                    " WHERE user_id = ? AND mode = ?"),
                     {user_id, mode}) ||
        !q.next())
        return {};
    // Filled by position, so the column order of the SELECT must match the field order of Results.
    return {q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

bool SocialStore::forget(const QString& user_id)
{
    // The account may stand on either side of a friendship, request or block, so both columns are
    // matched. Rows in player_reports are not touched, whether the account reported or was
    // reported.
    return _many({
        {QStringLiteral("DELETE FROM friendships WHERE low = ? OR high = ?"), {user_id, user_id}},
        {QStringLiteral("DELETE FROM friend_requests WHERE from_id = ? OR to_id = ?"),
         {user_id, user_id}},
        {QStringLiteral("DELETE FROM blocks WHERE blocker = ? OR blocked = ?"), {user_id, user_id}},
        {QStringLiteral("DELETE FROM mode_results WHERE user_id = ?"), {user_id}},
    });
}

}  // namespace standin
