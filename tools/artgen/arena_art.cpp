/*
 * Paints a hall for each theme from one table of colours, so the themes share all geometry and
 * differ in palette, motif, random seed and whether a board plate exists. ArenaArt::paint looks up
 * the row and runs the passes from back to front: wall and floor, a pixel-level mottling, then
 * light, columns, banners, plate, motif and vignette. The passes share one painter and hand it on
 * with no pen and normal blending, which the next pass counts on. jobs wraps these calls as
 * deferred work, one per output picture.
 */
#include "artgen/arena_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

#include "artgen/gilding.h"
#include "artgen/noise.h"

namespace artgen {

namespace {

constexpr double W = ArenaArt::WIDTH;
constexpr double H = ArenaArt::HEIGHT;
// The point the floor's joints run to. Its x is half the 1672 width, and the windows, centre light
// and calm area of the motif are all centred on it.
constexpr QPointF VANISH{836.0, 330.0};
constexpr double FLOOR_Y = 560.0;

// paint_motif has a case for each value; one added here without a case there would leave the air
// empty.
enum class Motif { Embers, Moon, Sparkle, Leaves, Crystals, Stars };

// One hall: wall and floor colours, the light in the middle, the stone of the columns, the
// trim and the drifting motif.
struct Hall {
    // Doubles as the lookup key in hall and the theme part of the file names built in jobs.
    const char* id;
    // The far end of the floor reuses wall_bottom, so wall and floor meet in the same tone. glow
    // tints the windows, the centre light, the banners and most motifs; trim colours the lines,
    // bands and plate rim.
    QColor wall_top, wall_bottom, floor_near, glow, stone_light, stone_dark, trim;
    Motif motif;
};

// The first row is the fallback for unknown ids, so its place matters. jobs walks this table,
// which means a new row adds a picture without further code, filed wherever arena_path sends ids
// it does not name.
const Hall HALLS[] = {
    {"iron", QColor("#1c2026"), QColor("#2c3036"), QColor("#14161a"), QColor("#ff8a3a"),
     QColor("#7a8088"), QColor("#2a2e34"), QColor("#9aa2ac"), Motif::Embers},
    {"bronze", QColor("#2a160c"), QColor("#4a2a16"), QColor("#1e1008"), QColor("#ffb060"),
     QColor("#c08050"), QColor("#4a2a14"), QColor("#e0a060"), Motif::Embers},
    {"silver", QColor("#141c30"), QColor("#2a3450"), QColor("#10141e"), QColor("#b8d0ff"),
     QColor("#c8d0dc"), QColor("#4a5468"), QColor("#e8eef8"), Motif::Moon},
    {"gold", QColor("#2a1c08"), QColor("#4a3412"), QColor("#1c1206"), QColor("#ffd870"),
     QColor("#e8c070"), QColor("#6a4a18"), QColor("#f2c66d"), Motif::Sparkle},
    {"platina", QColor("#12222c"), QColor("#264452"), QColor("#0c161c"), QColor("#a5dbe7"),
     QColor("#d4e4e8"), QColor("#46606e"), QColor("#a5dbe7"), Motif::Moon},
    {"esmeralda", QColor("#08201a"), QColor("#123a2c"), QColor("#061410"), QColor("#70dba6"),
     QColor("#5a8a6a"), QColor("#16362a"), QColor("#f2c66d"), Motif::Leaves},
    {"diamante", QColor("#0a1430"), QColor("#1a2e5a"), QColor("#080e20"), QColor("#9fe7ff"),
     QColor("#a8c8ee"), QColor("#2a4270"), QColor("#9fe7ff"), Motif::Crystals},
    {"mestre", QColor("#140c22"), QColor("#2a1a40"), QColor("#0c0814"), QColor("#cdaae8"),
     QColor("#8a74a8"), QColor("#2e2040"), QColor("#cdaae8"), Motif::Stars},
    {"grande_mestre", QColor("#220a10"), QColor("#42141e"), QColor("#160608"), QColor("#efbd67"),
     QColor("#a0505a"), QColor("#3a1018"), QColor("#efbd67"), Motif::Sparkle},
    {"challenger", QColor("#0a1428"), QColor("#1a3050"), QColor("#060c18"), QColor("#ffd476"),
     QColor("#8aa8d0"), QColor("#1e3454"), QColor("#ffd476"), Motif::Stars},
    {"fundador", QColor("#140e08"), QColor("#2a2014"), QColor("#0c0804"), QColor("#ffd36b"),
     QColor("#8a7450"), QColor("#2a2014"), QColor("#ffd36b"), Motif::Sparkle},
    {"club", QColor("#0a2018"), QColor("#1f3e30"), QColor("#06140e"), QColor("#7fe0b0"),
     QColor("#e7dcc0"), QColor("#3a5446"), QColor("#f2c66d"), Motif::Leaves},
};

const Hall& hall(const QString& id)
{
    for (const Hall& h : HALLS)
        if (id == QLatin1String(h.id)) return h;
    // An unknown id gets the iron colours but not the iron plate, since plate compares the id
    // itself and finds no match.
    return HALLS[0];
}

// Works on a copy, so the table's colours stay opaque. The value must lie in 0 to 255; the largest
// random one used here is 90 + 139 = 229.
QColor alpha(QColor c, int a)
{
    c.setAlpha(a);
    return c;
}

// The scene's own random source, seeded per theme: the same painting on every build.
struct Dice {
    // Each call moves this state on, so one extra draw changes every motif after it. Hand it over
    // by reference: a copy would replay the same numbers.
    std::mt19937 rng;
    double operator()() { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }
};

// 1. Back wall with a row of tall arched windows glowing faintly.
void paint_wall(QPainter& p, const Hall& h)
{
    QLinearGradient wall(0, 0, 0, FLOOR_Y);
    wall.setColorAt(0.0, h.wall_top);
    wall.setColorAt(1.0, h.wall_bottom);
    // Runs 2 pixels past the floor line so no gap can open at the join; paint_floor then covers
    // the overlap and has to come second.
    p.fillRect(QRectF(0, 0, W, FLOOR_Y + 2), wall);
    for (int i = -3; i <= 3; ++i) {
        const double cx = VANISH.x() + i * 230;
        const QRectF r(cx - 70, 70, 140, 420);
        QPainterPath arch;
        arch.moveTo(r.left(), r.bottom());
        arch.lineTo(r.left(), r.top() + 70);
        // Angles grow anticlockwise in Qt, so starting at 180 and sweeping -180 goes from the left
        // side over the top to the right. A positive sweep would sag through the bottom instead.
        arch.arcTo(QRectF(r.left(), r.top(), r.width(), 140), 180, -180);
        arch.lineTo(r.right(), r.bottom());
        arch.closeSubpath();
        QLinearGradient light(0, r.top(), 0, r.bottom());
        light.setColorAt(0.0, alpha(h.glow, 70));
        light.setColorAt(1.0, alpha(h.wall_top, 230));
        p.setPen(QPen(alpha(h.trim, 120), 4));
        p.setBrush(light);
        p.drawPath(arch);
        // Mullions.
        p.setPen(QPen(alpha(h.wall_top, 200), 6));
        p.drawLine(QPointF(cx, r.top() + 10), QPointF(cx, r.bottom()));
        p.drawLine(QPointF(r.left(), r.top() + 200), QPointF(r.right(), r.top() + 200));
    }
    p.setPen(Qt::NoPen);
}

// 2. Floor of large tiles running off to the far wall.
void paint_floor(QPainter& p, const Hall& h)
{
    QLinearGradient floor(0, FLOOR_Y, 0, H);
    floor.setColorAt(0.0, h.wall_bottom);
    floor.setColorAt(1.0, h.floor_near);
    p.fillRect(QRectF(0, FLOOR_Y, W, H - FLOOR_Y), floor);
    p.setPen(QPen(alpha(h.trim, 40), 2));
    for (int i = -14; i <= 14; ++i) {
        const double x = VANISH.x() + i * 160;
        // The share of the way from the vanishing point to the bottom edge at which the wall
        // stands: 230 / 611, about 0.376. Joints 160 apart at the bottom are therefore about 60
        // apart at the wall, and 14 a side just suffice: 14 * 160 * 0.376 is about 843, past the
        // 836 to the picture's edge.
        const double t = (FLOOR_Y - VANISH.y()) / (H - VANISH.y());
        p.drawLine(QPointF(VANISH.x() + (x - VANISH.x()) * t, FLOOR_Y), QPointF(x, H));
    }
    for (int k = 1; k < 9; ++k) {
        // The power packs the cross joints near the wall and spreads them towards the viewer: the
        // first lies about 11 pixels below the floor line, the last about 65 above the bottom.
        const double y = FLOOR_Y + (H - FLOOR_Y) * std::pow(k / 9.0, 1.6);
        p.drawLine(QPointF(0, y), QPointF(W, y));
    }
    p.setPen(Qt::NoPen);
}

// 3. Columns on both sides, nearer ones taller and wider, with capitals and bases.
void paint_columns(QPainter& p, const Hall& h)
{
    const struct {
        double x, width, foot;
    } cols[] = {{430, 54, 640}, {270, 80, 760}, {80, 120, 960}};
    // Listed from far to near, each drawn with its mirror image. The nearest foot, at 960, is
    // below the 941 pixel picture, so that base is cut off and its shadow falls outside.
    for (const auto& c : cols) {
        for (int side : {-1, 1}) {
            const double x = side < 0 ? c.x : W - c.x;
            const QRectF shaft(x - c.width / 2, -10, c.width, c.foot + 10);
            QLinearGradient g(shaft.left(), 0, shaft.right(), 0);
            g.setColorAt(0.0, h.stone_dark);
            // The highlight leans towards the middle of the hall, where the light is: right of
            // centre on left columns, left of centre on right ones.
            g.setColorAt(side < 0 ? 0.65 : 0.35, h.stone_light);
            g.setColorAt(1.0, h.stone_dark);
            p.setBrush(g);
            p.drawRect(shaft);
            // Flutes.
            p.setPen(QPen(alpha(h.stone_dark, 110), std::max(1.5, c.width * 0.04)));
            for (int f = 1; f < 5; ++f) {
                const double fx = shaft.left() + shaft.width() * f / 5.0;
                p.drawLine(QPointF(fx, shaft.top()), QPointF(fx, c.foot - c.width * 0.5));
            }
            p.setPen(Qt::NoPen);
            // Base and a band of trim at the capital.
            const QRectF base(x - c.width * 0.7, c.foot - c.width * 0.45, c.width * 1.4,
                              c.width * 0.45);
            p.setBrush(h.stone_dark);
            p.drawRect(base);
            QPainterPath band;
            band.addRect(QRectF(x - c.width * 0.62, c.foot * 0.16, c.width * 1.24, c.width * 0.16));
            band.addRect(
                QRectF(x - c.width * 0.62, c.foot - c.width * 0.55, c.width * 1.24, c.width * 0.1));
            p.setBrush(alpha(h.trim, 200));
            p.drawPath(band);
            // Shadow on the floor.
            p.setBrush(QColor(0, 0, 0, 90));
            p.drawEllipse(QPointF(x, c.foot + 2), c.width, c.width * 0.15);
        }
    }
}

// Banners hanging between the columns: the hall's colour with a trim border and a lozenge.
void paint_banners(QPainter& p, const Hall& h)
{
    for (int side : {-1, 1}) {
        // Centred in the gap between the shafts at 270 and 430, which leaves 310 to 403 free; the
        // cloth takes 319 to 381. The top starts above the picture so its border does not show.
        const double x = side < 0 ? 350.0 : W - 350.0;
        const double w = 62, top = -4, bottom = 380;
        QPainterPath b;
        b.moveTo(x - w / 2, top);
        b.lineTo(x + w / 2, top);
        b.lineTo(x + w / 2, bottom);
        b.lineTo(x, bottom - 26);
        b.lineTo(x - w / 2, bottom);
        b.closeSubpath();
        QLinearGradient cloth(x - w / 2, 0, x + w / 2, 0);
        cloth.setColorAt(0.0, Gilding::mix(h.glow, QColor(0, 0, 0), 0.75));
        cloth.setColorAt(0.5, Gilding::mix(h.glow, QColor(0, 0, 0), 0.45));
        cloth.setColorAt(1.0, Gilding::mix(h.glow, QColor(0, 0, 0), 0.8));
        p.setPen(QPen(alpha(h.trim, 220), 3));
        p.setBrush(cloth);
        p.drawPath(b);
        QPainterPath gem;
        gem.moveTo(x, 250);
        gem.lineTo(x + 16, 276);
        gem.lineTo(x, 302);
        gem.lineTo(x - 16, 276);
        gem.closeSubpath();
        p.setBrush(alpha(h.trim, 230));
        p.drawPath(gem);
        p.setPen(Qt::NoPen);
    }
}

// 4. The light in the middle of the hall, where the board stands.
void paint_centre_light(QPainter& p, const Hall& h)
{
    QRadialGradient glow(QPointF(VANISH.x(), 470), 620);
    glow.setColorAt(0.0, alpha(h.glow, 95));
    glow.setColorAt(0.45, alpha(h.glow, 35));
    glow.setColorAt(1.0, alpha(h.glow, 0));
    // Screen blending can only lighten, so the glow lifts the wall and floor without greying them.
    // It has to be switched back below, or the columns painted next would let the wall shine
    // through.
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    p.fillRect(QRectF(0, 0, W, H), glow);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// 5. What drifts in the air: embers, moonlit motes, gold sparkles, leaves, crystals or stars.
void paint_motif(QPainter& p, const Hall& h, Dice& rnd)
{
    p.setCompositionMode(QPainter::CompositionMode_Screen);
    for (int i = 0; i < 140; ++i) {
        const QPointF q(rnd() * W, rnd() * H);
        // Keep the board's own area calm.
        if (std::abs(q.x() - VANISH.x()) < 330 && q.y() > 120 && q.y() < 820) continue;
        const double s = 1.0 + rnd() * 3.0;
        switch (h.motif) {
            case Motif::Embers:
                p.setBrush(alpha(h.glow, 90 + static_cast<int>(rnd() * 140)));
                p.drawEllipse(q, s, s);
                break;
            case Motif::Moon:
                p.setBrush(alpha(h.glow, 40 + static_cast<int>(rnd() * 90)));
                p.drawEllipse(q, s * 0.8, s * 0.8);
                break;
            case Motif::Sparkle:
            case Motif::Stars: {
                QPainterPath star;
                const double r = s * (h.motif == Motif::Stars ? 1.6 : 2.2);
                // Eight corners, alternating full radius and 0.28 of it every 45 degrees, make a
                // four-pointed star.
                for (int k = 0; k < 8; ++k) {
                    const double rr = k % 2 ? r * 0.28 : r;
                    const double a = k * std::numbers::pi / 4;
                    const QPointF v = q + QPointF(std::cos(a) * rr, std::sin(a) * rr);
                    k == 0 ? star.moveTo(v) : star.lineTo(v);
                }
                star.closeSubpath();
                p.setBrush(alpha(h.motif == Motif::Stars ? QColor(230, 240, 255) : h.glow,
                                 70 + static_cast<int>(rnd() * 150)));
                p.drawPath(star);
                break;
            }
            case Motif::Leaves: {
                // The origin moves to the leaf so it turns about its own centre. Without the
                // restore, shifts and turns would pile up and throw the later leaves off the
                // picture.
                p.save();
                p.translate(q);
                p.rotate(rnd() * 360);
                p.setBrush(alpha(h.glow, 40 + static_cast<int>(rnd() * 70)));
                p.drawEllipse(QPointF(0, 0), s * 3.2, s * 1.3);
                p.restore();
                break;
            }
            case Motif::Crystals: {
                QPainterPath shard;
                const double r = s * 4.0;
                shard.moveTo(q + QPointF(0, -r * 1.6));
                shard.lineTo(q + QPointF(r * 0.5, 0));
                shard.lineTo(q + QPointF(0, r * 0.8));
                shard.lineTo(q + QPointF(-r * 0.5, 0));
                shard.closeSubpath();
                p.setBrush(alpha(h.glow, 40 + static_cast<int>(rnd() * 100)));
                p.drawPath(shard);
                break;
            }
        }
    }
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

// 6. The metal themes' painted plate under the board, in the theme's trim.
void paint_plate(QPainter& p, const Hall& h, const ArenaArt::Plate& plate)
{
    const double s = plate.width;
    const QRectF board(plate.centre.x() - s / 2, plate.centre.y() - s / 2, s, s);
    // Ten faint layers build a soft shadow that is darkest near the board, where all of them
    // overlap. The widest reaches 30 to the sides, 18 up and 42 down; the 18 pixel rim hides the
    // upper part, so the plate seems lit from above.
    for (int i = 10; i >= 1; --i) {
        p.setBrush(QColor(0, 0, 0, 16));
        const double g = i * 3.0;
        p.drawRoundedRect(board.adjusted(-g, -g * 0.6, g, g * 1.4), g, g);
    }
    QPainterPath rim;
    rim.addRect(board.adjusted(-18, -18, 18, 18));
    QLinearGradient metal(board.topLeft(), board.bottomRight());
    metal.setColorAt(0.0, Gilding::mix(h.trim, QColor(255, 255, 255), 0.35));
    metal.setColorAt(0.5, h.trim);
    metal.setColorAt(1.0, Gilding::mix(h.trim, QColor(0, 0, 0), 0.55));
    p.setPen(QPen(QColor(0, 0, 0, 200), 3));
    p.setBrush(metal);
    // The rim is filled as a full square and the board's square is laid over it, leaving an 18
    // pixel frame. For iron the board spans x 562 to 1110 and y 217 to 765.
    p.drawPath(rim);
    p.setPen(Qt::NoPen);
    p.setBrush(Gilding::mix(h.stone_dark, QColor(0, 0, 0), 0.4));
    p.drawRect(board);
}

void paint_vignette(QPainter& p)
{
    QRadialGradient v(QPointF(W / 2, H / 2), W * 0.62);
    // Inside 0.55 of the radius, about 570 pixels from the middle, nothing is darkened. The
    // corners lie at about 0.93, so they reach an alpha near 142 and not the full 170.
    v.setColorAt(0.55, QColor(0, 0, 0, 0));
    v.setColorAt(1.0, QColor(0, 0, 0, 170));
    p.fillRect(QRectF(0, 0, W, H), v);
}

// Stone and plaster: a faint mottling over walls and floor so no surface is flat.
void mottle(QImage& img, unsigned seed)
{
    const Noise noise(seed);
    for (int y = 0; y < img.height(); ++y) {
        // Reads pixels as 32-bit values, so the image must keep a 32-bit format, and no painter
        // may be active on it meanwhile.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // A noise value of 0.5 gives a factor of 1.0 and leaves the pixel alone. One factor
            // serves all three channels, which changes brightness but keeps the hue.
            const double k = 0.9 + 0.2 * noise.fbm(x * 0.01, y * 0.01, 3);
            const QRgb c = line[x];
            const auto ch = [k](int v) { return std::clamp(static_cast<int>(v * k), 0, 255); };
            // Alpha is forced to 255, which fits only because wall and floor have already covered
            // the whole picture with opaque colour.
            line[x] = qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), 255);
        }
    }
}

}  // namespace

