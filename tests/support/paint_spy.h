#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

namespace test_support {

// Collects where the widgets it is installed on are painted, for tests of what a frame asks
// to draw again.
struct PaintSpy : QObject {
    QRegion painted;
    int paints = 0;

    void clear()
    {
        painted = {};
        paints = 0;
    }
    // The painted area in pixels (overlapping paints count once).
    qint64 area() const
    {
        qint64 a = 0;
        for (const QRect& r : painted) a += qint64(r.width()) * r.height();
        return a;
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(e)->region();
            ++paints;
        }
        return false;
    }
};

}  // namespace test_support
