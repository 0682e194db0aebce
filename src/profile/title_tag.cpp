/*
 * Draws a title, looked up by id, as an outlined text path with soft glow strokes behind it.
 * set_title stores text, colour and size and decides visibility; paintEvent works out the rest
 * from those fields and the current widget size. A bound clock advances t, which sets the glow's
 * strength, and asks for a repaint.
 */
#include "profile/title_tag.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "profile/premium_cosmetics.h"

namespace profile {

namespace {

QFont tag_font(int px)
{
    return platform::Fonts::title_font(std::max(1, px), QFont::Bold);
}

}  // namespace

TitleTag::TitleTag(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TitleTag"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

TitleTag* TitleTag::make(const QString& id, int px, Qt::Alignment align, QWidget* parent)
{
    auto* tag = new TitleTag(parent);
    tag->set_title(id, px);
    tag->align = align;
    return tag;
}

void TitleTag::set_title(const QString& id, int new_px)
{
    text = PremiumCosmetics::title_text(id).toUpper();
    color = PremiumCosmetics::title_color(id);
    if (new_px > 0) px = new_px;
    const QFontMetricsF fm(tag_font(px));
    // With fit_height set the font size follows the widget's height, so the text must not impose a
    // minimum height in return.
    setMinimumHeight(fit_height > 0 ? 0 : int(std::ceil(fm.height() + 0.6 * px)));
    setVisible(!text.isEmpty());
    update();
}

void TitleTag::bind_clock(platform::FrameClock* clock)
{
    // Without this, binding the same clock twice would advance t twice per tick.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (!clock) return;
    connect(clock, &platform::FrameClock::ticked, this, [this](double delta) {
        if (!glow || !isVisible() || text.isEmpty()) return;
        t += delta;
        update();
    });
}

int TitleTag::draw_px() const
{
    // A height of 40 with fit_height 0.5 starts at 20; the loop then shrinks the size until the
    // text leaves 2 pixels free on both sides or MIN_PX is reached.
    int p = fit_height > 0 ? std::max(MIN_PX, int(height() * fit_height)) : px;
    while (p > MIN_PX && QFontMetricsF(tag_font(p)).horizontalAdvance(text) > width() - 4) --p;
    return p;
}

void TitleTag::paintEvent(QPaintEvent*)
{
    if (text.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int p = draw_px();
    const QFont font = tag_font(p);
    const QFontMetricsF fm(font);
    const double tw = fm.horizontalAdvance(text);
    double x = (width() - tw) / 2.0;
    if (align & Qt::AlignLeft) x = 2;
    if (align & Qt::AlignRight) x = width() - tw - 2;
    const double baseline = height() / 2.0 + 0.38 * fm.ascent();
    QPainterPath path;
    path.addText(QPointF(x, baseline), font, text);
    painter.setBrush(Qt::NoBrush);
    if (glow) {
        // k swings between 0.5 and 1, so the glow dims but never vanishes.
        const double k = 0.75 + 0.25 * std::sin(2.4 * t);
        for (int i = 0; i < 3; ++i) {
            QColor c = color;
            c.setAlphaF(float((0.16 - 0.045 * i) * k));
            painter.setPen(QPen(c, int((4 + 4 * i) * std::max(1.0, p / 18.0)), Qt::SolidLine,
                                Qt::RoundCap, Qt::RoundJoin));
            painter.drawPath(path);
        }
    }
    painter.setPen(QPen(QColor::fromRgbF(0.05f, 0.03f, 0.01f, 0.9f), std::max(3, int(0.2 * p)),
                        Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    // The fill comes last because it has to cover the inner half of the dark outline stroke.
    painter.setBrush(color.lighter(108));
    painter.drawPath(path);
}

}  // namespace profile
