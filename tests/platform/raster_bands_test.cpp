#include "platform/raster_bands.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

namespace {

// The largest difference of any channel between two pictures of one size, over every
// `step`th pixel of each `step`th row.
int max_difference(const QImage& a, const QImage& b, int step = 1)
{
    EXPECT_EQ(a.size(), b.size());
    int worst = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); y += step)
        for (int x = 0; x < std::min(a.width(), b.width()); x += step) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    return worst;
}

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
        const int worst = max_difference(expected, banded, 3);
        EXPECT_LE(worst, 1) << c.area.x() << "," << c.area.y() << " " << c.area.width() << "x"
                            << c.area.height() << " dpr " << c.dpr;
    }
}

// Drawing in row bands gives exactly what one call gives, for blends that would show a row
// drawn twice or missed.
TEST(RowBands, BandsMeetExactly)
{
    QImage glow(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            glow.setPixel(x, y, qPremultiply(qRgba(255, 150 + x, 60 + y, (x * 3 + y * 2) % 256)));
    struct Case {
        QRectF area;
        double scale;
        QPointF shift;
        QPainter::CompositionMode mode;
        bool smooth;
    };
    const Case cases[] = {
        {{10.3, 7.6, 110.0, 110.0}, 1.0, {}, QPainter::CompositionMode_Plus, false},
        {{4.0, 2.5, 96.0, 220.0}, 1.148, {3, 5}, QPainter::CompositionMode_SourceOver, true},
        {{0.0, 0.0, 90.0, 91.0}, 2.0, {1, 1}, QPainter::CompositionMode_Plus, true},
        {{20.0, 30.0, 40.0, 40.0}, 1.0, {}, QPainter::CompositionMode_SourceOver, false},
    };
    for (const Case& c : cases) {
        QImage whole(300, 500, QImage::Format_ARGB32_Premultiplied);
        whole.fill(QColor(0x20, 0x30, 0x50));
        QImage banded = whole.copy();
        for (QImage* target : {&whole, &banded}) {
            QPainter p(target);
            p.translate(c.shift);
            p.scale(c.scale, c.scale);
            p.setRenderHint(QPainter::SmoothPixmapTransform, c.smooth);
            p.setCompositionMode(c.mode);
            p.setOpacity(0.6);
            if (target == &whole)
                p.drawImage(c.area, glow);
            else
                platform::draw_in_row_bands(p, c.area, [&] { p.drawImage(c.area, glow); });
        }
        EXPECT_EQ(max_difference(whole, banded), 0) << c.area.height() * c.scale;
    }
}

}  // namespace
