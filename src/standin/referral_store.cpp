/*
 * Keeps invitation codes, invited friends and their counted opponents in three SQL tables, with
 * the table keys enforcing uniqueness. Writes use INSERT OR IGNORE or a guarded UPDATE, and the
 * number of affected rows tells the caller whether this call made the change. A friend's row must
 * exist before its matches are counted or its marks are set: `add_friend` creates it, `count_game`
 * raises its total, and `mark_qualified` and `mark_bought` each change it once.
 */
#include "standin/referral_store.h"

#include <QVariant>

#include "standin/store.h"

namespace standin {

ReferralStore::ReferralStore(Store& store) : _store(store)
{
    // The keys carry rules the queries below rely on: one code per account, one inviter per
    // friend, one row per friend and opponent. The index on inviter serves the counts, which
    // search by inviter and not by the primary key.
    for (const char* sql :
         {"CREATE TABLE IF NOT EXISTS referral_codes (user_id TEXT PRIMARY KEY,"
          " code TEXT NOT NULL UNIQUE)",
          "CREATE TABLE IF NOT EXISTS referral_friends (friend_id TEXT PRIMARY KEY,"
          " inviter TEXT NOT NULL, joined_at INTEGER NOT NULL, games INTEGER NOT NULL DEFAULT 0,"
          " qualified_at INTEGER NOT NULL DEFAULT 0, rewarded INTEGER NOT NULL DEFAULT 0,"
          " bought INTEGER NOT NULL DEFAULT 0)",
          "CREATE INDEX IF NOT EXISTS referral_friends_inviter ON referral_friends (inviter)",
          "CREATE TABLE IF NOT EXISTS referral_opponents (friend_id TEXT NOT NULL,"
          " opponent_id TEXT NOT NULL, PRIMARY KEY (friend_id, opponent_id))"})
        (void)_ok(QString::fromLatin1(sql), {});
}

// For statements where only success matters; callers that need rows or the affected count keep
// their own `Store::Rows`.
bool ReferralStore::_ok(const QString& sql, const QVariantList& values)
{
    Store::Rows q;
    return _store._run(q, sql, values);
}

QString ReferralStore::code(const QString& user_id, const std::function<QString()>& make)
{
    Store::Rows q;
    if (_store._run(q, QStringLiteral("SELECT code FROM referral_codes WHERE user_id = ?"),
                    {user_id}) &&
        q.next())
        return q.value(0).toString();
    // A taken code fails the unique key; a few tries find a free one.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A clash is ignored by the database instead of reported as an error, so the affected
        // count is what shows that this code was stored. A code is handed out only after its row
        // exists.
        const QString c = make();
        if (_store._run(q,
                        QStringLiteral("INSERT OR IGNORE INTO referral_codes (user_id, code)"
                                       " VALUES (?, ?)"),
                        {user_id, c}) &&
            q.numRowsAffected() == 1)
            return c;
    }
    // Reached when none of the eight tries stored a row; `ReferralService::info` then reports the
    // invitation as unavailable.
    return {};
}

QString ReferralStore::owner(const QString& code)
{
    Store::Rows q;
    if (_store._run(q, QStringLiteral("SELECT user_id FROM referral_codes WHERE code = ?"),
                    {code}) &&
        q.next())
        return q.value(0).toString();
    // An unknown code and a failed query give the same empty answer, and `profile_created` records
    // no friend for either.
    return {};
}

bool ReferralStore::add_friend(const QString& friend_id, const QString& inviter, qint64 now)
{
    // The friend is the primary key, so a second invitation leaves the first inviter in place and
    // affects no row. The columns not named here start at their default of 0: no games, not
    // qualified, not rewarded, not bought.
    Store::Rows q;
    return _store._run(q,
                       QStringLiteral("INSERT OR IGNORE INTO referral_friends (friend_id, inviter,"
                                      " joined_at) VALUES (?, ?, ?)"),
                       {friend_id, inviter, now}) &&
           q.numRowsAffected() == 1;
}

std::optional<ReferralStore::Friend> ReferralStore::friend_of(const QString& friend_id)
{
    Store::Rows q;
    if (!_store._run(q,
                     QStringLiteral("SELECT inviter, games, qualified_at, rewarded, bought"
                                    " FROM referral_friends WHERE friend_id = ?"),
                     {friend_id}) ||
        !q.next())
        return std::nullopt;
    // Read by position, so the SELECT list, these indexes and the field order of `Friend` must
    // change together.
    return Friend{q.value(0).toString(), q.value(1).toInt(), q.value(2).toLongLong(),
                  q.value(3).toInt() != 0, q.value(4).toInt() != 0};
}

