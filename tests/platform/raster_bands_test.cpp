#include "platform/band_fill.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace {

// Filled in bands or from a tile, a rectangle looks as one plain fill: same pixels, nothing
// outside it touched, at any width and at a device pixel ratio.
TEST(BandFill, LooksAsOnePlainFill)
{
    const struct {
        QRectF area;
        QColor colour;
        double dpr;
    } cases[] = {
        {QRect(0, 0, 1920, 1080), QColor(5, 8, 14, 209), 1.0},    // bands of whole rows
        {QRect(0, 57, 311, 966), QColor(5, 8, 14, 209), 1.0},     // a narrow strip: the tile
        {QRect(1608, 57, 312, 966), QColor(5, 8, 14, 100), 1.0},  // the tile in another colour
        {QRect(10, 10, 300, 200), QColor(5, 8, 14, 209), 2.0},
        {QRect(3, 4, 1000, 7), QColor(200, 30, 40), 1.0},  // opaque
    };
    for (const auto& c : cases) {
        const QSize size = (QSizeF(1920, 1080) * c.dpr).toSize();
        QImage expected(size, QImage::Format_ARGB32_Premultiplied);
        expected.setDevicePixelRatio(c.dpr);
        expected.fill(QColor(90, 140, 60));
        QImage banded = expected;
        {
            QPainter p(&expected);
            p.fillRect(c.area, c.colour);
        }
        {
            QPainter p(&banded);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            platform::band_fill(p, c.area, c.colour);
        }
        int worst = 0;
        for (int y = 0; y < size.height(); y += 3)
            for (int x = 0; x < size.width(); x += 3) {
                const QRgb a = expected.pixel(x, y), b = banded.pixel(x, y);
                worst =
                    std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(worst, 1) << c.area.x() << "," << c.area.y() << " " << c.area.width() << "x"
                            << c.area.height() << " dpr " << c.dpr;
    }
}

}  // namespace
