/*
 * An application-wide event filter records where the pointer is, whether the input is touch or
 * mouse, and how a press develops, while the frame tick turns that state into a tooltip. With a
 * mouse the tick counts rest time over one control; with touch it counts how long a press has been
 * held. Both paths look up the text with tip_of and end in show_for, which replaces the current
 * tooltip. Presses, leaving the window and hiding the owner take the tooltip down from the filter,
 * without waiting for a tick.
 */
#include "ui_kit/tooltip_host.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "platform/frame_clock.h"
#include "platform/layer_depths.h"

namespace ui_kit {

namespace {

QRectF window_rect(const QWidget* w)
{
    return QRectF(w->mapTo(w->window(), QPoint(0, 0)), QSizeF(w->size()));
}

bool stops_pointer(const QWidget* w)
{
    return !w->testAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace

const QStringList& TooltipHost::seps()
{
    static const QStringList list{QStringLiteral("  ·  "), QStringLiteral(" · "),
                                  QStringLiteral(" — ")};
    return list;
}

TooltipHost::TooltipHost(QWidget* parent, platform::FrameClock* clock)
    : CanvasLayer(platform::LAYER_TOOLTIPS, parent, Input::PassAll)
{
    setObjectName(QString::fromUtf8(NODE_NAME));
    // Shown for good (it never takes the pointer), also when made after its window is up.
    show();
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &TooltipHost::tick);
    if (qApp) qApp->installEventFilter(this);
}

TooltipHost::~TooltipHost()
{
    if (qApp) qApp->removeEventFilter(this);
}

// A line break wins over the separators, and further breaks in the body become spaces. Otherwise
// the first listed separator found at index 1 to 42 splits the text: "Save — keeps your game"
// gives the title "Save" and the body "Keeps your game". Unsplit text is a title up to 34
// characters and a body beyond that.
std::pair<QString, QString> TooltipHost::split(const QString& raw)
{
    const QString text = raw.trimmed();
    const int br = text.indexOf(QLatin1Char('\n'));
    if (br >= 0) {
        QString body = text.mid(br + 1).trimmed();
        body.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return {text.left(br).trimmed(), body};
    }
    for (const QString& sep : seps()) {
        const int at = text.indexOf(sep);
        if (at >= 1 && at <= SPLIT_MAX_INDEX) {
            QString body = text.mid(at + sep.size()).trimmed();
            if (!body.isEmpty()) body[0] = body[0].toUpper();
            return {text.left(at).trimmed(), body};
        }
    }
    if (text.size() <= TITLE_ONLY_MAX) return {text, QString()};
    return {QString(), text};
}

// Looks at the control and at most two ancestors, never past the window, so a label inside a
// described panel still finds the panel's text.
QString TooltipHost::tip_of(const QWidget* control)
{
    const QWidget* node = control;
    for (int i = 0; i < 3 && node; ++i) {
        if (!node->toolTip().trimmed().isEmpty()) return node->toolTip();
        // A button without a text of its own ends the search, or it would show its container's
        // text as if it described the button.
        if (qobject_cast<const QAbstractButton*>(node) && stops_pointer(node)) return {};
        node = node->isWindow() ? nullptr : node->parentWidget();
    }
    return {};
}

double TooltipHost::size_factor(const QSizeF& visible)
{
    // Portrait scales by width and landscape by height: 645 wide gives 1.5, 1080 high gives 1.2.
    if (visible.height() > visible.width()) return std::clamp(visible.width() / 430, 1.0, 1.6);
    return std::clamp(visible.height() / 900, 0.85, 1.4);
}

void TooltipHost::show_for(QWidget* control, const QString& text)
{
    hide_tip();
    if (!control) return;
    const auto [title, body] = split(text);
    auto* tip = VeldorTooltip::make(title, body, size_factor(QSizeF(size())), this);
    tip->setObjectName(QString::fromUtf8(VeldorTooltip::NODE_NAME));
    _tip = tip;
    _owner = control;
    _shown_text = text;

    // Both rectangles must be in this layer's coordinates, so the layer's own offset in the window
    // is taken off.
    const QRectF r = window_rect(control).translated(-QPointF(mapTo(window(), QPoint(0, 0))));
    const QRectF screen(QPointF(0, 0), QSizeF(size()));
    const double h = tip->height();
    // The tooltip needs its height plus an 8 pixel gap below or above the control; a control too
    // tall for either gets it at the side.
    if (r.bottom() + 8 + h <= screen.bottom() || r.top() - 8 - h >= screen.top()) {
        tip->place_near(r, screen);
    } else {
        tip->place_side(r, screen);
    }
    tip->show();
    raise();
    CanvasLayer::restack(parentWidget());
}

void TooltipHost::hide_tip()
{
    if (_tip) {
        _tip->hide();
        // Deletion waits for the event loop because this also runs inside event handling; clearing
        // the pointer at once lets a new tooltip be made straight away.
        _tip->deleteLater();
        _tip = nullptr;
    }
    _owner = nullptr;
    _shown_text.clear();
}

QWidget* TooltipHost::_under_pointer() const
{
    if (pointer_target) return pointer_target();
    // The far-off starting position means that no pointer has been seen yet or that it has left
    // the window.
    if (_pointer_global.x() < -1e8) return nullptr;
    return QApplication::widgetAt(_pointer_global.toPoint());
}

void TooltipHost::_cancel_held_press(QWidget* control)
{
    // A motion far away with the button held: the pressed control sees the press leave it.
    if (!control) return;
    // The made-up move passes through this object's own filter too. Without the flag it would be
    // swallowed there, as a held tooltip is showing, and its position stored as the pointer's.
    _faking = true;
    const QPointF local = control->mapFrom(control->window(), CANCEL_POINT.toPoint());
    QMouseEvent move(QEvent::MouseMove, local, control->mapToGlobal(local), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &move);
    _faking = false;
}

bool TooltipHost::eventFilter(QObject* watched, QEvent* event)
{
    if (_faking || !watched->isWidgetType()) return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        _touch_mode = true;
        return false;
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        const bool from_touch = e->source() != Qt::MouseEventNotSynthesized;
        const QPointF global = e->globalPosition();
        // Only a real mouse that has actually changed position ends touch mode; a repeated move at
        // the same place does not.
        if (!from_touch && global != _pointer_global) _touch_mode = false;
        _pointer_global = global;
        // Drifting more than 12 pixels before the tooltip shows gives up the hold: 10 across and 8
        // down is about 12.8 and cancels, 9 and 7 is about 11.4 and does not.
        if (_hold_t >= 0.0 && !_hold_shown &&
            std::hypot(global.x() - _hold_pos.x(), global.y() - _hold_pos.y()) > HOLD_SLOP) {
            _hold_t = -1.0;
        }
        // While a held tooltip shows, nothing under the finger sees it move.
        return _hold_shown && _tip;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {  // a quick second press comes as a double click
        auto* e = static_cast<QMouseEvent*>(event);
        hide_tip();
        _hover_t = 0.0;
        _pointer_global = e->globalPosition();
        if (e->button() == Qt::LeftButton) _left_held = true;
        if (e->source() != Qt::MouseEventNotSynthesized) _touch_mode = true;
        if (_touch_mode && e->button() == Qt::LeftButton) {
            // Zero starts the count that tick advances; a negative value means no hold is running.
            _hold_t = 0.0;
            _hold_pos = e->globalPosition();
            _hold_shown = false;
        }
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton) _left_held = false;
        // The filter can see one release several times as it climbs to parent widgets, so the flag
        // queues a single hide.
        if (_hold_shown && !_hide_at_frame_end) {
            _hide_at_frame_end = true;
            QTimer::singleShot(0, this, [this] {
                _hide_at_frame_end = false;
                // Checked again because a new press may have cleared the hold before the timer
                // ran.
                if (_hold_shown) {
                    hide_tip();
                    _hold_shown = false;
                }
            });
        }
        _hold_t = -1.0;
        return false;
    }
    case QEvent::KeyPress:
        hide_tip();
        return false;
    case QEvent::Leave:
        // The pointer left the window: its last place there must not keep waking a tooltip
        // for whatever shows there later (a home coming back under a pointer far away).
        if (static_cast<QWidget*>(watched)->isWindow()) {
            _pointer_global = QPointF(-1e9, -1e9);
            hide_tip();
        }
        return false;
    case QEvent::Hide:
        // A hidden control (also one hidden with its page or home) takes its tooltip along, even
        // while no frame ticks or the pointer rests outside the window.
        if (_tip && watched == _owner) hide_tip();
        return false;
    case QEvent::ToolTip:
        // The platform's own popup for the same texts would show beside ours.
        return true;
    default:
        return false;
    }
}