ArenaArt::Plate ArenaArt::plate(const QString& id)
{
    if (id == "iron") return {{836, 491}, 548};
    if (id == "bronze") return {{836, 477}, 440};
    if (id == "silver") return {{837, 463}, 461};
    if (id == "gold") return {{836, 500}, 458};
    // Width 0 tells paint to leave the plate out.
    return {};
}

QString ArenaArt::arena_path(const QString& id)
{
    if (id == "iron") return QStringLiteral("cosmetics/assets/iron_arena.png");
    if (id == "bronze" || id == "silver" || id == "gold")
        return QStringLiteral("cosmetics/v025/%1_arena.png").arg(id);
    if (id == "fundador" || id == "club")
        return QStringLiteral("cosmetics/v031/%1_arena.png").arg(id);
    return QStringLiteral("cosmetics/v029/%1_arena.png").arg(id);
}

QString ArenaArt::home_path(const QString& id)
{
    if (id == "iron") return QStringLiteral("cosmetics/assets/iron_home.png");
    if (id == "bronze" || id == "silver" || id == "gold")
        return QStringLiteral("cosmetics/v025/%1_home.png").arg(id);
    // The empty path is what makes jobs skip the home picture, so only iron, bronze, silver and
    // gold have one.
    return {};
}

QImage ArenaArt::paint(const QString& id, bool with_plate)
{
    const Hall& h = hall(id);
    // Qt leaves new pixels uninitialised. No clearing is needed, because the wall fill and the
    // floor fill together cover the full area.
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    Dice rnd{std::mt19937(static_cast<unsigned>(qHash(id)))};
    {
        // Scoped so this painter has finished before mottle writes to the pixels directly. Light,
        // columns and all later passes come after the mottling and stay smooth.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        paint_wall(p, h);
        paint_floor(p, h);
    }
    mottle(img, static_cast<unsigned>(qHash(id)) + 7u);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    paint_centre_light(p, h);
    paint_columns(p, h);
    paint_banners(p, h);
    const Plate pl = plate(id);
    // paint_plate draws no random numbers, so the arena and home pictures of a theme get identical
    // motes.
    if (with_plate && pl.width > 0) paint_plate(p, h, pl);
    paint_motif(p, h, rnd);
    paint_vignette(p);
    p.end();
    return img;
}

std::vector<ArtJob> ArenaArt::jobs()
{
    std::vector<ArtJob> out;
    for (const Hall& h : HALLS) {
        const QString id = QString::fromLatin1(h.id);
        // The id is captured by value because the job runs after this loop is over. The 12 halls
        // give 12 arena pictures and 4 home pictures.
        out.push_back({arena_path(id), QSize(WIDTH, HEIGHT), [id] { return paint(id, true); }});
        if (!home_path(id).isEmpty())
            out.push_back({home_path(id), QSize(WIDTH, HEIGHT), [id] { return paint(id, false); }});
    }
    return out;
}

}  // namespace artgen
