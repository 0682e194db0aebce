/*
 * Paints a night clearing into one image from back to front, then lights it. The scenery goes down
 * first in unlit colours, light() multiplies those pixels by moonlight and torchlight, and mist,
 * reflections and flames are laid over the result so that they are not darkened again. Torch
 * positions, the board rectangle and the stream outline are shared by the painters, which keeps
 * plants off the water and warm light near the flames. One Dice runs through the random painters,
 * so call order also decides where things land. The stream outline also supplies the grid of water
 * points and its text form.
 */
#include "artgen/forest_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "artgen/noise.h"

namespace artgen {

namespace {

constexpr double W = ForestArt::WIDTH;
constexpr double H = ForestArt::HEIGHT;

// The back edge of the clearing: where the ground meets the distant trees.
double horizon(double x)
{
    // The two waves keep the edge between 260 and 340; at x = 0 it is about 318.7. Ground, trunks,
    // tufts and mist all take their height from here, so a change moves them together.
    return 300.0 + 26.0 * std::sin(x * 0.006 + 0.8) + 14.0 * std::sin(x * 0.017);
}

QColor shade(const QColor& c, double k)
{
    // Channels are clamped one by one, so a large factor can shift the hue: with k = 1.5, red 0.8
    // stops at 1.0 while green 0.4 goes on to 0.6. Alpha is passed on unscaled.
    return QColor::fromRgbF(static_cast<float>(std::clamp(c.redF() * k, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.greenF() * k, 0.0, 1.0)),
                            static_cast<float>(std::clamp(c.blueF() * k, 0.0, 1.0)), c.alphaF());
}

// A trunk rising from `foot` to above the top edge, tapering, leaning a little.
QPainterPath trunk(QPointF foot, double width, double lean, double top = -40.0)
{
    const double h = foot.y() - top;
    QPainterPath p;
    // Each root ends 1.4 widths from the centre, half a width plus this flare, while the top
    // reaches only 0.36 widths to either side. A 100 px trunk thus spans 280 px at the ground and
    // 72 px at the top. The lean is added to the upper points only, so the foot stays where the
    // caller put it.
    const double root = width * 0.9;
    p.moveTo(foot.x() - width / 2 - root, foot.y() + 6);
    p.quadTo(foot.x() - width / 2, foot.y() - 4, foot.x() - width / 2, foot.y() - h * 0.1);
    p.cubicTo(foot.x() - width / 2 + lean * 0.3, foot.y() - h * 0.5,
              foot.x() - width * 0.4 + lean * 0.8, foot.y() - h * 0.8,
              foot.x() - width * 0.36 + lean, top);
    p.lineTo(foot.x() + width * 0.36 + lean, top);
    p.cubicTo(foot.x() + width * 0.4 + lean * 0.8, foot.y() - h * 0.8,
              foot.x() + width / 2 + lean * 0.3, foot.y() - h * 0.5, foot.x() + width / 2,
              foot.y() - h * 0.1);
    p.quadTo(foot.x() + width / 2, foot.y() - 4, foot.x() + width / 2 + root, foot.y() + 6);
    p.closeSubpath();
    return p;
}

// A clump of leaves: many small overlapping blobs, darker at the bottom of the clump.
void foliage(QPainter& p, std::mt19937& rng, QPointF c, double radius, const QColor& colour,
             int count)
{
    // No pen is set here, so the caller must have Qt::NoPen active or every leaf gets an outline.
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::uniform_real_distribution<double> t(0.0, 1.0);
    for (int i = 0; i < count; ++i) {
        const double a = u(rng) * std::numbers::pi;
        // The square root spreads the blobs evenly over the disc; a plain random radius would
        // crowd them at the centre. For example, t = 0.25 gives half the radius, and that inner
        // circle holds a quarter of the area.
        const double r = std::sqrt(t(rng)) * radius;
        const QPointF q(c.x() + std::cos(a) * r, c.y() + std::sin(a) * r * 0.7);
        const double s = radius * (0.12 + 0.14 * t(rng));
        // A blob at the very top sits 0.7 radii above c and gets 0.6 + 0.8 * 0.85 = 1.28, one at
        // the very bottom gets 0.72, and the last term varies either by up to 0.18.
        const double k = 0.6 + 0.8 * (c.y() - q.y() + radius) / (2 * radius) + 0.18 * u(rng);
        p.setBrush(shade(colour, k));
        p.save();
        p.translate(q);
        p.rotate(u(rng) * 60.0);
        p.drawEllipse(QPointF(0, 0), s * 1.3, s * 0.75);
        p.restore();
    }
}

}  // namespace

QPointF ForestArt::torch_px(int i)
{
    // The index is not checked, so i must be 0 to 3. Torch 1 lands at 0.276 * 1672 = 461.5 across
    // and 0.551 * 941 = 518.5 down.
    const QPointF f = TORCHES[static_cast<std::size_t>(i)];
    return {f.x() * W, f.y() * H};
}

// Follows the upper right bank down to the bottom edge and the lower left bank back up. The shape
// closes outside the picture, at x = -20 and y = 960 against a height of 941, so the pens drawn
// along it, up to 34 px wide, leave no line on the picture's own borders.
QPainterPath ForestArt::water()
{
    QPainterPath p;
    p.moveTo(-20, 430);
    p.lineTo(0, 430);
    p.cubicTo(150, 434, 262, 478, 332, 560);
    p.cubicTo(402, 642, 432, 760, 472, 858);
    p.cubicTo(496, 900, 530, 918, 560, 926);
    p.lineTo(560, 960);
    p.lineTo(436, 960);
    p.cubicTo(370, 850, 304, 726, 236, 646);
    p.cubicTo(170, 584, 84, 566, 0, 566);
    p.lineTo(-20, 566);
    p.closeSubpath();
    return p;
}

std::vector<QPoint> ForestArt::water_spots()
{
    const QPainterPath w = water();
    std::vector<QPoint> all;
    // QRect's right() and bottom() are the last pixels inside, 0 + 549 - 1 = 548 and 432 + 493 - 1
    // = 924. Both fall on the 4 px grid, so the inclusive loops reach them. The points come out
    // row by row, from the top.
    for (int y = WATER_BOUNDS.top(); y <= WATER_BOUNDS.bottom(); y += 4)
        for (int x = WATER_BOUNDS.left(); x <= WATER_BOUNDS.right(); x += 4)
            if (w.contains(QPointF(x, y))) all.emplace_back(x, y);
    // With too few grid points the result is shorter than SPOT_COUNT; nothing is repeated to fill
    // it up.
    if (all.size() <= static_cast<std::size_t>(SPOT_COUNT)) return all;
    // Even thinning that keeps the first and the last point, so the bounds stay.
    std::vector<QPoint> out;
    out.reserve(SPOT_COUNT);
    // There are more points than spots here, so the step is above 1 and no index comes up twice.
    // With 3000 points it is 2999 / 2164 = 1.386, which picks 0, 1, 3 and so on up to 2999.
    const double step = static_cast<double>(all.size() - 1) / (SPOT_COUNT - 1);
    for (int i = 0; i < SPOT_COUNT; ++i)
        out.push_back(all[static_cast<std::size_t>(std::lround(i * step))]);
    return out;
}

QByteArray ForestArt::water_spots_text()
{
    // The comma goes before each pair except the first, so the line has no trailing comma. Without
    // any spots the text is just the newline.
    QByteArray text;
    for (const QPoint& q : water_spots()) {
        if (!text.isEmpty()) text += ',';
        text += QByteArray::number(q.x()) + ',' + QByteArray::number(q.y());
    }
    text += '\n';
    return text;
}

namespace {

// The scene's own random source: the same painting on every build.
struct Dice {
    // foliage() draws from this engine directly, alongside the calls through operator(). Each draw
    // moves the one sequence on, so adding or removing a draw changes the random values of
    // everything painted after it.
    std::mt19937 rng{1672941};
    double operator()() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }
};

// Sky with the moon's glow behind the canopy (albedo: the light comes later).
void paint_sky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, H);
    sky.setColorAt(0.0, QColor("#3a5688"));
    sky.setColorAt(0.3, QColor("#34506a"));
    sky.setColorAt(0.42, QColor("#2c4450"));
    sky.setColorAt(1.0, QColor("#2a3422"));
    // This fill has to cover the whole canvas, because a new QImage starts with undefined pixels
    // and the later layers blend with what is already there.
    p.fillRect(QRectF(0, 0, W, H), sky);
    QRadialGradient moon(QPointF(1180, 80), 340);
    moon.setColorAt(0.0, QColor("#a8c0e8"));
    moon.setColorAt(0.4, QColor(120, 150, 200, 120));
    moon.setColorAt(1.0, QColor(80, 110, 160, 0));
    // The glow reaches zero alpha 340 px from its centre, and the rectangle holds all of that
    // circle that lies on the canvas, so no straight edge shows.
    p.fillRect(QRectF(700, 0, 972, 420), moon);
}

