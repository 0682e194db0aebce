#pragma once

#include <QPainter>
#include <QRectF>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The wooden board in its three cuts: the bare 8 x 8 squares (casas_madeira, 80 px each),
// the framed board the desktop scenery shows under the pieces, and the framed analysis
// board. Light maple and dark walnut share one grain field, so the grain runs on across
// the squares.
class BoardArt {
public:
    static std::vector<ArtJob> jobs();

    // Squares size of casas_madeira.
    static constexpr int SQUARES_SIZE = 640;
    // Desktop scenery board: 2 px per board unit, a frame 32 units wide around the 600 units
    // of squares, so the picture covers board units (178, 154) to (842, 818).
    static constexpr int DESK_SCALE = 2;
    static constexpr int DESK_FRAME = 32;
    static constexpr int DESK_SIZE = (600 + 2 * DESK_FRAME) * DESK_SCALE;
    // Its ground shadow, a picture of its own drawn first: 24 units beyond the frame, so it
    // covers board units (154, 130) to (866, 842). Its centre is the board's centre.
    static constexpr int DESK_SHADOW = 24;
    static constexpr int DESK_SHADOW_SIZE = DESK_SIZE + 2 * DESK_SHADOW * DESK_SCALE;
    // Analysis board: the frame is 0.55328 of a square wide on each side.
    static constexpr int ANALYSIS_SIZE = 1024;
    static constexpr double ANALYSIS_FRAME_SQUARES = 0.55328;

    static QImage squares(int size);
    static QImage framed(int size, double frame);
    // A soft shadow around a board of `board` px centred in a picture of `size` px.
    static QImage shadow(int size, int board);

    // Paints the squares into `rect`; light where column + row is even.
    static void paint_squares(QImage& image, const QRectF& rect);
    static void paint_frame(QImage& image, const QRectF& outer, const QRectF& inner);
};

}  // namespace artgen
