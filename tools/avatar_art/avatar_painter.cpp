/*
 * Draws a square avatar from a Recipe, laid out on a 256 x 256 unit canvas. AvatarPainter::paint
 * stacks the layers back to front: backdrop, motif, one subject (piece, figure or board scene) and
 * vignette, followed by optional pixelation, the border and a last resize. The helpers share one
 * QPainter and often leave their pen and brush set on it, so the next one has to set what it needs
 * before it draws. Clouds, particles and scenery take their randomness from a hash of the recipe's
 * id, which makes the same recipe give the same picture again.
 */
#include "avatar_art/avatar_painter.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <random>

#include "artgen/gilding.h"
#include "artgen/noise.h"
#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"

namespace avatar_art {

namespace {

using artgen::Gilding;
using artgen::PieceMaterial;
using Surface = PieceMaterial::Surface;

// The share is clamped first, so callers can pass a computed t without checking its range.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return Gilding::mix(a, b, std::clamp(t, 0.0, 1.0));
}

// Replaces the colour's alpha instead of scaling it: a colour that was already half transparent
// comes back with exactly a, clamped to 0..1.
QColor alpha(QColor c, double a)
{
    c.setAlphaF(float(std::clamp(a, 0.0, 1.0)));
    return c;
}

// Here t is the share of black mixed in, unlike the factor QColor::darker takes: 0 keeps the
// colour, 1 gives black. lighter() does the same with white.
QColor darker(const QColor& c, double t)
{
    return mix(c, QColor(0, 0, 0), t);
}

QColor lighter(const QColor& c, double t)
{
    return mix(c, QColor(255, 255, 255), t);
}

// FNV-1a over the id's UTF-16 units, wrapping modulo 2^32 as unsigned arithmetic does. It is used
// instead of qHash-like functions because its result must not vary between runs; changing it would
// reshuffle the clouds, particles and scenery of the avatars.
std::uint32_t seed_of(const QString& id)
{
    std::uint32_t h = 2166136261u;
    for (QChar ch : id) h = (h ^ ch.unicode()) * 16777619u;
    return h;
}

// Builds a material from colour strings, ordered from the dark contour to the bright rim, then the
// detail. Only trim may be null: it then becomes a fully transparent colour rather than black.
PieceMaterial stone(const char* outline, const char* shadow, const char* base, const char* light,
                    const char* rim, const char* detail, Surface surface, double strength,
                    double shine, const char* trim, unsigned seed)
{
    PieceMaterial m;
    m.outline = QColor(outline);
    m.shadow = QColor(shadow);
    m.base = QColor(base);
    m.light = QColor(light);
    m.rim = QColor(rim);
    m.detail = QColor(detail);
    m.trim = trim ? QColor(trim) : QColor(0, 0, 0, 0);
    m.surface = surface;
    m.surface_strength = strength;
    m.shine = shine;
    m.seed = seed;
    return m;
}

// --- The backdrop: a night sky lit from behind the subject, drifting particles, a vignette.

void paint_backdrop(QPainter& p, const Recipe& r)
{
    const QRectF box(0, 0, 256, 256);
    QLinearGradient sky(0, 0, 0, 256);
    sky.setColorAt(0, lighter(r.sky, 0.06));
    sky.setColorAt(0.62, r.sky);
    sky.setColorAt(1, r.ground);
    p.fillRect(box, sky);
    // Layered noise clouds so the sky is never flat.
    const artgen::Noise noise(seed_of(r.id));
    // The clouds are computed on a 64 x 64 grid, a sixteenth of the canvas's pixels, and stretched
    // fourfold. A noise step of 14 grid pixels therefore spans 56 units on the canvas.
    QImage clouds(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double n = noise.fbm(x / 14.0, y / 14.0, 4);
            // Noise up to 0.45 leaves the sky bare, 0.65 gives an alpha of 0.11, and from 0.85 on
            // it stays at 0.22, so the clouds remain a faint veil.
            const double a = std::clamp((n - 0.45) * 0.55, 0.0, 0.22);
            clouds.setPixelColor(x, y, alpha(lighter(r.sky, 0.35), a));
        }
    p.save();
    // Without smoothing, the fourfold stretch would show the grid as 4 x 4 unit blocks.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(box, clouds);
    p.restore();
    // The halo is centred a little above the middle, at y 112. It has faded to nothing at its
    // radius of 128, and the gradient repeats that last, transparent stop beyond it, so filling
    // the whole box leaves no visible edge.
    QRadialGradient halo(QPointF(128, 112), 128);
    halo.setColorAt(0, alpha(r.glow, 0.55));
    halo.setColorAt(0.45, alpha(r.glow, 0.16));
    halo.setColorAt(1, alpha(r.glow, 0));
    p.fillRect(box, halo);
}

// Scatters small particles of one kind over the whole canvas. It runs before the subject, which
// covers the particles behind it, and the outer save and restore hand the painter back with its
// earlier pen and brush.
void paint_motif(QPainter& p, const Recipe& r)
{
    // The constant flips bits of the seed so that this stream differs from the one paint_scenery
    // starts from the plain hash; otherwise particles and scenery would be placed by the same
    // numbers.
    std::mt19937 rng(seed_of(r.id) ^ 0x9e3779b9u);
    std::uniform_real_distribution<double> u(0, 1);
    p.save();
    p.setPen(Qt::NoPen);
    const int count = r.motif == Recipe::Motif::Stars ? 46 : 28;
    for (int i = 0; i < count; ++i) {
        // Every particle takes four numbers in the order x, y, size, alpha, and Leaves takes a
        // fifth for its angle. Adding or reordering a draw moves the particles after it. Sizes run
        // from 0.6 to 2.8 and alphas from 0.25 to 0.85.
        const double x = u(rng) * 256, y = u(rng) * 256, s = 0.6 + u(rng) * 2.2;
        const double a = 0.25 + u(rng) * 0.6;
        switch (r.motif) {
        case Recipe::Motif::Embers: {
            QRadialGradient g(QPointF(x, y), s * 2.4);
            g.setColorAt(0, alpha(QColor(255, 200, 120), a));
            g.setColorAt(1, alpha(QColor(255, 120, 40), 0));
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), s * 2.4, s * 2.4);
            break;
        }
        case Recipe::Motif::Stars:
        case Recipe::Motif::Sparkles: {
            const QColor c = r.motif == Recipe::Motif::Stars ? QColor(235, 240, 255)
                                                             : lighter(r.glow, 0.5);
            p.setBrush(alpha(c, a));
            // Only the largest particles, roughly a third of them, become four-pointed stars;
            // smaller ones would lose their points at this scale and are drawn as dots.
            if (s > 2.0) {
                QPainterPath star;
                const double k = s * 2.2;
                // Each quarter curves from one tip to the next with the centre as its control
                // point, which pulls the sides inwards. For s = 2.5 the tips lie 5.5 units from
                // the centre.
                star.moveTo(x, y - k);
                star.quadTo(x, y, x + k, y);
                star.quadTo(x, y, x, y + k);
                star.quadTo(x, y, x - k, y);
                star.quadTo(x, y, x, y - k);
                p.drawPath(star);
            } else {
                p.drawEllipse(QPointF(x, y), s * 0.7, s * 0.7);
            }
            break;
        }
        case Recipe::Motif::Leaves: {
            // The inner save and restore keep the shift and turn of one leaf from adding up with
            // those of the next.
            p.save();
            p.translate(x, y);
            p.rotate(u(rng) * 360);
            p.setBrush(alpha(mix(r.glow, QColor(60, 120, 40), 0.5), a * 0.8));
            QPainterPath leaf;
            leaf.moveTo(0, -s * 3);
            leaf.quadTo(s * 2, 0, 0, s * 3);
            leaf.quadTo(-s * 2, 0, 0, -s * 3);
            p.drawPath(leaf);
            p.restore();
            break;
        }
        case Recipe::Motif::Snow:
            p.setBrush(alpha(QColor(250, 252, 255), a));
            p.drawEllipse(QPointF(x, y), s, s);
            break;
        case Recipe::Motif::Neon:
            // The two neon colours alternate by index, so they are evenly split whatever the
            // random numbers are. The dashes are 3 to 14 units long.
            p.setBrush(alpha(i % 2 ? QColor(255, 74, 216) : QColor(58, 224, 255), a * 0.7));
            p.drawRect(QRectF(x, y, s * 5, 1.2));
            break;
        case Recipe::Motif::Sand:
            p.setBrush(alpha(QColor(255, 230, 170), a * 0.6));
            p.drawEllipse(QPointF(x, y), s * 0.8, s * 0.5);
            break;
        case Recipe::Motif::Bubbles:
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(alpha(QColor(200, 250, 255), a * 0.8), 1.0));
            p.drawEllipse(QPointF(x, y), s * 1.8, s * 1.8);
            p.setPen(Qt::NoPen);
            break;
        }
    }
    p.restore();
}

