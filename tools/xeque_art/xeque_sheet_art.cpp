/*
 * Paints the win and loss result sheets with QPainter, from the back layer to the front. A mood
 * supplies the colours and the noise seed; small helpers then lay the silk, the light, the
 * vignette and the gold frame, and after them the title, panels, rows and buttons. Positions come
 * from the constants and rectangle functions the class publishes, so a move there shifts the
 * painted art too. Order matters most around the clear windows: they are holes cut in what is
 * already painted, and anything drawn over one later would fill it again.
 */
#include "xeque_art/xeque_sheet_art.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/fonts.h"
#include "uikit_art/art_brush.h"
#include "xeque_art/crown_shape.h"
#include "xeque_art/xeque_scene_art.h"

namespace xeque_art {

namespace {

using B = uikit_art::ArtBrush;
constexpr double PI = std::numbers::pi;

// The two moods: a win under warm gold light, a loss in cold navy with wine embers.
struct Mood {
    bool win;
    QColor sky_top, sky_mid, sky_bottom;
    QColor light;  // the glow behind the title
    QColor lattice;
    // Goes to the noise that ages the silk and scatters the embers, apart from the plates' own
    // seeds.
    std::uint32_t seed;
};

// Fills the fields in the order Mood declares them, so a field added in the middle has to be added
// in both rows at the same place.
Mood mood(bool win)
{
    if (win)
        return {true, QColor(0x1a, 0x2c, 0x58), QColor(0x10, 0x1f, 0x43), QColor(0x06, 0x0c, 0x1d),
                QColor(0xff, 0xc8, 0x5a, 150), QColor(0xd6, 0xa2, 0x3c), 511};
    return {false, QColor(0x1c, 0x14, 0x2c), QColor(0x0f, 0x12, 0x28), QColor(0x05, 0x06, 0x10),
            QColor(0xb0, 0x1c, 0x2a, 120), QColor(0x9a, 0x7a, 0x4a), 733};
}

// Smoothstep: 0 up to a, 1 from b on, with a flat start and end. Halfway, t = 0.5 gives 0.25 * 2 =
// 0.5. a and b must differ, since their distance is the divisor.
double smooth(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Shrinks the font two pixels at a time until the text fits. It gives up once the size is 10 or
// less, so a very long text can still come out wider than asked. The font must carry a pixel size:
// one set in points reports -1 and leaves the loop untouched.
QFont fit(QFont font, const QString& s, double width)
{
    while (QFontMetricsF(font).horizontalAdvance(s) > width && font.pixelSize() > 10)
        font.setPixelSize(font.pixelSize() - 2);
    return font;
}

// Navy silk with a faint gold lattice of lozenges, lit from above.
void backdrop(QPainter& p, const QRectF& area, const Mood& m)
{
    QLinearGradient sky(area.topLeft(), area.bottomLeft());
    sky.setColorAt(0.0, m.sky_top);
    sky.setColorAt(0.45, m.sky_mid);
    sky.setColorAt(1.0, m.sky_bottom);
    p.fillRect(area, sky);
    // The silk is built pixel by pixel in an image of its own, with the area's size cut to whole
    // pixels, and then laid over the gradient.
    QImage silk(int(area.width()), int(area.height()), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < silk.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(silk.scanLine(y));
        for (int x = 0; x < silk.width(); ++x) {
            // u and v run along two opposite slants, and both advance by one cell every 64 pixels
            // across. The factor 0.62 slows them down the page, which stretches the pattern
            // vertically.
            const double u = (x + y * 0.62) / 64.0;
            const double v = (x - y * 0.62) / 64.0;
            // Distance from the middle of the cell, 0 there and 1 at its corners. At x = 32, y = 0
            // both u and v are 0.5, so d is 0 and the pixel lies in a dot.
            const double d = std::abs(u - std::floor(u) - 0.5) + std::abs(v - std::floor(v) - 0.5);
            // One step up times one step down leaves a thin soft line: nothing below 0.44, full at
            // 0.49, nothing again from 0.53.
            const double lattice = smooth(0.44, 0.49, d) * (1 - smooth(0.49, 0.53, d));
            const double dot = 1 - smooth(0.0, 0.08, d);
            const double aged = B::fbm(x * 0.004, y * 0.005, 4, m.seed);
            // Alpha of the gold. The dot ends at d = 0.08 and the line starts at 0.44, so the two
            // never add up and their sum stays within 1. With aged at 0.5 the middle of a line
            // gets int(24 * 0.95) = 22.
            const int gold = int(24 * (lattice + dot) * (0.45 + aged));
            // Alpha of the worn patches, which appear where aged falls below 0.5: 0.25 gives 25,
            // and the clamp stops it at 70.
            const int dark = int(std::clamp((0.5 - aged) * 100, 0.0, 70.0));
            // A pixel takes gold or shade, whichever is stronger, and never a mix; where both are
            // 0 it stays transparent. The image format is premultiplied, so the colour has to be
            // multiplied by its alpha before it is stored.
            line[x] = gold > dark ? qPremultiply(qRgba(m.lattice.red(), m.lattice.green(),
                                                       m.lattice.blue(), gold))
                                  : qPremultiply(qRgba(0, 0, 0, dark));
        }
    }
    p.drawImage(area.topLeft(), silk);
}

void vignette(QPainter& p, const QRectF& area, QPointF centre)
{
    // Nothing darkens within half the radius, because the gradient repeats its first stop inwards.
    // On the desktop sheet the radius is 1672 * 0.7 = 1170, so the shade begins about 585 pixels
    // from the centre.
    QRadialGradient dark(centre, std::max(area.width(), area.height()) * 0.7);
    dark.setColorAt(0.5, QColor(0, 0, 0, 0));
    dark.setColorAt(1.0, QColor(0, 0, 0, 150));
    p.fillRect(area, dark);
}

// Behind the title: rays of gold for a win, drifting embers of wine for a loss.
void light(QPainter& p, QPointF c, double reach, const Mood& m)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (m.win) {
        // 24 rays stand 15 degrees apart, each 7 degrees wide (from 2 to 9), which leaves gaps of
        // 8. The -90 starts the count at the top, as y grows downwards.
        for (int i = 0; i < 24; ++i) {
            const double a0 = (i * 15 - 90 + 2) * PI / 180, a1 = (i * 15 - 90 + 9) * PI / 180;
            QPainterPath ray;
            ray.moveTo(c);
            ray.lineTo(c + QPointF(std::cos(a0), std::sin(a0)) * reach);
            ray.lineTo(c + QPointF(std::cos(a1), std::sin(a1)) * reach);
            ray.closeSubpath();
            // The gold is fully clear at the reach, so the straight outer edge of each triangle
            // can't be seen.
            QRadialGradient g(c, reach);
            g.setColorAt(0, QColor(0xff, 0xd8, 0x80, 70));
            g.setColorAt(1, QColor(0xff, 0xd8, 0x80, 0));
            p.fillPath(ray, g);
        }
    } else {
        for (int i = 0; i < 60; ++i) {
            const double x = c.x() + (B::noise(i * 3.1, 1.7, m.seed) - 0.5) * reach * 2.4;
            // Subtracting 0.3 where x subtracts 0.5 moves the embers down by 0.18 of the reach, so
            // they hang lower around the title.
            const double y = c.y() + (B::noise(i * 1.3, 9.2, m.seed) - 0.3) * reach * 0.9;
            const double r = 1.5 + 3 * B::noise(i * 0.7, 4.4, m.seed);
            B::glow(p, QPointF(x, y), r * 4, QColor(0xff, 0x5a, 0x30, 60));
            p.setBrush(QColor(0xff, 0x9a, 0x60, 160));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(x, y), r * 0.6, r * 0.6);
        }
    }
    // The mood's glow lies over the rays or embers, and both moods get it.
    B::glow(p, c, reach * 0.8, m.light);
    p.restore();
}

// The sheet's own frame: a gold band with studs at the corners and a fine inner line.
void sheet_frame(QPainter& p, const QRectF& r)
{
    QPainterPath band;
    band.addRoundedRect(r, 22, 22);
    B::gold_band(p, band, 9, 2.5);
    QPainterPath inner;
    inner.addRoundedRect(r.adjusted(16, 16, -16, -16), 14, 14);
    B::gold_line(p, inner, 2);
    // The signs turn each offset towards the middle of the sheet, so one expression serves the
    // four corners. The top left corner (214, 18) of the desktop frame puts its stud at (240, 44).
    for (const QPointF c : {r.topLeft(), r.topRight(), r.bottomLeft(), r.bottomRight()}) {
        const QPointF in = c + QPointF(c.x() < r.center().x() ? 26 : -26,
                                       c.y() < r.center().y() ? 26 : -26);
        B::gold_fill(p, B::diamond(in, 11, 11), 2);
        p.fillPath(B::diamond(in, 4, 4), QColor(0x7c, 0x13, 0x22));
    }
}

void title(QPainter& p, const QString& text, QPointF centre_baseline, double size, double width,
           const Mood& m)
{
    // The size is where fitting starts, not a promise: a heading wider than the width is set
    // smaller.
    const QFont font = fit(platform::Fonts::title_font(int(size)), text, width);
    // Taken from the fitted font and the same baseline as the gold text, so the shadow and the
    // wash fall exactly on the letters.
    const QPainterPath path = B::text_path(text, font, centre_baseline);
    B::shadow(p, path, QPointF(0, 10), 8, 0.75);
    if (m.win) {
        B::gold_text(p, text, font, centre_baseline, 6);
    } else {
        // Tarnished: the gold dimmed under a wine wash.
        B::gold_text(p, text, font, centre_baseline, 6);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // Multiply scales each channel by the wash: red to 0.72, green to 0.54, blue to 0.60.
        // Green loses most, which pulls the gold towards wine. The save and restore keep this mode
        // from reaching later painting.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillPath(path, QColor(0xb8, 0x8a, 0x9a));
        p.restore();
    }
}

// A flourish: a gold line with a diamond in the middle, between two points.
void flourish(QPainter& p, QPointF a, QPointF b)
{
    const QPointF mid = (a + b) / 2;
    for (const QPointF end : {a, b}) {
        QPainterPath line;
        // Each half starts 8% of the way out, leaving room for the diamond. In the title's
        // flourish a half is 366 pixels long, so the line begins 29 pixels from the middle.
        line.moveTo(mid + (end - mid) * 0.08);
        line.lineTo(end);
        B::gold_line(p, line, 3);
    }
    B::gold_fill(p, B::diamond(mid, 12, 8), 2);
}

// A plate with a gold band around it.
void plaque(QPainter& p, const QRectF& r, const B::Plate& colours, double radius, std::uint32_t seed)
{
    QPainterPath shape;
    shape.addRoundedRect(r, radius, radius);
    // The shadow goes first and the band last, so the plate covers the inside of the shadow and
    // the gold covers the plate's edge.
    B::shadow(p, shape, QPointF(0, 6), 8, 0.6);
    B::plate(p, shape, colours, 0.7, seed);
    B::gold_band(p, shape, 5, 2);
}

void ribbon(QPainter& p, const QRectF& r, const B::Plate& colours, std::uint32_t seed)
{
    const QPainterPath shape = B::pointed_plaque(r.adjusted(0, 4, 0, -4), 22);
    B::shadow(p, shape, QPointF(0, 6), 8, 0.6);
    B::plate(p, shape, colours, 0.6, seed);
    B::gold_band(p, shape, 4, 2);
}

// A dark window the table paints a portrait into (or a clear one, for the portrait sheet),
// inside a gold band that overlaps its edge by a few pixels.
void window(QPainter& p, const QRectF& r, bool clear, double band)
{
    QPainterPath frame;
    // The band's path runs half a band outside r, which leaves r itself to the portrait.
    frame.addRect(r.adjusted(-band / 2, -band / 2, band / 2, band / 2));
    B::shadow(p, frame, QPointF(0, 5), 7, 0.6);
    // Reaches a full band beyond r on each side, so there is dark backing under the gold. It also
    // covers r, so r has to be cleared or filled after it.
    p.fillRect(r.adjusted(-band, -band, band, band), QColor(0x0b, 0x07, 0x03));
    if (clear) {
        p.save();
        // Clear sets the pixels to full transparency whatever colour is given, through the dark
        // fill, the shadow and the plate beneath. That needs an image with an alpha channel. The
        // mode is restored before the band is drawn, since under Clear the gold would erase
        // instead of paint.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.fillRect(r, Qt::transparent);
        p.restore();
    } else {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x16, 0x24, 0x46));
        g.setColorAt(1, QColor(0x07, 0x0d, 0x1c));
        p.fillRect(r, g);
    }
    B::gold_band(p, frame, band * 0.7, 1.5);
}