int ReferralStore::count_game(const QString& friend_id, const QString& opponent_id)
{
    Store::Rows q;
    // Each opponent counts once: a second match against the same account adds nothing.
    if (!_store._run(q,
                     QStringLiteral("INSERT OR IGNORE INTO referral_opponents (friend_id,"
                                    " opponent_id) VALUES (?, ?)"),
                     {friend_id, opponent_id}))
        return -1;
    // One affected row means a new opponent, and only then does the total grow: matches against X,
    // X and Y give totals of 1, 1 and 2.
    if (q.numRowsAffected() == 1 &&
        !_ok(QStringLiteral("UPDATE referral_friends SET games = games + 1 WHERE friend_id = ?"),
             {friend_id}))
        return -1;
    // The total is read back even when the opponent was already known. A friend whose reward
    // failed to be written after its last needed match thus still reaches the threshold in
    // `_count` and gets another try. Without a friend row the answer is -1.
    const auto f = friend_of(friend_id);
    return f ? f->games : -1;
}

bool ReferralStore::mark_qualified(const QString& friend_id, qint64 now, bool rewarded)
{
    // The time and the reward flag go in with one statement, so `rewarded_between` never sees one
    // without the other. False means a failed write, a missing row or a friend that had already
    // qualified.
    Store::Rows q;
    // Only the first qualification counts, so the reward cannot come twice.
    return _store._run(q,
                       QStringLiteral("UPDATE referral_friends SET qualified_at = ?, rewarded = ?"
                                      " WHERE friend_id = ? AND qualified_at = 0"),
                       {now, rewarded ? 1 : 0, friend_id}) &&
           q.numRowsAffected() == 1;
}

bool ReferralStore::mark_bought(const QString& friend_id)
{
    // The caller sets this after the inviter's days are written; a repeat matches no row and
    // returns false.
    Store::Rows q;
    return _store._run(q,
                       QStringLiteral("UPDATE referral_friends SET bought = 1"
                                      " WHERE friend_id = ? AND bought = 0"),
                       {friend_id}) &&
           q.numRowsAffected() == 1;
}

ReferralStore::Counts ReferralStore::counts(const QString& inviter)
{
    Store::Rows q;
    Counts c;
    // The comparison yields 0 or 1 per row, so its sum counts the qualified friends: times of 0,
    // 1700 and 0 give 3 invited and 1 qualified. SUM over no rows is NULL, which COALESCE turns
    // into 0.
    if (_store._run(q,
                    QStringLiteral("SELECT COUNT(*), COALESCE(SUM(qualified_at > 0), 0)"
                                   " FROM referral_friends WHERE inviter = ?"),
                    {inviter}) &&
        q.next())
        c = {q.value(0).toInt(), q.value(1).toInt()};
    return c;
}

int ReferralStore::rewarded_between(const QString& inviter, qint64 from, qint64 to)
{
    Store::Rows q;
    // The upper bound is exclusive, so a qualification in the first second of a month falls in
    // that month alone. Friends who qualified over the cap have rewarded = 0 and do not use up a
    // place.
    if (_store._run(q,
                    QStringLiteral("SELECT COUNT(*) FROM referral_friends WHERE inviter = ?"
                                   " AND rewarded = 1 AND qualified_at >= ? AND qualified_at < ?"),
                    {inviter, from, to}) &&
        q.next())
        return q.value(0).toInt();
    return 0;
}

// The deletes run in order and stop at the first failure, so true means that all three went
// through. Calling it again is harmless, as rows already gone match nothing.
bool ReferralStore::forget(const QString& user_id)
{
    // Both sides go: the account's own row and the rows of the friends it invited, so no
    // reward is ever given to a deleted account and its id is not kept.
    return _ok(QStringLiteral("DELETE FROM referral_codes WHERE user_id = ?"), {user_id}) &&
           _ok(QStringLiteral("DELETE FROM referral_friends WHERE friend_id = ? OR inviter = ?"),
               {user_id, user_id}) &&
           _ok(QStringLiteral("DELETE FROM referral_opponents WHERE friend_id = ? OR"
                              " opponent_id = ?"),
               {user_id, user_id});
}

}  // namespace standin
