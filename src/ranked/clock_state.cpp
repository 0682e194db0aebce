#include "ranked/clock_state.h"

#include <QElapsedTimer>
#include <algorithm>
#include <memory>

namespace ranked {

ClockState::ClockState()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    now_ms = [timer] { return timer->elapsed(); };
}

void ClockState::apply_snapshot(const QJsonObject& s)
{
    white_ms = qint64(s.value(QStringLiteral("w_ms")).toDouble());
    black_ms = qint64(s.value(QStringLiteral("b_ms")).toDouble());
    const QString a = s.value(QStringLiteral("active")).toString();
    active = a == QLatin1String("w") || a == QLatin1String("b") ? a : QString();
    received_at = now_ms();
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
    const qint64 secs = (std::max<qint64>(0, ms) + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(secs / 60, 2, 10, QLatin1Char('0'))
        .arg(secs % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace ranked
