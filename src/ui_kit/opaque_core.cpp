/*
 * Finds where a picture hides what lies beneath it and turns that area into whole units. One scan
 * gives a yes or no for the entire picture, another measures how far see-through pixels reach
 * inward from the rim, and a last step rounds the resulting rectangle inward so that partly
 * covered units are left out.
 */
#include "ui_kit/opaque_core.h"

#include <algorithm>
#include <cmath>

namespace ui_kit {

bool fully_opaque(const QImage& image)
{
    if (image.isNull()) return false;
    if (!image.hasAlphaChannel()) return true;
    const QImage argb = image.format() == QImage::Format_ARGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        // ANDing the row leaves the alpha byte at 255 only if each pixel has it; a single 254
        // clears a bit and fails the row.
        QRgb all = 0xff000000u;
        for (int x = 0; x < argb.width(); ++x) all &= row[x];
        if ((all & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

QRect opaque_core(const QImage& image)
{
    if (image.isNull()) return {};
    if (!image.hasAlphaChannel()) return image.rect();
    const QImage argb = image.format() == QImage::Format_ARGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = argb.width();
    const int h = argb.height();
    int depth = 0;  // the rings 0 .. depth-1 hold a see-through pixel
    for (int y = 0; y < h; ++y) {
        const int row_ring = std::min(y, h - 1 - y);
        if (row_ring < depth) continue;  // no pixel of this row can deepen the rim
        const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            // A pixel's ring is its distance to the nearest edge. In a 10 by 10 picture a
            // see-through pixel at (2, 5) lies in ring 2, so depth becomes 3 and the core is 4 by
            // 4.
            if (qAlpha(line[x]) != 255)
                depth = std::max(depth, std::min({x, w - 1 - x, row_ring}) + 1);
        }
    }
    const QRect core = image.rect().adjusted(depth, depth, -depth, -depth);
    return core.isValid() ? core : QRect();
}

QRect inner_units(const QRect& core, double dpr, const QPointF& at)
{
    if (core.isEmpty() || dpr <= 0.0) return {};
    const double l = at.x() + core.left() / dpr;
    const double t = at.y() + core.top() / dpr;
    const double r = at.x() + (core.right() + 1) / dpr;
    const double b = at.y() + (core.bottom() + 1) / dpr;
    // Near edges round up and far edges down, and the 1e-9 stops float noise from costing a unit.
    // Pixels 3 to 12 at dpr 2 span 1.5 to 6.5, which gives 2 to 6, a width of 4.
    const QPoint a(int(std::ceil(l - 1e-9)), int(std::ceil(t - 1e-9)));
    const QPoint z(int(std::floor(r + 1e-9)), int(std::floor(b + 1e-9)));
    if (z.x() <= a.x() || z.y() <= a.y()) return {};
    return QRect(a, QSize(z.x() - a.x(), z.y() - a.y()));
}

}  // namespace ui_kit