// Picks the plate and also the lettering: Gold carries dark letters, Navy and Wine carry cream
// ones.
enum class Kind { Gold, Navy, Wine };

void button(QPainter& p, const QRectF& r, const QString& label, Kind kind)
{
    QPainterPath shape;
    shape.addRoundedRect(r.adjusted(4, 4, -4, -4), 22, 22);
    B::shadow(p, shape, QPointF(0, 8), 9, 0.7);
    B::wood(p, shape, 97, false, 0, 0.25);
    // The button is built in rings measured from the same outline: the gold band at 8, the plate
    // from 22 and the fine line at 28, so the wood shows between the band and the plate.
    const QPainterPath inner = B::inset(shape, 22);
    const B::Plate plate = kind == Kind::Gold   ? B::Plate{QColor(0xf2, 0xc6, 0x6d), QColor(0xa8, 0x6e, 0x1c)}
                           : kind == Kind::Navy ? B::navy()
                                                : B::wine();
    B::plate(p, inner, plate, 1.0, 41);
    B::gold_band(p, B::inset(shape, 8), 6, 2);
    B::gold_line(p, B::inset(shape, 28), 2);
    QFont font = platform::Fonts::condensed_font(int(r.height() * 0.4), QFont::Bold);
    // Set before fitting, so the extra 3 pixels per letter are counted in the measured width.
    font.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    font = fit(font, label, r.width() - 70);
    // The baseline sits 0.36 of the font size below the centre, which puts capitals about in the
    // middle. At 34 pixels that is 12 pixels lower.
    const QPointF base(r.center().x(), r.center().y() + font.pixelSize() * 0.36);
    if (kind == Kind::Gold) {
        const QPainterPath path = B::text_path(label, font, base);
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        // A pale copy two pixels lower goes under the dark letters, so a light edge shows beneath
        // them and they look engraved.
        p.fillPath(path.translated(0, 2), QColor(0xff, 0xf0, 0xc0, 150));
        p.fillPath(path, QColor(0x2a, 0x15, 0x05));
        p.restore();
    } else {
        B::cream_text(p, label, font, base, 3);
    }
}