// Moss and earth below the horizon, a worn clearing in the middle.
void paint_ground(QImage& img, const Noise& noise)
{
    for (int y = 0; y < ForestArt::HEIGHT; ++y) {
        // The pixels are opaque at this stage, so their premultiplied values equal the plain
        // colours and can be read and written as QRgb.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < ForestArt::WIDTH; ++x) {
            const double hz = horizon(x);
            if (y < hz - 6) continue;
            // One noise unit covers about 83 px across but 50 px down, which makes the moss
            // patches wider than they are tall, as on ground seen at a slant.
            const double moss = noise.fbm(x * 0.012, y * 0.02, 4);
            const double fine = noise.at(x * 0.2, y * 0.35);
            // The clearing: bare, even earth where the board stands.
            const double cx = (x - 802.0) / 420.0;
            const double cy = (y - 470.0) / 330.0;
            // Full strength holds out to 0.3 of the ellipse's radii and fades to nothing at 1.3.
            // At x = 1222, y = 470 the distance is 1, so clear is 0.3 and the earth colour gets a
            // share of 0.3 * 0.85 = 0.255.
            const double clear = std::clamp(1.3 - std::sqrt(cx * cx + cy * cy), 0.0, 1.0);
            const double depth = std::clamp((y - hz) / 500.0, 0.0, 1.0);
            // Moss fades into bare earth over a soft edge; fallen leaves speckle both.
            const double m = std::clamp((moss - 0.44) / 0.14, 0.0, 1.0);
            // This eases the blend in and out: moss noise of 0.44 gives 0, 0.51 gives 0.5 and 0.58
            // gives 1, without a visible crease at either end.
            const double mm = m * m * (3 - 2 * m);
            QColor c =
                QColor::fromRgbF(0.30f * mm + 0.33f * (1 - mm), 0.37f * mm + 0.28f * (1 - mm),
                                 0.20f * mm + 0.19f * (1 - mm));
            const double leaf = noise.at(x * 0.09 + 50.0, y * 0.13);
            if (leaf > 0.88) c = QColor::fromRgbF(0.36f, 0.24f, 0.12f);
            c = shade(c, 0.8 + 0.3 * moss + 0.22 * (fine - 0.5) * (1.0 - 0.6 * clear));
            const QColor earth("#4c4331");
            const double k = clear * 0.85;
            c = QColor::fromRgbF(c.redF() * (1 - k) + earth.redF() * k,
                                 c.greenF() * (1 - k) + earth.greenF() * k,
                                 c.blueF() * (1 - k) + earth.blueF() * k);
            c = shade(c, 0.8 + 0.25 * depth);
            // The ground fades in over 12 px around the horizon. Six pixels above it the sky shows
            // unchanged, on it the mix is half and half, and six pixels below it the ground covers
            // fully.
            const double edge = std::clamp((y - (hz - 6)) / 12.0, 0.0, 1.0);
            const QColor under = QColor::fromRgba(line[x]);
            line[x] = QColor::fromRgbF(under.redF() + (c.redF() - under.redF()) * edge,
                                       under.greenF() + (c.greenF() - under.greenF()) * edge,
                                       under.blueF() + (c.blueF() - under.blueF()) * edge)
                          .rgba();
        }
    }
}

