/*
 * Paints the pawns, the crown, the coronation emblem, the pixel lettering, the strip of action
 * symbols and the portraits, and pictures() pairs each image with its file path. Chess pieces are
 * rendered by artgen in a chosen material, while most other pictures are built from paths inside a
 * B::supersampled callback, with sizes given as fractions of the side. medallion() is the ground
 * for the emblem, the symbols and the portraits, and has to be painted before what sits on it. The
 * seat number picks a pawn's material here and its name through kingdom(). The pictures share no
 * changing state, so they can be painted in any order.
 */
#include "marcha_art/piece_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTransform>
#include <cmath>
#include <numbers>

#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"
#include "artgen/piece_shapes.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace marcha_art {

namespace {

using B = uikit_art::ArtBrush;
using artgen::PieceMaterial;
constexpr double PI = std::numbers::pi;

PieceMaterial material(int k)
{
    // Wraps the seat like kingdom() does, and the cases follow the order of kingdoms(): 0 marfim,
    // 1 rubi, 2 onix, 3 esmeralda. Reordering one means reordering the other.
    switch (((k % 4) + 4) % 4) {
        case 0:
            return artgen::PieceMaterials::classic(true);
        case 1: {
            PieceMaterial m;
            m.outline = QColor(0x24, 0x03, 0x08);
            m.shadow = QColor(0x5a, 0x06, 0x14);
            m.base = QColor(0xb4, 0x16, 0x2c);
            m.light = QColor(0xf0, 0x5a, 0x66);
            m.rim = QColor(0xff, 0x9a, 0x8a);
            m.detail = QColor(0xff, 0xd0, 0x90);
            m.trim = QColor(0xf2, 0xc6, 0x6d);
            m.surface = PieceMaterial::Surface::Facets;
            m.surface_strength = 0.35;
            m.shine = 0.75;
            // A constant seed keeps the output the same from build to build.
            m.seed = 501;
            return m;
        }
        case 2:
            return artgen::PieceMaterials::theme(QStringLiteral("gold"), false);
        default:
            return artgen::PieceMaterials::theme(QStringLiteral("esmeralda"), false);
    }
}

QPainterPath disc(QPointF c, double r)
{
    QPainterPath path;
    path.addEllipse(c, r, r);
    return path;
}

// A medallion: gold rim with beads round an enamel disc.
void medallion(QPainter& p, QPointF c, double r, const QColor& inner, const QColor& outer)
{
    // Measures scale with r but have a lower limit, so small medallions keep a visible shadow and
    // rim. At r = 70.4 the blur is 3.5; below r = 40 it stays at 2.
    B::shadow(p, disc(c, r), QPointF(0, r * 0.04), std::max(2.0, r * 0.05), 0.55);
    B::gold_fill(p, disc(c, r), std::max(1.2, r * 0.012));
    // The gradient's centre is raised by a fifth of the radius, so the enamel looks lit from
    // above.
    QRadialGradient g(c - QPointF(0, r * 0.2), r * 0.9);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    // The enamel covers the gold out to 0.86 r, which leaves a rim 0.14 r wide.
    p.fillPath(disc(c, r * 0.86), g);
    B::gold_band(p, disc(c, r * 0.86), std::max(1.5, r * 0.03), 1.0);
    const int beads = 24;
    for (int i = 0; i < beads; ++i) {
        const double a = i * 2 * PI / beads;
        // Beads are 15 degrees apart at 0.93 r, the middle of that rim.
        const QPointF b(c.x() + r * 0.93 * std::cos(a), c.y() + r * 0.93 * std::sin(a));
        p.fillPath(disc(b, r * 0.028), QColor(0xff, 0xf0, 0xc0));
    }
}

}  // namespace

QSize PieceArt::pawn_size()
{
    const QSizeF box = artgen::PieceShapes::box('P');
    // The height is fixed and the width follows the piece's own proportions, so the pawn is not
    // distorted: a box half as wide as it is high gives half of PAWN_H, rounded to a whole pixel.
    return QSize(int(std::lround(PAWN_H * box.width() / box.height())), PAWN_H);
}

