/*
 * Separates a framed picture into a repainted plate and its gold by flood fills over 0/1 grids.
 * Warm, bright pixels act as walls: a flood from the centre finds the plate, a flood from the
 * border finds what lies outside, and later steps trim, grow and shade the plate from those grids.
 * The steps build on each other, so their order matters. The mask works the other way round,
 * flooding from the border only and keeping whatever that flood cannot reach.
 */
#include "ui_kit/plate_patch.h"

#include <QColor>
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace ui_kit {

namespace {

// All four values run from 0 to 1, the hue included: 1/6 is yellow, not 60.
struct Hsv {
    double h, s, v, a;
};

// The largest channel picks the hue's sector. For (200, 150, 50) the spread is 150/255 and the hue
// (100/150)/6 = 0.111, with saturation 0.75 and value 0.784. Greys have no spread and get hue 0.
Hsv hsv(QRgb c)
{
    const double r = qRed(c) / 255.0;
    const double g = qGreen(c) / 255.0;
    const double b = qBlue(c) / 255.0;
    const double mx = std::max({r, g, b});
    const double mn = std::min({r, g, b});
    const double d = mx - mn;
    double h = 0.0;
    if (d > 1e-12) {
        if (mx == r)
            h = std::fmod((g - b) / d, 6.0);
        else if (mx == g)
            h = (b - r) / d + 2.0;
        else
            h = (r - g) / d + 4.0;
        h /= 6.0;
        // A red leaning to blue comes out below 0 and wraps to just under 1, outside the warm
        // ranges used below.
        if (h < 0) h += 1.0;
    }
    return {h, mx > 0 ? d / mx : 0.0, mx, qAlpha(c) / 255.0};
}

// Both bounds are exclusive and the range does not wrap. Since the callers pass a `lo` above 0,
// greys and pure red (hue 0) are never warm.
bool warm(const Hsv& c, double lo, double hi)
{
    return c.h > lo && c.h < hi;
}

// A flat 0/1 grid the size of the cut-out.
struct Grid {
    int w = 0, h = 0;
    std::vector<quint8> cells;
    // Cells lie row by row, so with w = 200 the cell (3, 2) is number 403. `at` does not check its
    // arguments; callers must stay inside the grid.
    Grid(int w_, int h_) : w(w_), h(h_), cells(size_t(w_) * h_, 0) {}
    quint8& at(int x, int y) { return cells[size_t(y) * w + x]; }
    quint8 at(int x, int y) const { return cells[size_t(y) * w + x]; }
};

// 4-connected flood from `seeds` over cells where `open(x, y)` holds; marks `into` with 1.
template <typename Open>
void flood(Grid& into, const std::vector<QPoint>& seeds, Open open)
{
    // An explicit stack, since recursion over a large picture could exhaust the call stack. Cells
    // are marked when pushed, so `into` doubles as the visited set and repeated seeds cost
    // nothing. With no diagonal steps, a wall whose pixels touch only at their corners still
    // holds.
    std::vector<QPoint> stack;
    for (const QPoint& s : seeds) {
        if (into.at(s.x(), s.y()) || !open(s.x(), s.y())) continue;
        into.at(s.x(), s.y()) = 1;
        stack.push_back(s);
    }
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        static constexpr int DX[4] = {1, -1, 0, 0};
        static constexpr int DY[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; ++k) {
            const int x = p.x() + DX[k];
            const int y = p.y() + DY[k];
            if (x < 0 || y < 0 || x >= into.w || y >= into.h) continue;
            if (into.at(x, y) || !open(x, y)) continue;
            into.at(x, y) = 1;
            stack.push_back(QPoint(x, y));
        }
    }
}

std::vector<QPoint> border_points(int w, int h)
{
    std::vector<QPoint> points;
    for (int x = 0; x < w; ++x) {
        points.push_back(QPoint(x, 0));
        points.push_back(QPoint(x, h - 1));
    }
    // Starts at 1 and stops before the last row because the corners are already in.
    for (int y = 1; y < h - 1; ++y) {
        points.push_back(QPoint(0, y));
        points.push_back(QPoint(w - 1, y));
    }
    return points;
}

bool on_border(int x, int y, int w, int h)
{
    return x == 0 || y == 0 || x == w - 1 || y == h - 1;
}

// Step 2: the flood from the 15 centre seeds at one wall threshold; empty grid on failure.
std::optional<Grid> centre_fill(const QImage& cut, double threshold)
{
    const int w = cut.width();
    const int h = cut.height();
    auto wall = [&](int x, int y) { return PlatePatch::is_frame_wall(cut.pixel(x, y), threshold); };
    std::vector<QPoint> seeds;
    for (double fy : {0.5, 0.4, 0.6})
        for (double fx : {0.5, 0.35, 0.65, 0.2, 0.8}) {
            const int x = std::clamp(int(w * fx), 0, w - 1);
            const int y = std::clamp(int(h * fy), 0, h - 1);
            // A seed that lands on a wall, such as gold lettering, is dropped; the others may
            // still reach the plate. If all are dropped, the fill stays empty and fails the size
            // test below.
            if (!wall(x, y)) seeds.push_back(QPoint(x, y));
        }
    Grid plate(w, h);
    flood(plate, seeds, [&](int x, int y) { return !wall(x, y); });
    qint64 filled = 0;
    qint64 border = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (plate.at(x, y)) {
                ++filled;
                if (on_border(x, y, w, h)) ++border;
            }
    // Touching over 35% of the border means the flood leaked through the frame; under 20% of the
    // area means it got stuck in a pocket. A 200 x 80 cut allows up to 196 border cells and needs
    // at least 3200 filled ones.
    if (border > (w + h) * 2 * 0.35 || filled < w * h * 0.2) return std::nullopt;
    return plate;
}

// Step 3: whatever the border cannot reach without crossing the plate joins it.
void fill_holes(Grid& plate)
{
    Grid reach(plate.w, plate.h);
    flood(reach, border_points(plate.w, plate.h), [&](int x, int y) { return !plate.at(x, y); });
    for (size_t i = 0; i < plate.cells.size(); ++i)
        if (!reach.cells[i]) plate.cells[i] = 1;
}

std::optional<Grid> plate_of(const QImage& cut)
{
    // Each lower threshold turns darker warm pixels into walls too, which can close a dim frame
    // that leaked at the previous one. The first fill that passes wins.
    for (double threshold : {0.5, 0.3, 0.18}) {
        std::optional<Grid> plate = centre_fill(cut, threshold);
        if (!plate) continue;
        fill_holes(*plate);
        return plate;
    }
    return std::nullopt;
}

// Indexed, so pixelIndex reads 0 or 1 and the picture saves as black and white.
QImage to_image(const Grid& grid)
{
    QImage image(grid.w, grid.h, QImage::Format_Indexed8);
    image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < grid.h; ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < grid.w; ++x) line[x] = grid.at(x, y) ? 1 : 0;
    }
    return image;
}

