/*
 * Opens a volume panel beside an anchor and turns drags on its sliders into levels for a
 * SoundSettings hub. A control covering the whole layer converts pointer positions to window
 * coordinates and passes them to press, move and release, which reach the hub through _set_from.
 * No level is stored here: painting asks the hub again through value, so the sliders show what the
 * hub reports. _box and track_of are in window coordinates and serve both hit testing and drawing;
 * open sets the box before anything uses it.
 */
#include "ui_kit/volume_popover.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QTouchEvent>
#include <algorithm>
#include <cmath>

#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/sound_settings.h"

namespace ui_kit {

namespace {

const QColor GOLD(0xf4ce7f);
const QColor PALE_GOLD(0xffe9b8);
const QColor CREAM(0xefe3c4);
const QColor MUTE_RED(0xe0574a);
const QColor NEAR_BLACK(0x0a0c12);

QFont sized(int px)
{
    QFont font;
    font.setPixelSize(px);
    font.setBold(true);
    return font;
}

}  // namespace

// The full-window control: draws the panel and hands every pointer event to the popover.
class VolumePopoverControl : public QWidget {
public:
    // Mouse tracking also delivers moves without a button held, which the popover ignores unless a
    // drag is running. The event filter lets the control follow the layer's size, as no layout
    // does so.
    explicit VolumePopoverControl(VolumePopover* owner) : QWidget(owner), _owner(owner)
    {
        setObjectName(QString::fromUtf8(VolumePopover::NODE_NAME));
        setAttribute(Qt::WA_AcceptTouchEvents);
        setMouseTracking(true);
        owner->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched == _owner && e->type() == QEvent::Resize) setGeometry(_owner->rect());
        // The event is just observed; the layer still handles its own resize.
        return false;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Applies to everything painted below, so the whole panel fades as one.
        p.setOpacity(_owner->_fade);
        _paint_panel(p);
        const QStringList sliders = _owner->_sliders();
        for (const QString& k : sliders) _paint_slider(p, k);
        _paint_footer(p, sliders.size() == 2);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) _owner->press(_to_window(e->position()));
        e->accept();
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        _owner->move(_to_window(e->position()));
        e->accept();
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton) _owner->release();
        e->accept();
    }
    // Touches are accepted and end here, because Qt would otherwise turn them into mouse events
    // and the same tap would press twice. The first touch point alone is followed. Wheel events
    // are swallowed so that they do not travel on to a parent.
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd: {
            auto* touch = static_cast<QTouchEvent*>(e);
            if (!touch->points().isEmpty()) {
                const QPointF at = _to_window(touch->points().first().position());
                if (e->type() == QEvent::TouchBegin) _owner->press(at);
                if (e->type() == QEvent::TouchUpdate) _owner->move(at);
                if (e->type() == QEvent::TouchEnd) _owner->release();
            }
            e->accept();
            return true;
        }
        case QEvent::Wheel:
            e->accept();
            return true;
        default:
            return QWidget::event(e);
        }
    }

