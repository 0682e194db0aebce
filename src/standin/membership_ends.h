#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <set>
#include <utility>

namespace standin {

// The ends of the Club memberships of the accounts that were told their rights, so an account
// still connected when its membership runs out is told at that moment, not at its next
// sign-in. One timer waits for the nearest end; nothing is polled.
class MembershipEnds : public QObject {
public:
    // The longest single wait: a far end is reached by waiting again.
    inline static constexpr qint64 MAX_WAIT_MS = 6LL * 3600 * 1000;

    MembershipEnds();

    // Unix seconds.
    std::function<qint64()> now_s;
    // A watched membership has ended: the account's fresh rights are due.
    std::function<void(const QString& user_id)> ended;

    // The account's membership runs until `club_until` (Unix seconds); an end already past, or
    // 0, is no membership to wait for.
    void watch(const QString& user_id, qint64 club_until);
    void forget(const QString& user_id);
    int size() const { return int(_ends.size()); }
    // The ends due now, told; then the timer waits for the next.
    void reach();

private:
    void _arm();

    QHash<QString, qint64> _ends;
    std::set<std::pair<qint64, QString>> _order;
    QTimer _timer;
};

}  // namespace standin
