/*
 * Answers whether the game fills the screen and switches it, through the page in a browser and
 * through the stage's window on a desktop. `setup` chooses the route and has to come first, since
 * page and stage are null until then. `enter` and `exit` set the poll countdown to zero, so the
 * next `tick` reads the real state and emits `changed` if it differs. Page and stage are plain
 * pointers that are not deleted here; they must stay valid while the control uses them.
 */
#include "ui_kit/fullscreen_control.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QTimer>
#include <algorithm>

#include "ui_kit/link_opener.h"
#include "ui_kit/page_bridge.h"

namespace ui_kit {

FullscreenControl::FullscreenControl(QObject* parent) : QObject(parent)
{
    setObjectName(NODE_NAME);
}

void FullscreenControl::setup(PlatformTags tags, PageBridge* page, FullscreenHost* stage,
                              const QUrl& site_url)
{
    _web = tags.web;
    _native_mobile = tags.native_mobile();
    _page = page;
    _stage = stage;
    // An address that fails the test becomes an empty URL, which `leave_to_site` later takes as
    // "do not navigate".
    _site_url = ui_kit::LinkOpener::is_safe(site_url) ? site_url : QUrl();
    if (_web) {
        if (_page) _page->install_fullscreen_state();
        _supported = _page && PageBridge::answer_is_yes(_page->fullscreen_supported());
    } else {
        _supported = !_native_mobile;
    }
    // Taken as the starting point without a signal, so `changed` reports only moves after `setup`.
    _last_on = is_on();
    _poll = POLL_S;
}

bool FullscreenControl::is_on() const
{
    if (_web) return _page && _page->fullscreen_is_on();
    return _stage && _stage->window_fullscreen();
}

void FullscreenControl::toggle()
{
    if (is_on()) {
        exit();
    } else {
        enter();
    }
}

void FullscreenControl::enter()
{
    if (_web) {
        if (!_page) return;
        // An entry the player asks for uses up the automatic one, so `auto_on_first_gesture` will
        // not ask again.
        _page->set_fullscreen_auto_done();
        if (!_page->fullscreen_is_on()) _page->request_fullscreen();
    } else if (!_native_mobile && _stage && !_stage->window_fullscreen()) {
        _stage->toggle_fullscreen();
    }
    _poll = 0.0;
}

void FullscreenControl::exit()
{
    if (_web) {
        if (_page && _page->fullscreen_is_on()) _page->exit_fullscreen();
    } else if (!_native_mobile && _stage && _stage->window_fullscreen()) {
        _stage->toggle_fullscreen();
    }
    _poll = 0.0;
}

void FullscreenControl::tick(double delta)
{
    // A negative delta counts as zero, so it cannot lengthen the wait.
    _poll -= std::max(0.0, delta);
    if (_poll > 0.0) return;
    _poll = POLL_S;
    _poll_now();
}

void FullscreenControl::_poll_now()
{
    const bool on = is_on();
    if (on == _last_on) return;
    _last_on = on;
    emit changed(on);
}

bool FullscreenControl::esc_belongs_to_fullscreen() const
{
    if (!_web || !_page || esc_locked()) return false;
    if (is_on()) return true;
    const PageFullscreenState state = _page->fullscreen_state();
    // With an exit at 10000 ms, a press at 10599 still belongs to the browser and one at 10600 to
    // the game. A `last_exit` of zero means no exit has been noted.
    return state.last_exit > 0.0 && _page->now_ms() - state.last_exit < ESC_GRACE_MS;
}

bool FullscreenControl::esc_locked() const
{
    return _web && _page && _page->fullscreen_state().esc_locked;
}

void FullscreenControl::auto_on_first_gesture(const QEvent& event)
{
    if (!_web || !_supported || !_page) return;
    // Browsers grant fullscreen only in answer to a user gesture, hence the request from inside
    // the release event.
    if (event.type() != QEvent::MouseButtonRelease && event.type() != QEvent::TouchEnd) return;
    const PageFullscreenState state = _page->fullscreen_state();
    if (state.auto_done || state.user_left) return;
    _page->set_fullscreen_auto_done();
    _page->request_fullscreen();
    _poll = 0.0;
}

void FullscreenControl::leave_to_site()
{
    if (!_web) return;
    exit();
    // The timer is bound to this object, so destroying the control first cancels the navigation.
    QTimer::singleShot(LEAVE_TO_SITE_DELAY_MS, this, [this] {
        if (_page && !_site_url.isEmpty()) _page->navigate(_site_url);
    });
}

bool FullscreenControl::is_toggle_shortcut(const QKeyEvent& event)
{
    const bool enter_key = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    return event.type() == QEvent::KeyPress && !event.isAutoRepeat() && enter_key &&
           event.modifiers().testFlag(Qt::AltModifier);
}

void FullscreenControl::draw_glyph(QPainter& painter, const QRectF& rect, bool on,
                                   const QColor& color, double width)
{
    const QPointF c = rect.center();
    // In a 100 x 100 rectangle r is 30 and an arm 18. Off, a corner lies 30 from the centre on
    // each axis and its arms run back to 12; on, it lies at 10.5 and they run out to 28.5.
    const double r = 0.3 * std::min(rect.width(), rect.height());
    const double arm = 0.6 * r;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color, width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const int dx : {-1, 1}) {
        for (const int dy : {-1, 1}) {
            // Off: corners outside with arms pointing back in; on: corners near the centre
            // with arms pointing out.
            const double reach = on ? 0.35 * r : r;
            const double out = on ? 1.0 : -1.0;
            const QPointF corner = c + QPointF(dx * reach, dy * reach);
            QPainterPath path;
            path.moveTo(corner + QPointF(out * dx * arm, 0.0));
            path.lineTo(corner);
            path.lineTo(corner + QPointF(0.0, out * dy * arm));
            painter.drawPath(path);
        }
    }
    painter.restore();
}

}  // namespace ui_kit