// A place number in a medallion: gold, silver, bronze, iron.
void medal(QPainter& p, QPointF c, int place, double radius)
{
    // Indexed with place - 1 and not checked, so place must be from 1 to 4.
    static const QColor metals[4][2] = {
        {QColor(0xff, 0xe0, 0x8a), QColor(0xb0, 0x7a, 0x20)},
        {QColor(0xee, 0xf2, 0xf6), QColor(0x80, 0x8a, 0x98)},
        {QColor(0xf0, 0xb0, 0x78), QColor(0x8a, 0x4e, 0x24)},
        {QColor(0x9a, 0xa0, 0xa8), QColor(0x40, 0x44, 0x4c)},
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath disc;
    disc.addEllipse(c, radius, radius);
    B::shadow(p, disc, QPointF(0, 4), 5, 0.6);
    // The gradient's centre is shifted up and to the left, so the metal seems lit from there like
    // a raised disc.
    QRadialGradient g(c - QPointF(radius * 0.3, radius * 0.4), radius * 1.4);
    g.setColorAt(0, metals[place - 1][0]);
    g.setColorAt(1, metals[place - 1][1]);
    p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), 3));
    p.setBrush(g);
    p.drawPath(disc);
    p.setPen(QPen(QColor(255, 255, 255, 90), 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, radius - 5, radius - 5);
    // Not fitted to the disc: the size follows the radius alone, 27 pixels for a radius of 26 and
    // 33 for 32.
    QFont font = platform::Fonts::title_font(int(radius * 1.05));
    const QString text = QStringLiteral("%1º").arg(place);
    const QPainterPath t = B::text_path(text, font, QPointF(c.x(), c.y() + radius * 0.38));
    p.fillPath(t, QColor(0x2a, 0x15, 0x05));
    p.restore();
}

