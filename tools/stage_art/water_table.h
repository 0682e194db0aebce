#pragma once

#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

namespace stage_art {

// Reads where the painted stream shows water: points of a 4 px grid inside the stream's
// bounds whose pixel (and its neighbourhood) reads as water — blue clearly over red and green
// — thinned evenly to the table's count, keeping the first and the last point.
class WaterTable {
public:
    static constexpr int GRID = 4;
    static constexpr int COUNT = 2165;
    static inline constexpr QRect BOUNDS{0, 432, 549, 493};  // x 0..548, y 432..924

    static bool is_water(const QImage& art, QPoint at);
    static std::vector<QPoint> spots(const QImage& art);
    // "x, y, x, y, …" lines for a C++ initialiser list.
    static QByteArray initialiser(const std::vector<QPoint>& spots);
};

}  // namespace stage_art
