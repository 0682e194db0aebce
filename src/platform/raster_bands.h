#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

namespace platform {

// Fills a rectangle with a colour as an aliased fill does, on the painting thread. Qt's raster
// engine hands a big fill, and any scaled or off-pixel one, to its thread pool and waits for
// it, which costs more than the fill on a busy machine. Here the rectangle is filled on whole
// device pixels in bands of rows below the hand-over size, at the same speed per pixel; a
// narrow see-through one is blended from a tile of the colour, since the engine fills those
// several times slower per pixel than whole rows. Antialiased, turned or at a device pixel
// ratio, it is an ordinary fill.
void band_fill(QPainter& painter, const QRectF& area, const QColor& colour);

}  // namespace platform
