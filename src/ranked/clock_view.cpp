#include "ranked/clock_view.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "platform/fonts.h"
#include "ranked/clock_state.h"
#include "ui_kit/outline_label.h"

namespace ranked {

ClockView::ClockView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ClockView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _label = new ui_kit::OutlineLabel(this);
    _label->setObjectName(QStringLiteral("ClockText"));
    _label->setAlignment(Qt::AlignCenter);
    _label->set_outline(QColor(0, 0, 0, 153), 4);
    _label->setFont(platform::Fonts::title_font(22, QFont::Bold));
    _label->setText(ClockState::format(0));
    _restyle();
}

QString ClockView::text() const
{
    return _label->text();
}

void ClockView::show_time(qint64 ms, bool running)
{
    const QString t = ClockState::format(ms);
    if (_label->text() != t) _label->setText(t);
    const bool is_low = ms < LOW_MS;
    if (_shown_once && running == is_active && is_low == low) return;
    _shown_once = true;
    is_active = running;
    low = is_low;
    _restyle();
}

void ClockView::set_font_size(int px)
{
    QFont f = _label->font();
    f.setPixelSize(std::max(1, px));
    _label->setFont(f);
}

void ClockView::set_bare(bool on)
{
    if (on == bare) return;
    bare = on;
    _restyle();
}

void ClockView::advance(double dt)
{
    if (!is_active || bare) return;
    pulse += std::max(0.0, dt);
    update();
}

QColor ClockView::text_color() const
{
    if (low) return is_active ? QColor(0xff, 0xb3, 0xa1) : QColor(0xff, 0x9d, 0x86);
    if (bare) return is_active ? QColor(0xff, 0xe9, 0xa8) : QColor(0xf3, 0xed, 0xe0);
    return is_active ? QColor(0xff, 0xf1, 0xc4) : QColor(0xb9, 0xb0, 0x8f);
}

QColor ClockView::panel_fill() const
{
    if (bare) return Qt::transparent;
    if (is_active && low) return QColor(0x4a, 0x14, 0x10);
    if (is_active) return QColor(0x18, 0x2a, 0x4e);
    return QColor(0x0c, 0x10, 0x1a, 224);
}

QColor ClockView::panel_border() const
{
    if (bare) return Qt::transparent;
    if (is_active && low) return QColor(0xff, 0x7a, 0x5c);
    if (is_active) return QColor(0xf1, 0xd5, 0x8a);
    return QColor(0x6e, 0x5a, 0x2a);
}

QColor ClockView::hourglass_color() const
{
    if (is_active && low) return QColor(0xff, 0x7a, 0x5c);
    if (is_active) return QColor(0xf6, 0xd2, 0x7a);
    return QColor(0x9a, 0x90, 0x6f);
}

double ClockView::glow_opacity() const
{
    if (!is_active || bare) return 0.0;
    const double g = 0.5 + 0.5 * std::sin(pulse * (low ? 8.0 : 3.0));
    return 0.15 + 0.25 * g;
}

void ClockView::_restyle()
{
    ++_restyles;
    _label->set_color(text_color());
    resizeEvent(nullptr);
    update();
}

void ClockView::resizeEvent(QResizeEvent*)
{
    _label->setGeometry(bare ? rect() : rect().adjusted(HOURGLASS_ROOM, 0, 0, 0));
}

void ClockView::paintEvent(QPaintEvent*)
{
    if (bare) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF panel = QRectF(rect()).adjusted(3, 3, -3, -3);
    // A soft shadow, then the glow 2 px outside the panel while running.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(panel.translated(0, 2), 8, 8);
    if (const double glow = glow_opacity(); glow > 0) {
        QColor c = panel_border();
        c.setAlphaF(glow);
        p.setPen(QPen(c, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(panel.adjusted(-2, -2, 2, 2), 10, 10);
    }
    p.setPen(QPen(panel_border(), 2));
    p.setBrush(panel_fill());
    p.drawRoundedRect(panel, 8, 8);

    // The hourglass: bars top and bottom, two sand triangles, rocking while it runs.
    const double h = std::min(20.0, panel.height() / 2.0);
    const double w = h * 0.7;
    p.save();
    p.translate(panel.left() + 16, panel.center().y());
    if (is_active) p.rotate(qRadiansToDegrees(0.12 * std::sin(pulse * 2.0)));
    const QColor c = hourglass_color();
    p.setPen(QPen(c, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2));
    p.drawLine(QPointF(-w / 2, h / 2), QPointF(w / 2, h / 2));
    p.setPen(Qt::NoPen);
    QColor upper = c, lower = c;
    upper.setAlphaF(0.85);
    lower.setAlphaF(0.55);
    QPainterPath top, bottom;
    top.moveTo(-w / 2 + 1, -h / 2 + 2);
    top.lineTo(w / 2 - 1, -h / 2 + 2);
    top.lineTo(0, 0);
    top.closeSubpath();
    bottom.moveTo(0, 0);
    bottom.lineTo(w / 2 - 1, h / 2 - 2);
    bottom.lineTo(-w / 2 + 1, h / 2 - 2);
    bottom.closeSubpath();
    p.fillPath(top, upper);
    p.fillPath(bottom, lower);
    p.restore();
}

}  // namespace ranked