// Distant trunks in the mist, mid trunks on the clearing's back edge, the canopy.
void paint_far_forest(QPainter& p, Dice& rnd)
{
    // These trunks are partly transparent, so the sky tints them and they look far off. They must
    // come before the mist band, which veils their feet.
    for (int i = 0; i < 46; ++i) {
        const double x = rnd() * W;
        const double foot = horizon(x) + 6 + rnd() * 10;
        p.setBrush(QColor::fromRgbF(0.16f, 0.24f, 0.28f, 0.55f + 0.3f * static_cast<float>(rnd())));
        p.drawPath(trunk({x, foot}, 5 + rnd() * 12, (rnd() - 0.5) * 20));
    }
    // Mist lying along the back of the clearing.
    {
        QLinearGradient mist(0, 200, 0, 360);
        mist.setColorAt(0.0, QColor(120, 150, 170, 0));
        mist.setColorAt(0.55, QColor(120, 150, 170, 70));
        mist.setColorAt(1.0, QColor(120, 150, 170, 0));
        p.fillRect(QRectF(0, 200, W, 160), mist);
    }
    for (int i = 0; i < 26; ++i) {
        // Each clump gets its own slot of about 64 px and moves at random only within it, so the
        // canopy has no wide gaps.
        const double x = (i + rnd()) * W / 26.0;
        foliage(p, rnd.rng, {x, 40 + rnd() * 110}, 90 + rnd() * 60, QColor("#1e3630"), 90);
    }
    // Mid trunks standing on the clearing's back edge, lit by the torches later.
    for (int i = 0; i < 16; ++i) {
        double x = (i + 0.2 + 0.6 * rnd()) * W / 16.0;
        // More than half of the trunks that would stand behind the middle are moved aside: from x
        // = 700 to between 460 and 520, from x = 900 to between 1090 and 1150. The extra draws
        // happen only for trunks in that range.
        if (x > 560 && x < 1060 && rnd() < 0.6) x = x < 810 ? 520 - rnd() * 60 : 1090 + rnd() * 60;
        const double foot = horizon(x) + 18 + rnd() * 24;
        const double width = 22 + rnd() * 26;
        const QPainterPath tr = trunk({x, foot}, width, (rnd() - 0.5) * 30);
        QLinearGradient bark(x - width, 0, x + width, 0);
        bark.setColorAt(0.0, QColor("#241a12"));
        bark.setColorAt(0.45, QColor("#4a3a28"));
        bark.setColorAt(1.0, QColor("#1a120c"));
        p.setBrush(bark);
        p.drawPath(tr);
        p.save();
        // The furrows are placed across the full width, but the trunk tapers and leans, so the
        // clip cuts off what would stick out. The restore() below lifts the clip and brings back
        // the earlier pen.
        p.setClipPath(tr);
        for (int k = 0; k < 24; ++k) {
            const double bx = x - width * 0.5 + rnd() * width;
            const double by = rnd() * foot;
            p.setPen(QPen(QColor(12, 8, 4, 80), 1.5 + rnd() * 2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(bx, by), QPointF(bx + (rnd() - 0.5) * 4, by + 30 + rnd() * 60));
        }
        p.restore();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QPointF(x, foot + 4), width * 1.4, 7);
    }
    for (int i = 0; i < 20; ++i) {
        const double x = (i + rnd()) * W / 20.0;
        const QPointF c(x, -10 + rnd() * 80);
        const double r = 110 + rnd() * 50;
        foliage(p, rnd.rng, c, r, QColor("#244a2c"), 120);
        // Moonlight catches the upper right of each crown.
        foliage(p, rnd.rng, c + QPointF(r * 0.3, -r * 0.3), r * 0.45, QColor("#3c6a48"), 26);
    }
}

