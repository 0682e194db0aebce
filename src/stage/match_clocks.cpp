#include "stage/match_clocks.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace stage {

namespace {

struct Look {
    QColor fill;
    QColor border;
    QColor text;
    QColor glass;
};

Look look_of(const MatchClocks::Side& side)
{
    const bool low = MatchClocks::low(side.ms);
    if (side.running && low)
        return {QColor(0x4a, 0x14, 0x10), QColor(0xff, 0x7a, 0x5c), QColor(0xff, 0xb3, 0xa1),
                QColor(0xff, 0x7a, 0x5c)};
    if (side.running)
        return {QColor(0x18, 0x2a, 0x4e), QColor(0xf1, 0xd5, 0x8a), QColor(0xff, 0xf1, 0xc4),
                QColor(0xf6, 0xd2, 0x7a)};
    return {QColor(10, 14, 24, 224), QColor(0x6e, 0x5a, 0x2a),
            low ? QColor(0xff, 0x9d, 0x86) : QColor(0xb9, 0xb0, 0x8f), QColor(0x9a, 0x90, 0x6f)};
}

}  // namespace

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
    const qint64 seconds = ms <= 0 ? 0 : (ms + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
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
    const Look look = look_of(side);
    const bool low = MatchClocks::low(side.ms);
    p.save();
    // The running side glows just outside its plate, faster under 30 seconds.
    if (side.running) {
        const double g = 0.5 + 0.5 * std::sin(_pulse * (low ? 8.0 : 3.0));
        QColor glow = look.border;
        glow.setAlphaF(float(0.15 + 0.25 * g));
        p.setPen(QPen(glow, 4));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(-2, -2, 2, 2), 10, 10);
    }
    // A soft shadow, then the panel.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(rect.translated(0, 3), 8, 8);
    p.setPen(QPen(look.border, 2));
    p.setBrush(look.fill);
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 8, 8);

    // The hourglass, 16 from the left, rocking while it runs.
    const double h = std::min(20.0, rect.height() / 2.0);
    const double w = h * 0.7;
    p.translate(rect.left() + 16 + w / 2, rect.center().y());
    if (side.running) p.rotate(0.12 * std::sin(_pulse * 2.0) * 180.0 / M_PI);
    p.setPen(QPen(look.glass, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2));
    p.drawLine(QPointF(-w / 2, h / 2), QPointF(w / 2, h / 2));
    QPainterPath upper;
    upper.moveTo(-w / 2 + 1, -h / 2 + 2);
    upper.lineTo(w / 2 - 1, -h / 2 + 2);
    upper.lineTo(0, 0);
    upper.closeSubpath();
    QPainterPath lower;
    lower.moveTo(-w / 2 + 1, h / 2 - 2);
    lower.lineTo(w / 2 - 1, h / 2 - 2);
    lower.lineTo(0, 0);
    lower.closeSubpath();
    QColor sand = look.glass;
    sand.setAlphaF(0.85f);
    p.fillPath(upper, sand);
    sand.setAlphaF(0.55f);
    p.fillPath(lower, sand);
    p.restore();

    // The time, outlined, in the room right of the hourglass.
    QFont f = platform::Fonts::title_font(22, QFont::Bold);
    f.setPixelSize(int(std::clamp(rect.height() * 0.5, 12.0, 30.0)));
    const QRectF text_rect = rect.adjusted(30, 0, -6, 0);
    const QString text = format(side.ms);
    QPainterPath path;
    const QFontMetricsF fm(f);
    const double tx = text_rect.center().x() - fm.horizontalAdvance(text) / 2.0;
    const double ty = text_rect.center().y() + (fm.ascent() - fm.descent()) / 2.0;
    path.addText(QPointF(tx, ty), f, text);
    p.save();
    p.setPen(QPen(QColor(0, 0, 0, 153), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.fillPath(path, look.text);
    p.restore();
}

}  // namespace stage
