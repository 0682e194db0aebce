#include "ui_kit/band_fill.h"

#include <QImage>
#include <QPainter>
#include <QTransform>
#include <algorithm>

namespace ui_kit {

namespace {

// Pixels per band: below the size from which the engine splits a fill over its threads.
constexpr int BAND_PIXELS = 32768;
// Narrower than this, a fill is slow per pixel and the tile is used.
constexpr int TILE_BELOW = 960;

}  // namespace

void band_fill(QPainter& painter, const QRect& area, const QColor& colour)
{
    if (area.isEmpty()) return;
    if (colour.alpha() == 255 || area.width() >= TILE_BELOW) {
        const int rows = std::max(1, BAND_PIXELS / area.width());
        for (int y = area.top(); y <= area.bottom(); y += rows)
            painter.fillRect(
                QRect(area.left(), y, area.width(), std::min(rows, area.bottom() + 1 - y)), colour);
        return;
    }
    const QTransform device = painter.deviceTransform();
    const double dpr = device.m11();
    if (device.type() > QTransform::TxScale || dpr <= 0.0 || !qFuzzyCompare(dpr, device.m22())) {
        painter.fillRect(area, colour);
        return;
    }
    // One tile per thread, grown to the largest strip asked for and kept for the colour.
    thread_local QImage tile;
    thread_local QRgb tile_colour = 0;
    const QSize want = (QSizeF(area.size()) * dpr).toSize();
    const QRgb rgba = colour.rgba();
    if (tile.isNull() || tile_colour != rgba || tile.width() < want.width() ||
        tile.height() < want.height()) {
        tile = QImage(want.expandedTo(tile.isNull() ? QSize() : tile.size()),
                      QImage::Format_ARGB32_Premultiplied);
        tile.fill(colour);
        tile_colour = rgba;
    }
    tile.setDevicePixelRatio(dpr);
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(QPointF(area.topLeft()), tile, QRectF(QPointF(0, 0), QSizeF(want)));
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
}

}  // namespace ui_kit