// Step 4: cut the plate to the frame's top and bottom gold lines, when they are found.
void trim_to_frame_lines(Grid& plate, const QImage& cut)
{
    const int w = cut.width();
    const int h = cut.height();
    const int half = std::max(4, int(w * 0.04));
    // Asks for 85% of the window, so small breaks in the line are forgiven: at w = 200, half is 8
    // and 14 of the 17 pixels must be strong gold.
    const int need = int((2 * half + 1) * 0.85);
    auto frame_line = [&](int x, int y) {
        int count = 0;
        for (int i = std::max(0, x - half); i <= std::min(w - 1, x + half); ++i)
            if (PlatePatch::is_strong_gold(cut.pixel(i, y))) ++count;
        return count >= need;
    };
    std::array<int, 6> tops{};
    std::array<int, 6> bottoms{};
    const double columns[6] = {0.3, 0.42, 0.55, 0.68, 0.8, 0.9};
    for (int i = 0; i < 6; ++i) {
        const int x = std::clamp(int(w * columns[i]), 0, w - 1);
        // Each column walks outwards from the middle row. Without a line it ends at row 0 or h -
        // 1, which trims nothing.
        int y = h / 2;
        while (y > 0 && !frame_line(x, y)) --y;
        tops[size_t(i)] = y;
        y = h / 2;
        while (y < h - 1 && !frame_line(x, y)) ++y;
        bottoms[size_t(i)] = y;
    }
    std::sort(tops.begin(), tops.end());
    std::sort(bottoms.begin(), bottoms.end());
    // The fourth smallest of the six, so a few stray columns do not decide: tops of 0, 0, 5, 6, 6,
    // 7 give 6.
    const int top = tops[3];
    const int bottom = bottoms[3];
    // Lines this close together are more likely lettering than the frame; a column starting on
    // gold stops at h / 2 in both directions. The plate is then left untrimmed.
    if (bottom - top < h * 0.35) return;
    for (int y = 0; y < h; ++y) {
        if (y >= top && y <= bottom) continue;
        for (int x = 0; x < w; ++x) plate.at(x, y) = 0;
    }
}

}  // namespace

bool PlatePatch::is_gold(QRgb c)
{
    const Hsv p = hsv(c);
    return warm(p, 0.05, 0.19) && p.s > 0.38 && p.v > 0.38;
}

// Stricter than `is_gold` in saturation and value, as it decides where the frame's lines run.
bool PlatePatch::is_strong_gold(QRgb c)
{
    const Hsv p = hsv(c);
    return warm(p, 0.05, 0.19) && p.s > 0.45 && p.v > 0.5;
}

