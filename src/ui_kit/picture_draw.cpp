/*
 * Saves blending work in two independent ways, with no state kept between calls. The drawing
 * routine checks that painter and image map pixel to pixel, then copies the solid part and blends
 * the rectangles left around it, or falls back to one plain draw. The box finder scans rows
 * downwards and closes a box at the first empty row after a run.
 */
#include "ui_kit/picture_draw.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRegion>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace ui_kit {

namespace {

// Whether the painter maps one unit to one device pixel, shifted by whole pixels.
bool whole_pixel_shift(const QPainter& painter)
{
    const QTransform t = painter.combinedTransform();
    if (t.type() > QTransform::TxTranslate) return false;
    if (painter.device() && painter.device()->devicePixelRatioF() != 1.0) return false;
    return t.dx() == std::floor(t.dx()) && t.dy() == std::floor(t.dy());
}

}  // namespace

void draw_copying_core(QPainter& painter, const QPoint& at, const QImage& image, const QRect& source,
                       const QRect& core)
{
    const QRect copied = source & core;
    if (copied.isEmpty() || image.devicePixelRatio() != 1.0 || !whole_pixel_shift(painter) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || painter.opacity() != 1.0) {
        painter.drawImage(at, image, source);
        return;
    }
    // Turns image coordinates into painter coordinates; the copy and the rims share it, so the
    // pieces meet without a gap.
    const QPoint shift = at - source.topLeft();
    // Source mode replaces what lies below, which equals a blend only for opaque pixels. The test
    // above let in SourceOver alone, so setting that afterwards restores the painter's mode.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(copied.topLeft() + shift, image, copied);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect& rim : QRegion(source).subtracted(copied))
        painter.drawImage(rim.topLeft() + shift, image, rim);
}

QList<QRect> inked_boxes(const QImage& image)
{
    QList<QRect> boxes;
    if (image.isNull()) return boxes;
    if (!image.hasAlphaChannel()) return {image.rect()};
    const QImage argb = image.format() == QImage::Format_ARGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // A premultiplied pixel with colour but no alpha would still add its colour in a blend.
    const QRgb mask = argb.format() == QImage::Format_ARGB32 ? 0xff000000u : 0xffffffffu;
    const int w = argb.width();
    int top = -1;
    int left = w;
    int right = -1;
    // Runs one step past the last row, so that a run touching the bottom is closed too: with
    // height 5 and ink in rows 3 and 4, the box is appended at y = 5.
    for (int y = 0; y <= argb.height(); ++y) {
        int first = w;
        int last = -1;
        if (y < argb.height()) {
            const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
            for (int x = 0; x < w; ++x) {
                if ((line[x] & mask) == 0) continue;
                first = std::min(first, x);
                last = x;
            }
        }
        if (last >= 0) {
            if (top < 0) top = y;
            left = std::min(left, first);
            right = std::max(right, last);
        } else if (top >= 0) {
            boxes.append(QRect(QPoint(left, top), QPoint(right, y - 1)));
            top = -1;
            left = w;
            right = -1;
        }
    }
    return boxes;
}

}  // namespace ui_kit