// The stream: deep water with ripples, stones and reeds along its banks.
void paint_stream(QPainter& p, Dice& rnd, const QPainterPath& stream)
{
    {
        QLinearGradient deep(0, 430, 0, H);
        deep.setColorAt(0.0, QColor("#3f6e8c"));
        deep.setColorAt(1.0, QColor("#2e5874"));
        p.setBrush(deep);
        p.drawPath(stream);
        p.save();
        // The ripples are scattered over a plain rectangle; this clip alone keeps them within the
        // banks.
        p.setClipPath(stream);
        // Ripples across the current.
        for (int i = 0; i < 220; ++i) {
            const double x = rnd() * 560;
            const double y = 430 + rnd() * 510;
            p.setPen(
                QPen(QColor(170, 210, 235, 40 + static_cast<int>(rnd() * 60)), 1.5 + rnd() * 1.5));
            p.drawLine(QPointF(x, y), QPointF(x + 10 + rnd() * 26, y + 1));
        }
        // Deeper water in the middle, shallows and a thin foam line along the banks.
        p.setBrush(Qt::NoBrush);
        // Half of each stroke falls outside the clip, so this 34 px pen leaves a 17 px band inside
        // the bank, and the 3 px pen after it a thin light line.
        p.setPen(QPen(QColor(20, 40, 50, 70), 34));
        p.drawPath(stream);
        p.setPen(QPen(QColor(190, 220, 235, 55), 3));
        p.drawPath(stream);
        p.setPen(Qt::NoPen);
        p.restore();
        // Stones along both banks, none reaching into the open water: the scenery's glints
        // sparkle on every point of the stream.
        QPainterPathStroker st;
        st.setWidth(60);
        // A 60 px stroke reaches 30 px to both sides of the outline; taking the stream away leaves
        // only the strip on land.
        const QPainterPath bank = st.createStroke(stream).subtracted(stream);
        const QRectF br = bank.boundingRect();
        for (int i = 0; i < 420; ++i) {
            const QPointF q(br.left() + rnd() * br.width(), br.top() + rnd() * br.height());
            // Points are thrown over the strip's bounding box and those that miss it are dropped,
            // so far fewer than 420 stones may appear. The limit at 420 keeps them from climbing
            // above the stream's upper end.
            if (!bank.contains(q) || q.y() < 420) continue;
            const double s = 5 + rnd() * 11;
            // The centre being on land is not enough, so the stone's whole box is tested: with s =
            // 10 it is 26 by 16 px, exactly the ellipse drawn below.
            if (stream.intersects(QRectF(q.x() - s * 1.3, q.y() - s * 0.8, s * 2.6, s * 1.6)))
                continue;
            p.setBrush(shade(QColor("#7a786c"), 0.6 + 0.5 * rnd()));
            p.drawEllipse(q, s * 1.3, s * 0.8);
            p.setBrush(QColor(255, 255, 255, 30));
            p.drawEllipse(q - QPointF(s * 0.3, s * 0.3), s * 0.6, s * 0.3);
        }
        // Reeds on the outer bank.
        for (int i = 0; i < 140; ++i) {
            const double a = rnd();
            const QPointF q = stream.pointAtPercent(a);
            if (q.y() < 430 || q.y() > 930 || q.x() < 0 || q.x() > 560) continue;
            // The base is moved 8 to 22 px to the right of the outline. That is dry land along the
            // right bank; where it lands in the water instead, the test below drops the reed.
            const QPointF base = q + QPointF(8 + rnd() * 14, -2 + rnd() * 8);
            const QPointF tip = base + QPointF((rnd() - 0.5) * 14, -(18 + rnd() * 30));
            const QPen pen(shade(QColor("#4f6a30"), 0.7 + 0.5 * rnd()), 2.0 + rnd() * 1.5,
                           Qt::SolidLine, Qt::RoundCap);
            QPainterPathStroker blade;
            // The test blade is 2 px wider than the pen, which leaves a 1 px margin on each side.
            // The whole blade is tested because a tip may lean back over the water.
            blade.setWidth(pen.widthF() + 2);
            QPainterPath line(base);
            line.lineTo(tip);
            if (stream.intersects(blade.createStroke(line))) continue;
            p.setPen(pen);
            p.drawLine(base, tip);
        }
        p.setPen(Qt::NoPen);
    }
}

