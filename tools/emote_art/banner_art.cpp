#include "emote_art/banner_art.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "ranked_art/medallion.h"
#include "uikit_art/art_brush.h"

namespace emote_art {

namespace {

using B = uikit_art::ArtBrush;

constexpr QPointF MEDAL{129, 119};
constexpr double MEDAL_R = 69;
constexpr QRectF PLATE{224, 64, 344, 100};

// The ribbon behind the plate: it starts under the medal and ends in a swallowtail.
QPainterPath ribbon()
{
    const double top = 46, bottom = 182, mid = (top + bottom) / 2;
    QPainterPath r;
    r.moveTo(120, top);
    r.lineTo(598, top);
    r.quadTo(612, top, 618, top + 8);
    r.lineTo(632, top + 2);
    r.lineTo(606, mid);
    r.lineTo(632, bottom - 2);
    r.lineTo(618, bottom - 8);
    r.quadTo(612, bottom, 598, bottom);
    r.lineTo(120, bottom);
    r.closeSubpath();
    return r;
}

QPainterPath plate()
{
    QPainterPath p;
    p.addRoundedRect(PLATE, 16, 16);
    return p;
}

// Beads around the medal's ring.
void beads(QPainter& p)
{
    for (int i = 0; i < 24; ++i) {
        const double a = i * 2 * std::numbers::pi / 24;
        const QPointF at = MEDAL + QPointF(std::cos(a), std::sin(a)) * (MEDAL_R - 5.5);
        B::gold_fill(p, B::diamond(at, 2.6, 2.6), 0.8);
    }
}

void paint(QPainter& p)
{
    // The ribbon: dark lacquered wood framed in gold, a soft shadow under it.
    const QPainterPath body = ribbon();
    B::shadow(p, body, QPointF(0, 5), 8, 0.55);
    B::wood(p, body, 0x5eb0, false, 0, 0.45);
    B::inner_shadow(p, body, 5, 0.55);
    B::gold_band(p, body, 5, 1.6);
    B::gold_line(p, B::inset(body, 16), 1.2);

    // The phrase plate: a recessed navy well with a thin gold trim.
    const QPainterPath well = plate();
    B::shadow(p, well, QPointF(0, 2), 3, 0.5);
    B::plate(p, well, B::night(), 0.35, 11);
    B::inner_shadow(p, well, 6, 0.7);
    B::gold_band(p, well, 3.2, 1.2);

    // Studs at both ends of the plate.
    B::gold_fill(p, B::diamond(QPointF(211, 114), 6, 9), 1.2);
    B::gold_fill(p, B::diamond(QPointF(584, 114), 6, 9), 1.2);

    // The medal: a gold ring with a night well, a warm glow where the icon stands.
    ranked_art::medallion(p, QRectF(MEDAL.x() - MEDAL_R, MEDAL.y() - MEDAL_R, 2 * MEDAL_R, 2 * MEDAL_R),
                          0.82);
    B::glow(p, MEDAL, MEDAL_R * 0.72, QColor(0xf2, 0xc6, 0x6d, 60));
    QPainterPath rim;
    rim.addEllipse(MEDAL, MEDAL_R * 0.82 - 3, MEDAL_R * 0.82 - 3);
    B::gold_line(p, rim, 1.0);
    beads(p);
}

}  // namespace

QImage banner()
{
    return B::supersampled(640, 208, 2, [](QPainter& p) { paint(p); });
}

}  // namespace emote_art