// Pixels less than half opaque are walls as well, so the centre flood stops at a see-through
// surround. A lower `threshold` makes more walls.
bool PlatePatch::is_frame_wall(QRgb c, double threshold)
{
    const Hsv p = hsv(c);
    return p.a < 0.5 || (warm(p, 0.03, 0.2) && p.s > 0.3 && p.v > threshold);
}

// Alpha plays no part here, unlike in `is_frame_wall`: a see-through black pixel is no barrier, so
// the outside flood can cross an empty margin.
bool PlatePatch::is_frame_colour(QRgb c)
{
    const Hsv p = hsv(c);
    return is_gold(c) || (warm(p, 0.03, 0.2) && p.s > 0.3 && p.v > 0.18);
}

// See-through pixels are never walls, which lets the border flood cross them. Pale bright pixels,
// such as white or cream, are walls besides the warm ones.
bool PlatePatch::is_mask_wall(QRgb c)
{
    const Hsv p = hsv(c);
    return p.a >= 0.5 &&
           ((warm(p, 0.03, 0.2) && p.s > 0.3 && p.v > 0.18) || (p.v > 0.8 && p.s < 0.45));
}

// Gives the plate as it stands after the holes are filled, without the trimming and growing that
// `make` adds; a null image when no threshold works.
QImage PlatePatch::plate_fill(const QImage& cut)
{
    const QImage straight = cut.convertToFormat(QImage::Format_ARGB32);
    const std::optional<Grid> plate = plate_of(straight);
    return plate ? to_image(*plate) : QImage();
}

