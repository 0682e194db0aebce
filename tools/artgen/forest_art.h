#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <array>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The night forest behind the wood board (and the wood theme's home art): a clearing lit by
// four torches, a stream in the lower left, great trunks framing the sides. The torches, the stream
// and the calm middle where the board stands sit where the scenery animation expects them (art
// pixels, from the top-left corner).
class ForestArt {
public:
    static std::vector<ArtJob> jobs();
    static QImage paint();

    static constexpr int WIDTH = 1672;
    static constexpr int HEIGHT = 941;
    // Torch flames, as fractions of the art's size.
    static constexpr std::array<QPointF, 4> TORCHES = {
        QPointF(0.288, 0.042), QPointF(0.276, 0.551), QPointF(0.693, 0.426), QPointF(0.697, 0.835)};
    // Where the board stands, as fractions.
    static constexpr QRectF BOARD{0.3, 0.165, 0.36, 0.615};
    // The water glints lie on a 4 px grid inside these bounds, this many of them.
    static constexpr int SPOT_COUNT = 2165;
    static constexpr QRect WATER_BOUNDS{0, 432, 549, 493};

    static QPointF torch_px(int i);
    // The stream's outline in art pixels.
    static QPainterPath water();
    // Points of the 4 px grid on open water, thinned evenly to SPOT_COUNT.
    static std::vector<QPoint> water_spots();
    // The spots as text: whole numbers, x and y alternating, comma separated.
    static QByteArray water_spots_text();
};

}  // namespace artgen