// Grass tufts and stones around the calm middle, none where the board stands.
void paint_clearing_edge(QPainter& p, Dice& rnd, const QPainterPath& stream)
{
    // The board plus a 20 px margin, roughly x 482 to 1124 and y 135 to 754.
    const QRectF keep(ForestArt::BOARD.x() * W - 20, ForestArt::BOARD.y() * H - 20,
                      ForestArt::BOARD.width() * W + 40, ForestArt::BOARD.height() * H + 40);
    // Nothing crowds the torch poles either.
    const auto near_torch = [](QPointF q) {
        for (int i = 0; i < 4; ++i) {
            const QPointF f = ForestArt::torch_px(i);
            // The pole ends 128 px below the flame's point and its shadow about 136 px below, so
            // the 150 px reach covers both.
            if (std::abs(q.x() - f.x()) < 42 && q.y() > f.y() - 30 && q.y() < f.y() + 150)
                return true;
        }
        return false;
    };
    for (int i = 0; i < 320; ++i) {
        const QPointF q(rnd() * W, horizon(0) + 20 + rnd() * (H - horizon(0)));
        // The random heights start from the horizon at x = 0, but the edge dips lower elsewhere,
        // so each point is checked again against the horizon at its own x.
        if (keep.contains(q) || stream.contains(q) || q.y() < horizon(q.x()) + 8 || near_torch(q))
            continue;
        const int blades = 4 + static_cast<int>(rnd() * 6);
        // Tufts nearer the viewer may grow taller: up to about 25 px at y = 320 and up to 37 px at
        // the bottom edge.
        const double size = 10 + rnd() * 18 * (0.5 + q.y() / H);
        // No blade over the open water.
        if (stream.intersects(QRectF(q.x() - size - 2, q.y() - size - 2, 2 * size + 4, size + 4)))
            continue;
        for (int b = 0; b < blades; ++b) {
            // Straight up is -pi / 2, as y grows downwards; the spread is 0.7 radians to either
            // side. A tip therefore stays within the box tested above.
            const double a = -std::numbers::pi / 2 + (rnd() - 0.5) * 1.4;
            const QPointF tip = q + QPointF(std::cos(a) * size, std::sin(a) * size);
            p.setPen(QPen(shade(QColor("#3e5a2a"), 0.6 + 0.7 * rnd()), 1.6 + rnd() * 1.4,
                          Qt::SolidLine, Qt::RoundCap));
            QPainterPath blade;
            blade.moveTo(q);
            blade.quadTo(q + QPointF(0, -size * 0.5), tip);
            p.setBrush(Qt::NoBrush);
            p.drawPath(blade);
        }
    }
    // The tufts leave their last pen set, which would otherwise outline the stones and their
    // shadows.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        const QPointF q(rnd() * W, horizon(0) + 30 + rnd() * (H - horizon(0)));
        if (keep.contains(q) || stream.contains(q) || q.y() < horizon(q.x()) + 10 || near_torch(q))
            continue;
        const double sz = 4 + rnd() * 9;
        if (stream.intersects(QRectF(q.x() - sz * 1.4, q.y() - sz, sz * 2.8 + 2, sz * 2 + 2)))
            continue;
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(q + QPointF(2, sz * 0.4), sz * 1.4, sz * 0.5);
        p.setBrush(shade(QColor("#6e6a60"), 0.6 + 0.5 * rnd()));
        p.drawEllipse(q, sz * 1.3, sz * 0.8);
        p.setBrush(QColor(255, 255, 255, 28));
        p.drawEllipse(q - QPointF(sz * 0.3, sz * 0.3), sz * 0.6, sz * 0.3);
    }
}