QImage PieceArt::pawn(int k, bool crowned)
{
    QImage image = artgen::PiecePainter::render('P', pawn_size(), material(k));
    // Both versions start from the same render and size, so the game can swap one for the other
    // without moving anything.
    if (!crowned) return image;
    // The crowned pawn wears a gold circlet with a jewel round its head.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = image.width(), h = image.height();
    // Placed by fractions of the picture, not by finding the head: in a 200 by 300 image it spans
    // 60 to 140 across and 60 to 81 down. A change to the pawn's shape means adjusting these.
    const QRectF band(w * 0.3, h * 0.2, w * 0.4, h * 0.07);
    QPainterPath circlet;
    circlet.addRoundedRect(band, band.height() * 0.4, band.height() * 0.4);
    for (int i = 0; i < 3; ++i) {
        // The three spikes stand at 20, 50 and 80 percent of the band.
        const double x = band.left() + band.width() * (0.2 + 0.3 * i);
        QPainterPath spike;
        // The spike's foot reaches one pixel into the band, so the union has an overlap and leaves
        // no gap.
        spike.moveTo(x - w * 0.045, band.top() + 1);
        spike.lineTo(x, band.top() - h * 0.06);
        spike.lineTo(x + w * 0.045, band.top() + 1);
        spike.closeSubpath();
        circlet = circlet.united(spike);
    }
    B::gold_fill(p, circlet, 1.2);
    p.fillPath(disc(band.center(), band.height() * 0.32), QColor(0x9a, 0x14, 0xc8));
    return image;
}

QImage PieceArt::crown()
{
    return B::supersampled(CROWN_SIDE, CROWN_SIDE, 2, [](QPainter& p) {
        const double s = CROWN_SIDE;
        B::glow(p, QPointF(s / 2, s * 0.55), s * 0.5, QColor(0xff, 0xd8, 0x80, 80));
        Look::crown(p, QRectF(s * 0.08, s * 0.14, s * 0.84, s * 0.72), 2.2);
        // A sparkle on the crown's middle point.
        QPainterPath star;
        const QPointF c(s * 0.62, s * 0.24);
        for (int i = 0; i < 8; ++i) {
            // Long and short radii alternate every 45 degrees, which makes a star of four points
            // lying along the axes.
            const double r = (i % 2) ? s * 0.02 : s * 0.075;
            const double a = i * PI / 4;
            const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
            if (i == 0)
                star.moveTo(pt);
            else
                star.lineTo(pt);
        }
        star.closeSubpath();
        p.fillPath(star, QColor(255, 255, 240, 230));
    });
}

