#pragma once

#include <QAbstractScrollArea>
#include <QObject>
#include <QPointF>
#include <QPointer>

class QScrollBar;
class QWidget;

namespace platform {
class FrameClock;
}

namespace ui_kit {

class MobileLayout;

// Phone-style finger scrolling for a scroll area: a drag moves the content 1:1 with the finger
// once it has travelled 12 px, a flick keeps gliding with exponential friction, and a short
// tap still reaches the control under the finger. Mouse and wheel input stay with the area.
//
// The node ("TouchScroll", a child of the area) watches the application's input before any
// control sees it. A finger arrives as the mouse events the system makes from a touch (the
// press reaches the control under the finger, as a tap should); a real mouse is ignored. Time comes from the frame clock: the velocity samples use its total
// elapsed time and the fling advances by its deltas, so a test can drive it exactly.
//
// An axis counts as disabled when its scroll bar has no range (a list that scrolls only
// vertically has no horizontal range). A touch starts nothing while an open home modal that
// is not an ancestor of the area covers it.
class TouchScroll : public QObject {
    Q_OBJECT

public:
    static constexpr char NODE_NAME[] = "TouchScroll";
    static constexpr double THRESHOLD = 12.0;
    static constexpr double FRICTION = 3.2;
    static constexpr double MIN_SPEED = 30.0;
    static constexpr double MAX_SPEED = 6000.0;
    static constexpr qint64 FLING_SAMPLE_MAX_AGE_US = 100000;
    static constexpr double VELOCITY_KEEP = 0.35;
    static constexpr double VELOCITY_TAKE = 0.65;
    static constexpr QPointF CANCEL_POINT{-10000.0, -10000.0};
    // Synthesised mouse events carry one finger: the first, which the system follows.
    static constexpr int FINGER = 0;

    // Attaches a node to `area`. On the phone layout (`layout` active) the scroll bars in
    // as-needed mode are switched to always-off (scrolling stays possible). `layout` may be
    // null (desktop); `clock` drives the fling and the sample times.
    static TouchScroll* attach(QAbstractScrollArea* area, platform::FrameClock* clock,
                               const MobileLayout* layout = nullptr);

    bool is_dragging() const { return _dragging; }
    QAbstractScrollArea* scroll() const { return _scroll; }
    QPointF velocity() const { return _vel; }
    bool following() const { return _index >= 0; }

    // Touch input in window coordinates of the area's window; each answers whether the event
    // is consumed. The event filter calls them; tests call them directly.
    bool touch_press(int index, QPointF pos);
    bool touch_drag(int index, QPointF pos);
    bool touch_release(int index, QPointF pos);

    // One frame of the fling.
    void tick(double delta);

    // Whether an open home modal covers the area.
    bool covered() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TouchScroll(QAbstractScrollArea* area, platform::FrameClock* clock);

    bool _area_usable() const;
    QRectF _area_rect() const;
    bool _axis_enabled(const QScrollBar* bar) const;
    qint64 _now_us() const;
    void _cancel_press();
    void _forget();

    QPointer<QAbstractScrollArea> _scroll;
    platform::FrameClock* _clock = nullptr;
    QPointer<QWidget> _pressed;  // the control under the finger at the press
    int _index = -1;
    QPointF _start;
    int _start_v = 0;
    int _start_h = 0;
    bool _dragging = false;
    QPointF _vel;  // (horizontal, vertical) content px/s, the sign of the scroll offset
    QPointF _pos;  // exact fling position (horizontal, vertical)
    qint64 _last_t = 0;
    QPointF _last_p;
    // The last input event handled, so that one climbing to the parents is handled once.
    const QEvent* _seen_event = nullptr;
    int _seen_type = 0;
    QPointer<QWidget> _seen_widget;
    quint64 _seen_stamp = 0;
    bool _seen_consumed = false;
};

}  // namespace ui_kit