private:
    QPointF _to_window(QPointF local) const { return mapTo(window(), local.toPoint()); }
    // The reverse of _to_window: the popover's rectangles are in window coordinates, while
    // painting needs the control's own.
    QRectF _local(const QRectF& r) const
    {
        return r.translated(-QPointF(mapTo(window(), QPoint(0, 0))));
    }

    void _paint_panel(QPainter& p)
    {
        const QRectF box = _local(_owner->_box);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, int(255 * 0.35)));
        p.drawRoundedRect(box.adjusted(-5, -5, 5, 5), 12, 12);
        p.setBrush(QColor(24, 30, 44, int(255 * 0.96)));
        p.setPen(QPen(GOLD, 2));
        p.drawRoundedRect(box, 8, 8);
        QColor faint = GOLD;
        faint.setAlphaF(0.3f);
        p.setPen(QPen(faint, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(5, 5, -5, -5), 5, 5);
    }

    // Draws the title, the level and the track of one slider. With two sliders the texts are
    // centred in the left and right half of the panel, and the track comes from track_of, the same
    // rectangle that press tests.
    void _paint_slider(QPainter& p, const QString& k)
    {
        const QRectF box = _local(_owner->_box);
        const bool both = _owner->_sliders().size() == 2;
        QRectF column = box;
        if (both) {
            column.setWidth(box.width() / 2);
            if (k == QLatin1String("fx")) column.moveLeft(box.center().x());
        }
        p.setFont(sized(16));
        p.setPen(GOLD);
        p.drawText(QRectF(column.left(), box.top() + 26 - 12, column.width(), 24),
                   Qt::AlignCenter, k == QLatin1String("music") ? QStringLiteral("MÚSICA")
                                                                : QStringLiteral("EFEITOS"));
        const double v = _owner->value(k);
        p.setFont(sized(18));
        const bool mute = v <= 0.0;
        p.setPen(mute ? MUTE_RED : CREAM);
        p.drawText(QRectF(column.left(), box.top() + 50 - 13, column.width(), 26),
                   Qt::AlignCenter,
                   mute ? QStringLiteral("MUDO")
                        : QString::number(std::lround(v * 100)) + QLatin1Char('%'));

        const QRectF track = _local(_owner->track_of(k));
        p.setPen(QPen(NEAR_BLACK, 2));
        p.setBrush(QColor(0x1a1f2b));
        p.drawRoundedRect(track, 5, 5);
        // The level fills from the bottom. A track from y 166 to 376 at level 0.25 has its fill
        // start at 376 - 52.5 = 323.5, and the knob is centred on that height.
        const double fill_top = track.bottom() - track.height() * v;
        p.setPen(Qt::NoPen);
        p.setBrush(GOLD);
        p.drawRoundedRect(QRectF(track.left() + 2, fill_top, track.width() - 4,
                                 track.bottom() - fill_top - 1),
                          4, 4);
        const QRectF knob(track.center().x() - 22, fill_top - 9, 44, 18);
        const bool held = _owner->_dragging && _owner->_drag_kind == k;
        p.setPen(QPen(NEAR_BLACK, 2));
        p.setBrush(held ? PALE_GOLD : GOLD);
        p.drawRoundedRect(knob, 6, 6);
        p.setPen(QPen(QColor(0x3a2a10), 2));
        p.drawLine(QPointF(knob.left() + 10, knob.center().y()),
                   QPointF(knob.right() - 10, knob.center().y()));
    }

    void _paint_footer(QPainter& p, bool both)
    {
        const QRectF box = _local(_owner->_box);
        if (both) {
            QColor faint = GOLD;
            faint.setAlphaF(0.3f);
            p.setPen(QPen(faint, 1));
            p.drawLine(QPointF(box.center().x(), box.top() + 14),
                       QPointF(box.center().x(), box.bottom() - 40));
        }
        QColor dim = CREAM;
        dim.setAlphaF(0.7f);
        p.setPen(dim);
        p.setFont(sized(13));
        p.drawText(QRectF(box.left(), box.bottom() - 16 - 10, box.width(), 20), Qt::AlignCenter,
                   QStringLiteral("0 = mudo"));
    }

    // Also the Qt parent, which deletes this control, so the pointer needs no check.
    VolumePopover* _owner;
};

// Being visible is the one sign of being open, for the Escape handling as well as for press and
// tick, so hiding the layer is all it takes to close it.
VolumePopover::VolumePopover(QWidget* parent, platform::FrameClock* clock)
    : CanvasLayer(platform::LAYER_VOLUME_POPOVER, parent, Input::Block), _clock(clock)
{
    setObjectName(QStringLiteral("VolumePopoverLayer"));
    _control = new VolumePopoverControl(this);
    _control->setGeometry(rect());
    hide();
    EscStack::register_member(this, {.is_open = [this] { return isVisible(); },
                                     .close = [this] { close(); }});
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &VolumePopover::tick);
}

// Casts across from the widget to the interface it implements. The result is null without a hub,
// after the hub was deleted, or when it does not implement SoundSettings, so callers check it.
SoundSettings* VolumePopover::_settings() const
{
    return dynamic_cast<SoundSettings*>(_hub.data());
}

// Just differences between two readings matter. Without a clock, one timer shared by all popovers
// starts at the first call.
qint64 VolumePopover::now_ms() const
{
    if (_clock) return qint64(std::llround(_clock->elapsed() * 1000.0));
    static QElapsedTimer monotonic;
    if (!monotonic.isValid()) monotonic.start();
    return monotonic.elapsed();
}

// The order counts: the first entry is the one open takes for _track, and press tests them in this
// order.
QStringList VolumePopover::_sliders() const
{
    if (_kind == QLatin1String("both")) return {QStringLiteral("music"), QStringLiteral("fx")};
    return {_kind};
}

