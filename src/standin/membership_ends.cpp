/*
 * Keeps the end of each watched membership twice, in a hash by account and in a set sorted by
 * time, and calls `ended` once an end is reached. `watch` and `forget` change both together, then
 * set the one timer for the front of the set. When it fires, `reach` takes out what is due,
 * reports it and sets the timer again.
 */
#include "standin/membership_ends.h"

#include <QDateTime>
#include <algorithm>

namespace standin {

MembershipEnds::MembershipEnds()
{
    now_s = [] { return QDateTime::currentSecsSinceEpoch(); };
    _timer.setSingleShot(true);
    _timer.setTimerType(Qt::CoarseTimer);
    connect(&_timer, &QTimer::timeout, this, &MembershipEnds::reach);
}

void MembershipEnds::watch(const QString& user_id, qint64 club_until)
{
    if (user_id.isEmpty()) return;
    const auto old = _ends.constFind(user_id);
    if (old != _ends.constEnd()) {
        _order.erase({*old, user_id});
        _ends.erase(old);
    }
    if (club_until > now_s()) {
        _ends.insert(user_id, club_until);
        _order.insert({club_until, user_id});
    }
    _arm();
}

void MembershipEnds::forget(const QString& user_id)
{
    const auto old = _ends.constFind(user_id);
    if (old == _ends.constEnd()) return;
    _order.erase({*old, user_id});
    _ends.erase(old);
    _arm();
}

void MembershipEnds::reach()
{
    const qint64 now = now_s();
    QStringList due;
    while (!_order.empty() && _order.begin()->first <= now) {
        due.append(_order.begin()->second);
        _ends.remove(_order.begin()->second);
        // Erased last: the two lines above still read the account from this entry.
        _order.erase(_order.begin());
    }
    // Telling an account its rights may watch it again (a new end), so the list is taken
    // first.
    for (const QString& user_id : due)
        if (ended) ended(user_id);
    _arm();
}

void MembershipEnds::_arm()
{
    if (_order.empty()) {
        _timer.stop();
        return;
    }
    // A timer that fires early finds nothing due and waits again.
    const qint64 wait_ms =
        std::clamp((_order.begin()->first - now_s()) * 1000, qint64(0), MAX_WAIT_MS);
    // The cap of 21,600,000 ms fits an int. An end ten hours away takes a wait of six hours, then
    // one of four.
    _timer.start(int(wait_ms));
}

}  // namespace standin
