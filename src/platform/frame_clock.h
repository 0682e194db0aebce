#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace platform {

// The one clock of the program. Everything that moves per frame connects to `ticked` and
// advances by the delta it is given, so a test can step fixed deltas and check exact values.
// The stage owns the clock and hands it out; there is no global instance.
class FrameClock : public QObject {
    Q_OBJECT

public:
    static constexpr int INTERVAL_MS = 16;  // about 60 ticks a second
    // A stalled process (debugger, suspended laptop) must not make animations jump.
    static constexpr double MAX_DELTA = 0.1;

    explicit FrameClock(QObject* parent = nullptr);

    void start();
    void stop();
    bool is_running() const { return _timer.isActive(); }

    // Emits one tick of exactly `delta` seconds (negative counts as 0), running or not.
    void step(double delta);

    // Seconds ticked since construction, the sum of every delta handed out.
    double elapsed() const { return _total; }

signals:
    void ticked(double delta);

private:
    void _on_timeout();

    QTimer _timer;
    QElapsedTimer _since_last;
    double _total = 0.0;
};

}  // namespace platform
