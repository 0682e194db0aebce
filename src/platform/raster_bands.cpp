#include "platform/raster_bands.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Pixels per band: below the size from which the engine splits a fill over its threads.
constexpr int BAND_PIXELS = 32768;
// Narrower than this, a fill is slow per pixel and the tile is used.
constexpr int TILE_BELOW = 960;

}  // namespace

void band_fill(QPainter& painter, const QRectF& given, const QColor& colour)
{
    if (given.isEmpty()) return;
    const QTransform world = painter.worldTransform();
    const QTransform device = painter.deviceTransform();
    // What lies between the painter's units at no transform and the device: a move alone on a
    // plain screen, a scale as well at a device pixel ratio.
    const QTransform base = world.inverted() * device;
    if (device.type() > QTransform::TxScale || base.type() > QTransform::TxTranslate ||
        painter.testRenderHint(QPainter::Antialiasing)) {
        painter.fillRect(given, colour);
        return;
    }
    // Scaled or off whole pixels, the engine fills through its rasteriser, handing even small
    // rectangles to its threads. An aliased fill covers the pixels of the rectangle with its
    // edges rounded, so it is filled as that, on whole device pixels.
    const QRectF mapped = device.mapRect(given);
    const QPoint a(qRound(mapped.left()), qRound(mapped.top()));
    const QPoint z(qRound(mapped.right()), qRound(mapped.bottom()));
    if (z.x() <= a.x() || z.y() <= a.y()) return;
    const QRect area = QRect(a, QSize(z.x() - a.x(), z.y() - a.y()))
                           .translated(-qRound(base.dx()), -qRound(base.dy()));
    painter.setWorldTransform(QTransform());
    if (colour.alpha() == 255 || area.width() >= TILE_BELOW) {
        const int rows = std::max(1, BAND_PIXELS / area.width());
        for (int y = area.top(); y <= area.bottom(); y += rows)
            painter.fillRect(
                QRect(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y)), colour);
    } else {
        // One tile per thread, grown to the largest strip asked for and kept for the colour.
        thread_local QImage tile;
        thread_local QRgb tile_colour = 0;
        const QRgb rgba = colour.rgba();
        if (tile.isNull() || tile_colour != rgba || tile.width() < area.width() ||
            tile.height() < area.height()) {
            tile = QImage(area.size().expandedTo(tile.isNull() ? QSize() : tile.size()),
                          QImage::Format_ARGB32_Premultiplied);
            tile.fill(colour);
            tile_colour = rgba;
        }
        const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(area.topLeft(), tile, QRect(QPoint(0, 0), area.size()));
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    }
    painter.setWorldTransform(world);
}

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
    const int left = int(std::floor(span.left())) - 2;
    const int right = int(std::ceil(span.right())) + 2;
    // Under this world transform, painter coordinates are device pixels: the bands' edges
    // fall on whole rows.
    const QTransform world = painter.worldTransform();
    const QTransform pixels = device.inverted() * world;
    const int bands = (rows + ROW_BAND - 1) / ROW_BAND;
    for (int i = 0; i < bands; ++i) {
        const int y0 = top + rows * i / bands;
        const int y1 = top + rows * (i + 1) / bands;
        painter.save();
        painter.setWorldTransform(pixels);
        painter.setClipRect(QRect(left, y0, right - left, y1 - y0), Qt::IntersectClip);
        painter.setWorldTransform(world);
        draw();
        painter.restore();
    }
}

}  // namespace platform
