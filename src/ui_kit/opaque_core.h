#pragma once

#include <QImage>
#include <QRect>

namespace ui_kit {

// The largest centred inset rectangle of `image` (in its pixels) without a see-through pixel:
// the image shrunk on all four sides by the depth of its deepest see-through pixel. Painted
// panels with soft or rounded rims have a large one; layers under it need not be drawn
// there. Empty when the image is null or has no such rectangle.
QRect opaque_core(const QImage& image);

// Whether every pixel of `image` is fully opaque, alpha channel or not: painted art is often
// saved with one it never uses, and such a picture can be copied instead of blended, and
// covers what lies under it. False for a null image.
bool fully_opaque(const QImage& image);

// `core` (device pixels of a picture drawn with its top left at `at`, in units) as whole
// units inside it.
QRect inner_units(const QRect& core, double dpr, const QPointF& at);

}  // namespace ui_kit