QImage PieceArt::emblem()
{
    return B::supersampled(EMBLEM_SIDE, EMBLEM_SIDE, 1, [](QPainter& p) {
        const double s = EMBLEM_SIDE;
        const QPointF c(s / 2, s / 2);
        // Rays behind the medallion.
        for (int i = 0; i < 16; ++i) {
            // The rays are 22.5 degrees apart and about 10 degrees wide, so there are gaps between
            // them.
            const double a = i * PI / 8;
            QPainterPath ray;
            ray.moveTo(c);
            ray.lineTo(c.x() + s * 0.5 * std::cos(a - 0.09), c.y() + s * 0.5 * std::sin(a - 0.09));
            ray.lineTo(c.x() + s * 0.5 * std::cos(a + 0.09), c.y() + s * 0.5 * std::sin(a + 0.09));
            ray.closeSubpath();
            QRadialGradient g(c, s * 0.5);
            // The stops are fractions of half the side. The medallion hides everything within 0.4
            // s, so a ray first shows at stop 0.8 with an alpha of 68 and fades to nothing at the
            // picture's edge.
            g.setColorAt(0.5, QColor(0xff, 0xd8, 0x80, 170));
            g.setColorAt(1.0, QColor(0xff, 0xd8, 0x80, 0));
            p.fillPath(ray, g);
        }
        // Has to follow the rays, because it covers the point where they meet.
        medallion(p, c, s * 0.4, QColor(0x7a, 0x3a, 0xa8), QColor(0x2a, 0x0c, 0x44));
        // A laurel of gold leaves round the inner disc.
        for (int side : {-1, 1}) {
            for (int i = 0; i < 9; ++i) {
                // Angles start at the bottom, since y grows downward, and climb both sides in
                // steps of 0.28. The last leaf is at 0.35 + 8 * 0.28 = 2.59 radians, short of the
                // top at 3.14, so the wreath stays open at both ends.
                const double a = PI / 2 + side * (0.35 + i * 0.28);
                const QPointF at(c.x() + s * 0.29 * std::cos(a), c.y() + s * 0.29 * std::sin(a));
                QPainterPath leaf;
                leaf.addEllipse(QPointF(0, 0), s * 0.035, s * 0.014);
                // The leaf is modelled round the origin because the rotation applies before the
                // shift. `side` mirrors the tilt, so the two halves match.
                const QTransform t =
                    QTransform().translate(at.x(), at.y()).rotateRadians(a + side * PI / 2.6);
                B::gold_fill(p, t.map(leaf), 1.0);
            }
        }
        Look::crown(p, QRectF(c.x() - s * 0.2, c.y() - s * 0.17, s * 0.4, s * 0.33), 3);
        // The four kingdoms' jewels at the compass points of the rim.
        for (int k = 0; k < 4; ++k) {
            // Seat 0 is at the top and the others follow clockwise: right, bottom, left.
            const double a = -PI / 2 + k * PI / 2;
            const QPointF at(c.x() + s * 0.4 * std::cos(a), c.y() + s * 0.4 * std::sin(a));
            B::gold_fill(p, disc(at, s * 0.045), 1.5);
            // The highlight is shifted up and to the left, which makes the jewel look rounded.
            QRadialGradient g(at - QPointF(s * 0.01, s * 0.01), s * 0.035);
            g.setColorAt(0, kingdom(k).light);
            g.setColorAt(1, kingdom(k).main.darker(120));
            p.fillPath(disc(at, s * 0.034), g);
        }
    });
}

