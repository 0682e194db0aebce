/*
 * Decides on the phone layout, keeps a window's layout size in step with its screen or page, and
 * works out the insets. configure_window syncs the window at once and attaches a layer that folds
 * later size changes into one sync on the next clock tick. sync_window writes the result as a
 * window property, which layout_size reads back. Insets follow a separate, lazy path: a size
 * change just marks them dirty, and the next safe_rect call measures them. A busy mark on the
 * window stops a sync from setting off another.
 */
#include "ui_kit/mobile_layout.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QScreen>
#include <QVariantList>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "platform/node_marks.h"
#include "ui_kit/page_bridge.h"

namespace ui_kit {

namespace {

bool is_number(const QVariant& value)
{
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

QSize physical_size(const QWidget* window)
{
    const double ratio = window->devicePixelRatioF();
    return QSize(qRound(window->width() * ratio), qRound(window->height() * ratio));
}

// The invisible layer that re-syncs the window once, on the frame after any size change, focus
// regain or resume. It draws nothing and lets every click through.
class MobileOrientation : public platform::CanvasLayer {
public:
    // `rules` is kept by reference and must outlive this layer.
    MobileOrientation(QWidget* window, const MobileLayout& rules, platform::FrameClock& clock)
        : CanvasLayer(platform::LAYER_PHONE_ORIENTATION, window, Input::PassAll),
          _window(window),
          _rules(rules),
          _clock(&clock)
    {
        setObjectName(MobileLayout::ORIENTATION_NAME);
        window->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
                [this](Qt::ApplicationState state) {
                    if (state == Qt::ApplicationActive && _window) _size_changed();
                });
        _size_changed();  // its own start counts as one size change
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == _window && event->type() == QEvent::Resize) _size_changed();
        return CanvasLayer::eventFilter(watched, event);
    }

private:
    // Several changes before the next tick share one connection and so one sync. Changes raised
    // while sync_window holds the busy mark are ignored, otherwise a sync could schedule the next
    // one without end.
    void _size_changed()
    {
        if (platform::mark(_window, MobileLayout::RESIZE_BUSY_MARK).toBool()) return;
        _rules.mark_insets_dirty();
        _resize_pending = true;
        if (!_tick && _clock)
            _tick = connect(_clock, &platform::FrameClock::ticked, this,
                            [this](double) { _next_frame(); });
    }

    void _next_frame()
    {
        // The connection is dropped on the first tick, so an idle window does no work per frame
        // until its size changes again.
        disconnect(_tick);
        _tick = {};
        if (!_resize_pending) return;
        _resize_pending = false;
        if (_window) _rules.sync_window(_window);
    }

    QPointer<QWidget> _window;
    const MobileLayout& _rules;
    QPointer<platform::FrameClock> _clock;
    QMetaObject::Connection _tick;
    bool _resize_pending = false;
};

}  // namespace

void MobileLayout::setup(const QStringList& user_args, PlatformTags tags, PageBridge* page)
{
    _args = user_args;
    _tags = tags;
    _page = page;
    _set_up = true;
}

bool MobileLayout::active() const
{
    if (_active_cache < 0) _active_cache = _decide() ? 1 : 0;
    return _active_cache == 1;
}

bool MobileLayout::_decide() const
{
    // Without set-up the stored arguments and tags are just defaults, so the program's own are
    // read; mid(1) skips the program name.
    if (!_set_up) {
        const QStringList args = QCoreApplication::arguments();
        if (args.mid(1).contains(QLatin1String(MOBILE_TEST_ARG))) return true;
        const PlatformTags tags = PlatformTags::current();
        return tags.mobile || tags.web_android || tags.web_ios;
    }
    if (_args.contains(QLatin1String(MOBILE_TEST_ARG))) return true;
    if (_tags.mobile) return true;
    if (_tags.web_android || _tags.web_ios) return true;
    // The page is asked last, once the argument and the tags have failed to settle the answer.
    if (_tags.web && _page) return PageBridge::answer_is_yes(_page->phone_probe());
    return false;
}

bool MobileLayout::is_portrait(const QSizeF& visible)
{
    return visible.height() > visible.width();
}

QRectF MobileLayout::safe_rect(const QRectF& visible, const QWidget* window) const
{
    if (!active()) return visible;
    // A measurement that fails leaves both the old insets and the stale state, so the next call
    // tries again.
    const bool stale = _insets_dirty || visible.size() != _insets_size;
    if (stale && _tags.web) {
        _measure_page_insets(visible.size());
    } else if (stale && _tags.native_mobile() && window) {
        _measure_native_insets(visible.size(), window);
    }
    // With the minimum insets, a 390 x 844 rectangle at the origin becomes 366 x 828 at (12, 8).
    const double width = std::max(1.0, visible.width() - _insets.left() - _insets.right());
    const double height = std::max(1.0, visible.height() - _insets.top() - _insets.bottom());
    return QRectF(visible.x() + _insets.left(), visible.y() + _insets.top(), width, height);
}

void MobileLayout::_measure_page_insets(const QSizeF& visible) const
{
    if (!_page) return;
    const QVariant answer = _page->safe_area_probe();
    // A reply that is not a JSON array of four returns before _apply_measured, which keeps the
    // earlier insets.
    if (answer.typeId() != QMetaType::QString) return;
    const QJsonDocument doc = QJsonDocument::fromJson(answer.toString().toUtf8());
    if (!doc.isArray() || doc.array().size() != 4) return;
    const QJsonArray values = doc.array();
    // Left, top, right, bottom; anything that is not a number counts as 0.
    _apply_measured(QMarginsF(values[0].toDouble(0.0), values[1].toDouble(0.0),
                              values[2].toDouble(0.0), values[3].toDouble(0.0)),
                    visible);
}