// A laurel sprig curving up along an arc, for the winner's portrait; the right one mirrored.
void laurel(QPainter& p, QPointF c, double radius, bool left)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Moves c to the origin, flips x and moves back, so x becomes 2 * c.x - x. With c.x = 498 a
    // point at 298 lands at 698.
    if (!left) {
        p.translate(c);
        p.scale(-1, 1);
        p.translate(-c);
    }
    // Angles grow clockwise from the right because y points down: 90 is the bottom, 180 the left
    // and 270 the top.
    const auto at = [&](double deg) {
        const double a = deg * PI / 180;
        return c + QPointF(std::cos(a), std::sin(a)) * radius;
    };
    QPainterPath stem;
    stem.moveTo(at(110));
    // 28 steps of 5 degrees take the stem from 110 to 250, up the left side of the circle.
    for (int i = 1; i <= 28; ++i) stem.lineTo(at(110 + i * 5));
    B::gold_line(p, stem, 4);
    // Eleven pairs of leaves, from 121.5 to 236.5 degrees, so neither end of the stem is covered.
    for (int i = 1; i < 12; ++i) {
        const double deg = 110 + i * 11.5;
        const double a = deg * PI / 180;
        // Direction of the stem at this point, towards growing angles. At 180 degrees it is (0,
        // -1), straight up, so the leaves point the way the sprig climbs.
        const double grow = std::atan2(std::cos(a), -std::sin(a));
        // In radians, about 43 degrees to either side of the stem.
        for (const double side : {0.75, -0.75}) {
            const double ang = grow + side;
            const QPointF base = at(deg);
            // Leaves shorten towards the top, from 33 pixels to 23.
            const QPointF tip = base + QPointF(std::cos(ang), std::sin(ang)) * (34 - i);
            // Offset of the two curves' control points. A quadratic curve goes half as far as its
            // control point, so the leaf is 8 pixels wide at its middle.
            const QPointF n(-std::sin(ang) * 8, std::cos(ang) * 8);
            QPainterPath leaf;
            leaf.moveTo(base);
            leaf.quadTo((base + tip) / 2 + n, tip);
            leaf.quadTo((base + tip) / 2 - n, base);
            B::gold_fill(p, leaf, 1.5);
        }
    }
    p.restore();
}

