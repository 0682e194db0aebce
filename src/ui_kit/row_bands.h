#pragma once

#include <QRectF>
#include <functional>

class QPainter;

namespace ui_kit {

// Draws a scaled, blended or smoothed picture over `area` (painter coordinates) through
// `draw`, clipped to bands of fewer rows than the raster painter hands to its worker threads:
// for a drawing of a hundred rows or so, waking those threads costs ten times the drawing
// itself. The bands meet exactly, so the result is the same as one call. Turned painters,
// and areas short enough already, draw in one call.
void draw_in_row_bands(QPainter& painter, const QRectF& area, const std::function<void()>& draw);

// Rows of a band; a drawing of fewer rows than `ROW_BAND_FROM` is drawn in one call.
inline constexpr int ROW_BAND = 80;
inline constexpr int ROW_BAND_FROM = 90;

}  // namespace ui_kit
