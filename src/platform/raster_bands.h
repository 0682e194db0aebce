#pragma once

#include <QColor>
#include <QRectF>
#include <functional>

class QPainter;

namespace platform {

// Qt's raster engine hands a big fill or picture copy, and any scaled, blended or off-pixel
// one, to its thread pool and waits for it; on a busy machine waking those threads costs many
// times the drawing itself. These draw the same pixels in pieces below the hand-over size, on
// the painting thread.

// Fills a rectangle with a colour as an aliased fill does, on whole device pixels in bands of
// rows, at the same speed per pixel; a narrow see-through one is blended from a tile of the
// colour, since the engine fills those several times slower per pixel than whole rows.
// Antialiased, turned or at a device pixel ratio, it is an ordinary fill.
void band_fill(QPainter& painter, const QRectF& area, const QColor& colour);

// Draws a scaled, blended or smoothed picture over `area` (painter coordinates) through
// `draw`, clipped to bands of fewer rows than the engine hands over. The bands meet exactly,
// so the result is the same as one call. Turned painters, and areas short enough already,
// draw in one call.
void draw_in_row_bands(QPainter& painter, const QRectF& area, const std::function<void()>& draw);

// Rows of a band; a drawing of fewer rows than `ROW_BAND_FROM` is drawn in one call.
inline constexpr int ROW_BAND = 80;
inline constexpr int ROW_BAND_FROM = 90;

}  // namespace platform