// A crown over the title for the win; fallen on its side and dimmed for the loss.
void emblem(QPainter& p, const QRectF& box, bool win)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (!win) {
        // Turns the crown 18 degrees anticlockwise about the middle of its box. The paths are
        // still built from the upright box; the painter does the tilting.
        p.translate(box.center());
        p.rotate(-18);
        p.translate(-box.center());
    }
    const QPainterPath crown = crown_shape(box);
    B::shadow(p, crown, QPointF(0, 6), 6, 0.7);
    B::gold_fill(p, crown, 3);
    p.fillPath(crown_gems(box), win ? QColor(0xc8, 0x1e, 0x2e) : QColor(0x50, 0x20, 0x30));
    if (!win) {
        // Comes after the gems, so the wash dims those within the crown's outline along with the
        // gold.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillPath(crown, QColor(0x90, 0x80, 0x88));
    }
    p.restore();
}

// Labels and kinds share one index, 0 to 2, with the button rectangles of both sheets, so a
// reordering has to be made in all of them.
const QStringList LABELS = {QStringLiteral("JOGAR DE NOVO"), QStringLiteral("COMO JOGAR"),
                            QStringLiteral("SAIR")};
const Kind KINDS[3] = {Kind::Gold, Kind::Navy, Kind::Wine};

QString heading(bool win) { return win ? QStringLiteral("VITÓRIA") : QStringLiteral("DERROTA"); }
QString motto(bool win)
{
    return win ? QStringLiteral("O ÚLTIMO DE PÉ À MESA") : QStringLiteral("O RELÓGIO NÃO PERDOA");
}

