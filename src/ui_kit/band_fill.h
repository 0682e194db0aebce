#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace ui_kit {

// Fills a large rectangle with a see-through colour in bands of rows. Qt's raster engine hands
// a big translucent fill to its thread pool and waits for it, which costs more than the fill
// on a busy machine; bands below its hand-over size are filled on the painting thread at the
// same speed per pixel, and a narrow rectangle is blended from a tile of the colour.
void band_fill(QPainter& painter, const QRect& area, const QColor& colour);

}  // namespace ui_kit