// Touch and mouse use separate timers, and the touch branch returns before any hover logic.
void TooltipHost::tick(double delta)
{
    if (_tip && (!_owner || !_owner->isVisible())) hide_tip();
    if (_touch_mode) {
        if (_hold_t < 0.0) return;
        _hold_t += delta;
        if (_hold_t >= HOLD && !_hold_shown) {
            QWidget* control = _under_pointer();
            const QString text = control ? tip_of(control) : QString();
            if (text.isEmpty()) {
                // Nothing to show here, so the hold is dropped and the lookup is not repeated each
                // frame until the next press.
                _hold_t = -1.0;
                return;
            }
            _hold_shown = true;
            _target = control;
            show_for(control, text);
            // Comes after the tooltip is up, so the control loses its press only when a text was
            // really shown.
            _cancel_held_press(control);
        }
        return;
    }
    QWidget* control = _under_pointer();
    const QString text = control ? tip_of(control) : QString();
    // A new control restarts the wait and this frame's delta is not counted: with 0.1 s frames the
    // tooltip appears on the fifth frame after the change.
    if (control != _target) {
        _target = control;
        _hover_t = 0.0;
        hide_tip();
        return;
    }
    // A text that changes while its tooltip is up is swapped in at once, without a second wait.
    if (_tip && text != _shown_text && !text.isEmpty()) {
        show_for(control, text);
        return;
    }
    if (text.isEmpty() || _left_held) {
        hide_tip();
        return;
    }
    _hover_t += delta;
    if (!_tip && _hover_t >= DELAY) {
        show_for(control, text);
    } else if (_tip && control && !control->isVisible()) {
        hide_tip();
    }
}

}  // namespace ui_kit