// Great trunks framing both sides, the canopy in the corners, undergrowth.
// A great trunk reaching above the top edge, with deep bark furrows.
void big_tree(QPainter& p, Dice& rnd, double x, double foot, double width, double lean)
{
    const QPainterPath tr = trunk({x, foot}, width, lean, -60);
    QLinearGradient bark(x - width, 0, x + width, 0);
    bark.setColorAt(0.0, QColor("#1c140c"));
    bark.setColorAt(0.4, QColor("#5a4530"));
    bark.setColorAt(0.6, QColor("#3e2e1e"));
    bark.setColorAt(1.0, QColor("#120c07"));
    p.setBrush(bark);
    p.drawPath(tr);
    p.save();
    // The furrows start up to 0.6 widths from the centre, beyond the trunk's sides, so the clip is
    // needed to trim them.
    p.setClipPath(tr);
    for (int i = 0; i < 70; ++i) {
        const double bx = x - width * 0.6 + rnd() * width * 1.2;
        const double by = rnd() * foot;
        p.setPen(QPen(QColor(10, 6, 3, 90), 2 + rnd() * 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(bx, by), QPointF(bx + (rnd() - 0.5) * 6, by + 40 + rnd() * 90));
    }
    p.setPen(Qt::NoPen);
    p.restore();
}

// The old tree on the far bank of the stream, behind the water, so every water glint
// falls on open water.
void paint_far_bank_tree(QPainter& p, Dice& rnd)
{
    // The roots spread 1.4 * 112, about 157 px, to each side and reach down to y = 452, past the
    // water's upper edge. Calling this before paint_stream() lets the water cover them.
    big_tree(p, rnd, 56, 446, 112, 26);
}

// Great trunks framing the right side, the canopy in the corners, undergrowth away from
// the stream.
void paint_framing_trees(QPainter& p, Dice& rnd)
{
    // The feet lie 10 px below the picture, so the trunks run off the bottom edge and need no
    // ground shadow.
    big_tree(p, rnd, 1618, H + 10, 130, -36);
    big_tree(p, rnd, 1500, H + 10, 54, -10);
    for (int i = 0; i < 9; ++i) {
        foliage(p, rnd.rng, {rnd() * 260, -20 + rnd() * 120}, 120, QColor("#2c5634"), 140);
        foliage(p, rnd.rng, {W - rnd() * 300, -20 + rnd() * 120}, 120, QColor("#2c5634"), 140);
    }
    const QPainterPath stream = ForestArt::water();
    for (int i = 0; i < 14; ++i) {
        const double x = rnd() * W;
        // Undergrowth stays out of the middle of the bottom edge, so fewer than 14 clumps are
        // painted.
        if (x > 300 && x < 1180) continue;
        const double y = H + 10 - rnd() * 30;
        const double r = 70 + rnd() * 40;
        // The leaves spread about 1.4 radii; none of them over the stream.
        if (stream.intersects(QRectF(x - 1.4 * r, y - r, 2.8 * r, 2 * r))) continue;
        foliage(p, rnd.rng, {x, y}, r, QColor("#2e4a26"), 70);
    }
}

// The torches: the high one hangs from an old oak on an iron bracket, the others are
// poles staked into the ground; each carries an iron cup under its flame.
void paint_torches(QPainter& p)
{
    {
        const QPointF f = ForestArt::torch_px(0);
        // The oak's centre is tied to torch 0, 34 px to its right, so moving that torch moves the
        // tree and both bracket arms with it.
        const double x = f.x() + 34;
        const double foot = horizon(x) + 30;
        const QPainterPath oak = trunk({x, foot}, 58, -6, -60);
        QLinearGradient bark(x - 40, 0, x + 40, 0);
        bark.setColorAt(0.0, QColor("#22180f"));
        bark.setColorAt(0.4, QColor("#56422c"));
        bark.setColorAt(1.0, QColor("#140e08"));
        p.setBrush(bark);
        p.drawPath(oak);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QPointF(x, foot + 4), 80, 8);
        p.setPen(QPen(QColor("#2e2e32"), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(f.x() + 4, f.y() + 44), QPointF(x - 6, f.y() + 30));
        p.drawLine(QPointF(f.x() + 2, f.y() + 60), QPointF(x - 6, f.y() + 60));
        p.setPen(Qt::NoPen);
    }
    for (int i = 0; i < 4; ++i) {
        const QPointF f = ForestArt::torch_px(i);
        // Torch 0 gets a short handle, as the bracket holds it; the others reach the ground and
        // get a shadow at the foot.
        const double len = i == 0 ? 58 : 118;
        QLinearGradient pole(f.x() - 6, 0, f.x() + 6, 0);
        pole.setColorAt(0.0, QColor("#2a1a0c"));
        pole.setColorAt(0.5, QColor("#6a4a2a"));
        pole.setColorAt(1.0, QColor("#1e1208"));
        p.setBrush(pole);
        p.drawRect(QRectF(f.x() - 5, f.y() + 10, 10, len));
        if (i != 0) {
            p.setBrush(QColor(0, 0, 0, 70));
            p.drawEllipse(QPointF(f.x() + 6, f.y() + 12 + len), 20, 6);
        }
        QPainterPath cup;
        cup.moveTo(f.x() - 15, f.y() + 2);
        cup.lineTo(f.x() + 15, f.y() + 2);
        cup.lineTo(f.x() + 8, f.y() + 17);
        cup.lineTo(f.x() - 8, f.y() + 17);
        cup.closeSubpath();
        QLinearGradient iron(f.x() - 15, 0, f.x() + 15, 0);
        iron.setColorAt(0.0, QColor("#2a2a2c"));
        iron.setColorAt(0.4, QColor("#6a6a70"));
        iron.setColorAt(1.0, QColor("#18181a"));
        p.setBrush(iron);
        p.drawPath(cup);
        p.setBrush(QColor("#3a3a3e"));
        p.drawRect(QRectF(f.x() - 16, f.y(), 32, 4));
        p.drawRect(QRectF(f.x() - 7, f.y() + 20, 14, 4));
    }
}

// Cool moonlight everywhere, warm torchlight falling off with distance, darker edges.
void light(QImage& img)
{
    QPointF torches[4];
    for (int i = 0; i < 4; ++i) torches[i] = ForestArt::torch_px(i);
    for (int y = 0; y < ForestArt::HEIGHT; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < ForestArt::WIDTH; ++x) {
            // These are factors for the painted colour, not colours to add. The base is dim and
            // strongest in blue, which turns the unlit scenery to night.
            double lr = 0.30, lg = 0.36, lb = 0.52;
            // The clearing itself catches a little more of the sky.
            const double cx = (x - 802.0) / 520.0;
            const double cy = (y - 460.0) / 380.0;
            const double open = std::clamp(1.0 - (cx * cx + cy * cy), 0.0, 1.0);
            lr += 0.08 * open;
            lg += 0.1 * open;
            lb += 0.13 * open;
            for (const QPointF& f : torches) {
                const double dx = (x - f.x()) / 260.0;
                const double dy = (y - f.y() - 40.0) / 230.0;
                // The falloff is centred 40 px below the flame, so the pool of light sits lower
                // than its source. There k is 1 and red gains 1.45; 260 px to the side k is 1 / 10
                // and red gains only 0.145.
                const double k = 1.0 / (1.0 + 9.0 * (dx * dx + dy * dy));
                lr += 1.45 * k;
                lg += 0.66 * k;
                lb += 0.24 * k;
            }
            // The darkening starts at a little over half the way to the edges. The middle of an
            // edge gets 1.15 - 0.55 = 0.6, and the corners would fall below zero, so the lower
            // limit holds them at 0.35.
            const double vig = std::clamp(
                1.15 - 0.55 * std::pow(std::hypot((x - 836.0) / 836.0, (y - 470.0) / 470.0), 2.2),
                0.35, 1.0);
            const QRgb c = line[x];
            const auto ch = [&](int v, double l) {
                return std::clamp(static_cast<int>(v * l * vig), 0, 255);
            };
            line[x] = qRgba(ch(qRed(c), lr), ch(qGreen(c), lg), ch(qBlue(c), lb), 255);
        }
    }
}