std::optional<PlatePatch::Patch> PlatePatch::make(const QImage& picture, const QRectF& region)
{
    if (picture.isNull()) return std::nullopt;
    // 1. The region at whole pixels, cut to the picture.
    const int left = int(std::lround(region.left()));
    const int top = int(std::lround(region.top()));
    const int right = int(std::lround(region.right()));
    const int bottom = int(std::lround(region.bottom()));
    // The edges are rounded rather than the width: 10.4 to 50.6 becomes 10 to 51, 41 pixels wide.
    // The size test comes after the cut, so a region mostly off the picture is refused too.
    const QRect area = QRect(left, top, right - left, bottom - top).intersected(picture.rect());
    if (area.width() < MIN_SIDE || area.height() < MIN_SIDE) return std::nullopt;
    const QImage cut = picture.copy(area).convertToFormat(QImage::Format_ARGB32);
    const int w = cut.width();
    const int h = cut.height();

    // 2-3. Flood from the centre, then fill the holes (letters and icons become plate).
    std::optional<Grid> found = plate_of(cut);
    if (!found) return std::nullopt;
    Grid plate = *found;

    // 4. Trim to the frame lines.
    trim_to_frame_lines(plate, cut);

    // 5. The outside: reached from the border without crossing plate or frame colours.
    Grid outside(w, h);
    flood(outside, border_points(w, h),
          [&](int x, int y) { return !plate.at(x, y) && !is_frame_colour(cut.pixel(x, y)); });

    // 6. Grow up to the gold frame, in one pass against the plate as it was.
    int first_row = h, last_row = -1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (plate.at(x, y)) {
                first_row = std::min(first_row, y);
                last_row = std::max(last_row, y);
            }
    if (last_row >= 0) {
        // Neighbours are looked up in this copy. Testing the grid being changed would let new
        // cells pull in further ones, and the plate would creep past the two pixels meant here.
        const Grid before = plate;
        for (int y = std::max(0, first_row - 1); y <= std::min(h - 1, last_row + 1); ++y)
            for (int x = 0; x < w; ++x) {
                if (before.at(x, y) || outside.at(x, y)) continue;
                const QRgb c = cut.pixel(x, y);
                // Gold stays for the gold layer. A darker warm pixel, say of value 0.3, may have
                // been a wall to the flood but is not gold, so it can join and close the seam
                // beside the frame.
                if (is_gold(c) || qAlpha(c) < 128) continue;
                bool near = false;
                for (int dy = -2; dy <= 2 && !near; ++dy)
                    for (int dx = -2; dx <= 2 && !near; ++dx) {
                        const int nx = x + dx;
                        const int ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < w && ny < h && before.at(nx, ny))
                            near = true;
                    }
                if (near) plate.at(x, y) = 1;
            }
    }

    // 7. Distance from the plate's edge, 1 to 5.
    std::vector<int> dist(size_t(w) * h, 0);
    std::vector<QPoint> ring;
    auto plate_at = [&](int x, int y) {
        // Beyond the picture counts as not plate, so plate cells on its border are edge cells with
        // distance 1.
        return x >= 0 && y >= 0 && x < w && y < h && plate.at(x, y);
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!plate.at(x, y)) continue;
            if (!plate_at(x + 1, y) || !plate_at(x - 1, y) || !plate_at(x, y + 1) ||
                !plate_at(x, y - 1)) {
                dist[size_t(y) * w + x] = 1;
                ring.push_back(QPoint(x, y));
            }
        }
    for (int d = 2; d <= 5 && !ring.empty(); ++d) {
        std::vector<QPoint> next;
        for (const QPoint& p : ring) {
            static constexpr int DX[4] = {1, -1, 0, 0};
            static constexpr int DY[4] = {0, 0, 1, -1};
            for (int k = 0; k < 4; ++k) {
                const int x = p.x() + DX[k];
                const int y = p.y() + DY[k];
                // A distance other than 0 means already reached. Rings spread one step at a time,
                // so the first value a cell gets is its smallest.
                if (!plate_at(x, y) || dist[size_t(y) * w + x]) continue;
                dist[size_t(y) * w + x] = d;
                next.push_back(QPoint(x, y));
            }
        }
        ring.swap(next);
    }

    // 8. The clean wine plate and the gold layer.
    Patch patch;
    patch.size = QSize(w, h);
    patch.plate = QImage(w, h, QImage::Format_ARGB32);
    patch.plate.fill(Qt::transparent);
    patch.gold = QImage(w, h, QImage::Format_ARGB32);
    patch.gold.fill(Qt::transparent);
    // If trimming left no plate cell, max_x stays at -1 and the inner rectangle falls back to the
    // whole cut.
    int min_x = w, min_y = h, max_x = -1, max_y = -1;
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the top row to 1 in the bottom one, darkening the red share from 0.58 to
        // 0.33; a single row would divide by zero.
        const double t = h > 1 ? double(y) / (h - 1) : 0.0;
        const double br = 0.58 + (0.33 - 0.58) * t;
        const double bg = 0.10 + (0.05 - 0.10) * t;
        const double bb = 0.12 + (0.07 - 0.12) * t;
        auto* out = reinterpret_cast<QRgb*>(patch.plate.scanLine(y));
        auto* gold = reinterpret_cast<QRgb*>(patch.gold.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (plate.at(x, y)) {
                int d = dist[size_t(y) * w + x];
                // The rings stop at 5, so 0 marks a deeper cell, which gets full brightness.
                if (d == 0) d = 5;
                // Darkens the rim: 0.72 at distance 1, 0.86 at 3, 1.0 from 5 on. In the top row an
                // edge pixel's red is 0.58 * 0.72 * 255, rounded to 106.
                const double k = 0.72 + 0.28 * (d - 1) / 4.0;
                out[x] = qRgba(int(std::lround(std::clamp(br * k, 0.0, 1.0) * 255)),
                               int(std::lround(std::clamp(bg * k, 0.0, 1.0) * 255)),
                               int(std::lround(std::clamp(bb * k, 0.0, 1.0) * 255)), 255);
                min_x = std::min(min_x, x);
                min_y = std::min(min_y, y);
                max_x = std::max(max_x, x);
                max_y = std::max(max_y, y);
            } else if (is_gold(cut.pixel(x, y))) {
                // Copied with its own alpha. Gold inside the plate, such as lettering, is not
                // kept: the plate branch comes first.
                gold[x] = cut.pixel(x, y);
            }
        }
    }
    // 9. The inner rectangle.
    patch.inner =
        max_x >= 0 ? QRect(QPoint(min_x, min_y), QPoint(max_x, max_y)) : QRect(0, 0, w, h);
    return patch;
}

QImage PlatePatch::mask(const QImage& picture)
{
    if (picture.isNull()) return {};
    const int w = picture.width();
    const int h = picture.height();
    // Widened before multiplying, so a huge picture cannot overflow the product and slip under the
    // limit.
    if (qint64(w) * h > MASK_MAX_PIXELS || w < MIN_SIDE || h < MIN_SIDE) return {};
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    Grid reach(w, h);
    flood(reach, border_points(w, h),
          [&](int x, int y) { return !is_mask_wall(image.pixel(x, y)); });
    // The border flood got to the middle, so no closed frame surrounds it and there is no mask to
    // give.
    if (reach.at(w / 2, h / 2)) return {};
    QImage mask(w, h, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    for (int y = 0; y < h; ++y) {
        // Walls and everything they enclose turn solid white; the rest stays transparent.
        auto* line = reinterpret_cast<QRgb*>(mask.scanLine(y));
        for (int x = 0; x < w; ++x)
            if (!reach.at(x, y)) line[x] = qRgba(255, 255, 255, 255);
    }
    return mask;
}

}  // namespace ui_kit
