/*
 * Draws the shared pieces the phone pictures are built from: plaques, buttons, a laurel, a crown
 * path and the dark forest backdrop. Strokes go onto the caller's painter through ArtBrush, and
 * the order of calls inside a method is the order of the layers, from shadow up to gold trim.
 * button() is plaque() plus a caption, sized by fitted_title() and placed by centred_baseline().
 */
#include "phone_kit.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "artgen/forest_art.h"
#include "platform/fonts.h"

namespace phone_art {

using uikit_art::ArtBrush;

QPainterPath PhoneKit::rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Walks down one pixel size at a time and stops at the first that fits. The floor size is returned
// unmeasured, so a very long text can still run past the width there.
QFont PhoneKit::fitted_title(const QString& text, double width, int px, int floor_px)
{
    for (; px > floor_px; --px) {
        const QFont f = platform::Fonts::title_font(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return f;
    }
    return platform::Fonts::title_font(floor_px);
}

// Capitals stand on the baseline, so putting it half a cap height below the box's middle centres
// them. The x is the middle of the box, not the text's left edge.
QPointF PhoneKit::centred_baseline(const QFont& font, const QRectF& box)
{
    const QFontMetricsF m(font);
    return QPointF(box.center().x(), box.center().y() + m.capHeight() / 2.0);
}

void PhoneKit::plaque(QPainter& p, const QRectF& r, const Plate& colours, double band,
                      std::uint32_t seed, bool studs)
{
    // The corner follows the height up to 16: a plate 50 tall gets 11, one 100 tall stops at 16
    // instead of 22.
    const QPainterPath shape = rounded(r, std::min(16.0, r.height() * 0.22));
    ArtBrush::shadow(p, shape, QPointF(0, 5), 8, 0.55);
    ArtBrush::plate(p, shape, colours, 1.0, seed);
    ArtBrush::inner_shadow(p, shape, 6, 0.35);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, band), band);
    ArtBrush::gold_line(p, ArtBrush::inset(shape, band * 2.8), 1.0);
    if (studs) {
        const double ry = std::min(8.0, r.height() * 0.12);
        for (double x : {r.left() + band * 4.6, r.right() - band * 4.6})
            ArtBrush::gold_fill(p, ArtBrush::diamond(QPointF(x, r.center().y()), ry * 0.75, ry), 1.2);
    }
}

void PhoneKit::wood_plaque(QPainter& p, const QPainterPath& shape, std::uint32_t seed, double band)
{
    ArtBrush::shadow(p, shape, QPointF(0, 6), 10, 0.6);
    ArtBrush::wood(p, shape, seed, false, 0, 0.35);
    ArtBrush::inner_shadow(p, shape, 8, 0.4);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, band), band);
}

void PhoneKit::button(QPainter& p, const QRectF& r, const QString& text, const Plate& colours,
                      int px, std::uint32_t seed)
{
    plaque(p, r, colours, 4.0, seed);
    // The 70 units held back leave 35 at each end, clear of the studs, whose centres lie 18.4 in
    // (4.0 * 4.6).
    const QFont f = fitted_title(text, r.width() - 70, px);
    ArtBrush::cream_text(p, text, f, centred_baseline(f, r), 3.0);
}

void PhoneKit::laurel(QPainter& p, const QRectF& box)
{
    // Two branches of leaves curving up around the middle, tied at the bottom.
    const QPointF c = box.center();
    const double r = box.width() * 0.40;
    for (int side : {-1, 1}) {
        for (int i = 0; i < 7; ++i) {
            const double a = (200.0 + i * 20.0) * M_PI / 180.0;
            const QPointF at(c.x() + side * -std::cos(a) * r, c.y() - std::sin(a) * r * 1.02);
            // Each leaf is drawn around the origin; without save and restore its shift and turn
            // would add to the next leaf's.
            p.save();
            p.translate(at);
            p.rotate(side * (i * 20.0 - 30.0));
            QPainterPath leaf;
            const double l = box.width() * 0.13;
            leaf.moveTo(0, -l);
            leaf.quadTo(l * 0.55, 0, 0, l);
            leaf.quadTo(-l * 0.55, 0, 0, -l);
            ArtBrush::gold_fill(p, leaf, std::max(1.0, box.width() / 90.0));
            p.restore();
        }
    }
    QPainterPath knot;
    knot.addEllipse(QPointF(c.x(), c.y() + r * 0.98), box.width() * 0.05, box.width() * 0.04);
    ArtBrush::gold_fill(p, knot, 1.0);
}

QPainterPath PhoneKit::crown(QPointF c, double s)
{
    QPainterPath crown;
    crown.moveTo(c.x() - s * 0.5, c.y() + s * 0.3);
    crown.lineTo(c.x() - s * 0.55, c.y() - s * 0.3);
    crown.lineTo(c.x() - s * 0.25, c.y());
    crown.lineTo(c.x(), c.y() - s * 0.45);
    crown.lineTo(c.x() + s * 0.25, c.y());
    crown.lineTo(c.x() + s * 0.55, c.y() - s * 0.3);
    crown.lineTo(c.x() + s * 0.5, c.y() + s * 0.3);
    crown.closeSubpath();
    return crown;
}

QImage PhoneKit::portrait_forest(QSize size, double darkness)
{
    // Painted once, on the first call, and reused for later sizes.
    static const QImage forest = artgen::ForestArt::paint().convertToFormat(QImage::Format_RGB32);
    // The middle of the clearing, as tall as the painting, cut to the portrait's proportion.
    const double aspect = double(size.width()) / size.height();
    // For 1080 x 1920 the aspect is 0.5625, so a painting 1000 tall would give a cut 562 wide. The
    // shift right by 4% keeps the cut inside the painting only while w is at most about 92% of its
    // width.
    const int w = std::min(forest.width(), int(forest.height() * aspect));
    const QRect cut((forest.width() - w) / 2 + int(forest.width() * 0.04), 0, w, forest.height());
    QImage out = forest.copy(cut).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter p(&out);
    p.fillRect(out.rect(), QColor(4, 7, 10, int(255 * darkness)));
    // A soft vignette keeps the eye on the middle.
    QRadialGradient v(QPointF(size.width() / 2.0, size.height() * 0.45), size.height() * 0.75);
    v.setColorAt(0.0, QColor(0, 0, 0, 0));
    v.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.fillRect(out.rect(), v);
    return out;
}

}  // namespace phone_art