QImage PieceArt::crowned_title()
{
    // Lettering in pixels: written small without smoothing, coloured row by row, outlined,
    // then blown up by four so every pixel is a block.
    const int f = 4;
    // TITLE_W and TITLE_H should be multiples of 4. Otherwise the division drops the remainder and
    // the final scaling makes blocks of uneven size.
    const int w = TITLE_W / f, h = TITLE_H / f;
    QImage mask(w, h, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The painter has its own block so that it is finished before the mask is read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setRenderHint(QPainter::Antialiasing, false);
        QFont font = platform::Fonts::pixel_font(36);
        font.setStyleStrategy(QFont::NoAntialias);
        const QString text = QStringLiteral("COROADO!");
        // The 12 spare pixels leave 6 on either side for the outline and the shadow. Shrinking
        // stops at 12 pixels, whether or not the text fits by then.
        while (font.pixelSize() > 12 && QFontMetricsF(font).horizontalAdvance(text) > w - 12)
            font.setPixelSize(font.pixelSize() - 1);
        p.setFont(font);
        p.setPen(Qt::white);
        const QFontMetricsF m(font);
        p.drawText(QPointF((w - m.horizontalAdvance(text)) / 2, h / 2 + m.capHeight() / 2), text);
    }
    auto on = [&](int x, int y) {
        // The bounds are tested before the pixel is read, so the loops below may ask for
        // neighbours beyond the border and get false.
        return x >= 0 && y >= 0 && x < w && y < h && qAlpha(mask.pixel(x, y)) > 100;
    };
    QImage small(w, h, QImage::Format_ARGB32);
    small.fill(Qt::transparent);
    // First and last rows with ink, started the wrong way round so that the first hit sets both.
    // If nothing was drawn, no pixel is on and they go unused.
    int top = h, bottom = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (on(x, y)) top = std::min(top, y), bottom = std::max(bottom, y);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (on(x, y)) {
                // Position within the lettering, not the image, so the colours span the letters
                // exactly. With rows 10 to 30, row 15 gives 0.25 and the second colour, and row 26
                // gives 0.8 and the darkest. A single row would divide by zero, hence the test.
                const double t = bottom > top ? double(y - top) / (bottom - top) : 0;
                QColor c = t < 0.2    ? QColor(0xff, 0xf4, 0xb8)
                           : t < 0.55 ? QColor(0xff, 0xd2, 0x4a)
                           : t < 0.8  ? QColor(0xf0, 0xa0, 0x28)
                                      : QColor(0xb8, 0x62, 0x14);
                small.setPixelColor(x, y, c);
                continue;
            }
            bool edge = false, shade = false;
            // The pixel itself is off here, so a hit means one of its eight neighbours is on. The
            // outline is therefore one pixel thick, or four after scaling.
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) edge = edge || on(x + dx, y + dy);
            // The shadow falls down and to the right, and the outline takes precedence over it. A
            // lone letter pixel at (10,10) outlines (11,11) and shades (12,12), (11,12) and
            // (12,11).
            shade = on(x - 2, y - 2) || on(x - 1, y - 2) || on(x - 2, y - 1);
            if (edge)
                small.setPixelColor(x, y, QColor(0x2a, 0x0c, 0x3a));
            else if (shade)
                small.setPixelColor(x, y, QColor(0x10, 0x04, 0x18, 200));
        }
    }
    // Fast scaling repeats the nearest pixel and keeps the blocks hard; smooth scaling would blur
    // them.
    return small.scaled(TITLE_W, TITLE_H, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage PieceArt::symbols()
{
    // Six medallions: out of the courtyard, forward, back four, swap, split, discard.
    const int side = 160;
    // One strip of 960 by 160 with a square cell per symbol. A symbol is told apart by its
    // position, so the order of the cases is part of the picture's contract.
    return B::supersampled(side * 6, side, 1, [side](QPainter& p) {
        for (int i = 0; i < 6; ++i) {
            // Centres lie half a cell in: the third symbol, i = 2, is centred at x = 400.
            const QPointF c(side * (i + 0.5), side / 2.0);
            medallion(p, c, side * 0.44, QColor(0x4a, 0x24, 0x66), QColor(0x1c, 0x08, 0x2a));
            // Glyphs are drawn in hundredths of the cell, so u is 1.6 here. The enamel reaches
            // about 38 units from the centre.
            const double u = side / 100.0;
            QPainterPath g;
            auto arrow = [&](QPointF from, QPointF to, double width) {
                // d is the unit direction and n its perpendicular. The two points must differ, or
                // this divides by zero.
                const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
                const QPointF n(-d.y(), d.x());
                QPainterPath a;
                a.moveTo(from + n * width / 2);
                // The head is 1.4 widths long and 2.6 across, and its tip lies exactly on `to`. A
                // width of 10 gives a head 14 long and 26 across.
                a.lineTo(to - d * width * 1.4 + n * width / 2);
                a.lineTo(to - d * width * 1.4 + n * width * 1.3);
                a.lineTo(to);
                a.lineTo(to - d * width * 1.4 - n * width * 1.3);
                a.lineTo(to - d * width * 1.4 - n * width / 2);
                a.lineTo(from - n * width / 2);
                a.closeSubpath();
                return a;
            };
            switch (i) {
                case 0:
                    g.addRect(QRectF(c.x() - 24 * u, c.y() - 6 * u, 14 * u, 30 * u));
                    g = g.united(
                        arrow(c + QPointF(-14 * u, 8 * u), c + QPointF(24 * u, -22 * u), 9 * u));
                    break;
                case 1:
                    g = arrow(c + QPointF(-26 * u, 0), c + QPointF(28 * u, 0), 12 * u);
                    break;
                case 2: {
                    g = arrow(c + QPointF(26 * u, 8 * u), c + QPointF(-28 * u, 8 * u), 10 * u);
                    QFont f = platform::Fonts::title_font(int(38 * u), QFont::Bold);
                    g = g.united(B::text_path(QStringLiteral("4"), f, c + QPointF(0, -2 * u)));
                    break;
                }
                case 3:
                    // Two arrows in opposite directions, 22 units apart so that their heads do not
                    // touch.
                    g = arrow(c + QPointF(-26 * u, -10 * u), c + QPointF(28 * u, -10 * u), 8 * u)
                            .united(arrow(c + QPointF(26 * u, 12 * u), c + QPointF(-28 * u, 12 * u),
                                          8 * u));
                    break;
                case 4: {
                    QFont f = platform::Fonts::title_font(int(44 * u), QFont::Bold);
                    g = B::text_path(QStringLiteral("7"), f, c + QPointF(-10 * u, 16 * u));
                    g = g.united(
                        arrow(c + QPointF(8 * u, -4 * u), c + QPointF(30 * u, -22 * u), 6 * u));
                    g = g.united(
                        arrow(c + QPointF(8 * u, 6 * u), c + QPointF(30 * u, 22 * u), 6 * u));
                    break;
                }
                default: {
                    QPainterPath bar;
                    // Built round the origin so that it turns about its own middle before being
                    // moved to the cell. The two turned bars are united, which gives the cross one
                    // outline.
                    bar.addRoundedRect(QRectF(-30 * u, -6 * u, 60 * u, 12 * u), 4 * u, 4 * u);
                    g = QTransform()
                            .translate(c.x(), c.y())
                            .rotate(45)
                            .map(bar)
                            .united(QTransform().translate(c.x(), c.y()).rotate(-45).map(bar));
                    break;
                }
            }
            B::gold_fill(p, g, 1.6);
        }
    });
}

QImage PieceArt::portrait(const QString& id)
{
    struct Sitter {
        const char* id;
        char piece;
        QColor inner, outer;
        const char* theme;
    };
    const Sitter looks[] = {
        {"rei_do_blitz", 'K', QColor(0xc0, 0x3a, 0x2a), QColor(0x3a, 0x08, 0x08), "gold"},
        {"lady_torre", 'R', QColor(0x5a, 0x4a, 0xb0), QColor(0x16, 0x10, 0x3a), "silver"},
        {"cavalo_louco", 'N', QColor(0x2a, 0x9a, 0x6a), QColor(0x06, 0x2a, 0x1c), "bronze"},
    };
    // An id that is not in the table gets the first sitter.
    const Sitter* look = &looks[0];
    for (const Sitter& l : looks)
        if (id == QLatin1String(l.id)) look = &l;
    // The callback holds a pointer into the local table, which stays alive until portrait()
    // returns.
    QImage image = B::supersampled(PORTRAIT_SIDE, PORTRAIT_SIDE, 1, [look](QPainter& p) {
        const double s = PORTRAIT_SIDE;
        const QPointF c(s / 2, s / 2);
        medallion(p, c, s * 0.48, look->inner, look->outer);
        B::glow(p, c + QPointF(0, -s * 0.05), s * 0.34, QColor(255, 230, 170, 90));
        const QSizeF box = artgen::PieceShapes::box(look->piece);
        const double ph = s * 0.62;
        // The width comes from the piece's own box, so each sitter keeps its proportions at the
        // same height.
        const double pw = ph * box.width() / box.height();
        const QRectF at(c.x() - pw / 2, c.y() - ph * 0.52, pw, ph);
        artgen::PiecePainter::paint(
            p, look->piece, at, artgen::PieceMaterials::theme(QLatin1String(look->theme), true));
        // The piece letter chooses the extra ornament; the last branch serves the knight. A new
        // sitter with another piece would get the stars too.
        if (look->piece == 'K') {
            // The blitz king's lightning bolt.
            QPainterPath bolt;
            const QPointF o(c.x() + s * 0.2, c.y() - s * 0.2);
            const double u = s / 100;
            // The bolt's corners are hundredths of the side, measured from a point up and to the
            // right of the centre.
            bolt.moveTo(o + QPointF(4 * u, -14 * u));
            bolt.lineTo(o + QPointF(-6 * u, 2 * u));
            bolt.lineTo(o + QPointF(0, 2 * u));
            bolt.lineTo(o + QPointF(-5 * u, 16 * u));
            bolt.lineTo(o + QPointF(8 * u, -3 * u));
            bolt.lineTo(o + QPointF(2 * u, -3 * u));
            bolt.lineTo(o + QPointF(8 * u, -14 * u));
            bolt.closeSubpath();
            B::gold_fill(p, bolt, 1.6);
        } else if (look->piece == 'R') {
            // The lady's veil of a small gold tiara over the tower.
            marcha_art::Look::crown(
                p, QRectF(c.x() - s * 0.1, at.top() - s * 0.1, s * 0.2, s * 0.12), 1.4);
        } else {
            // The mad horse's spinning stars.
            for (int i = 0; i < 3; ++i) {
                // The angles are 0.9 radians apart, with the middle star straight up and the
                // others mirrored about it.
                const double a = -PI / 2 + i * 0.9 - 0.9;
                // A flat ellipse, 0.3 s by 0.14 s, makes the stars seem to circle the head. The
                // middle one ends up 0.26 s above the centre.
                const QPointF st(c.x() + s * 0.3 * std::cos(a),
                                 c.y() - s * 0.12 + s * 0.14 * std::sin(a));
                QPainterPath star;
                for (int j = 0; j < 10; ++j) {
                    // Ten points with alternating radii make a star of five points, the first one
                    // upright.
                    const double r = (j % 2) ? s * 0.016 : s * 0.04;
                    const double b = j * PI / 5 - PI / 2;
                    const QPointF pt(st.x() + r * std::cos(b), st.y() + r * std::sin(b));
                    if (j == 0)
                        star.moveTo(pt);
                    else
                        star.lineTo(pt);
                }
                star.closeSubpath();
                B::gold_fill(p, star, 1.0);
            }
        }
    });
    return image;
}

QList<Picture> PieceArt::pictures()
{
    QList<Picture> out;
    for (int k = 0; k < 4; ++k) {
        // The name comes from the kingdom's id: seat 0 gives peao_marfim.png and, crowned,
        // peao_marfim_dama.png.
        const QString base =
            QStringLiteral("marcha/art/pawns/peao_") + QLatin1String(kingdom(k).id);
        out.push_back({base + QStringLiteral(".png"), pawn(k, false)});
        out.push_back({base + QStringLiteral("_dama.png"), pawn(k, true)});
    }
    out.push_back({QStringLiteral("marcha/art/coroa_coroacao.png"), crown()});
    out.push_back({QStringLiteral("marcha/art/coroacao_emblema.png"), emblem()});
    out.push_back({QStringLiteral("marcha/art/coroado_pixel.png"), crowned_title()});
    out.push_back({QStringLiteral("marcha/art/simbolos_de_acao.png"), symbols()});
    // These ids must match the table in portrait(). A misspelt one would not fail; it would save
    // the first sitter under the wrong name.
    for (const char* id : {"rei_do_blitz", "lady_torre", "cavalo_louco"})
        out.push_back({QStringLiteral("marcha/art/portraits/%1.png").arg(QLatin1String(id)),
                       portrait(QLatin1String(id))});
    return out;
}

}  // namespace marcha_art
