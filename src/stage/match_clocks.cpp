/*
 * Polls a source for the two clock readings and repaints only as much as the new reading calls
 * for. Each tick of a bound frame clock goes to refresh(), which stores the reading in _shown,
 * sets the visibility by it and schedules updates; paintEvent() then draws from _shown without
 * asking the source again. With bare set, each plate is updated by itself and its text comes from
 * a small image cache; otherwise the whole widget is redrawn and the shared face paints the plates
 * with the current _pulse.
 */
#include "stage/match_clocks.h"

#include <tuple>

#include <QEvent>
#include <QPainter>

#include "platform/frame_clock.h"
#include "ui_kit/clock_face.h"

namespace stage {

MatchClocks::MatchClocks(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    if (parent) {
        setGeometry(parent->rect());
        parent->installEventFilter(this);
    }
    // Stays hidden until refresh() gets a reading.
    hide();
}

QString MatchClocks::format(qint64 ms)
{
    return ui_kit::ClockFace::format(ms);
}

void MatchClocks::bind_clock(platform::FrameClock* clock)
{
    if (!clock) return;
    connect(clock, &platform::FrameClock::ticked, this, [this](double delta) { refresh(delta); });
}

std::optional<MatchClocks::Reading> MatchClocks::refresh(double delta)
{
    const std::optional<Reading> now = source ? source() : std::nullopt;
    const bool running = now && (now->top.running || now->bottom.running);
    // The pulse stands still while neither clock runs, and a negative delta cannot move it back.
    if (running) _pulse += std::max(0.0, delta);
    const bool changed = now != _shown;
    // Kept because _shown is overwritten next, and the bare branch compares the old and new faces
    // plate by plate.
    const std::optional<Reading> before = _shown;
    _shown = now;
    setVisible(now.has_value());
    if (now && bare) {
        // A bare clock has no glow to pulse: only a time shown differently redraws it, and
        // only its own plate.
        const auto face = [](const Side& s) { return std::tuple(format(s.ms), s.running, low(s.ms)); };
        const bool moved = top_rect != _drawn_top || bottom_rect != _drawn_bottom;
        if (moved || !before || face(before->top) != face(now->top))
            update(top_rect.toAlignedRect().adjusted(-4, -4, 4, 4));
        if (moved || !before || face(before->bottom) != face(now->bottom))
            update(bottom_rect.toAlignedRect().adjusted(-4, -4, 4, 4));
        // The places the plates left need a redraw too, or old digits would stay there; this must
        // run before _drawn_top and _drawn_bottom take the new rectangles.
        if (moved) update(_drawn_top.toAlignedRect().adjusted(-4, -4, 4, 4) |
                          _drawn_bottom.toAlignedRect().adjusted(-4, -4, 4, 4));
        _drawn_top = top_rect;
        _drawn_bottom = bottom_rect;
    } else if (now && (changed || running)) {
        update();
    }
    return now;
}

bool MatchClocks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void MatchClocks::paintEvent(QPaintEvent*)
{
    if (!_shown) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    _paint_plate(p, top_rect, _shown->top);
    _paint_plate(p, bottom_rect, _shown->bottom);
}

void MatchClocks::_paint_plate(QPainter& p, const QRectF& rect, const Side& side)
{
    if (rect.isEmpty()) return;
    using ui_kit::ClockFace;
    const bool is_low = low(side.ms);
    if (!bare) ClockFace::paint_plate(p, rect, side.running, is_low, _pulse);
    QFont f = ClockFace::time_font(rect.height());
    if (bare && bare_font_px > 0) f.setPixelSize(bare_font_px);
    const QRectF text_rect = bare ? rect : rect.adjusted(ClockFace::HOURGLASS_ROOM, 0, -6, 0);
    const QString text = format(side.ms);
    const QColor colour = ClockFace::look(side.running, is_low, bare).text;
    if (!bare) {
        ClockFace::paint_time(p, text_rect, text, f, colour);
        return;
    }
    // A bare time changes once a second: its outlined text is drawn once and then copied.
    const qreal dpr = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    const QRect area = text_rect.toAlignedRect();
    const QString key = QStringLiteral("%1|%2|%3|%4,%5,%6,%7|%8")
                            .arg(text, colour.name(QColor::HexArgb))
                            .arg(f.pixelSize())
                            .arg(area.x()).arg(area.y()).arg(area.width()).arg(area.height())
                            .arg(dpr);
    // The slot is chosen by address, so a caller must pass the members top_rect or bottom_rect
    // themselves: a copy of top_rect would land in slot 1.
    Cached& c = _cached[&rect == &top_rect ? 0 : 1];
    if (c.key != key) {
        c.key = key;
        // Sized in device pixels: a 100 x 40 area at ratio 1.5 gets a 150 x 60 image.
        c.image = QImage(area.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        c.image.setDevicePixelRatio(dpr);
        c.image.fill(Qt::transparent);
        QPainter cp(&c.image);
        cp.setRenderHint(QPainter::Antialiasing);
        // text_rect is in widget coordinates, so the origin is moved to put the area's corner at
        // the image's top-left pixel.
        cp.translate(-area.topLeft());
        ClockFace::paint_time(cp, text_rect, text, f, colour);
    }
    p.drawImage(area.topLeft(), c.image);
}

}  // namespace stage
