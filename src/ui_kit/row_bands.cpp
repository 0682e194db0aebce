/*
 * Splits a tall drawing into horizontal strips and repeats the whole drawing once per strip, with
 * a clip that lets only that strip's rows through.
 */
#include "ui_kit/row_bands.h"

#include <QPainter>
#include <QTransform>
#include <cmath>

namespace ui_kit {

// `draw` can run several times, so it has to paint the same thing on each call.
void draw_in_row_bands(QPainter& painter, const QRectF& area, const std::function<void()>& draw)
{
    const QTransform device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale) {
        draw();
        return;
    }
    const QRectF span = device.mapRect(area);
    const int top = int(std::floor(span.top()));
    const int bottom = int(std::ceil(span.bottom()));
    const int rows = bottom - top;
    if (rows < ROW_BAND_FROM) {
        draw();
        return;
    }
    // Two spare pixels on each side, so the clip cuts between rows and not at the picture's sides.
    const int left = int(std::floor(span.left())) - 2;
    const int right = int(std::ceil(span.right())) + 2;
    // Under this world transform, painter coordinates are device pixels: the bands' edges
    // fall on whole rows.
    const QTransform world = painter.worldTransform();
    const QTransform pixels = device.inverted() * world;
    // Rounded up: 200 rows make 3 bands, starting at rows 0, 66 and 133.
    const int bands = (rows + ROW_BAND - 1) / ROW_BAND;
    for (int i = 0; i < bands; ++i) {
        const int y0 = top + rows * i / bands;
        const int y1 = top + rows * (i + 1) / bands;
        painter.save();
        painter.setWorldTransform(pixels);
        painter.setClipRect(QRect(left, y0, right - left, y1 - y0), Qt::IntersectClip);
        // `draw` expects the caller's coordinates; the clip already set stays in device pixels.
        painter.setWorldTransform(world);
        draw();
        painter.restore();
    }
}

}  // namespace ui_kit
