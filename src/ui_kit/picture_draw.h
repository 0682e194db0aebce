#pragma once

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>

class QPainter;

namespace ui_kit {

// Draws the `source` pixels of `image` with their top left at `at`, one image pixel to one
// device pixel: copied inside `core` (image pixels without a see-through pixel, as
// `opaque_core` finds them) and blended only outside it. The same pixels as a plain blend, for
// a fraction of the work on a large solid picture. Under a transform other than a whole-pixel
// shift, or on a device with a pixel ratio, it draws plainly.
void draw_copying_core(QPainter& painter, const QPoint& at, const QImage& image, const QRect& source,
                       const QRect& core);

// The boxes of `image` (in its pixels) holding every pixel that is not fully see-through: one
// per run of rows with such a pixel, as wide as they reach. A kept drawing with empty stretches
// between its parts blends only these; the rest would leave what lies under it as it is.
QList<QRect> inked_boxes(const QImage& image);

}  // namespace ui_kit