// Light sources over the lit scene: reflections on the water, halos, flames.
void paint_glow(QPainter& e, Dice& rnd, const QPainterPath& stream)
{
    e.setRenderHint(QPainter::Antialiasing);
    e.setPen(Qt::NoPen);
    // Plus adds light to what is there instead of covering it. It is set before save(), so the
    // restore() after the reflections lifts the clip but keeps this mode for the halos.
    e.setCompositionMode(QPainter::CompositionMode_Plus);
    e.save();
    e.setClipPath(stream);
    for (int i = 0; i < 70; ++i) {
        // The near torch shivers in the current as broken warm streaks.
        const double y = 540 + rnd() * 260;
        // The centre of the streaks follows the slant of the stream, from x = 250 at y = 540 to x
        // = 367 at y = 800, and their strength fades on the way down.
        const double x = 250 + (y - 540) * 0.45 + (rnd() - 0.5) * 90;
        const int a = static_cast<int>(90 * (1.0 - (y - 540) / 280.0) * rnd());
        e.setBrush(QColor(255, 150, 60, std::max(0, a)));
        e.drawRoundedRect(QRectF(x, y, 8 + rnd() * 26, 2.5), 1.2, 1.2);
    }
    for (int i = 0; i < 90; ++i) {
        const double x = rnd() * 540;
        const double y = 440 + rnd() * 490;
        e.setBrush(QColor(140, 190, 230, static_cast<int>(20 + rnd() * 50)));
        e.drawRoundedRect(QRectF(x, y, 6 + rnd() * 18, 2), 1, 1);
    }
    e.restore();
    for (int i = 0; i < 4; ++i) {
        const QPointF f = ForestArt::torch_px(i);
        QRadialGradient halo(f, 120);
        halo.setColorAt(0.0, QColor(255, 150, 60, 120));
        halo.setColorAt(0.3, QColor(255, 110, 30, 45));
        halo.setColorAt(1.0, QColor(255, 90, 20, 0));
        e.setBrush(halo);
        // The circle has the gradient's own radius, where the alpha is zero, so the halo ends
        // without a rim.
        e.drawEllipse(f, 120, 120);
    }
    // The flame layers have to cover each other from the outside in; added up, their colours would
    // run together towards white.
    e.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (int i = 0; i < 4; ++i) {
        const QPointF f = ForestArt::torch_px(i);
        // Flame: three tongues, outer red-orange to a white-hot core, centred on the torch.
        const auto tongue = [&](double w, double h, double dx, const QColor& c) {
            QPainterPath fl;
            // The base sits 8 px below the torch point, inside the iron cup, so the flame seems to
            // rise out of it. w is half the tongue's width and h its height above this base.
            const QPointF b(f.x() + dx, f.y() + 8);
            fl.moveTo(b.x() - w, b.y());
            fl.cubicTo(b.x() - w * 1.1, b.y() - h * 0.45, b.x() - w * 0.2, b.y() - h * 0.6,
                       b.x() + w * 0.15, b.y() - h);
            fl.cubicTo(b.x() + w * 0.5, b.y() - h * 0.55, b.x() + w * 1.15, b.y() - h * 0.4,
                       b.x() + w, b.y());
            fl.cubicTo(b.x() + w * 0.6, b.y() + w * 0.5, b.x() - w * 0.6, b.y() + w * 0.5,
                       b.x() - w, b.y());
            e.setBrush(c);
            e.drawPath(fl);
        };
        tongue(13, 32, 0, QColor(230, 80, 20, 230));
        tongue(9, 25, -1, QColor(255, 160, 40, 240));
        tongue(5.5, 16, 0, QColor(255, 226, 120, 250));
        tongue(3, 9, 0, QColor(255, 250, 220, 255));
    }
}

