/*
 * Paints two pictures with QPainter: the full forest scene and a small spirit on a clear ground.
 * The scene starts from the base picture and water outline of artgen::ForestArt; its stream is
 * recoloured pixel by pixel, then one painter lays the sky gap, lantern, cat and stone beast over
 * it. Those four take their positions from stage::HomeFxRegions, so they move with its values.
 * They share the painter's state and expect it without a pen, so a helper that sets one for
 * strokes must clear it again.
 */
#include "hub_art/hub_forest_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <random>

#include "artgen/forest_art.h"
#include "stage/home_fx_regions.h"

namespace hub_art {

namespace {

using R = stage::HomeFxRegions;

// Moonlight on the stream: its colours move toward a clear night blue, its ripples kept, so
// the water reads as water to the ambience layer's measure.
void moonlit_water(QImage& img)
{
    const QPainterPath water = artgen::ForestArt::water();
    // The clip to the picture keeps the scanLine and row[x] accesses below in range, even if the
    // outline reaches past an edge.
    const QRect box = water.boundingRect().toAlignedRect().intersected(img.rect());
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int y = box.top(); y <= box.bottom(); y += 2)
        for (int x = box.left(); x <= box.right(); x += 2)
            if (water.contains(QPointF(x + 0.5, y + 0.5))) {
                // Sampling every second pixel both ways is enough for a mean. It has to be
                // complete before the second pass starts overwriting the same pixels.
                const QColor c = img.pixelColor(x, y);
                sum[0] += c.redF();
                sum[1] += c.greenF();
                sum[2] += c.blueF();
                ++n;
            }
    // With no water inside the picture there is nothing to recolour, and the mean would divide by
    // zero.
    if (n == 0) return;
    const double mean[3] = {sum[0] / n, sum[1] / n, sum[2] / n};
    const double target[3] = {0.16, 0.46, 0.80};
    // Each channel keeps its distance from the mean, widened by 1.3, around the new target. With a
    // mean red of 0.30, a pixel at 0.40 becomes 0.16 + 0.10 * 1.3 = 0.29, stored as 73. The clamp
    // holds strong ripples within 0 to 255, and alpha is carried over unchanged.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = box.left(); x <= box.right(); ++x) {
            if (!water.contains(QPointF(x + 0.5, y + 0.5))) continue;
            const QRgb p = row[x];
            const double c[3] = {qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0};
            int out[3];
            for (int k = 0; k < 3; ++k)
                out[k] = int(std::clamp(target[k] + (c[k] - mean[k]) * 1.3, 0.0, 1.0) * 255);
            row[x] = qRgba(out[0], out[1], out[2], qAlpha(p));
        }
    }
}

// A gap in the canopy over the upper right: moonlit sky with a few stars, ragged leaf edges.
void canopy_gap(QPainter& p, std::mt19937& rng)
{
    // The sky reaches 40 pixels past SKY_BAND at the sides, 30 above and 34 below, which leaves
    // room for the leaves to cover its rim without closing the band.
    const QRectF band = R::SKY_BAND.adjusted(-40, -30, 40, 34);
    QPainterPath gap;
    gap.addRoundedRect(band, 60, 46);
    QLinearGradient sky(0, band.top(), 0, band.bottom());
    sky.setColorAt(0.0, QColor(34, 48, 86));
    sky.setColorAt(1.0, QColor(62, 80, 124));
    p.setBrush(sky);
    p.drawPath(gap);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 26; ++i) {
        const QPointF s(band.left() + u(rng) * band.width(), band.top() + u(rng) * band.height());
        p.setBrush(QColor(230, 236, 255, int(120 + 120 * u(rng))));
        p.drawEllipse(s, 0.8 + u(rng), 0.8 + u(rng));
    }
    // Leaf clusters along the rim keep the gap inside the forest.
    for (int i = 0; i < 70; ++i) {
        // A random angle places each cluster on an ellipse slightly larger than the band's half
        // size: at angle 0 its centre lies 2% of the width beyond the right edge, so the leaf
        // straddles the rim.
        const double a = u(rng) * 2 * M_PI;
        const QPointF c(band.center().x() + std::cos(a) * band.width() * 0.52,
                        band.center().y() + std::sin(a) * band.height() * 0.56);
        p.setBrush(QColor(14 + int(10 * u(rng)), 30 + int(16 * u(rng)), 26, 235));
        p.drawEllipse(c, 18 + 16 * u(rng), 12 + 10 * u(rng));
    }
}

