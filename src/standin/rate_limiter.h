#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

namespace standin {

// A token bucket: `burst` actions at once, then `per_period` every `period_ms`. The caller
// passes the time in, so a test moves its own clock.
struct TokenBucket {
    double tokens = -1;  // below zero: never used, starts full
    qint64 at_ms = 0;

    // Takes one token when there is one. A rate of 0 means no limit.
    bool take(qint64 now_ms, int burst, int per_period, qint64 period_ms);
    // Whether the bucket would be full at that time (and so need not be kept).
    bool full(qint64 now_ms, int burst, int per_period, qint64 period_ms) const;
};

// Token buckets by key (an address, say), with the same rate for all. Full buckets are
// forgotten now and then, so the table holds only keys that acted lately.
class RateLimiter {
public:
    void configure(int burst, int per_period, qint64 period_ms);
    bool allow(const QString& key, qint64 now_ms);
    int size() const { return int(_buckets.size()); }

private:
    int _burst = 1;
    int _per_period = 0;
    qint64 _period_ms = 1;
    QHash<QString, TokenBucket> _buckets;
    int _since_prune = 0;
};

}  // namespace standin
