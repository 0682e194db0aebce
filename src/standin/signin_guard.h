#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include "standin/standin_limits.h"

namespace standin {

// Brute-force limits for password sign-in, by account (the e-mail asked for, known or not), by
// address and by the two together. The first failures of a key are answered at once, later
// ones only after a delay that doubles with each failure, and from the maximum on the key is
// refused until the lock time has passed since its last failure. An account alone only ever
// gets the delays: a hard lock on it would let anyone shut its owner out with a few wrong
// passwords, so the account's lock holds for the addresses that failed it. A success clears
// the account, the address and that pair. Times are passed in.
class SigninGuard {
public:
    struct Verdict {
        bool refused = false;
        qint64 retry_after_s = 0;
        int delay_ms = 0;
    };
    inline static constexpr int MAX_DELAY_MS = 10000;

    void configure(const StandinLimits& limits) { _limits = limits; }
    Verdict check(const QString& account, const QString& address, qint64 now_s) const;
    void failed(const QString& account, const QString& address, qint64 now_s);
    void succeeded(const QString& account, const QString& address);
    int size() const { return int(_accounts.size() + _addresses.size() + _pairs.size()); }

private:
    struct Record {
        int failures = 0;
        qint64 last_s = 0;
    };
    Verdict _one(const QHash<QString, Record>& table, const QString& key, int free, int max,
                 qint64 now_s) const;
    void _count(QHash<QString, Record>& table, const QString& key, qint64 now_s);
    static QString _pair(const QString& account, const QString& address);

    StandinLimits _limits;
    QHash<QString, Record> _accounts;
    QHash<QString, Record> _addresses;
    QHash<QString, Record> _pairs;  // account and address
    int _since_prune = 0;
};

}  // namespace standin
