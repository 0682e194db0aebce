#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

namespace ranked {

// The last clock snapshot of an online match (`w_ms`, `b_ms`, `active`), counted down locally
// for the running side only. The server keeps the real clocks and decides time-outs; this only
// shows them.
//
// The running side counts down from when the server read the times, not from the arrival:
// `reading_age` (the link's estimate) says how long ago that was, from the snapshot's `at_ms`
// stamp when the server sends one. Without it the count starts at the arrival.
class ClockState {
public:
    ClockState();

    qint64 white_ms = 0;
    qint64 black_ms = 0;
    QString active;  // "w", "b" or empty
    // Local time at which the server read the times (the arrival when nothing better is known).
    qint64 received_at = 0;
    // Monotonic milliseconds; tests replace it.
    std::function<qint64()> now_ms;
    // Milliseconds since the server read a snapshot stamped `at_ms` (none: not stamped).
    std::function<qint64(std::optional<qint64> at_ms)> reading_age;

    // Missing numbers count as 0, a missing `active` as none, an odd `at_ms` as none.
    void apply_snapshot(const QJsonObject& snapshot);
    // "w" is White, anything else Black; never below 0.
    qint64 remaining_ms(const QString& color) const;
    // "%02d:%02d" with the seconds rounded up, minutes growing past two digits.
    static QString format(qint64 ms);
};

}  // namespace ranked