// Low mist drifting over the ground at the clearing's edges, thinning out over the board.
void paint_mist(QImage& img, const Noise& noise)
{
    const QRectF board(ForestArt::BOARD.x() * W, ForestArt::BOARD.y() * H,
                       ForestArt::BOARD.width() * W, ForestArt::BOARD.height() * H);
    for (int y = 0; y < ForestArt::HEIGHT; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < ForestArt::WIDTH; ++x) {
            const double above = (y - horizon(x)) / 60.0;
            if (above < -1.0) continue;
            const double n = noise.fbm(x * 0.0035, y * 0.011, 4);
            double m = std::clamp((n - 0.5) / 0.25, 0.0, 1.0);
            // The mist starts 60 px above the horizon with no strength and reaches its full share
            // at the horizon line.
            m *= std::clamp(above + 1.0, 0.0, 1.0);
            // Inside the board's span both outer terms are negative and the result is 0, so this
            // is the distance to the nearest side. A pixel 40 px left of the board keeps 40 / 80,
            // half of its mist.
            const double dx = std::max({board.left() - x, 0.0, x - board.right()});
            const double dy = std::max({board.top() - y, 0.0, y - board.bottom()});
            m *= std::clamp(std::hypot(dx, dy) / 80.0, 0.0, 1.0);
            // Even the thickest mist replaces only 15 percent of a pixel: a red value of 50
            // becomes 50 + 100 * 0.15 = 65.
            m *= 0.15;
            if (m <= 0.0) continue;
            const QRgb c = line[x];
            const auto mixc = [m](int v, int to) { return static_cast<int>(v + (to - v) * m); };
            line[x] = qRgba(mixc(qRed(c), 150), mixc(qGreen(c), 170), mixc(qBlue(c), 190), 255);
        }
    }
}

}  // namespace

QImage ForestArt::paint()
{
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    Dice rnd;
    const QPainterPath stream = water();
    {
        QPainter p(&img);
        // This painter and the next live in their own blocks, so each has finished before the
        // image rows are written directly.
        paint_sky(p);
    }
    paint_ground(img, Noise(314));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        paint_far_forest(p, rnd);
        paint_far_bank_tree(p, rnd);
        paint_stream(p, rnd, stream);
        paint_clearing_edge(p, rnd, stream);
        paint_framing_trees(p, rnd);
        paint_torches(p);
    }
    light(img);
    paint_mist(img, Noise(2718));
    QPainter e(&img);
    e.setRenderHint(QPainter::Antialiasing);
    e.setPen(Qt::NoPen);
    paint_glow(e, rnd, stream);
    // Declared after img, this painter would otherwise still be active while the image is being
    // returned.
    e.end();
    return img;
}

std::vector<ArtJob> ForestArt::jobs()
{
    // The wood theme's home art is the same clearing: the catalog hands it to the home hub
    // when the player goes back to wood.
    return {{"presentation_v019/forest_wide.png", QSize(WIDTH, HEIGHT), [] { return paint(); }},
            {"ui_v022/assets/home_forest.png", QSize(WIDTH, HEIGHT), [] { return paint(); }}};
}

}  // namespace artgen
