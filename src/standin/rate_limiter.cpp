/*
 * Works out token bucket levels on demand: nothing runs between calls, and a bucket refills from
 * the time passed since its last take. One bucket is kept per key, and all of them share the
 * configured rate.
 */
#include "standin/rate_limiter.h"

#include <algorithm>

namespace standin {

namespace {

double level(const TokenBucket& b, qint64 now_ms, int burst, int per_period, qint64 period_ms)
{
    if (b.tokens < 0) return burst;
    // Tokens come back in fractions: at 5 per 60000 ms, a wait of 12000 ms gives 12000 * 5 / 60000
    // = 1 token. A clock that steps back refills nothing.
    const double refill = double(std::max<qint64>(0, now_ms - b.at_ms)) * per_period /
                          double(std::max<qint64>(1, period_ms));
    return std::min<double>(burst, b.tokens + refill);
}

}  // namespace

bool TokenBucket::take(qint64 now_ms, int burst, int per_period, qint64 period_ms)
{
    if (per_period <= 0) return true;
    const double now_level = level(*this, now_ms, std::max(1, burst), per_period, period_ms);
    // Time and level are stored together even on a refusal, or the same wait would be credited
    // twice.
    at_ms = now_ms;
    if (now_level < 1.0) {
        tokens = now_level;
        return false;
    }
    tokens = now_level - 1.0;
    return true;
}

bool TokenBucket::full(qint64 now_ms, int burst, int per_period, qint64 period_ms) const
{
    return per_period <= 0 ||
           level(*this, now_ms, std::max(1, burst), per_period, period_ms) >= std::max(1, burst);
}

void RateLimiter::configure(int burst, int per_period, qint64 period_ms)
{
    _burst = std::max(1, burst);
    _per_period = std::max(0, per_period);
    _period_ms = std::max<qint64>(1, period_ms);
}

bool RateLimiter::allow(const QString& key, qint64 now_ms)
{
    if (_per_period <= 0) return true;
    // Every so often the buckets that have filled up again are dropped.
    if (++_since_prune >= 256) {
        _since_prune = 0;
        for (auto it = _buckets.begin(); it != _buckets.end();)
            it = it->full(now_ms, _burst, _per_period, _period_ms) ? _buckets.erase(it)
                                                                   : std::next(it);
    }
    // An unknown key gets a fresh bucket, which starts full, so dropping a full one changes no
    // answer.
    return _buckets[key].take(now_ms, _burst, _per_period, _period_ms);
}

}  // namespace standin