// The size is used as given, with no fitting, so a longer motto simply runs wider.
void motto_line(QPainter& p, bool win, QPointF centre_baseline, double size)
{
    QFont font = platform::Fonts::condensed_font(int(size), QFont::DemiBold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    B::cream_text(p, motto(win), font, centre_baseline, 2.5);
}

// The rows' frames: a dark plate per placing with its thumbnail window and medal.
void row_plate(QPainter& p, const QRectF& plate, const QRectF& thumb, bool clear, int place,
               QPointF medal_at, double medal_r, std::uint32_t seed)
{
    // The plate must come before the window: for the portrait sheet the window is cut clear
    // through it. Alpha 235 lets a little of the backdrop show.
    plaque(p, plate, {QColor(0x16, 0x26, 0x4c, 235), QColor(0x09, 0x12, 0x28, 235)}, 14, seed);
    window(p, thumb, clear, 6);
    medal(p, medal_at, place, medal_r);
}

}  // namespace

// Win and loss differ by a few pixels, so the caller must ask with the same flag the sheet was
// painted with. For a place in the image add P177_EXT to y: 344 becomes 604.
QRectF XequeSheetArt::p177_portrait(bool win)
{
    return win ? QRectF(298, 344, 342, 300) : QRectF(311, 336, 315, 300);
}

// The row goes from 0 to 3 and is not checked. The tops are not evenly spaced, so they can't be
// worked out from the first one.
QRectF XequeSheetArt::p177_thumb(bool win, int row)
{
    static const QRectF w[4] = {{158, 1033, 90, 85}, {158, 1141, 90, 85}, {158, 1249, 90, 85},
                                {158, 1358, 90, 89}};
    static const QRectF l[4] = {{162, 1039, 86, 85}, {162, 1144, 86, 86}, {162, 1248, 86, 86},
                                {162, 1356, 86, 87}};
    return win ? w[row] : l[row];
}

// i goes from 0 to 2, in the order of LABELS.
QRectF XequeSheetArt::p177_button(bool win, int i)
{
    static const QRectF w[3] = {{32, 1515, 298, 85}, {345, 1515, 253, 85}, {612, 1515, 293, 85}};
    static const QRectF l[3] = {{38, 1515, 294, 85}, {352, 1515, 248, 85}, {622, 1515, 280, 85}};
    return win ? w[i] : l[i];
}

QImage XequeSheetArt::r57(bool win)
{
    const Mood m = mood(win);
    QImage img(R57_W, R57_H, QImage::Format_ARGB32_Premultiplied);
    // Starts opaque, and no window here is cut clear, so the desktop sheet keeps no holes.
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, R57_W, R57_H);
    backdrop(p, all, m);
    light(p, QPointF(836, 120), 520, m);
    vignette(p, all, QPointF(836, 430));
    // The frame stands clear of the outer 200 pixels, which wide windows mirror outward.
    sheet_frame(p, QRectF(214, 18, R57_W - 428, R57_H - 36));

    emblem(p, QRectF(796, 26, 80, 62), win);
    title(p, heading(win), QPointF(836, 204), 108, 620, m);
    flourish(p, QPointF(470, 226), QPointF(1202, 226));

    // The hero's column.
    plaque(p, QRectF(290, 232, 416, 500), B::night(), 26, 17);
    window(p, R57_PORTRAIT, false, 10);
    if (win) {
        // The pair is mirrored about x = 498, the middle of the portrait window: 351 + 294 / 2.
        laurel(p, QPointF(498, 420), 200, true);
        laurel(p, QPointF(498, 420), 200, false);
    }
    // This plaque and the ribbon under it are left without text.
    plaque(p, QRectF(346, 582, 304, 58), win ? B::navy() : B::Plate{QColor(0x2a, 0x22, 0x3a), QColor(0x14, 0x10, 0x20)}, 12, 23);
    ribbon(p, QRectF(318, 646, 360, 50), B::wine(), 29);

    // The standings: the banner, then four rows.
    ribbon(p, QRectF(884, 262, 540, 66), win ? B::Plate{QColor(0x8e, 0x22, 0x2a), QColor(0x4a, 0x09, 0x11)}
                                               : B::Plate{QColor(0x5a, 0x10, 0x1a), QColor(0x24, 0x05, 0x0a)}, 31);
    for (int i = 0; i < 4; ++i) {
        // The plate runs from top - 6 to top + 78, so its middle is top + 36, where the medal
        // sits. The first row ends at 448 and the next begins at 456.
        const double top = R57_ROWS_Y[i];
        row_plate(p, QRectF(846, top - 6, 604, 84), r57_thumb(i), false, i + 1,
                  QPointF(1405, top + 36), 26, 37 + i);
    }
    motto_line(p, win, QPointF(1167, 754), 22);

    for (int i = 0; i < 3; ++i) button(p, R57_BUTTONS[i], LABELS[i], KINDS[i]);
    return img;
}

