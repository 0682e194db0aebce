/*
 * Paints a wooden chessboard in code, at whatever pixel size is asked for. The wood itself is
 * computed pixel by pixel from a grain density that becomes a colour, and QPainter then blends
 * seams, gold, shading and lacquer over it. The two paint functions work in place on an image the
 * caller has already filled, and the framed board needs the squares painted before the frame. The
 * job list pairs each output path and size with a lambda that makes the matching picture.
 */
#include "artgen/board_art.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "artgen/noise.h"
#include "artgen/wood_grain.h"

namespace artgen {

namespace {

constexpr QRgb GOLD = 0xfff2c66d;

const WoodTone MAPLE{QColor("#eabf82"), QColor("#c98f52"), QColor("#a06a36")};
const WoodTone WALNUT{QColor("#844a28"), QColor("#62341a"), QColor("#43210e")};
const WoodTone FRAME{QColor("#6e3a1c"), QColor("#4a240f"), QColor("#2c1306")};

// Two ramps joined at 0.62: density 0 gives the pale tone, 0.62 the late tone and 1 the pore tone.
// A density of 0.81 enters the second ramp at 0.19 / 0.38 = 0.5. Callers keep d within 0 to 1.
// Alpha is fixed at 255, so the value is equally valid in a premultiplied image.
QRgb tone_at(const WoodTone& t, double d)
{
    const QColor c = d < 0.62 ? WoodGrain::mix(t.pale, t.late, d / 0.62)
                              : WoodGrain::mix(t.late, t.pore, (d - 0.62) / 0.38);
    return qRgba(c.red(), c.green(), c.blue(), 255);
}

}  // namespace

// Needs a 32-bit image, because scan lines are written as QRgb. The rectangle must be square,
// since both rows and columns take their size from its width; parts outside the image are clipped.
void BoardArt::paint_squares(QImage& image, const QRectF& rect)
{
    // 1. One grain field over the whole board, scaled so a board of any pixel size shows
    //    the same grain; each pixel takes maple or walnut by its square.
    const WoodGrain grain(4242, 26.0);
    const Noise tint(99);
    // Grain is sampled in units of 1/640 of the board: a 1200 px board has 1.875 px per unit.
    const double unit = rect.width() / 640.0;
    const double sq = rect.width() / 8.0;
    const int x0 = static_cast<int>(std::floor(rect.left()));
    const int y0 = static_cast<int>(std::floor(rect.top()));
    const int x1 = static_cast<int>(std::ceil(rect.right()));
    const int y1 = static_cast<int>(std::ceil(rect.bottom()));
    for (int y = std::max(0, y0); y < std::min(image.height(), y1); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        const double fy = (y + 0.5 - rect.top()) / unit;
        // Sampled at the pixel centre. With a fractional rectangle, the floor and ceil bounds can
        // take in a centre just outside it, and the clamp gives that pixel to the nearest row.
        const int row = std::clamp(static_cast<int>((y + 0.5 - rect.top()) / sq), 0, 7);
        for (int x = std::max(0, x0); x < std::min(image.width(), x1); ++x) {
            const double fx = (x + 0.5 - rect.left()) / unit;
            const int col = std::clamp(static_cast<int>((x + 0.5 - rect.left()) / sq), 0, 7);
            const bool light = (col + row) % 2 == 0;
            // Each square is its own inlay: a faint shift of tone keeps them apart.
            const double shade = (tint.at(col * 3.1, row * 2.7) - 0.5) * 0.08;
            // The shift depends only on column and row, so it is constant within a square. The
            // clamp keeps the sum in the range tone_at expects.
            const double d = std::clamp(grain.density(fx, fy) + shade, 0.0, 1.0);
            line[x] = tone_at(light ? MAPLE : WALNUT, d);
        }
    }
    // 2. The seams and bevels of the inlays, then the lacquer.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // 2.5% of a square, so 2 px on an 80 px square, and never thinner than one pixel.
    const double bevel = std::max(1.0, sq * 0.025);
    for (int row = 0; row < 8; ++row) {
        for (int col = 0; col < 8; ++col) {
            const QRectF r(rect.left() + col * sq, rect.top() + row * sq, sq, sq);
            QLinearGradient g(r.topLeft(), r.bottomRight());
            g.setColorAt(0.0, QColor(255, 240, 210, 12));
            g.setColorAt(0.5, QColor(255, 240, 210, 0));
            g.setColorAt(1.0, QColor(40, 20, 5, 14));
            p.fillRect(r, g);
            // Light strips on the top and left, dark ones on the bottom and right, make each
            // square look raised and lit from the upper left.
            p.fillRect(QRectF(r.left(), r.top(), r.width(), bevel), QColor(255, 236, 200, 40));
            p.fillRect(QRectF(r.left(), r.top(), bevel, r.height()), QColor(255, 236, 200, 28));
            p.fillRect(QRectF(r.left(), r.bottom() - bevel, r.width(), bevel),
                       QColor(30, 14, 4, 60));
            p.fillRect(QRectF(r.right() - bevel, r.top(), bevel, r.height()),
                       QColor(30, 14, 4, 40));
        }
    }
    // Lacquer: a broad soft sheen from the upper left, a little depth towards the corners.
    QLinearGradient sheen(rect.topLeft(), rect.bottomRight());
    sheen.setColorAt(0.0, QColor(255, 248, 225, 34));
    sheen.setColorAt(0.3, QColor(255, 248, 225, 8));
    // Alpha rises again here between two low stops, which gives a narrow second streak across the
    // board.
    sheen.setColorAt(0.42, QColor(255, 248, 225, 22));
    sheen.setColorAt(0.47, QColor(255, 248, 225, 4));
    sheen.setColorAt(1.0, QColor(0, 0, 0, 0));
    p.fillRect(rect, sheen);
    // Darkening starts 0.55 * 0.75 = 0.41 board widths from the centre. A corner lies 0.707 widths
    // out, 94% of the radius, so it gets an alpha of about 74, not the full 85.
    QRadialGradient depth(rect.center(), rect.width() * 0.75);
    depth.setColorAt(0.55, QColor(0, 0, 0, 0));
    depth.setColorAt(1.0, QColor(20, 8, 0, 85));
    p.fillRect(rect, depth);
}

// The rail width is read from the left side alone and used for all four, so the margins must be
// equal and above zero; it is also a divisor. Pixels inside the inner rectangle are skipped, which
// preserves squares already painted there.
void BoardArt::paint_frame(QImage& image, const QRectF& outer, const QRectF& inner)
{
    // 1. Walnut, its grain running along each side, mitred at the corners.
    const WoodGrain grain(777, 11.0);
    const double unit = outer.width() / 700.0;
    const double width = inner.left() - outer.left();
    for (int y = std::max(0, static_cast<int>(outer.top()));
         y < std::min(image.height(), static_cast<int>(std::ceil(outer.bottom()))); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = std::max(0, static_cast<int>(outer.left()));
             x < std::min(image.width(), static_cast<int>(std::ceil(outer.right()))); ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            if (inner.contains(px, py)) continue;
            const double dl = px - outer.left();
            const double dr = outer.right() - px;
            const double dt = py - outer.top();
            const double db = outer.bottom() - py;
            // A pixel belongs to the top or bottom rail when it is nearer to those edges than to
            // the sides. The change falls on the corner diagonals, which forms the mitre.
            const bool horizontal = std::min(dt, db) < std::min(dl, dr);
            const double u = (horizontal ? px : py) / unit;
            // Swapping the axes turns the grain along the upright rails, and the offset of 300
            // makes them sample another stretch of the field than the horizontal ones.
            const double v = (horizontal ? py : px) / unit + (horizontal ? 0.0 : 300.0);
            // Moulding profile across the rail: a rounded outer bead, a flat, a cove
            // down to the squares; sides facing the upper left catch more light.
            const double edge = std::min(std::min(dl, dr), std::min(dt, db));
            const double f = std::clamp(edge / width, 0.0, 1.0);
            double k;
            // Brightness from the outer edge (f = 0) inwards: the bead goes 0.78, 1.28, 0.78, then
            // a jump to 1.0 marks its crease. The flat falls to 0.88, where the cove takes over
            // and darkens to 0.43 at the squares.
            if (f < 0.28)
                k = 0.78 + 0.5 * std::sin(f / 0.28 * std::numbers::pi);
            else if (f < 0.72)
                k = 1.0 - 0.12 * (f - 0.28) / 0.44;
            else
                k = 0.88 - 0.45 * (f - 0.72) / 0.28;
            const bool lit = (horizontal && dt < db) || (!horizontal && dl < dr);
            k *= lit ? 1.12 : 0.82;
            const QRgb c = tone_at(FRAME, grain.density(u, v));
            const auto ch = [k](int a) { return std::clamp(static_cast<int>(a * k), 0, 255); };
            line[x] = qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), 255);
        }
    }
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = inner.left() - outer.left();
    // Mitre joints.
    p.setPen(QPen(QColor(20, 8, 2, 120), std::max(1.0, w * 0.03)));
    // Drawn before the gold, so that the inlay covers the inner ends of these lines.
    p.drawLine(outer.topLeft(), inner.topLeft());
    p.drawLine(outer.topRight(), inner.topRight());
    p.drawLine(outer.bottomLeft(), inner.bottomLeft());
    p.drawLine(outer.bottomRight(), inner.bottomRight());
    // 3. Gold inlay around the squares, with a bevel and a dark outline.
    const double gw = std::max(2.0, w * 0.12);
    // Measured outwards from the squares in units of gw, the lip takes 0 to 0.6, the dark band
    // 0.65 to 2.55 and the gold 1.1 to 2.1. Changing one factor means checking the others for
    // overlap.
    const QRectF gold = inner.adjusted(-gw * 1.6, -gw * 1.6, gw * 1.6, gw * 1.6);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(26, 12, 3), gw * 1.9, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(gold);
    QLinearGradient gg(gold.topLeft(), gold.bottomRight());
    gg.setColorAt(0.0, QColor("#fff0b8"));
    gg.setColorAt(0.3, QColor::fromRgba(GOLD));
    gg.setColorAt(0.7, QColor("#c8922e"));
    gg.setColorAt(1.0, QColor("#8a5e18"));
    p.setPen(QPen(QBrush(gg), gw, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(gold);
    p.setPen(QPen(QColor(255, 248, 220, 120), std::max(1.0, gw * 0.25)));
    p.drawRect(gold.adjusted(-gw * 0.3, -gw * 0.3, gw * 0.3, gw * 0.3));
    // A dark lip where the frame meets the squares, and the outer outline.
    p.setPen(QPen(QColor(18, 8, 2, 200), std::max(1.0, gw * 0.6)));
    p.drawRect(inner.adjusted(-gw * 0.3, -gw * 0.3, gw * 0.3, gw * 0.3));
    p.setPen(QPen(QColor(14, 6, 1), std::max(1.5, w * 0.05)));
    // Inset by half the pen width, so the stroke stays inside the outer rectangle and is not cut
    // off at the picture's edge.
    p.drawRect(outer.adjusted(w * 0.025, w * 0.025, -w * 0.025, -w * 0.025));
    // 4. Lacquer glint along the top rail.
    QLinearGradient glint(outer.left(), 0, outer.right(), 0);
    glint.setColorAt(0.0, QColor(255, 240, 210, 0));
    glint.setColorAt(0.25, QColor(255, 240, 210, 60));
    glint.setColorAt(0.6, QColor(255, 240, 210, 0));
    p.fillRect(QRectF(outer.left() + w * 0.5, outer.top() + w * 0.22, outer.width() - w, w * 0.1),
               glint);
}

QImage BoardArt::squares(int size)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    paint_squares(img, QRectF(0, 0, size, size));
    return img;
}

