/*
 * Draws on an enlarged canvas in final-size coordinates, then shrinks it; art_brush.h includes
 * this because templates need visible bodies.
 */
#pragma once

#include "platform/lanczos.h"

namespace uikit_art {

template <typename Paint>
QImage ArtBrush::supersampled(int w, int h, int factor, Paint paint)
{
    QImage big = canvas(w * factor, h * factor);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(factor, factor);
        paint(p);
    }
    return platform::Lanczos::resize(big, QSize(w, h));
}

}  // namespace uikit_art
