/*
 * Paints one 1600 by 700 picture in code, back to front: sky, light rays, board, haze, two kings,
 * a spark and dust. The layers share one painter and each goes straight over the last, so the
 * order of steps in paint_duel decides what covers what. king builds a silhouette as a bare path,
 * and paint_king dresses it with shadow, shading, grain, rim and outline. Positions are pixels of
 * that canvas, and the small variations come from ArtBrush noise sampled by loop index.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "analysis_art.h"
#include "uikit_art/art_brush.h"

namespace analysis_art {

namespace {

using uikit_art::ArtBrush;

constexpr int W = 1600;
constexpr int H = 700;

// A king standing with its foot at `foot`, `h` tall.
QPainterPath king(QPointF foot, double h)
{
    // One unit is a hundredth of the height, so the numbers below read as percentages. At h 440 a
    // unit is 4.4 pixels, the plinth is 52 units or about 229 pixels wide, and the cross tops out
    // 99 units above the foot.
    const double u = h / 100.0;
    const double x = foot.x();
    const double y = foot.y();
    QPainterPath p;
    // Plinth.
    p.addRoundedRect(QRectF(x - 26 * u, y - 9 * u, 52 * u, 9 * u), 3 * u, 3 * u);
    p.addRoundedRect(QRectF(x - 21 * u, y - 15 * u, 42 * u, 7 * u), 2 * u, 2 * u);
    // Body, waisted.
    QPainterPath body;
    body.moveTo(x - 17 * u, y - 14 * u);
    body.cubicTo(x - 12 * u, y - 35 * u, x - 7 * u, y - 50 * u, x - 8 * u, y - 62 * u);
    body.lineTo(x + 8 * u, y - 62 * u);
    body.cubicTo(x + 7 * u, y - 50 * u, x + 12 * u, y - 35 * u, x + 17 * u, y - 14 * u);
    body.closeSubpath();
    p.addPath(body);
    // Collar and head.
    p.addRoundedRect(QRectF(x - 14 * u, y - 67 * u, 28 * u, 6 * u), 2 * u, 2 * u);
    QPainterPath head;
    head.moveTo(x - 11 * u, y - 66 * u);
    head.cubicTo(x - 15 * u, y - 76 * u, x - 9 * u, y - 84 * u, x, y - 84 * u);
    head.cubicTo(x + 9 * u, y - 84 * u, x + 15 * u, y - 76 * u, x + 11 * u, y - 66 * u);
    head.closeSubpath();
    p.addPath(head);
    // Cross.
    p.addRect(QRectF(x - 2.2 * u, y - 99 * u, 4.4 * u, 16 * u));
    p.addRect(QRectF(x - 7 * u, y - 94 * u, 14 * u, 4.2 * u));
    return p.simplified();
}

void paint_king(QPainter& p, QPointF foot, double h, bool ivory, bool light_from_right)
{
    const QPainterPath shape = king(foot, h);
    ArtBrush::shadow(p, shape, QPointF(light_from_right ? -14 : 14, 6), 10, 0.5);
    QLinearGradient g(QPointF(foot.x() - h * 0.25, 0), QPointF(foot.x() + h * 0.25, 0));
    if (ivory) {
        // The dark stop sits on the side away from the light and the bright one faces it. Swapping
        // the ends 0.0 and 1.0 mirrors the shading without a second gradient.
        g.setColorAt(light_from_right ? 0.0 : 1.0, QColor(0x6b5a44));
        g.setColorAt(0.55, QColor(0xd9c8a4));
        g.setColorAt(light_from_right ? 1.0 : 0.0, QColor(0xfff1d2));
    } else {
        g.setColorAt(light_from_right ? 0.0 : 1.0, QColor(0x0c0f16));
        g.setColorAt(0.55, QColor(0x262c3a));
        g.setColorAt(light_from_right ? 1.0 : 0.0, QColor(0x5a6378));
    }
    p.fillPath(shape, g);
    // Grain in the material.
    p.save();
    p.setClipPath(shape);
    for (int i = 0; i < 260; ++i) {
        // The 260 lines climb the full height, about 1.7 pixels apart at h 440. They run wider
        // than the figure and rely on the clip to trim them.
        const double yy = foot.y() - h * (i / 260.0);
        const double n = ArtBrush::noise(i * 0.37, foot.x() * 0.01, ivory ? 3 : 5);
        p.setPen(QPen(QColor(ivory ? 120 : 200, ivory ? 90 : 210, ivory ? 50 : 230, int(10 + 14 * n)), 1));
        p.drawLine(QPointF(foot.x() - h * 0.3, yy), QPointF(foot.x() + h * 0.3, yy + n * 3));
    }
    p.restore();
    // A gold rim on the side that faces the light.
    p.save();
    p.setClipPath(shape);
    // Taking away a copy shifted 5 pixels from the light leaves a thin strip along the edges that
    // face it. With light from the right the copy moves left, so the strip lies on the right.
    const QPainterPath rim = shape.translated(light_from_right ? -5 : 5, 0);
    QPainterPath edge = shape.subtracted(rim);
    p.fillPath(edge, QColor(255, 214, 140, ivory ? 200 : 160));
    p.restore();
    // Stroked after the clip is lifted, since a clipped stroke would lose its outer half.
    p.setPen(QPen(QColor(0x1a0e05), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
}

}  // namespace

QImage paint_duel()
{
    QImage img(W, H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0, QColor(0x132038));
    sky.setColorAt(0.6, QColor(0x0a1222));
    sky.setColorAt(1, QColor(0x05070d));
    p.fillRect(img.rect(), sky);
    // Warm light from above the middle, and its rays.
    ArtBrush::glow(p, QPointF(W / 2.0, -60), 620, QColor(255, 196, 120, 120));
    for (int i = 0; i < 9; ++i) {
        // Nine rays fan from -0.55 to 0.55 radians, measured from straight down, which is why sin
        // gives x and cos gives y. Ray 4 lands on 0 and falls vertically.
        const double a = -0.55 + i * 0.1375;
        const double spread = 0.035 + 0.02 * ArtBrush::noise(i * 1.7, 0.3, 9);
        QPainterPath ray;
        const QPointF top(W / 2.0, -80);
        ray.moveTo(top);
        ray.lineTo(top + QPointF(std::sin(a - spread), std::cos(a - spread)) * 900);
        ray.lineTo(top + QPointF(std::sin(a + spread), std::cos(a + spread)) * 900);
        ray.closeSubpath();
        // The fade is complete 700 below the top, while the outermost ray's centre line reaches
        // about 767 down (900 * cos 0.55), so the cut ends of the rays are never seen.
        QLinearGradient fade(top, top + QPointF(0, 700));
        fade.setColorAt(0, QColor(255, 210, 150, 46));
        fade.setColorAt(1, QColor(255, 210, 150, 0));
        p.fillPath(ray, fade);
    }
    // The board in perspective, its near edge wider than the picture.
    const double horizon_y = 455;
    const double near_y = H + 120;
    const double far_half = 420;
    const double near_half = 1150;
    auto at = [&](double fx, double fy) {
        // fx, fy in 0..8 across and into the board; fy 0 is the far edge.
        const double t = fy / 8.0;
        // Rows must grow towards the viewer, so depth is bent: halfway, t 0.5 gives 0.4125 and y
        // is about 606 instead of 637.5. The ends stay fixed at 0 and 1.
        const double tt = t * t * 0.35 + t * 0.65;
        const double y = horizon_y + (near_y - horizon_y) * tt;
        const double half = far_half + (near_half - far_half) * tt;
        return QPointF(W / 2.0 - half + 2 * half * fx / 8.0, y);
    };
    QPainterPath frame;
    frame.moveTo(at(-0.35, -0.25));
    frame.lineTo(at(8.35, -0.25));
    frame.lineTo(at(8.35, 8.2));
    frame.lineTo(at(-0.35, 8.2));
    frame.closeSubpath();
    ArtBrush::wood(p, frame, 21, false, 0, 0.35);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            QPainterPath sq;
            sq.moveTo(at(x, y));
            sq.lineTo(at(x + 1, y));
            sq.lineTo(at(x + 1, y + 1));
            sq.lineTo(at(x, y + 1));
            sq.closeSubpath();
            // The near right square (7, 7) sums to 14 and is light, as on a real board seen from a
            // player's side.
            const bool light = (x + y) % 2 == 0;
            const double n = ArtBrush::fbm(x * 0.9, y * 0.7, 3, 13);
            QColor c = light ? QColor(0xcdb07a) : QColor(0x5e3e22);
            c = ArtBrush::mix(c, Qt::black, 0.1 + 0.15 * n);
            p.fillPath(sq, c);
        }
    }
    // The far board fades into the night; the light pools in the middle.
    QLinearGradient haze(0, horizon_y - 20, 0, horizon_y + 140);
    haze.setColorAt(0, QColor(10, 18, 34, 255));
    haze.setColorAt(1, QColor(10, 18, 34, 0));
    p.fillRect(QRectF(0, horizon_y - 30, W, 180), haze);
    ArtBrush::glow(p, QPointF(W / 2.0, 560), 380, QColor(255, 190, 110, 70));
    // The two kings.
    paint_king(p, QPointF(470, 610), 440, true, true);
    paint_king(p, QPointF(1130, 610), 440, false, false);
    // A gold spark between them.
    ArtBrush::glow(p, QPointF(W / 2.0, 330), 120, QColor(255, 220, 150, 110));
    QPainterPath spark = ArtBrush::diamond(QPointF(W / 2.0, 330), 14, 40);
    spark.addPath(ArtBrush::diamond(QPointF(W / 2.0, 330), 40, 10));
    ArtBrush::gold_fill(p, spark.simplified(), 1.5);
    // Dust in the light.
    for (int i = 0; i < 160; ++i) {
        const double x = ArtBrush::noise(i * 3.1, 0.5, 31) * W;
        const double y = ArtBrush::noise(i * 2.3, 1.5, 37) * H * 0.8;
        const double r = 0.8 + 2.2 * ArtBrush::noise(i * 1.1, 2.5, 41);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 226, 170, int(40 + 120 * ArtBrush::noise(i * 0.7, 3.5, 43))));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    return img;
}

}  // namespace analysis_art
