/*
 * Shows one premium icon as a small widget, alone or inside a ringed dark disc; paintEvent() draws
 * the disc first and then the icon in the area icon_rect() leaves for it.
 */
#include "monetization/premium_glyph.h"

#include <QPainter>
#include <algorithm>

namespace monetization {

Glyph::Glyph(const QString& kind_, int side, const QColor& color_, bool ring_, QWidget* parent)
    : QWidget(parent), kind(kind_), color(color_), ring(ring_)
{
    setMinimumSize(side, side);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Presses pass through to the widget beneath, so a glyph laid over a button does not block it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QRectF Glyph::icon_rect() const
{
    const QRectF r(rect());
    if (!ring) return r;
    // With a ring, a side of 48 is inset by 10.56 and leaves 26.88 px for the icon.
    const double in = 0.22 * std::min(r.width(), r.height());
    return r.adjusted(in, in, -in, -in);
}

void Glyph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (ring) {
        const QPointF c = QRectF(rect()).center();
        const double r = std::min(width(), height()) / 2.0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgbF(0.028f, 0.047f, 0.085f, 0.9f));
        p.drawEllipse(c, r, r);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(color, 2));
        // The 1.5 px inset keeps the 2 px stroke inside the widget's edge.
        p.drawEllipse(c, r - 1.5, r - 1.5);
        QColor faint = color;
        // Scales the colour's own alpha, so a translucent colour gets an even fainter inner ring.
        faint.setAlphaF(0.35f * faint.alphaF());
        p.setPen(QPen(faint, 1));
        p.drawEllipse(c, r - 6, r - 6);
    }
    PremiumArt::icon(p, kind, icon_rect(), color);
}

}  // namespace monetization
