#include "platform/band_fill.h"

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

}  // namespace platform
