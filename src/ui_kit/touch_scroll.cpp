#include "ui_kit/touch_scroll.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "platform/frame_clock.h"
#include "ui_kit/home_modal.h"
#include "ui_kit/mobile_layout.h"

namespace ui_kit {

namespace {

double length(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

bool is_ancestor(const QObject* maybe_ancestor, const QObject* node)
{
    for (const QObject* o = node; o; o = o->parent()) {
        if (o == maybe_ancestor) return true;
    }
    return false;
}

}  // namespace

TouchScroll::TouchScroll(QAbstractScrollArea* area, platform::FrameClock* clock)
    : QObject(area), _scroll(area), _clock(clock)
{
    setObjectName(QString::fromUtf8(NODE_NAME));
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &TouchScroll::tick);
    if (qApp) qApp->installEventFilter(this);
}

TouchScroll* TouchScroll::attach(QAbstractScrollArea* area, platform::FrameClock* clock,
                                 const MobileLayout* layout)
{
    if (!area) return nullptr;
    auto* node = new TouchScroll(area, clock);
    // Nothing here takes touch events, so a touch on the area arrives as synthesised mouse
    // events, which this node follows and the area's own (mouse) scrolling ignores.
    if (layout && layout->active()) {
        if (area->verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAsNeeded)
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    return node;
}

qint64 TouchScroll::_now_us() const
{
    return _clock ? qint64(std::llround(_clock->elapsed() * 1e6)) : 0;
}

bool TouchScroll::_area_usable() const
{
    return _scroll && _scroll->isVisible();
}

QRectF TouchScroll::_area_rect() const
{
    const QPoint origin = _scroll->mapTo(_scroll->window(), QPoint(0, 0));
    return QRectF(origin, QSizeF(_scroll->size()));
}

bool TouchScroll::_axis_enabled(const QScrollBar* bar) const
{
    return bar && bar->maximum() > bar->minimum();
}

bool TouchScroll::covered() const
{
    for (const HomeModal* modal : HomeModal::group_members()) {
        if (modal->is_open() && !is_ancestor(modal, _scroll)) return true;
    }
    return false;
}

void TouchScroll::_forget()
{
    _index = -1;
    _dragging = false;
}

bool TouchScroll::touch_press(int index, QPointF pos)
{
    if (!_area_usable()) {
        _forget();
        return false;
    }
    if (_index >= 0 || !_area_rect().contains(pos) || covered()) return false;
    _vel = QPointF();
    _index = index;
    _last_t = _now_us();
    _last_p = pos;
    _start = pos;
    _start_v = _scroll->verticalScrollBar()->value();
    _start_h = _scroll->horizontalScrollBar()->value();
    _dragging = false;
    QWidget* window = _scroll->window();
    _pressed = window ? window->childAt(pos.toPoint()) : nullptr;
    return false;
}

bool TouchScroll::touch_release(int index, QPointF)
{
    if (!_area_usable()) {
        _forget();
        return false;
    }
    if (index != _index) return false;
    _index = -1;
    const qint64 age = _now_us() - _last_t;
    if (_dragging && age < FLING_SAMPLE_MAX_AGE_US && length(_vel) > MIN_SPEED) {
        _pos = QPointF(_scroll->horizontalScrollBar()->value(),
                       _scroll->verticalScrollBar()->value());
        if (!_axis_enabled(_scroll->horizontalScrollBar())) _vel.setX(0);
        if (!_axis_enabled(_scroll->verticalScrollBar())) _vel.setY(0);
    } else {
        _vel = QPointF();
    }
    _dragging = false;
    return false;
}

bool TouchScroll::touch_drag(int index, QPointF pos)
{
    if (!_area_usable()) {
        _forget();
        return false;
    }
    if (index != _index) return false;
    const QPointF travel = pos - _start;
    QScrollBar* hbar = _scroll->horizontalScrollBar();
    QScrollBar* vbar = _scroll->verticalScrollBar();
    if (!_dragging && length(travel) >= THRESHOLD) {
        if (std::abs(travel.x()) > std::abs(travel.y()) && !_axis_enabled(hbar)) {
            _index = -1;  // a sideways swipe belongs to the controls
            return false;
        }
        _dragging = true;
        _cancel_press();
    }
    if (!_dragging) return false;

    const double scale = 1.0;  // widgets are not scaled by a canvas transform
    const qint64 now = _now_us();
    if (now - _last_t > 1000) {
        const double dt = (now - _last_t) / 1e6;
        const QPointF sample = -(pos - _last_p) / dt / scale;
        _vel = _vel * VELOCITY_KEEP + sample * VELOCITY_TAKE;
        _vel.setX(std::clamp(_vel.x(), -MAX_SPEED, MAX_SPEED));
        _vel.setY(std::clamp(_vel.y(), -MAX_SPEED, MAX_SPEED));
        _last_t = now;
        _last_p = pos;
    }
    if (_axis_enabled(hbar)) hbar->setValue(_start_h - int(std::trunc(travel.x() / scale)));
    if (_axis_enabled(vbar)) vbar->setValue(_start_v - int(std::trunc(travel.y() / scale)));
    return true;
}

void TouchScroll::_cancel_press()
{
    // The control under the finger sees its press leave it and released outside itself.
    QWidget* target = _pressed;
    if (!target) return;
    const QPointF local = target->mapFrom(target->window(), CANCEL_POINT.toPoint());
    const QPointF global = target->mapToGlobal(local);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(target, &move);
    if (!_pressed) return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    _pressed = nullptr;
}

void TouchScroll::tick(double delta)
{
    if (_vel.isNull() || _index >= 0) return;
    if (!_area_usable()) {
        _vel = QPointF();
        return;
    }
    QScrollBar* hbar = _scroll->horizontalScrollBar();
    QScrollBar* vbar = _scroll->verticalScrollBar();
    _pos += _vel * delta;
    _vel *= std::exp(-FRICTION * delta);
    const int old_h = hbar->value();
    const int old_v = vbar->value();
    if (_axis_enabled(hbar)) hbar->setValue(int(std::lround(_pos.x())));
    if (_axis_enabled(vbar)) vbar->setValue(int(std::lround(_pos.y())));
    const bool moved = hbar->value() != old_h || vbar->value() != old_v;
    const bool far = std::abs(_pos.x() - hbar->value()) > 2 || std::abs(_pos.y() - vbar->value()) > 2;
    if (length(_vel) < MIN_SPEED || (!moved && far)) _vel = QPointF();
}

bool TouchScroll::eventFilter(QObject* watched, QEvent* event)
{
    // A finger reaches the widgets as the mouse events the system makes from it (nobody takes
    // the touch events themselves): the press lands on the control under the finger, and the
    // moves go to it until the finger lifts. A real mouse is left to the area.
    const QEvent::Type type = event->type();
    // A second tap soon after the first comes as a double click in place of the press.
    const bool press = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick;
    if (!press && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
        return false;
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->source() == Qt::MouseEventNotSynthesized) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !_scroll || widget->window() != _scroll->window()) return false;
    // An ignored event climbs from the control to its parents; each is handled once. (A new
    // event may reuse the old one's address and time stamp, but it starts at the control.)
    if (event == _seen_event && type == _seen_type && mouse->timestamp() == _seen_stamp &&
        _seen_widget && _seen_widget != widget && widget->isAncestorOf(_seen_widget)) {
        return _seen_consumed;
    }
    const QPointF pos = _scroll->window()->mapFromGlobal(mouse->globalPosition());
    bool consumed = false;
    if (press) {
        if (mouse->button() == Qt::LeftButton) consumed = touch_press(FINGER, pos);
    } else if (type == QEvent::MouseMove) {
        if (mouse->buttons() & Qt::LeftButton) consumed = touch_drag(FINGER, pos);
    } else if (mouse->button() == Qt::LeftButton) {
        consumed = touch_release(FINGER, pos);
    }
    _seen_event = event;
    _seen_type = type;
    _seen_widget = widget;
    _seen_stamp = mouse->timestamp();
    _seen_consumed = consumed;
    return consumed;
}

}  // namespace ui_kit
