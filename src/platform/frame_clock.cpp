/*
 * Turns a repeating timer into ticks that carry the measured time since the previous one; timer
 * ticks and manual steps both go through step, which adds to the total and emits.
 */
#include "platform/frame_clock.h"

#include <algorithm>

namespace platform {

FrameClock::FrameClock(QObject* parent) : QObject(parent)
{
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(INTERVAL_MS);
    connect(&_timer, &QTimer::timeout, this, &FrameClock::_on_timeout);
}

void FrameClock::start()
{
    if (_timer.isActive()) return;
    _since_last.start();
    _timer.start();
}

void FrameClock::stop()
{
    _timer.stop();
}

void FrameClock::step(double delta)
{
    delta = std::max(delta, 0.0);
    // Updated before the signal, so a slot that reads elapsed() sees this tick included.
    _total += delta;
    emit ticked(delta);
}

void FrameClock::_on_timeout()
{
    // Measured, not assumed: timers drift and skip under load.
    const double measured = double(_since_last.nsecsElapsed()) / 1e9;
    _since_last.restart();
    step(std::clamp(measured, 0.0, MAX_DELTA));
}

}  // namespace platform
