/*
 * Turns server snapshots into clock times that run down locally. apply_snapshot stores both times
 * and a local reference moment; remaining_ms subtracts the time since that moment from the active
 * side and leaves the stored values alone.
 */
#include "ranked/clock_state.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

#include "protocol/link.h"
#include "protocol/matches.h"

namespace ranked {

ClockState::ClockState()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    now_ms = [timer] { return timer->elapsed(); };
}

void ClockState::apply_snapshot(const QJsonObject& s)
{
    namespace m = protocol::matches;
    white_ms = qint64(s.value(m::CLOCK_W_MS).toDouble());
    black_ms = qint64(s.value(m::CLOCK_B_MS).toDouble());
    const QString a = s.value(m::CLOCK_ACTIVE).toString();
    active = a == QLatin1String("w") || a == QLatin1String("b") ? a : QString();
    const auto at = protocol::link::stamp_ms(s.value(m::CLOCK_AT_MS));
    const qint64 age = reading_age ? reading_age(at) : 0;
    // At local time 10000 an age of 400 gives 9600, so 400 ms already count as spent. A negative
    // age counts as 0, or the reference would lie in the future.
    received_at = now_ms() - std::max<qint64>(0, age);
}

qint64 ClockState::remaining_ms(const QString& color) const
{
    const bool white = color == QLatin1String("w");
    qint64 left = white ? white_ms : black_ms;
    if (!active.isEmpty() && (active == QLatin1String("w")) == white)
        left -= std::max<qint64>(0, now_ms() - received_at);
    return std::max<qint64>(0, left);
}

QString ClockState::format(qint64 ms)
{
    // Rounding up keeps 00:00 for a spent clock: 1 ms shows 00:01, and 59001 ms shows 01:00.
    const qint64 secs = (std::max<qint64>(0, ms) + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(secs / 60, 2, 10, QLatin1Char('0'))
        .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace ranked
