#include "stage/match_clocks.h"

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
    if (running) _pulse += std::max(0.0, delta);
    const bool changed = now != _shown;
    _shown = now;
    setVisible(now.has_value());
    if (now && (changed || running)) update();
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

void MatchClocks::_paint_plate(QPainter& p, const QRectF& rect, const Side& side) const
{
    if (rect.isEmpty()) return;
    using ui_kit::ClockFace;
    const bool is_low = low(side.ms);
    if (!bare) ClockFace::paint_plate(p, rect, side.running, is_low, _pulse);
    QFont f = ClockFace::time_font(rect.height());
    if (bare && bare_font_px > 0) f.setPixelSize(bare_font_px);
    const QRectF text_rect = bare ? rect : rect.adjusted(ClockFace::HOURGLASS_ROOM, 0, -6, 0);
    ClockFace::paint_time(p, text_rect, format(side.ms), f,
                          ClockFace::look(side.running, is_low, bare).text);
}

}  // namespace stage
