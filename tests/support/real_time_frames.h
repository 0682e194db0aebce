#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <functional>

#include "platform/frame_clock.h"

namespace test_support {

// Steps the frame clock at the pace of real time, letting sockets and timers run, until
// `done` holds or `timeout_ms` has passed; for tests that talk to a live stand-in.
inline bool frames_until(platform::FrameClock& clock, const std::function<bool()>& done,
                         int timeout_ms = 20000)
{
    QElapsedTimer t;
    t.start();
    qint64 last = 0;
    while (t.elapsed() < timeout_ms) {
        if (done()) return true;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
        const qint64 now = t.elapsed();
        clock.step(double(std::max<qint64>(1, now - last)) / 1000.0);
        last = now;
    }
    return done();
}

}  // namespace test_support