// Paints the sheet anew before blurring it. The radius is repeated in pictures(), and the two must
// stay equal for both ways to give the same picture.
QImage XequeSheetArt::r57_blur(bool win)
{
    return XequeSceneArt::blurred(r57(win), 28);
}

QImage XequeSheetArt::jewels(bool win)
{
    QImage img(JEWELS_W, JEWELS_H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The portrait window within the frame's own picture.
    const QRectF win_r = R57_PORTRAIT.translated(-R57_JEWELS.topLeft());
    QPainterPath outer;
    outer.addRoundedRect(win_r.adjusted(-24, -24, 24, 24), 18, 18);
    QPainterPath hole;
    // The hole is 6 pixels smaller than the window on each side, so the ring overlaps the
    // portrait's edge and hides the join.
    hole.addRoundedRect(win_r.adjusted(6, 6, -6, -6), 8, 8);
    const QPainterPath ring = outer.subtracted(hole);
    B::shadow(p, ring, QPointF(0, 4), 5, 0.5);
    B::gold_fill(p, ring, 2.5);
    B::gold_line(p, B::inset(outer, 14), 2);
    QPainterPath lip;
    lip.addRoundedRect(win_r.adjusted(3, 3, -3, -3), 10, 10);
    p.strokePath(lip, QPen(QColor(0x1a, 0x0e, 0x05, 200), 4));
    if (!win) {
        // Tarnished gold for the loss.
        p.save();
        // Done before the stones are set, so they keep their own colours.
        p.setCompositionMode(QPainter::CompositionMode_Multiply);
        p.fillPath(ring, QColor(0xa8, 0x98, 0x9c));
        p.restore();
    }
    const QColor gem = win ? QColor(0xd0, 0x1c, 0x30) : QColor(0x5a, 0x2a, 0x6a);
    const QColor gem_side = win ? QColor(0x2a, 0x5c, 0xd0) : QColor(0x30, 0x38, 0x50);
    const auto stone = [&](QPointF c, double r, const QColor& colour) {
        // Each stone lies in a gold diamond 5 pixels larger on each half axis, which remains as
        // its setting. A small pale diamond up and to the left makes the glint.
        QPainterPath s = B::diamond(c, r, r * 1.15);
        B::gold_fill(p, B::diamond(c, r + 5, r * 1.15 + 5), 2);
        QRadialGradient g(c - QPointF(r * 0.3, r * 0.4), r * 1.6);
        g.setColorAt(0, colour.lighter(170));
        g.setColorAt(0.5, colour);
        g.setColorAt(1, colour.darker(220));
        p.fillPath(s, g);
        p.fillPath(B::diamond(c - QPointF(r * 0.3, r * 0.35), r * 0.22, r * 0.22), QColor(255, 255, 255, 200));
    };
    // Halfway between the window's edge and the ring's outer edge, which is 24 pixels out.
    const QRectF o = win_r.adjusted(-12, -12, 12, 12);
    for (const QPointF c : {o.topLeft(), o.topRight(), o.bottomLeft(), o.bottomRight()}) stone(c, 13, gem);
    for (const QPointF c : {QPointF(o.center().x(), o.top()), QPointF(o.center().x(), o.bottom()),
                            QPointF(o.left(), o.center().y()), QPointF(o.right(), o.center().y())})
        stone(c, 9, gem_side);
    if (!win) {
        // A crack across the lower band.
        QPainterPath crack;
        // Starts 60 pixels from the left corner stone's centre, clear of that stone and of the one
        // in the middle.
        crack.moveTo(o.left() + 60, o.bottom() - 10);
        crack.lineTo(o.left() + 72, o.bottom() + 2);
        crack.lineTo(o.left() + 66, o.bottom() + 8);
        crack.lineTo(o.left() + 80, o.bottom() + 16);
        p.strokePath(crack, QPen(QColor(0x1a, 0x0e, 0x05), 2.5));
    }
    // The centre stays clear: the portrait under it shows.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    // Last of all, to wipe out any shadow that fell inside the ring. The colour has no effect
    // under Clear.
    p.fillPath(hole, Qt::transparent);
    return img;
}

QImage XequeSheetArt::p177(bool win)
{
    const Mood m = mood(win);
    QImage img(P177_W, P177_H, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF all(0, 0, P177_W, P177_H);
    backdrop(p, all, m);
    // Core coordinates from here on.
    p.translate(0, P177_EXT);
    light(p, QPointF(470, 150), 560, m);
    // The origin now lies 260 pixels down the image, so the area is moved up by as much to cover
    // it whole; without that the top would stay unshaded.
    vignette(p, all.translated(0, -P177_EXT), QPointF(470, 836));
    sheet_frame(p, QRectF(18, -P177_EXT + 18, P177_W - 36, P177_H - 36));
    // The extensions: an ornament above, one below.
    flourish(p, QPointF(180, -140), QPointF(760, -140));
    // Mirrors the upper one: each lies 120 pixels from its end of the image, at rows 120 and 2072.
    flourish(p, QPointF(180, P177_CORE_H + 140), QPointF(760, P177_CORE_H + 140));

    emblem(p, QRectF(420, 14, 100, 78), win);
    title(p, heading(win), QPointF(470, 236), 120, 720, m);
    motto_line(p, win, QPointF(470, 290), 26);

    const QRectF portrait = p177_portrait(win);
    // Reaches 210 pixels below the portrait to hold the name plaque and the ribbon. For a win it
    // ends at 854, past the ribbon's end at 814.
    plaque(p, portrait.adjusted(-44, -30, 44, 210), B::night(), 26, 17);
    if (win) {
        laurel(p, portrait.center(), 215, true);
        laurel(p, portrait.center(), 215, false);
    }
    plaque(p, QRectF(304, 668, 332, 66), win ? B::navy() : B::Plate{QColor(0x2a, 0x22, 0x3a), QColor(0x14, 0x10, 0x20)}, 12, 23);
    ribbon(p, QRectF(220, 752, 500, 62), B::wine(), 29);
    flourish(p, QPointF(120, 870), QPointF(820, 870));
    ribbon(p, QRectF(190, 920, 660, 68), win ? B::Plate{QColor(0x8e, 0x22, 0x2a), QColor(0x4a, 0x09, 0x11)}
                                               : B::Plate{QColor(0x5a, 0x10, 0x1a), QColor(0x24, 0x05, 0x0a)}, 31);
    for (int i = 0; i < 4; ++i) {
        const QRectF t = p177_thumb(win, i);
        // The plate is measured from the thumbnail, 9 pixels more above and below, so it follows
        // the uneven rows of either mood.
        row_plate(p, QRectF(140, t.top() - 9, 740, t.height() + 18), t, true, i + 1,
                  QPointF(820, t.center().y()), 32, 37 + i);
    }
    for (int i = 0; i < 3; ++i) button(p, p177_button(win, i), LABELS[i], KINDS[i]);
    // The portrait's window last, so nothing painted later covers it.
    window(p, portrait, true, 12);
    return img;
}

QList<Picture> XequeSheetArt::pictures()
{
    QList<Picture> out;
    const QString dir = QStringLiteral("xeque/art/telas/");
    for (const bool win : {true, false}) {
        const QString key = win ? QStringLiteral("vitoria") : QStringLiteral("derrota");
        // Painted once and used for both the sharp and the blurred picture, which spares a second
        // painting of the sheet.
        const QImage sheet = r57(win);
        out.push_back({dir + QStringLiteral("r57_%1.png").arg(key), sheet});
        out.push_back({dir + QStringLiteral("r57_%1_blur.png").arg(key),
                       XequeSceneArt::blurred(sheet, 28)});
        out.push_back({dir + QStringLiteral("r57_joias_%1.png").arg(key), jewels(win)});
        out.push_back({dir + QStringLiteral("r177p_%1.png").arg(key), p177(win)});
    }
    return out;
}

}  // namespace xeque_art