void MobileLayout::_measure_native_insets(const QSizeF& visible, const QWidget* window) const
{
    // Qt reports no display cut-outs here; the usable area less the system bars stands in for
    // the platform's safe area, in the window's physical pixels.
    const QScreen* screen = window->screen();
    if (!screen) return;
    const double ratio = window->devicePixelRatioF();
    // Moves the usable area from screen to window coordinates. With a 24-high bar at the top, a
    // window starting at y = 0 gets y = 24, and one starting just below the bar gets 0, so no
    // inset is counted twice.
    const QRect available = screen->availableGeometry().translated(-window->mapToGlobal(QPoint()));
    const QRect safe(qRound(available.x() * ratio), qRound(available.y() * ratio),
                     qRound(available.width() * ratio), qRound(available.height() * ratio));
    _apply_measured(native_insets(physical_size(window), safe, visible), visible);
}

// The one place that clears the dirty flag. Each side takes the larger of minimum and measurement:
// a measured left of 0 becomes 12, a top of 47 stays 47. The size is stored so that safe_rect
// notices when it is asked about another one.
void MobileLayout::_apply_measured(const QMarginsF& measured, const QSizeF& visible) const
{
    _insets = QMarginsF(
        std::max(MIN_INSET_LEFT, measured.left()), std::max(MIN_INSET_TOP, measured.top()),
        std::max(MIN_INSET_RIGHT, measured.right()), std::max(MIN_INSET_BOTTOM, measured.bottom()));
    _insets_size = visible;
    _insets_dirty = false;
}

QSize MobileLayout::dp_size(const QSize& physical, int dpi)
{
    // At 480 dpi the scale is 3, so 1170 pixels become 390. Below 160 dpi, or with an unknown dpi
    // of 0, sizes pass through unscaled.
    const double scale = dpi > 0 ? std::max(1.0, dpi / 160.0) : 1.0;
    const auto axis = [scale](int length) {
        return std::max(1, static_cast<int>(std::lround(length / scale)));
    };
    return QSize(axis(physical.width()), axis(physical.height()));
}

QMarginsF MobileLayout::native_insets(const QSize& window_size, const QRect& safe,
                                      const QSizeF& viewport_size)
{
    // Empty sizes leave here, before the window size is used as a divisor.
    if (window_size.width() <= 0 || window_size.height() <= 0 || safe.width() <= 0 ||
        safe.height() <= 0)
        return {};
    // Takes a 1080 x 2400 window shown as a 360 x 800 viewport, so both scales are 1/3. A safe
    // area at y = 72 with height 2268 ends at 2340, which gives a top inset of 24 and a bottom
    // inset of 20.
    const double sx = viewport_size.width() / window_size.width();
    const double sy = viewport_size.height() / window_size.height();
    // QRect's right()/bottom() are the last pixel; the edges are one past them.
    const double right_edge = safe.x() + safe.width();
    const double bottom_edge = safe.y() + safe.height();
    return QMarginsF(std::max(0.0, safe.x() * sx), std::max(0.0, safe.y() * sy),
                     std::max(0.0, (window_size.width() - right_edge) * sx),
                     std::max(0.0, (window_size.height() - bottom_edge) * sy));
}

QSize MobileLayout::desktop_window_size() const
{
    const bool phone_on_desktop = active() && !_tags.web && !_tags.native_mobile();
    return phone_on_desktop ? PHONE_TEST_WINDOW_SIZE : DESKTOP_WINDOW_SIZE;
}

QSize MobileLayout::css_size(const QWidget* window) const
{
    if (_tags.web && _page) {
        const QVariantList answer = _page->inner_size().toList();
        // A well-formed reply is used even when it is zero, which sync_window then skips; a
        // malformed one falls through to the widget's own size.
        if (answer.size() == 2 && is_number(answer[0]) && is_number(answer[1]))
            return QSize(qRound(answer[0].toDouble()), qRound(answer[1].toDouble()));
    }
    if (!window) return {};
    if (_tags.native_mobile()) {
        const QScreen* screen = window->screen();
        const int dpi = screen ? qRound(screen->physicalDotsPerInch()) : 0;
        return dp_size(physical_size(window), dpi);
    }
    return physical_size(window);
}

void MobileLayout::sync_window(QWidget* window) const
{
    if (!window || platform::mark(window, RESIZE_BUSY_MARK).toBool()) return;
    const QSize size = css_size(window);
    if (size.width() <= 0 || size.height() <= 0) return;  // a hidden page keeps its old size
    // Setting a property notifies the window's event handlers at once, and one of them may resize
    // the window. The mark makes that nested call return early, here and in the orientation layer.
    platform::set_mark(window, RESIZE_BUSY_MARK, true);
    if (window->property(LAYOUT_SIZE_PROPERTY).toSize() != size)
        window->setProperty(LAYOUT_SIZE_PROPERTY, size);
    platform::clear_mark(window, RESIZE_BUSY_MARK);
}

QSize MobileLayout::layout_size(const QWidget* window)
{
    if (!window) return {};
    const QVariant size = window->property(LAYOUT_SIZE_PROPERTY);
    // An invalid value means that no sync has stored a size yet.
    return size.isValid() ? size.toSize() : window->size();
}

void MobileLayout::configure_window(QWidget* window, platform::FrameClock& clock)
{
    if (!active() || !window || platform::has_mark(window, CONFIGURED_MARK)) return;
    // Marked before anything else, so a repeated call cannot add a second orientation layer.
    platform::set_mark(window, CONFIGURED_MARK, true);
    sync_window(window);
    new MobileOrientation(window, *this, clock);
}

}  // namespace ui_kit
