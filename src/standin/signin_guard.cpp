/*
 * Counts failed sign-ins in three tables, by account, by address and by the pair, and turns the
 * counts into a delay or a refusal. `check` only reads; the counts change when the caller reports
 * the outcome through `failed` or `succeeded`. Records expire once the lock time has passed since
 * their last failure.
 */
#include "standin/signin_guard.h"

#include <algorithm>

namespace standin {

SigninGuard::Verdict SigninGuard::_one(const QHash<QString, Record>& table, const QString& key,
                                       int free, int max, qint64 now_s) const
{
    Verdict v;
    const auto it = table.constFind(key);
    if (key.isEmpty() || it == table.constEnd()) return v;
    const qint64 since = now_s - it->last_s;
    if (since >= _limits.signin_lock_s) return v;  // forgotten: the lock has passed
    // A `max` of 0 turns the refusal off and leaves only delays, which is how `check` asks about
    // the account alone.
    if (max > 0 && it->failures >= max) {
        v.refused = true;
        v.retry_after_s = std::max<qint64>(1, _limits.signin_lock_s - since);
        return v;
    }
    if (it->failures >= free) {
        // With a base delay of 500 ms and 3 free failures, counts of 3, 4 and 5 give 500, 1000 and
        // 2000 ms, and a count of 8 gives 16000, cut to 10000. The shift is capped and done in 64
        // bits so that a long run of failures cannot overflow.
        const int doublings = std::min(it->failures - free, 20);
        v.delay_ms =
            int(std::min<qint64>(qint64(_limits.signin_delay_ms) << doublings, MAX_DELAY_MS));
    }
    return v;
}

QString SigninGuard::_pair(const QString& account, const QString& address)
{
    // Neither an e-mail nor an address holds a line break.
    return account.isEmpty() || address.isEmpty() ? QString() : account + u'\n' + address;
}

SigninGuard::Verdict SigninGuard::check(const QString& account, const QString& address,
                                        qint64 now_s) const
{
    if (!_limits.signin_limiter) return {};
    const int free = _limits.signin_account_free;
    const Verdict a = _one(_accounts, account, free, 0, now_s);
    const Verdict p =
        _one(_pairs, _pair(account, address), free, _limits.signin_account_max, now_s);
    const Verdict b =
        _one(_addresses, address, _limits.signin_address_free, _limits.signin_address_max, now_s);
    // The strictest answer wins: either lock refuses, and the longest wait or delay is the one
    // reported.
    Verdict v;
    v.refused = p.refused || b.refused;
    v.retry_after_s = std::max(p.retry_after_s, b.retry_after_s);
    // A refusal is answered at once.
    if (!v.refused) v.delay_ms = std::max({a.delay_ms, p.delay_ms, b.delay_ms});
    return v;
}

void SigninGuard::_count(QHash<QString, Record>& table, const QString& key, qint64 now_s)
{
    if (key.isEmpty()) return;
    Record& r = table[key];
    // An expired record may still be in the table, so its old failures are cleared before this one
    // is counted.
    if (now_s - r.last_s >= _limits.signin_lock_s) r.failures = 0;
    ++r.failures;
    r.last_s = now_s;
}

void SigninGuard::failed(const QString& account, const QString& address, qint64 now_s)
{
    if (!_limits.signin_limiter) return;
    // Now and then the keys whose lock has passed are forgotten.
    if (++_since_prune >= 256) {
        // Pruning uses the same expiry test as `_one`, so removing a record changes no verdict.
        _since_prune = 0;
        for (auto* table : {&_accounts, &_addresses, &_pairs})
            for (auto it = table->begin(); it != table->end();)
                it = now_s - it->last_s >= _limits.signin_lock_s ? table->erase(it) : std::next(it);
    }
    _count(_accounts, account, now_s);
    _count(_addresses, address, now_s);
    _count(_pairs, _pair(account, address), now_s);
}

void SigninGuard::succeeded(const QString& account, const QString& address)
{
    // An empty account or address is harmless here, since `_count` never stores an empty key.
    _accounts.remove(account);
    _addresses.remove(address);
    _pairs.remove(_pair(account, address));
}

}  // namespace standin