// May be called while already open; the panel then moves to the new anchor and a running drag is
// dropped. _kind and _box are set before track_of, which reads both.
void VolumePopover::open(QWidget* hub, const QString& kind, const QRectF& anchor)
{
    _hub = hub;
    _kind = kind;
    const QSizeF size = kind == QLatin1String("both") ? PANEL_BOTH : PANEL;
    const QSizeF screen = parentWidget() ? QSizeF(parentWidget()->size()) : QSizeF(this->size());
    // Centres the panel on the anchor and keeps it 8 px from the sides. In a window 400 px wide,
    // an anchor centred at 380 asks for x = 322 and gets 276. The max keeps the bounds in order
    // when the window is narrower than the panel.
    const double x = std::clamp(anchor.center().x() - size.width() / 2, EDGE,
                                std::max(EDGE, screen.width() - size.width() - EDGE));
    double y = anchor.bottom() + GAP;
    // Goes above the anchor when there is no room below. In a window 600 px high with the anchor
    // from 260 to 300, 310 + 330 passes 592; above would start at -80, so y becomes 8.
    if (y + size.height() > screen.height() - EDGE)
        y = std::max(EDGE, anchor.top() - size.height() - GAP);
    _box = QRectF(QPointF(x, y), size);
    _opened_ms = now_ms();
    _track = track_of(_sliders().first());
    _dragging = false;
    _drag_kind.clear();
    show();
    raise();
    CanvasLayer::restack(parentWidget());
    _control->setGeometry(rect());
    // With no clock to call tick, the panel has to start fully opaque.
    _fade = _clock ? 0.0 : 1.0;
    _control->update();
}

void VolumePopover::close()
{
    // move does not ask whether the layer is visible, so a drag left running would go on changing
    // the level.
    _dragging = false;
    hide();
}

// With two sliders the centres lie at 27 % and 73 % of the width, about 62 and 166 px into the 228
// px panel. With 30 px of padding on each side the two hit areas stay apart, so a press belongs to
// at most one slider.
QRectF VolumePopover::track_of(const QString& k) const
{
    const bool both = _kind == QLatin1String("both");
    double cx = _box.center().x();
    if (both) cx = _box.left() + _box.width() * (k == QLatin1String("fx") ? 0.73 : 0.27);
    return QRectF(cx - TRACK_W / 2, _box.top() + TRACK_TOP, TRACK_W,
                  _box.height() - TRACK_TOP - TRACK_BOTTOM);
}

double VolumePopover::value(const QString& k) const
{
    const SoundSettings* hub = _settings();
    if (!hub) return 0.0;
    // An empty k stands for _kind. Anything other than "music" reads the effects level, so "both"
    // does as well.
    const QString kind = k.isEmpty() ? _kind : k;
    if (kind == QLatin1String("music")) return hub->music_muted() ? 0.0 : hub->music_volume();
    return hub->effects_muted() ? 0.0 : hub->volume();
}

// A press outside within the first 400 ms is ignored but goes no further. Inside the panel, just a
// press on or near a track counts; it sets the level at once and begins the drag.
void VolumePopover::press(QPointF pos)
{
    if (!isVisible()) return;
    if (!_box.contains(pos)) {
        if (now_ms() - _opened_ms >= GUARD_MS) close();
        return;
    }
    for (const QString& k : _sliders()) {
        const QRectF hit = track_of(k).adjusted(-HIT_PAD_X, -HIT_PAD_Y, HIT_PAD_X, HIT_PAD_Y);
        if (hit.contains(pos)) {
            _dragging = true;
            _drag_kind = k;
            _set_from(k, pos.y());
            return;
        }
    }
}

// Only the height matters, so the pointer may leave the track or the panel during a drag.
void VolumePopover::move(QPointF pos)
{
    if (_dragging) _set_from(_drag_kind, pos.y());
}

void VolumePopover::release()
{
    if (!_dragging) return;
    _dragging = false;
    // Repaints so that the knob loses its held colour.
    _control->update();
}

// Turns a height into a level from 0 at the track's bottom to 1 at its top. With the bottom at 376
// and 210 px of track, y = 271 gives 0.5, while y = 372 gives 0.019, which is under MUTE_BELOW and
// becomes 0. Heights beyond the ends, reachable through the hit padding, are clamped.
void VolumePopover::_set_from(const QString& k, double y)
{
    const QRectF track = track_of(k);
    double v = std::clamp((track.bottom() - y) / track.height(), 0.0, 1.0);
    if (v < MUTE_BELOW) v = 0.0;
    if (SoundSettings* hub = _settings()) hub->set_mode_volume(k, v);
    _control->update();
}

void VolumePopover::tick(double delta)
{
    if (!isVisible() || _fade >= 1.0) return;
    _fade = std::min(1.0, _fade + delta / FADE_S);
    _control->update();
}

}  // namespace ui_kit