// The frame goes second because a fractional inner rectangle can let the squares spill into a rail
// pixel, which the frame then overwrites. The frame width must be above zero and below half the
// size.
QImage BoardArt::framed(int size, double frame)
{
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const QRectF outer(0, 0, size, size);
    const QRectF inner = outer.adjusted(frame, frame, -frame, -frame);
    paint_squares(img, inner);
    paint_frame(img, outer, inner);
    return img;
}

QImage BoardArt::shadow(int size, int board)
{
    // The board rests on the ground: a soft shadow falling a little down and right.
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    const double margin = (size - board) / 2.0;
    const QRectF outer(margin, margin, board, board);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    constexpr int STEPS = 16;
    // Sixteen faint layers, largest first. The outer rim gets one layer, while the middle gets all
    // of them and builds up to roughly 69% black. With a margin of 48 the largest reaches 28.8 px
    // left, 14.4 up, 38.4 right and 48 down, just touching the bottom edge.
    for (int i = STEPS; i >= 1; --i) {
        const double g = margin * i / STEPS;
        p.setBrush(QColor(0, 0, 0, 18));
        p.drawRoundedRect(outer.adjusted(-g * 0.6, -g * 0.3, g * 0.8, g), g, g);
    }
    p.end();
    return img;
}

std::vector<ArtJob> BoardArt::jobs()
{
    std::vector<ArtJob> out;
    out.push_back({"visual_v018/casas_madeira.png", QSize(SQUARES_SIZE, SQUARES_SIZE),
                   [] { return squares(SQUARES_SIZE); }});
    // Works out at 1328 px with a 64 px frame, leaving 1200 px, or 150 px per square.
    out.push_back({"presentation_v019/environment/tabuleiro_madeira.png",
                   QSize(DESK_SIZE, DESK_SIZE),
                   [] { return framed(DESK_SIZE, DESK_FRAME * DESK_SCALE); }});
    out.push_back({"presentation_v019/environment/tabuleiro_sombra.png",
                   QSize(DESK_SHADOW_SIZE, DESK_SHADOW_SIZE),
                   [] { return shadow(DESK_SHADOW_SIZE, DESK_SIZE); }});
    out.push_back({"analysis/art/tabuleiro_madeira.png", QSize(ANALYSIS_SIZE, ANALYSIS_SIZE), [] {
                       // The picture spans eight squares plus two frames, 9.10656 squares in all,
                       // so a square is about 112.45 px and the frame about 62.2 px. Both are
                       // fractional.
                       const double square = ANALYSIS_SIZE / (8.0 + 2.0 * ANALYSIS_FRAME_SQUARES);
                       return framed(ANALYSIS_SIZE, square * ANALYSIS_FRAME_SQUARES);
                   }});
    return out;
}

}  // namespace artgen
