#include "stage_art/water_table.h"

#include <QColor>
#include <cmath>

namespace stage_art {

namespace {

bool blue_pixel(const QImage& art, int x, int y)
{
    if (x < 0 || y < 0 || x >= art.width() || y >= art.height()) return false;
    const QColor c = art.pixelColor(x, y);
    const int r = c.red(), g = c.green(), b = c.blue();
    // The stream is blue even where the night and the mist darken it; stones and mist are
    // grey and the ground brown or green, so blue clearly over both marks the water.
    return b >= 26 && b > r + 14 && b > g + 7;
}

}  // namespace

bool WaterTable::is_water(const QImage& art, QPoint at)
{
    // A spot must sit on open water, not on the bank's edge: most of its 3 x 3 cell is blue.
    int blue = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (blue_pixel(art, at.x() + dx, at.y() + dy)) ++blue;
    return blue >= 6;
}

std::vector<QPoint> WaterTable::spots(const QImage& art)
{
    std::vector<QPoint> all;
    for (int y = BOUNDS.top(); y <= BOUNDS.bottom(); y += GRID)
        for (int x = BOUNDS.left(); x <= BOUNDS.right(); x += GRID)
            if (is_water(art, {x, y})) all.emplace_back(x, y);
    if (all.size() <= static_cast<std::size_t>(COUNT)) return all;
    std::vector<QPoint> out;
    out.reserve(COUNT);
    const double step = static_cast<double>(all.size() - 1) / (COUNT - 1);
    for (int i = 0; i < COUNT; ++i)
        out.push_back(all[static_cast<std::size_t>(std::lround(i * step))]);
    return out;
}

QByteArray WaterTable::initialiser(const std::vector<QPoint>& spots)
{
    QByteArray text = "// Read off presentation_v019/forest_wide.png by veldor-stage-art.\n";
    int on_line = 0;
    for (const QPoint& q : spots) {
        text += QByteArray::number(q.x()) + ", " + QByteArray::number(q.y()) + ",";
        text += (++on_line % 8 == 0) ? "\n" : " ";
    }
    text += "\n";
    return text;
}

}  // namespace stage_art
