#pragma once

#include <QImage>
#include <QSize>

namespace platform {

// Lanczos resizing (a = 3) on the processor; Qt's own smooth scaling is only bilinear, which
// blurs painted art when it is shrunk a lot. The filter is separable (rows, then columns),
// works on premultiplied colour so transparent pixels never bleed their colour into the
// edges, and renormalises its weights where the kernel runs past the picture's border, so a
// constant picture stays constant up to the edge. When shrinking, the kernel is widened by the
// shrink factor (an area-correct low-pass), so a fine checkerboard turns an even grey.
class Lanczos {
public:
    static constexpr int A = 3;

    // The kernel sinc(x) * sinc(x / a) for |x| < a, else 0.
    static double kernel(double x);

    // `source` resized to `size` (each side at least 1). The result is
    // Format_ARGB32_Premultiplied; a null source or an empty size gives a null image.
    static QImage resize(const QImage& source, QSize size);

    // Rows [y0, y1) of `resize(source, size)` written into `out` (made on the first call when
    // it is not of that size), the same pixels: a large copy can be made in bands over several
    // frames. `source` should already be premultiplied, or each band converts it again.
    static void resize_rows(const QImage& source, QSize size, int y0, int y1, QImage& out);

    // Shortcut: resized by a factor, each side max(1, round(side * k)).
    static QImage scaled(const QImage& source, double k);
};

}  // namespace platform
