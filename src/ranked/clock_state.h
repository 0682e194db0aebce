#pragma once

#include <QJsonObject>
#include <QString>
#include <QtGlobal>
#include <functional>

namespace ranked {

// The last clock snapshot of an online match (`w_ms`, `b_ms`, `active`), counted down locally
// for the running side only. The server keeps the real clocks and decides time-outs; this only
// shows them.
class ClockState {
public:
    ClockState();

    qint64 white_ms = 0;
    qint64 black_ms = 0;
    QString active;  // "w", "b" or empty
    qint64 received_at = 0;
    // Monotonic milliseconds; tests replace it.
    std::function<qint64()> now_ms;

    // Missing numbers count as 0, a missing `active` as none.
    void apply_snapshot(const QJsonObject& snapshot);
    // "w" is White, anything else Black; never below 0.
    qint64 remaining_ms(const QString& color) const;
    // "%02d:%02d" with the seconds rounded up, minutes growing past two digits.
    static QString format(qint64 ms);
};

}  // namespace ranked