void far_lantern(QPainter& p)
{
    // Post, glow and lit body are stacked in that order. The post starts 4 pixels below the
    // centre, exactly where the body ends, so the two join.
    const QPointF c = R::TORCHES[4].centre;
    p.setBrush(QColor(40, 28, 18));
    p.drawRect(QRectF(c.x() - 1.5, c.y() + 4, 3, 26));
    QRadialGradient g(c, 7);
    g.setColorAt(0.0, QColor(255, 236, 170));
    g.setColorAt(1.0, QColor(240, 140, 50, 0));
    p.setBrush(g);
    p.drawEllipse(c, 7, 7);
    p.setBrush(QColor(255, 214, 120));
    p.drawRoundedRect(QRectF(c.x() - 3, c.y() - 4, 6, 8), 2, 2);
}

// The sleeping cat, curled on the moss with its belly toward the torchlight.
void cat(QPainter& p)
{
    const QPointF b = R::BELLY_CENTRE;
    p.setBrush(QColor(0, 0, 0, 90));
    p.drawEllipse(QPointF(b.x() + 6, b.y() + 30), 76, 12);
    QRadialGradient fur(QPointF(b.x() - 20, b.y() - 20), 90);
    fur.setColorAt(0.0, QColor(150, 104, 66));
    fur.setColorAt(0.6, QColor(98, 66, 44));
    fur.setColorAt(1.0, QColor(46, 32, 24));
    // Tail wrapped around the front.
    QPainterPath tail;
    // The tail starts inside the body ellipse, which is painted afterwards and hides its root.
    tail.moveTo(b.x() + 58, b.y() + 6);
    tail.cubicTo(b.x() + 70, b.y() + 34, b.x() + 10, b.y() + 40, b.x() - 46, b.y() + 28);
    p.setPen(QPen(QColor(72, 48, 32), 13, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(fur);
    p.drawEllipse(b, 62, 34);
    // Stripes across the back.
    p.setPen(QPen(QColor(60, 40, 28, 170), 4, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, hence
    // the factor 16. These run from 40 to 140 degrees, the top of each ellipse; the eyes below use
    // 200 to 340, the lower curve of a closed lid.
    for (int i = -2; i <= 2; ++i)
        p.drawArc(QRectF(b.x() - 40 + i * 16, b.y() - 36, 26, 30), 40 * 16, 100 * 16);
    p.setPen(Qt::NoPen);
    // Head resting on the paws at the left.
    const QPointF h(b.x() - 56, b.y() + 6);
    p.setBrush(QColor(112, 76, 50));
    p.drawEllipse(h, 24, 19);
    QPainterPath ears;
    // Both ears are open subpaths in one path; filling closes each of them by itself.
    ears.moveTo(h.x() - 20, h.y() - 8);
    ears.lineTo(h.x() - 16, h.y() - 30);
    ears.lineTo(h.x() - 4, h.y() - 16);
    ears.moveTo(h.x() + 4, h.y() - 17);
    ears.lineTo(h.x() + 14, h.y() - 31);
    ears.lineTo(h.x() + 20, h.y() - 8);
    p.drawPath(ears);
    p.setPen(QPen(QColor(30, 20, 14), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(h.x() - 13, h.y() - 4, 9, 5), 200 * 16, 140 * 16);
    p.drawArc(QRectF(h.x() + 3, h.y() - 4, 9, 5), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 130, 120));
    p.drawEllipse(QPointF(h.x(), h.y() + 6), 2.4, 1.8);
    // Warm rim light from the torches on its back.
    p.setPen(QPen(QColor(255, 170, 90, 120), 3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(b.x() - 60, b.y() - 34, 122, 68), 30 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
}

// An old stone beast half sunk in the ground, moss on its brow; two nostrils smoke.
void stone_beast(QPainter& p)
{
    const QPointF l = R::NOSTRILS[1].at;
    const QPointF r = R::NOSTRILS[0].at;
    // The whole head hangs on the nostril points: centred between them and 18 pixels above the
    // left one. Its size is fixed, so spreading the points does not widen the snout.
    const QPointF c((l.x() + r.x()) / 2, l.y() - 18);
    p.setBrush(QColor(0, 0, 0, 100));
    p.drawEllipse(QPointF(c.x(), c.y() + 52), 110, 16);
    QRadialGradient stone(QPointF(c.x() - 30, c.y() - 40), 130);
    stone.setColorAt(0.0, QColor(84, 84, 80));
    stone.setColorAt(0.7, QColor(46, 47, 46));
    stone.setColorAt(1.0, QColor(22, 22, 24));
    p.setBrush(stone);
    QPainterPath head;
    head.moveTo(c.x() - 104, c.y() + 56);
    head.cubicTo(c.x() - 110, c.y() - 30, c.x() - 60, c.y() - 86, c.x(), c.y() - 84);
    head.cubicTo(c.x() + 60, c.y() - 86, c.x() + 110, c.y() - 30, c.x() + 104, c.y() + 56);
    head.closeSubpath();
    p.drawPath(head);
    // Closed eyes and the brow.
    p.setPen(QPen(QColor(24, 24, 26), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawArc(QRectF(c.x() - 62, c.y() - 52, 34, 14), 200 * 16, 140 * 16);
    p.drawArc(QRectF(c.x() + 28, c.y() - 52, 34, 14), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    // Snout and nostrils.
    p.setBrush(QColor(60, 60, 57));
    p.drawEllipse(QPointF(c.x(), c.y() + 14), 40, 24);
    p.setBrush(QColor(18, 16, 16));
    p.drawEllipse(l, 6, 4);
    p.drawEllipse(r, 6, 4);
    // Moss on the brow.
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int i = 0; i < 60; ++i) {
        const QPointF m(c.x() - 80 + 160 * u(rng), c.y() - 80 + 22 * u(rng) + 10 * std::abs(u(rng) - 0.5));
        p.setBrush(QColor(34 + int(20 * u(rng)), 62 + int(26 * u(rng)), 32, 210));
        p.drawEllipse(m, 5 + 6 * u(rng), 3 + 3 * u(rng));
    }
}

}  // namespace

QImage HubForestArt::paint_forest()
{
    // moonlit_water reads and writes rows as plain QRgb, so it needs 32-bit pixels with colour not
    // multiplied by alpha. It also runs before anything is painted on top, or shapes over the
    // stream would be tinted too.
    QImage img = artgen::ForestArt::paint().convertToFormat(QImage::Format_ARGB32);
    moonlit_water(img);
    std::mt19937 rng(905);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    canopy_gap(p, rng);
    far_lantern(p);
    cat(p);
    stone_beast(p);
    p.end();
    return img;
}

QImage HubForestArt::paint_spirit()
{
    // A small robed figure of water: pale blue, brighter at the core, fading at the hem.
    QImage img(160, 200, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before painting.
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Alpha falls from 200 at y 136 to 0 at y 200, so the hem at y 196 is left with about 12 and
    // melts away.
    QLinearGradient body(0, 40, 0, 200);
    body.setColorAt(0.0, QColor(210, 240, 255, 235));
    body.setColorAt(0.6, QColor(120, 190, 240, 200));
    body.setColorAt(1.0, QColor(80, 150, 220, 0));
    p.setBrush(body);
    QPainterPath robe;
    robe.moveTo(80, 52);
    robe.cubicTo(120, 60, 128, 120, 140, 196);
    robe.cubicTo(110, 186, 50, 186, 20, 196);
    robe.cubicTo(32, 120, 40, 60, 80, 52);
    p.drawPath(robe);
    QRadialGradient head(QPointF(80, 38), 26);
    head.setColorAt(0.0, QColor(245, 252, 255, 255));
    head.setColorAt(1.0, QColor(150, 210, 250, 200));
    p.setBrush(head);
    p.drawEllipse(QPointF(80, 38), 22, 24);
    p.setBrush(QColor(40, 90, 150, 180));
    p.drawEllipse(QPointF(72, 36), 3, 4);
    p.drawEllipse(QPointF(88, 36), 3, 4);
    // Arms of flowing water.
    p.setPen(QPen(QColor(170, 220, 250, 190), 9, Qt::SolidLine, Qt::RoundCap));
    // The two arcs mirror each other about x 80, the middle of the figure.
    p.drawArc(QRectF(28, 70, 60, 70), 90 * 16, 100 * 16);
    p.drawArc(QRectF(72, 70, 60, 70), -10 * 16, 100 * 16);
    p.end();
    return img;
}

}  // namespace hub_art