// Darkens the edges to hold the eye on the subject, so it has to come after the subject is
// painted.
void paint_vignette(QPainter& p)
{
    // The middle stays clear out to 0.55 x 190 = 104.5 units. The top corners, about 175 units
    // from the centre, reach a black of alpha 124 or so, the bottom corners about 144.
    QRadialGradient v(QPointF(128, 120), 190);
    v.setColorAt(0.55, QColor(0, 0, 0, 0));
    v.setColorAt(1, QColor(0, 0, 0, 150));
    p.fillRect(QRectF(0, 0, 256, 256), v);
}

// --- A chess piece on a gilded plinth.

void paint_piece(QPainter& p, const Recipe& r)
{
    // The layers go from the floor upwards: glow, plinth, contact shadow, piece, and last a tint
    // of the backdrop's light on the piece itself.
    const PieceMaterial m = AvatarPainter::material(r.material);
    // The plinth: a lit ellipse with a gold rim.
    QRadialGradient floor(QPointF(128, 214), 90);
    floor.setColorAt(0, alpha(r.glow, 0.45));
    floor.setColorAt(1, alpha(r.glow, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(QPointF(128, 214), 96, 26);
    QPainterPath plinth;
    plinth.addEllipse(QPointF(128, 212), 66, 15);
    QLinearGradient stone_g(0, 197, 0, 227);
    stone_g.setColorAt(0, mix(r.ground, QColor(90, 80, 70), 0.55));
    stone_g.setColorAt(1, darker(r.ground, 0.3));
    p.setBrush(stone_g);
    p.setPen(QPen(Gilding::GOLD_DEEP, 2));
    p.drawPath(plinth);
    p.setPen(QPen(alpha(Gilding::GOLD_LIGHT, 0.7), 1.2));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, anticlockwise from three o'clock. This one runs
    // from 20 to 160 degrees inside the plinth's own bounds (62..194 by 197..227), so only the far
    // rim catches the light.
    p.drawArc(QRectF(62, 197, 132, 30), 20 * 16, 140 * 16);

    const QSizeF box = artgen::PieceShapes::box(r.piece);
    // The height is fixed and the width follows the piece's own box, so no piece is stretched: a
    // box half as wide as it is tall gives w = 88. The foot rests at y 218, inside the plinth's
    // ellipse.
    const double h = 176.0;
    const double w = h * box.width() / box.height();
    const QRectF target(128 - w / 2, 218 - h, w, h);
    // A soft shadow under the piece.
    QRadialGradient shadow(QPointF(128, 214), w * 0.55);
    shadow.setColorAt(0, QColor(0, 0, 0, 140));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(128, 213), w * 0.55, 9);
    artgen::PiecePainter::paint(p, r.piece, target, m);
    // A rim of the backdrop's light on the piece's right edge.
    QLinearGradient rim(target.left(), 0, target.right(), 0);
    rim.setColorAt(0.75, alpha(r.glow, 0));
    rim.setColorAt(1, alpha(r.glow, 0.35));
    const artgen::PieceShape shape = artgen::PieceShapes::shape(r.piece);
    // The silhouette is in the units of the piece's box. QTransform applies the last call first,
    // so a point is scaled to the target size and then moved to its corner; swapping the two calls
    // would scale the offset as well.
    QTransform t;
    t.translate(target.left(), target.top());
    t.scale(target.width() / box.width(), target.height() / box.height());
    // Screen mode can only lighten, so the tint never muddies the piece. It must be undone here:
    // the black of paint_vignette has no effect under Screen and the vignette would vanish.
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.fillPath(t.map(shape.silhouette), rim);
    p.restore();
}

// --- A head-and-shoulders figure.

void outline(QPainter& p, const QPainterPath& path, const QBrush& fill, double w = 2.4)
{
    // The stroke is centred on the path, so half of w lies outside the shape. A gradient fill is
    // read in canvas coordinates, not relative to the path, so callers build it over the shape's
    // own bounds. The pen and brush stay set on return.
    p.setPen(QPen(QColor(14, 10, 8), w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

// Runs from the top left to the bottom right corner of the given rectangle, which puts the light
// at the upper left for the shapes that use it.
QLinearGradient side_lit(const QRectF& r, const QColor& c)
{
    QLinearGradient g(r.left(), r.top(), r.right(), r.bottom());
    g.setColorAt(0, lighter(c, 0.22));
    g.setColorAt(0.5, c);
    g.setColorAt(1, darker(c, 0.45));
    return g;
}

// Paints the items carried behind the body. It comes before hair and shoulders in paint_figure, so
// they cover the parts that should be hidden, such as the lower end of the staff.
void paint_held_behind(QPainter& p, const Recipe& r)
{
    switch (r.held) {
    case Recipe::Held::Sword: {
        // A blade rising behind the right shoulder.
        QPainterPath blade;
        blade.moveTo(200, 40);
        blade.lineTo(208, 52);
        blade.lineTo(208, 186);
        blade.lineTo(192, 186);
        blade.lineTo(192, 52);
        blade.closeSubpath();
        QLinearGradient g(192, 0, 208, 0);
        g.setColorAt(0, QColor(0xf4, 0xf7, 0xfb));
        g.setColorAt(0.5, QColor(0xb8, 0xc0, 0xcc));
        g.setColorAt(1, QColor(0x6a, 0x72, 0x80));
        outline(p, blade, g, 2.0);
        QPainterPath guard;
        guard.addRoundedRect(QRectF(178, 180, 44, 9), 4, 4);
        Gilding::fill(p, guard, 1.8);
        break;
    }
    case Recipe::Held::Staff: {
        QPainterPath staff;
        staff.addRoundedRect(QRectF(202, 46, 9, 200), 4, 4);
        outline(p, staff, side_lit(QRectF(202, 46, 9, 200), QColor(0x7a, 0x4a, 0x22)), 2.0);
        // The glow fades out at radius 18, inside the 26 unit ellipse that carries it, so the
        // ellipse's edge does not show. The solid gem is then drawn over its middle.
        QRadialGradient orb(QPointF(206, 40), 18);
        orb.setColorAt(0, lighter(r.gem, 0.7));
        orb.setColorAt(0.5, r.gem);
        orb.setColorAt(1, alpha(r.gem, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(orb);
        p.drawEllipse(QPointF(206, 40), 26, 26);
        QPainterPath gem;
        gem.addEllipse(QPointF(206, 40), 10, 10);
        outline(p, gem, side_lit(QRectF(196, 30, 20, 20), r.gem), 1.8);
        break;
    }
    case Recipe::Held::Bow: {
        QPainterPath bow;
        bow.moveTo(44, 36);
        bow.quadTo(8, 128, 44, 220);
        // The same curve is stroked twice, 8 wide in the dark contour colour and 5 wide in wood,
        // which leaves a contour of 1.5 units on each side. No brush is set because the painter
        // still has its default empty one here; with a filled brush the open curve would be
        // painted as a solid shape.
        p.setPen(QPen(QColor(14, 10, 8), 8, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(bow);
        p.setPen(QPen(QColor(0x9a, 0x62, 0x2a), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(bow);
        p.setPen(QPen(QColor(0xe8, 0xe0, 0xc8), 1.2));
        p.drawLine(QPointF(44, 36), QPointF(44, 220));
        break;
    }
    // Orb, Book and Shield end up here on purpose: paint_held_front draws them once the figure is
    // complete.
    default:
        break;
    }
}

// Paints the items held before the body. As the last step of paint_figure it covers robe, collar
// and headwear; Sword, Staff and Bow were already drawn by paint_held_behind.
void paint_held_front(QPainter& p, const Recipe& r)
{
    switch (r.held) {
    case Recipe::Held::Orb: {
        QRadialGradient glow(QPointF(128, 222), 40);
        glow.setColorAt(0, alpha(r.gem, 0.7));
        glow.setColorAt(1, alpha(r.gem, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QPointF(128, 222), 40, 40);
        QPainterPath orb;
        orb.addEllipse(QPointF(128, 224), 17, 17);
        // The gradient's centre sits up and to the left of the orb's own centre at (128, 224),
        // which gives the highlight. Its radius of 20 ends before the orb's lower right edge, so
        // that side keeps the darkest stop.
        QRadialGradient g(QPointF(122, 217), 20);
        g.setColorAt(0, lighter(r.gem, 0.85));
        g.setColorAt(0.6, r.gem);
        g.setColorAt(1, darker(r.gem, 0.4));
        outline(p, orb, g, 2.0);
        break;
    }
    case Recipe::Held::Book: {
        QPainterPath book;
        book.addRoundedRect(QRectF(96, 210, 64, 40), 3, 3);
        outline(p, book, side_lit(QRectF(96, 210, 64, 40), darker(r.robe, 0.2)), 2.0);
        QPainterPath pages;
        pages.addRect(QRectF(100, 214, 56, 6));
        outline(p, pages, QColor(0xf1, 0xe6, 0xc8), 1.2);
        QPainterPath clasp;
        clasp.addRect(QRectF(122, 226, 12, 12));
        Gilding::fill(p, clasp, 1.2);
        break;
    }
    case Recipe::Held::Shield: {
        QPainterPath shield;
        shield.moveTo(38, 168);
        shield.lineTo(92, 168);
        shield.lineTo(92, 206);
        shield.quadTo(92, 238, 65, 252);
        shield.quadTo(38, 238, 38, 206);
        shield.closeSubpath();
        outline(p, shield, side_lit(QRectF(38, 168, 54, 84), r.robe), 2.4);
        Gilding::band(p, shield, 3.0);
        QPainterPath cross;
        cross.addRect(QRectF(61, 178, 8, 56));
        cross.addRect(QRectF(47, 196, 36, 8));
        // simplified() merges the two bars into one outline. A QPainterPath fills by the odd-even
        // rule by default, so the square where the bars cross would otherwise stay empty.
        Gilding::fill(p, cross.simplified(), 1.2);
        break;
    }
    default:
        break;
    }
}

// Only long and wild hair reach behind the head. The mass is a little darker than the fringe that
// paint_hair_front adds later, which sets it back in depth.
void paint_hair_back(QPainter& p, const Recipe& r)
{
    if (r.hair != Recipe::Hair::Long && r.hair != Recipe::Hair::Wild) return;
    QPainterPath hair;
    if (r.hair == Recipe::Hair::Long) {
        hair.moveTo(86, 110);
        hair.cubicTo(76, 60, 180, 60, 170, 110);
        hair.cubicTo(176, 150, 184, 190, 176, 214);
        hair.lineTo(80, 214);
        hair.cubicTo(72, 190, 80, 150, 86, 110);
    } else {
        hair.moveTo(80, 118);
        // Eleven points run over the top of the head from 1.05 to 1.95 pi; y grows downwards, so
        // these sines are negative and point up. Even steps lie 62 units out and odd ones 52,
        // which makes six spikes with five notches between them.
        for (int i = 0; i <= 10; ++i) {
            const double a = M_PI * (1.05 + i * 0.09);
            const double rr = i % 2 ? 52 : 62;
            hair.lineTo(128 + std::cos(a) * rr, 112 + std::sin(a) * rr);
        }
        hair.lineTo(176, 118);
        hair.lineTo(168, 150);
        hair.lineTo(88, 150);
        hair.closeSubpath();
    }
    outline(p, hair, side_lit(hair.boundingRect(), darker(r.hair_colour, 0.15)));
}

// The body runs off the bottom edge of the canvas, so the figure looks cut by the frame. Headwear,
// face and neck are placed to meet its top edge at y 178.
void paint_shoulders(QPainter& p, const Recipe& r)
{
    QPainterPath body;
    body.moveTo(22, 256);
    body.cubicTo(26, 206, 64, 184, 104, 178);
    body.lineTo(152, 178);
    body.cubicTo(192, 184, 230, 206, 234, 256);
    body.closeSubpath();
    QLinearGradient g(0, 176, 256, 256);
    g.setColorAt(0, lighter(r.robe, 0.18));
    g.setColorAt(0.55, r.robe);
    g.setColorAt(1, darker(r.robe, 0.5));
    outline(p, body, g, 2.6);
    // Armour for the helmeted figures, a collar and a clasp for everyone else.
    if (r.head == Recipe::Head::Helmet) {
        for (int side : {-1, 1}) {
            QPainterPath pauldron;
            const double cx = 128 + side * 66;
            pauldron.moveTo(cx - 40, 222);
            pauldron.cubicTo(cx - 40, 186, cx + 40, 186, cx + 40, 222);
            pauldron.quadTo(cx, 212, cx - 40, 222);
            // Both shoulder plates use the same left-to-right gradient rather than a mirrored one,
            // so they appear lit by one lamp. They span 22..102 and 154..234, matching the body's
            // width.
            QLinearGradient m(cx - 40, 190, cx + 40, 222);
            m.setColorAt(0, lighter(r.trim, 0.3));
            m.setColorAt(0.5, r.trim);
            m.setColorAt(1, darker(r.trim, 0.5));
            outline(p, pauldron, m, 2.2);
        }
    }
    QPainterPath collar;
    collar.moveTo(100, 178);
    collar.lineTo(128, 222);
    collar.lineTo(156, 178);
    // The collar is drawn on every figure, helmeted or not. It is stroked 7 wide in the dark
    // colour, then 4 wide in the trim, which leaves a 1.5 unit contour. The empty brush keeps the
    // open V from being filled as a triangle.
    p.setPen(QPen(QColor(14, 10, 8), 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(collar);
    p.setPen(QPen(r.trim, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(collar);
    QPainterPath clasp;
    clasp.addEllipse(QPointF(128, 222), 7, 7);
    outline(p, clasp, side_lit(QRectF(121, 215, 14, 14), r.gem), 1.8);
}

// Builds the face from back to front: neck, head, ears, then the features. paint_figure calls it
// after the shoulders, so the neck covers the top of the collar, and before hair and headwear,
// which overlap the forehead.
void paint_face(QPainter& p, const Recipe& r)
{
    // Neck and head.
    QPainterPath neck;
    neck.addRect(QRectF(112, 146, 32, 38));
    outline(p, neck, darker(r.skin, 0.25), 2.2);
    QPainterPath head;
    head.addEllipse(QPointF(128, 116), 36, 44);
    QRadialGradient skin(QPointF(116, 104), 56);
    skin.setColorAt(0, lighter(r.skin, 0.12));
    skin.setColorAt(0.7, r.skin);
    skin.setColorAt(1, darker(r.skin, 0.3));
    outline(p, head, skin, 2.4);
    // Ears.
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.addEllipse(QPointF(128 + side * 36, 120), 6, 10);
        outline(p, ear, darker(r.skin, 0.1), 2.0);
    }
    // With glowing eyes the head stays blank. The lights themselves come from paint_headwear, in
    // its Helmet and Hood cases.
    if (r.glowing_eyes) return;
    // Eyes with a catch-light, brows, a nose line, a mouth and a touch of colour.
    for (int side : {-1, 1}) {
        const QPointF e(128 + side * 14, 120);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 246, 238));
        p.drawEllipse(e, 7, 4.6);
        p.setBrush(QColor(40, 28, 22));
        // The pupil moves half a unit outwards on each side, while the catch-light below is
        // shifted up and left on both eyes, in keeping with the light from the upper left.
        p.drawEllipse(e + QPointF(side * 0.5, 0.3), 3.6, 3.8);
        p.setBrush(QColor(255, 255, 255, 220));
        p.drawEllipse(e + QPointF(-1.2, -1.2), 1.2, 1.2);
        p.setPen(QPen(darker(r.hair_colour, 0.3), 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(e + QPointF(-7, -9 + side * 0.0), e + QPointF(7, -10));
        p.setPen(Qt::NoPen);
        p.setBrush(alpha(QColor(220, 90, 80), 0.18));
        p.drawEllipse(e + QPointF(side * 3, 13), 7, 4);
    }
    p.setPen(QPen(darker(r.skin, 0.35), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(128, 124), QPointF(125, 137));
    p.drawLine(QPointF(125, 137), QPointF(130, 138));
    QPainterPath mouth;
    mouth.moveTo(118, 147);
    mouth.quadTo(128, 153, 138, 147);
    p.setPen(QPen(QColor(120, 50, 44), 2.4, Qt::SolidLine, Qt::RoundCap));
    // The brush still holds the cheek colour from the loop above; left in place it would fill the
    // curve of the mouth.
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
}

// Draws a pair of lights 13 units either side of the middle at the height given: a fading halo,
// then a flat bright core. The caller picks y to suit its headwear and has to call this after
// painting whatever lies behind the eyes.
void paint_glowing_eyes(QPainter& p, const Recipe& r, double y)
{
    for (int side : {-1, 1}) {
        const QPointF e(128 + side * 13, y);
        QRadialGradient g(e, 11);
        g.setColorAt(0, lighter(r.gem, 0.6));
        g.setColorAt(0.4, alpha(r.gem, 0.8));
        g.setColorAt(1, alpha(r.gem, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(e, 11, 11);
        p.setBrush(lighter(r.gem, 0.8));
        p.drawEllipse(e, 4.5, 2.2);
    }
}

// Each style except None gets the same fringe, and Bun adds a knot over the top of it. Headwear is
// painted afterwards, so hats and crowns sit on the hair.
void paint_hair_front(QPainter& p, const Recipe& r)
{
    if (r.hair == Recipe::Hair::None) return;
    QPainterPath fringe;
    fringe.moveTo(90, 112);
    fringe.cubicTo(86, 60, 170, 60, 166, 112);
    fringe.cubicTo(156, 92, 140, 90, 128, 96);
    fringe.cubicTo(114, 88, 98, 94, 90, 112);
    outline(p, fringe, side_lit(fringe.boundingRect(), r.hair_colour), 2.2);
    if (r.hair == Recipe::Hair::Bun) {
        QPainterPath bun;
        bun.addEllipse(QPointF(128, 64), 20, 16);
        outline(p, bun, side_lit(QRectF(108, 48, 40, 32), r.hair_colour), 2.2);
    }
}

// A diamond around c, reaching s up and down but only 0.8 s sideways: s = 7 at (128, 74) covers y
// 67..81 and x 122.4..133.6. It changes the pen and brush, so set them again before drawing
// anything else.
void gem_at(QPainter& p, const Recipe& r, QPointF c, double s)
{
    QPainterPath gem;
    gem.moveTo(c.x(), c.y() - s);
    gem.lineTo(c.x() + s * 0.8, c.y());
    gem.lineTo(c.x(), c.y() + s);
    gem.lineTo(c.x() - s * 0.8, c.y());
    gem.closeSubpath();
    outline(p, gem, side_lit(gem.boundingRect(), r.gem), 1.4);
}

// Draws what the figure wears on top of the finished face and fringe. Some cases do more than
// cover the hair: Helmet stands in for the face, Hood may put it in shadow, and Turban hides its
// lower half.
void paint_headwear(QPainter& p, const Recipe& r)
{
    using H = Recipe::Head;
    switch (r.head) {
    case H::Bare:
        break;
    case H::Crown: {
        QPainterPath crown;
        crown.moveTo(88, 84);
        crown.lineTo(84, 46);
        crown.lineTo(104, 64);
        crown.lineTo(116, 36);
        crown.lineTo(128, 58);
        crown.lineTo(140, 36);
        crown.lineTo(152, 64);
        crown.lineTo(172, 46);
        crown.lineTo(168, 84);
        crown.closeSubpath();
        Gilding::fill(p, crown, 2.4);
        gem_at(p, r, {128, 74}, 7);
        gem_at(p, r, {104, 76}, 4.5);
        gem_at(p, r, {152, 76}, 4.5);
        break;
    }
    case H::Tiara: {
        QPainterPath tiara;
        tiara.moveTo(92, 86);
        tiara.quadTo(128, 64, 164, 86);
        tiara.quadTo(148, 72, 136, 70);
        tiara.lineTo(128, 48);
        tiara.lineTo(120, 70);
        tiara.quadTo(108, 72, 92, 86);
        Gilding::fill(p, tiara, 2.0);
        gem_at(p, r, {128, 66}, 6);
        break;
    }
    case H::Circlet: {
        QPainterPath band;
        band.moveTo(92, 92);
        band.quadTo(128, 78, 164, 92);
        // Two strokes of one curve, 9 and 5.5 wide, leave a dark contour of 1.75 units around the
        // gold.
        p.setPen(QPen(QColor(14, 10, 8), 9, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(band);
        p.setPen(QPen(Gilding::GOLD, 5.5, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(band);
        // The curve's midpoint is 0.25 x 92 + 0.5 x 78 + 0.25 x 92 = 85, so the gem sits exactly
        // on the band. Moving the control point means moving the gem too.
        gem_at(p, r, {128, 85}, 6);
        break;
    }
    case H::Helmet: {
        QPainterPath helm;
        helm.moveTo(88, 160);
        helm.lineTo(86, 104);
        helm.cubicTo(86, 52, 170, 52, 170, 104);
        helm.lineTo(168, 160);
        helm.quadTo(128, 172, 88, 160);
        QLinearGradient m(86, 60, 170, 160);
        m.setColorAt(0, lighter(r.trim, 0.45));
        m.setColorAt(0.4, r.trim);
        m.setColorAt(1, darker(r.trim, 0.55));
        outline(p, helm, m, 2.6);
        // The visor slit and a ridge.
        QPainterPath slit;
        slit.addRoundedRect(QRectF(98, 112, 60, 12), 5, 5);
        outline(p, slit, QColor(12, 10, 12), 1.6);
        p.setPen(QPen(darker(r.trim, 0.35), 3));
        // The ridge is drawn in two parts that stop short of the visor slit, which spans y 112 to
        // 124.
        p.drawLine(QPointF(128, 62), QPointF(128, 108));
        p.drawLine(QPointF(128, 128), QPointF(128, 160));
        // A plume of the robe's colour.
        QPainterPath plume;
        plume.moveTo(128, 62);
        plume.cubicTo(120, 30, 150, 14, 176, 24);
        plume.cubicTo(156, 30, 148, 44, 140, 66);
        plume.closeSubpath();
        outline(p, plume, side_lit(plume.boundingRect(), r.robe), 2.0);
        // The helmet shows lit eyes whether or not glowing_eyes is set, because paint_figure
        // paints no face under it. Height 118 is the middle of the slit, and the eyes come last so
        // that nothing covers them.
        paint_glowing_eyes(p, r, 118);
        break;
    }
    case H::Mitre: {
        QPainterPath mitre;
        mitre.moveTo(96, 88);
        mitre.cubicTo(96, 50, 118, 30, 128, 18);
        mitre.cubicTo(138, 30, 160, 50, 160, 88);
        mitre.quadTo(128, 80, 96, 88);
        outline(p, mitre, side_lit(mitre.boundingRect(), lighter(r.robe, 0.1)), 2.4);
        QPainterPath cross;
        cross.addRect(QRectF(124, 44, 8, 32));
        cross.addRect(QRectF(114, 54, 28, 8));
        Gilding::fill(p, cross.simplified(), 1.4);
        p.setPen(QPen(Gilding::GOLD, 3));
        p.drawLine(QPointF(98, 84), QPointF(158, 84));
        break;
    }
    case H::Hood: {
        QPainterPath hood;
        // One closed outline runs up the outer edge and back along the inner one, leaving the
        // front open so the face already painted shows through.
        hood.moveTo(70, 190);
        hood.cubicTo(64, 90, 90, 52, 128, 50);
        hood.cubicTo(166, 52, 192, 90, 186, 190);
        hood.lineTo(162, 186);
        hood.cubicTo(168, 130, 156, 82, 128, 80);
        hood.cubicTo(100, 82, 88, 130, 94, 186);
        hood.closeSubpath();
        outline(p, hood, side_lit(hood.boundingRect(), r.robe), 2.4);
        if (r.glowing_eyes) {
            // The face is lost in the hood's shadow.
            QPainterPath dark;
            // These are the hood's inner curves followed the other way round, so the shadow fills
            // the opening exactly. A change to one edge has to be made to the other.
            dark.moveTo(94, 186);
            dark.cubicTo(88, 130, 100, 82, 128, 80);
            dark.cubicTo(156, 82, 168, 130, 162, 186);
            dark.closeSubpath();
            QRadialGradient g(QPointF(128, 130), 60);
            g.setColorAt(0, QColor(6, 5, 8));
            g.setColorAt(1, darker(r.robe, 0.7));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPath(dark);
            paint_glowing_eyes(p, r, 124);
        }
        // The trim goes on last, 2.5 wide, to cover both the 2.4 wide dark contour and the edge of
        // the shadow. The empty brush keeps the hood from being filled again over its shading.
        p.setPen(QPen(r.trim, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hood);
        break;
    }
    case H::WizardHat: {
        QPainterPath hat;
        hat.moveTo(70, 88);
        hat.quadTo(128, 70, 186, 88);
        hat.quadTo(160, 80, 150, 76);
        hat.cubicTo(146, 44, 160, 18, 188, 8);
        hat.cubicTo(148, 14, 118, 40, 106, 76);
        hat.quadTo(92, 80, 70, 88);
        outline(p, hat, side_lit(hat.boundingRect(), r.robe), 2.4);
        p.setPen(QPen(r.trim, 4));
        p.drawLine(QPointF(106, 76), QPointF(150, 76));
        gem_at(p, r, {150, 44}, 5);
        break;
    }
    case H::Mohawk: {
        QPainterPath crest;
        crest.moveTo(112, 88);
        // Seven spikes, each a tip followed by a return to y 84. The middle one (i = 3) has its
        // tip at (131, 28), and each step away lowers it by 8, down to y 52 at both ends.
        for (int i = 0; i < 7; ++i) {
            const double x = 110 + i * 6;
            crest.lineTo(x + 3, 28 + std::abs(i - 3) * 8);
            crest.lineTo(x + 6, 84);
        }
        crest.lineTo(150, 88);
        crest.closeSubpath();
        outline(p, crest, side_lit(crest.boundingRect(), r.hair_colour), 2.2);
        // Studs along the temples.
        for (int side : {-1, 1})
            for (int i = 0; i < 3; ++i) {
                QPainterPath stud;
                // Each stud is 10 units lower and 3 further out than the one above, following the
                // widening head from 26 to 32 units off the centre.
                stud.addEllipse(QPointF(128 + side * (26 + i * 3), 96 + i * 10), 3, 3);
                outline(p, stud, r.trim, 1.2);
            }
        break;
    }
    case H::Turban: {
        QPainterPath turban;
        turban.addEllipse(QRectF(84, 50, 88, 52));
        outline(p, turban, side_lit(QRectF(84, 50, 88, 52), lighter(r.robe, 0.25)), 2.4);
        p.setPen(QPen(darker(r.robe, 0.2), 2.2));
        // Each arc goes from 200 to 340 degrees, the lower part of its ellipse, so the folds sag
        // like wound cloth; the next one lies 10 units lower.
        for (int i = 0; i < 3; ++i) p.drawArc(QRectF(90, 58 + i * 10, 76, 34), 200 * 16, 140 * 16);
        gem_at(p, r, {128, 80}, 8);
        // The veil spans the face from about y 131 down and so covers the mouth painted earlier,
        // while the eyes at y 120 stay visible.
        QPainterPath veil;
        veil.moveTo(96, 134);
        veil.quadTo(128, 128, 160, 134);
        veil.lineTo(156, 162);
        veil.quadTo(128, 172, 100, 162);
        veil.closeSubpath();
        outline(p, veil, side_lit(veil.boundingRect(), r.robe), 2.0);
        break;
    }
    case H::TopHat: {
        QPainterPath brim;
        brim.addEllipse(QRectF(78, 76, 100, 18));
        outline(p, brim, QColor(24, 20, 22), 2.2);
        QPainterPath hat;
        hat.addRect(QRectF(98, 26, 60, 58));
        outline(p, hat, side_lit(QRectF(98, 26, 60, 58), QColor(40, 34, 38)), 2.2);
        p.fillRect(QRectF(98, 68, 60, 9), r.trim);
        // A monocle and its chain: the aristocrat's clock.
        p.setPen(QPen(Gilding::GOLD, 2.4));
        // The lens is centred on the eye at 128 + 14 = 142, y 120, and filled thinly enough for
        // the eye to show through. The brush is cleared afterwards so the curve of the chain is
        // not filled.
        p.setBrush(alpha(QColor(220, 240, 255), 0.25));
        p.drawEllipse(QPointF(142, 120), 10, 10);
        p.setBrush(Qt::NoBrush);
        QPainterPath chain;
        chain.moveTo(150, 126);
        chain.quadTo(166, 160, 150, 196);
        p.drawPath(chain);
        break;
    }
    case H::Leaves: {
        for (int i = 0; i < 9; ++i) {
            // Nine leaves form an arc over the head from 1.1 to 1.9 pi, 40 units from (128, 104).
            const double a = M_PI * (1.1 + i * 0.1);
            const QPointF c(128 + std::cos(a) * 40, 104 + std::sin(a) * 40);
            p.save();
            p.translate(c);
            // A leaf's tip points up before turning, so a quarter turn is added to its angle to
            // make it face outwards. The middle leaf (i = 4) has 270 + 90 = 360 degrees and stands
            // upright at (128, 64).
            p.rotate(a * 180 / M_PI + 90);
            QPainterPath leaf;
            leaf.moveTo(0, -16);
            leaf.quadTo(9, 0, 0, 12);
            leaf.quadTo(-9, 0, 0, -16);
            outline(p, leaf, side_lit(leaf.boundingRect(), i % 2 ? QColor(0x4a, 0x9a, 0x3a)
                                                             : QColor(0x7a, 0xb8, 0x4a)),
                    1.6);
            p.restore();
        }
        gem_at(p, r, {128, 66}, 6);
        break;
    }
    }
}

// The order of the calls is the depth of the picture: items behind the body, back hair, shoulders,
// face, fringe, headwear, then items in front. Each step relies on the later ones to cover its
// rough edges.
void paint_figure(QPainter& p, const Recipe& r)
{
    // A lit ground under the figure and its shadow on the backdrop.
    QRadialGradient g(QPointF(128, 250), 120);
    g.setColorAt(0, alpha(r.glow, 0.35));
    g.setColorAt(1, alpha(r.glow, 0));
    // The fill starts at y 130, exactly where the glow of radius 120 around y 250 has run out, so
    // no line shows at its top.
    p.fillRect(QRectF(0, 130, 256, 126), g);
    paint_held_behind(p, r);
    paint_hair_back(p, r);
    paint_shoulders(p, r);
    // Two cases hide the face: a helmet, and a hood with glowing eyes. In the second the head and
    // neck are still painted, because the hood's shadow is laid over them, but the fringe is left
    // out. A hood without glowing eyes shows both face and fringe.
    const bool hidden_face = r.head == Recipe::Head::Helmet ||
                             (r.head == Recipe::Head::Hood && r.glowing_eyes);
    if (!hidden_face || r.head == Recipe::Head::Hood) paint_face(p, r);
    if (!hidden_face) paint_hair_front(p, r);
    paint_headwear(p, r);
    paint_held_front(p, r);
}

// --- A board scene: scenery on the horizon and a board in perspective with two pieces.

QPointF board_point(double u, double v)
{
    // u, v in 0..1 across and into the board; the far edge is narrower.
    const double y = 246 - v * 104;
    // The half-width and y both change linearly with v, so straight board lines stay straight and
    // u = 0.5 is always x 128. The near edge spans 4..252 at y 246 and the far edge 66..190 at y
    // 142. Values slightly outside 0..1 are valid and used for the frame.
    const double half = 124 - v * 62;
    return {128 - half + u * 2 * half, y};
}

// The colours of one board. In Neon, City, Volcano and Lava the frame is the brightest of the
// three, so it glows around dark squares.
struct Squares {
    QColor light, dark, frame;
};

// There is no default case, which lets a compiler with switch warnings point out a new scene that
// has no colours yet. A value without a case gets invalid QColors from the last return.
Squares squares_for(Recipe::Scene s)
{
    using S = Recipe::Scene;
    switch (s) {
    case S::Wood: return {QColor("#d8a870"), QColor("#6a3218"), QColor("#3a1a0a")};
    case S::Tourney: return {QColor("#f0e0b0"), QColor("#a04a30"), QColor("#5a3a20")};
    case S::Hall: return {QColor("#c8b8a0"), QColor("#4a3a34"), QColor("#2a1e1a")};
    case S::Workshop: return {QColor("#d8b070"), QColor("#7a5030"), QColor("#4a3020")};
    case S::Gears: return {QColor("#e0c080"), QColor("#8a5a2a"), QColor("#5a3a1a")};
    case S::Neon: return {QColor("#2a1a50"), QColor("#0a0618"), QColor("#ff4ad8")};
    case S::Forest: return {QColor("#c8d8a0"), QColor("#3a6a30"), QColor("#24401c")};
    case S::Amethyst: return {QColor("#e0c8f8"), QColor("#5a2a8a"), QColor("#2a1040")};
    case S::Desert: return {QColor("#f8e0a8"), QColor("#b07030"), QColor("#6a4018")};
    case S::Ruby: return {QColor("#f8d0c8"), QColor("#8a1020"), QColor("#40060c")};
    case S::Crystal: return {QColor("#e8f8ff"), QColor("#6a9ac8"), QColor("#2a4a6a")};
    case S::Volcano: return {QColor("#5a4a44"), QColor("#1a1210"), QColor("#ff6a1a")};
    case S::Ocean: return {QColor("#c8f0f8"), QColor("#1a6a8a"), QColor("#0a3a50")};
    case S::Astral: return {QColor("#c8d0ff"), QColor("#2a2a6a"), QColor("#ffe08a")};
    case S::Ice: return {QColor("#f8ffff"), QColor("#8ac0e8"), QColor("#4a7aa8")};
    case S::Atlantis: return {QColor("#b8f8e8"), QColor("#1a7a7a"), QColor("#d8b060")};
    case S::Ruins: return {QColor("#d0d8b0"), QColor("#5a6a48"), QColor("#3a4a30")};
    case S::Lava: return {QColor("#4a3a34"), QColor("#140c0a"), QColor("#ff7a1a")};
    case S::City: return {QColor("#1a2a50"), QColor("#060a18"), QColor("#3ae0ff")};
    }
    return {};
}

// Draws the backdrop of a board scene, mostly standing on a horizon near y 146. The board comes
// afterwards and hides the lower middle, since its frame reaches up to about y 138. Cases that set
// a pen put it back to none before they end.
void paint_scenery(QPainter& p, const Recipe& r)
{
    using S = Recipe::Scene;
    std::mt19937 rng(seed_of(r.id));
    std::uniform_real_distribution<double> u(0, 1);
    const QColor far = mix(r.sky, r.ground, 0.55);
    p.setPen(Qt::NoPen);
    // Fills a rolling ridge down to the bottom edge, its top between base - amp and base. It takes
    // 33 random numbers, one for each point, from the shared generator, so calling it earlier,
    // later or twice changes whatever is placed after it.
    auto hills = [&](const QColor& c, double base, double amp) {
        QPainterPath h;
        h.moveTo(0, 256);
        for (int x = 0; x <= 256; x += 8)
            h.lineTo(x, base - amp * (0.5 + 0.5 * std::sin(x * 0.045 + u(rng) * 0.4)));
        h.lineTo(256, 256);
        p.setBrush(c);
        p.drawPath(h);
    };
    switch (r.scene) {
    case S::Forest:
    case S::Ruins:
    case S::Tourney: {
        hills(far, 140, 16);
        for (int i = 0; i < 11; ++i) {
            // The trees start 26 units apart with up to 10 of jitter, and stand 50 to 90 tall on a
            // common base line, so neighbours overlap into a wood.
            const double x = i * 26 + u(rng) * 10, h = 50 + u(rng) * 40;
            QPainterPath tree;
            tree.moveTo(x, 146 - h);
            tree.lineTo(x + 18, 146);
            tree.lineTo(x - 18, 146);
            tree.closeSubpath();
            p.setBrush(r.scene == S::Tourney ? QColor("#2f6a2a") : darker(far, 0.35));
            p.drawPath(tree);
        }
        if (r.scene == S::Ruins)
            for (int i = 0; i < 3; ++i) {
                const double x = 40 + i * 80;
                p.setBrush(QColor("#9aa088"));
                // Top and height change together so that each column ends at y 150: the third
                // starts at 86 and is 64 tall. The row looks broken off at different heights while
                // standing level.
                p.drawRect(QRectF(x, 70 + i * 8, 16, 80 - i * 8));
                p.setBrush(QColor("#7a8068"));
                p.drawRect(QRectF(x - 4, 66 + i * 8, 24, 8));
            }
        if (r.scene == S::Tourney) {
            // Pennants on a rope.
            for (int i = 0; i < 9; ++i) {
                QPainterPath flag;
                const double x = 14 + i * 28;
                flag.moveTo(x, 40);
                flag.lineTo(x + 18, 40);
                flag.lineTo(x + 9, 58);
                flag.closeSubpath();
                p.setBrush(i % 2 ? QColor("#d83a3a") : QColor("#f2c66d"));
                p.drawPath(flag);
            }
        }
        break;
    }
    case S::Hall:
    case S::Wood: {
        // Arches with torches.
        for (int i = 0; i < 3; ++i) {
            const double x = 20 + i * 78;
            QPainterPath arch;
            arch.addRect(QRectF(x, 60, 60, 90));
            arch.addEllipse(QRectF(x, 30, 60, 60));
            p.setBrush(darker(r.sky, 0.5));
            // The lower half of the circle overlaps the rectangle; merging them keeps the odd-even
            // rule from cutting a hole there and leaves one door shape with a round top.
            p.drawPath(arch.simplified());
            QRadialGradient t(QPointF(x + 70, 76), 22);
            t.setColorAt(0, QColor(255, 200, 110, 230));
            t.setColorAt(1, QColor(255, 120, 40, 0));
            p.setBrush(t);
            p.drawEllipse(QPointF(x + 70, 76), 22, 22);
        }
        break;
    }
    case S::Workshop:
    case S::Gears: {
        for (int i = 0; i < 4; ++i) {
            const QPointF c(30 + i * 66, 70 + (i % 2) * 30);
            const double rr = 26 + (i % 3) * 8;
            QPainterPath gear;
            for (int k = 0; k < 24; ++k) {
                // Points lie 15 degrees apart, alternating between 1.2 rr and rr, which gives
                // twelve pointed teeth. For rr = 26 the tips reach 31.2.
                const double a = k * M_PI / 12;
                const double rad = k % 2 ? rr : rr * 1.2;
                const QPointF pt = c + QPointF(std::cos(a) * rad, std::sin(a) * rad);
                k ? gear.lineTo(pt) : gear.moveTo(pt);
            }
            gear.closeSubpath();
            // Here the odd-even rule is wanted: the circle lies inside the toothed outline and so
            // becomes the hole for the axle. Merging the path or changing its fill rule to winding
            // could close it.
            gear.addEllipse(c, rr * 0.35, rr * 0.35);
            p.setBrush(i % 2 ? QColor("#b8863a") : QColor("#8a6030"));
            p.drawPath(gear);
        }
        p.setBrush(QColor("#6a4a2a"));
        p.drawRect(QRectF(0, 120, 256, 10));
        break;
    }
    case S::Neon:
    case S::City: {
        for (int i = 0; i < 12; ++i) {
            const double x = i * 22, h = 40 + u(rng) * 80;
            p.setBrush(QColor("#0c0820"));
            p.drawRect(QRectF(x, 146 - h, 20, h));
            // Six possible windows in two columns and three rows: w % 2 picks the column, w / 2
            // the row, so w = 5 is the right window of the third row. Unlit windows take one
            // random number and lit ones two, so the lights also affect the buildings that follow.
            for (int w = 0; w < 6; ++w)
                if (u(rng) > 0.45) {
                    p.setBrush(u(rng) > 0.5 ? QColor(58, 224, 255, 200) : QColor(255, 74, 216, 200));
                    p.drawRect(QRectF(x + 4 + (w % 2) * 8, 146 - h + 8 + (w / 2) * 14, 4, 6));
                }
        }
        p.setPen(QPen(QColor(255, 74, 216, 200), 2));
        p.drawLine(QPointF(0, 146), QPointF(256, 146));
        p.setPen(Qt::NoPen);
        break;
    }
    case S::Amethyst:
    case S::Crystal:
    case S::Ice: {
        for (int i = 0; i < 9; ++i) {
            const double x = 10 + i * 30 + u(rng) * 8, h = 40 + u(rng) * 80;
            QPainterPath spire;
            spire.moveTo(x, 146);
            spire.lineTo(x + 9, 146 - h);
            spire.lineTo(x + 18, 146);
            spire.closeSubpath();
            // The gradient lies in canvas coordinates, so each spire needs its own, spanning its
            // 18 units of width, to get a bright left and a dark right side.
            QLinearGradient g(x, 0, x + 18, 0);
            g.setColorAt(0, lighter(r.glow, 0.4));
            g.setColorAt(1, darker(r.glow, 0.4));
            p.setBrush(g);
            p.drawPath(spire);
        }
        break;
    }
    case S::Desert: {
        hills(QColor("#d89a50"), 146, 10);
        for (int i = 0; i < 3; ++i) {
            // The remainder is taken before the product, so s is 40, 64, 40: the middle pyramid is
            // the tallest. Each is twice as wide as it is high.
            const double x = 30 + i * 80, s = 40 + i % 2 * 24;
            QPainterPath pyr;
            pyr.moveTo(x, 146);
            pyr.lineTo(x + s, 146 - s);
            pyr.lineTo(x + 2 * s, 146);
            pyr.closeSubpath();
            p.setBrush(QColor("#c88040"));
            p.drawPath(pyr);
            // The left half is painted again in a lighter colour, which turns the flat triangle
            // into two faces meeting at the peak.
            QPainterPath lit;
            lit.moveTo(x, 146);
            lit.lineTo(x + s, 146 - s);
            lit.lineTo(x + s, 146);
            lit.closeSubpath();
            p.setBrush(QColor("#f0b868"));
            p.drawPath(lit);
        }
        p.setBrush(QColor(255, 240, 200, 220));
        p.drawEllipse(QPointF(200, 44), 18, 18);
        break;
    }
    case S::Ruby: {
        // A throne of red stone behind the board.
        QPainterPath throne;
        throne.addRect(QRectF(96, 40, 64, 106));
        throne.addRect(QRectF(80, 100, 96, 46));
        // The seat and the high back overlap, so the two rectangles are merged before filling.
        p.setBrush(QColor("#6a0c18"));
        p.drawPath(throne.simplified());
        QPainterPath back;
        back.addRoundedRect(QRectF(106, 50, 44, 56), 6, 6);
        p.setBrush(QColor("#b01a2a"));
        p.drawPath(back);
        p.setBrush(Gilding::GOLD);
        p.drawEllipse(QPointF(128, 40), 10, 10);
        break;
    }
    case S::Volcano:
    case S::Lava: {
        QPainterPath mount;
        mount.moveTo(20, 146);
        mount.lineTo(104, 50);
        mount.lineTo(152, 50);
        mount.lineTo(236, 146);
        mount.closeSubpath();
        p.setBrush(QColor("#2a1410"));
        p.drawPath(mount);
        QRadialGradient lava(QPointF(128, 50), 40);
        lava.setColorAt(0, QColor(255, 180, 60, 255));
        lava.setColorAt(1, QColor(255, 60, 10, 0));
        p.setBrush(lava);
        p.drawEllipse(QPointF(128, 50), 40, 30);
        p.setBrush(QColor("#ff7a1a"));
        // The path is left open between (136, 52) and (120, 52); filling closes it with a straight
        // line, hidden in the glow at the crater.
        QPainterPath flow;
        flow.moveTo(120, 52);
        flow.cubicTo(110, 90, 130, 110, 118, 146);
        flow.lineTo(128, 146);
        flow.cubicTo(140, 110, 124, 90, 136, 52);
        p.drawPath(flow);
        break;
    }
    case S::Ocean:
    case S::Atlantis: {
        // Four waves are painted from the far one at y 100 to the near one at y 136, each filled
        // to the bottom so that it covers the one behind. The glow's share rises from 0.12 to
        // 0.36, and adding row to the sine shifts the crests so they do not line up.
        for (int row = 0; row < 4; ++row) {
            QPainterPath wave;
            const double y = 100 + row * 12;
            wave.moveTo(0, 256);
            for (int x = 0; x <= 256; x += 4)
                wave.lineTo(x, y + 4 * std::sin(x * 0.08 + row));
            wave.lineTo(256, 256);
            p.setBrush(mix(r.sky, r.glow, 0.12 + row * 0.08));
            p.drawPath(wave);
        }
        if (r.scene == S::Atlantis)
            for (int i = 0; i < 3; ++i) {
                const double x = 40 + i * 70;
                p.setBrush(QColor("#d8b060"));
                p.drawRect(QRectF(x, 80, 14, 66));
                p.drawEllipse(QRectF(x - 12, 56, 38, 34));
            }
        break;
    }
    case S::Astral: {
        p.setBrush(QColor(200, 210, 255, 60));
        p.drawEllipse(QPointF(70, 60), 30, 30);
        // The ring needs a pen and no fill; both are switched back before the planet is drawn over
        // its centre, so the planet has no contour.
        p.setPen(QPen(QColor(255, 224, 138, 160), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(180, 70), 44, 14);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#ffe08a"));
        p.drawEllipse(QPointF(180, 70), 12, 12);
        QPainterPath dome;
        dome.addEllipse(QRectF(96, 100, 64, 64));
        p.setBrush(QColor("#1a1e40"));
        p.drawPath(dome);
        break;
    }
    }
}

// Paints the scenery first, then frame, squares, sheen and pieces, each over the last. Everything
// on the board is placed through board_point, so a change of perspective there carries over to all
// of it.
void paint_board(QPainter& p, const Recipe& r)
{
    paint_scenery(p, r);
    const Squares sq = squares_for(r.scene);
    // The frame, then the 8 x 8 squares.
    QPolygonF frame{board_point(-0.04, -0.04), board_point(1.04, -0.04), board_point(1.04, 1.04),
                    board_point(-0.04, 1.04)};
    // The frame is one filled polygon reaching 0.04 past the board on every side; the squares then
    // cover its middle. Its near corners fall outside the canvas, at about x -9, and are cut off.
    p.setPen(QPen(QColor(10, 8, 6), 2.4));
    p.setBrush(sq.frame);
    p.drawPolygon(frame);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            QPolygonF cell{board_point(i / 8.0, j / 8.0), board_point((i + 1) / 8.0, j / 8.0),
                           board_point((i + 1) / 8.0, (j + 1) / 8.0),
                           board_point(i / 8.0, (j + 1) / 8.0)};
            QColor c = (i + j) % 2 ? sq.dark : sq.light;
            // Each row further away gets 3.5% more black, up to 24.5% on the last one (j = 7),
            // which adds depth to the flat colours.
            c = mix(c, QColor(0, 0, 0), j * 0.035);
            p.setBrush(c);
            p.drawPolygon(cell);
        }
    // A sheen across the board.
    QLinearGradient sheen(0, 142, 0, 250);
    // The sheen is strongest at the far edge, nearest the backdrop's light, and fades out towards
    // the viewer. It comes before the pieces, so they are not tinted by it.
    sheen.setColorAt(0, alpha(r.glow, 0.28));
    sheen.setColorAt(1, alpha(r.glow, 0));
    p.setBrush(sheen);
    p.drawPolygon(frame);
    // Two pieces facing each other.
    const PieceMaterial a = artgen::PieceMaterials::classic(true);
    const PieceMaterial b = artgen::PieceMaterials::classic(false);
    // The positions are the centres of squares: 0.3125 is 2.5 / 8 and 0.5625 is 4.5 / 8. The
    // further piece is listed first so that the nearer one can overlap it. The list holds pointers
    // to a and b, which must outlive it.
    const QList<std::tuple<char, double, double, const PieceMaterial*>> pieces{
        {'K', 0.3125, 0.5625, &b}, {'Q', 0.6875, 0.3125, &a}};
    for (const auto& [kind, u, v, m] : pieces) {
        const QPointF foot = board_point(u, v);
        // Pieces shrink with distance: the king at v = 0.5625 is 63.75 units tall, the queen at v
        // = 0.3125 is 72.75. Each is placed with the middle of its base on foot.
        const double h = 84 - v * 36;
        const QSizeF box = artgen::PieceShapes::box(kind);
        const double w = h * box.width() / box.height();
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawEllipse(foot, w * 0.45, h * 0.07);
        artgen::PiecePainter::paint(p, kind, QRectF(foot.x() - w / 2, foot.y() - h, w, h), *m);
    }
}

QImage pixelate(const QImage& big, int cell)
{
    // Painted at full size, then taken down to a coarse grid with a reduced palette and
    // enlarged without smoothing, so the pixel boards read as pixel art.
    const QSize small = big.size() / cell;
    // Smooth scaling averages each block into one pixel. The change to plain ARGB32 lets the
    // colours be rounded as they are, without alpha multiplied into them.
    QImage s = big.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const QColor c = s.pixelColor(x, y);
            // Rounds a channel to the middle of a step of 24: 0..23 become 12, 100 becomes 108 and
            // 255 becomes 252. That leaves eleven levels for each channel; alpha is kept as it
            // was.
            auto q = [](int v) { return std::min(255, (v / 24) * 24 + 12); };
            s.setPixelColor(x, y, QColor(q(c.red()), q(c.green()), q(c.blue()), c.alpha()));
        }
    // FastTransformation copies the nearest pixel, which keeps the blocks hard-edged; smooth
    // scaling would blur them again.
    return s.scaled(big.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void paint_border(QPainter& p)
{
    // A thin gold bevel inside the edge, so every avatar sits in the same finished box.
    QPainterPath edge;
    edge.addRect(QRectF(1.5, 1.5, 253, 253));
    // A 3 unit pen centred 1.5 units inside the edge covers exactly the outer 3 units, so nothing
    // is cut off. The thin light line after it runs from 3.5 to 4.5 and leaves a narrow gap.
    p.setPen(QPen(alpha(Gilding::GOLD_DEEP, 0.9), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(edge);
    p.setPen(QPen(alpha(Gilding::GOLD_LIGHT, 0.45), 1));
    p.drawRect(QRectF(4, 4, 248, 248));
}

}  // namespace

// Turns a recipe's material name into colours and surface. Names are compared exactly, including
// case. Some materials are put together here with stone(), the others come from PieceMaterials.
PieceMaterial AvatarPainter::material(const QString& name)
{
    using artgen::PieceMaterials;
    if (name == QLatin1String("ivory")) return PieceMaterials::classic(true);
    if (name == QLatin1String("ebony")) return PieceMaterials::classic(false);
    if (name == QLatin1String("onyx"))
        return stone("#020203", "#07070a", "#16161c", "#3a3a48", "#8a8aa8", "#f2c66d",
                     Surface::Marble, 0.35, 0.75, "#f2c66d", 201);
    // Marble is the one stone made here without trim; passing null gives it a transparent trim
    // colour.
    if (name == QLatin1String("marble"))
        return stone("#2a2a30", "#a8a8b0", "#e8e8ec", "#ffffff", "#c8d0dc", "#4a4a58",
                     Surface::Marble, 0.6, 0.6, nullptr, 202);
    if (name == QLatin1String("ruby"))
        return stone("#1a0206", "#5a0812", "#b01428", "#f04a5a", "#ff9aa0", "#ffd36b",
                     Surface::Facets, 0.5, 0.8, "#f2c66d", 203);
    if (name == QLatin1String("sapphire"))
        return stone("#020818", "#0a1a4a", "#1a3a9a", "#4a7af0", "#9ac0ff", "#e0ecff",
                     Surface::Facets, 0.5, 0.8, "#d8e0ea", 204);
    if (name == QLatin1String("amethyst"))
        return stone("#0e0418", "#3a1460", "#7a3ac0", "#b88af0", "#e0c8ff", "#f8eaff",
                     Surface::Facets, 0.5, 0.75, "#f2c66d", 205);
    if (name == QLatin1String("light"))
        return stone("#4a3008", "#d8a848", "#ffe08a", "#fffbe0", "#ffffff", "#8a5a10",
                     Surface::Brushed, 0.2, 1.0, "#ffffff", 206);
    if (name == QLatin1String("iron")) return PieceMaterials::theme("iron", true);
    if (name == QLatin1String("bronze")) return PieceMaterials::theme("bronze", true);
    if (name == QLatin1String("gold")) return PieceMaterials::theme("gold", true);
    if (name == QLatin1String("platina")) return PieceMaterials::theme("platina", true);
    if (name == QLatin1String("diamante")) return PieceMaterials::theme("diamante", true);
    if (name == QLatin1String("grande_mestre")) return PieceMaterials::theme("grande_mestre", false);
    if (name == QLatin1String("challenger")) return PieceMaterials::theme("challenger", false);
    if (name == QLatin1String("fundador")) return PieceMaterials::colour_set("fundador", true);
    // An unknown or misspelt name ends up here and gives wood without any error, so check the
    // spelling when a new material shows up as wood.
    return PieceMaterials::theme("wood", true);
}

// Everything is painted at the design size and resized only at the end, so the fixed coordinates
// in the helpers hold for whichever side is asked for.
QImage AvatarPainter::paint(const Recipe& r, int side)
{
    QImage img(DESIGN, DESIGN, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    {
        // The block ends this painter before img is replaced below; a QPainter must not be active
        // on an image that is being reassigned.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        paint_backdrop(p, r);
        paint_motif(p, r);
        switch (r.kind) {
        case Recipe::Kind::Piece: paint_piece(p, r); break;
        case Recipe::Kind::Figure: paint_figure(p, r); break;
        case Recipe::Kind::Board: paint_board(p, r); break;
        }
        paint_vignette(p);
    }
    // Pixelation comes after the vignette, so the shading turns into blocks too, and before the
    // border, so the gold bevel stays sharp. With a cell of 4, a 256 pixel canvas becomes a grid
    // of 64 x 64.
    if (r.pixel) img = pixelate(img, 4);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        paint_border(p);
    }
    // At the design size the resampling is skipped, which keeps the picture exactly as painted.
    if (side != DESIGN)
        img = img.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return img;
}

}  // namespace avatar_art
