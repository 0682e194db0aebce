#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <functional>
#include <initializer_list>

#include "event_wait.h"
#include "platform/frame_clock.h"

namespace test_support {

// Steps every frame clock of `clocks` (null ones are skipped) at the pace of real time,
// letting sockets and timers run, until `done` holds or `timeout_ms` has passed; for tests
// that talk to a live stand-in, with one device or several.
inline bool frames_until(std::initializer_list<platform::FrameClock*> clocks,
                         const std::function<bool()>& done, int timeout_ms = 20000)
{
    QElapsedTimer t;
    t.start();
    qint64 last = 0;
    while (t.elapsed() < timeout_ms) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
        const qint64 now = t.elapsed();
        const double delta = double(std::max<qint64>(1, now - last)) / 1000.0;
        for (platform::FrameClock* clock : clocks)
            if (clock) clock->step(delta);
        last = now;
    }
    return done();
}

inline bool frames_until(platform::FrameClock& clock, const std::function<bool()>& done,
                         int timeout_ms = 20000)
{
    return frames_until({&clock}, done, timeout_ms);
}

// Steps the frame clock by `dt` per frame (faster than real time), letting sockets and
// timers run between frames, until `done` holds or `max_frames` have passed.
inline bool stepped_frames_until(platform::FrameClock& clock, const std::function<bool()>& done,
                                 int max_frames = 1500, double dt = 0.016)
{
    for (int i = 0; i < max_frames; ++i) {
        if (done()) return true;
        clock.step(dt);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
    return done();
}

}  // namespace test_support
