/*
 * Checks two picture helpers pixel by pixel: drawing a picture with the help of its known solid
 * middle must equal an ordinary blend, and the boxes found around ink must miss no visible pixel.
 * The blend test paints its own plate with a see-through rim and lays it over a ground of changing
 * colours.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "ui_kit/opaque_core.h"
#include "ui_kit/picture_draw.h"

namespace {

// A plate as the HUD keeps them: a soft rounded rim around a solid, shaded middle.
QImage plate(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient shade(0, 0, size.width(), size.height());
    shade.setColorAt(0, QColor(40, 60, 120));
    shade.setColorAt(1, QColor(200, 170, 90));
    QPainterPath path;
    // The outline is inset by half a pixel, so the outermost pixels are half filled and then
    // stroked with a see-through pen. They stay partly clear, which makes the solid core smaller
    // than the plate.
    path.addRoundedRect(QRectF(QPointF(0.5, 0.5), QSizeF(size) - QSizeF(1, 1)), 14, 14);
    p.fillPath(path, shade);
    p.setPen(QPen(QColor(255, 230, 160, 140), 3));
    p.drawPath(path);
    return image;
}

// A busy ground, so a wrong blend or a missed pixel shows.
QImage ground(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // Red moves by 7 for a step right and green by 5 for a step down, modulo 256, so a shift of
    // one pixel alters the result.
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7) & 255, (y * 5) & 255, ((x + y) * 3) & 255));
    return image;
}

struct Case {
    const char* name;
    QPoint at;
    QRect source;  // of the plate
};

TEST(PictureDraw, CopyingTheSolidMiddleGivesThePixelsOfAPlainBlend)
{
    const QImage picture = plate(QSize(160, 90));
    const QRect core = ui_kit::opaque_core(picture);
    ASSERT_FALSE(core.isEmpty());
    // The last source reaches to (200, 120) on a 160 by 90 plate, so just 40 by 30 pixels of it
    // exist.
    const Case cases[] = {
        {"whole plate", {20, 30}, picture.rect()},
        {"a corner only", {5, 5}, QRect(0, 0, 20, 20)},
        {"a strip across the middle", {40, 12}, QRect(0, 40, 160, 10)},
        {"inside the middle", {70, 70}, QRect(50, 30, 40, 20)},
        {"beyond the plate's edge", {100, 100}, QRect(120, 60, 80, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage plain = ground(QSize(260, 200));
        QImage copied = plain;
        {
            QPainter p(&plain);
            p.translate(3, 4);
            p.drawImage(c.at, picture, c.source);
        }
        {
            QPainter p(&copied);
            p.translate(3, 4);
            ui_kit::draw_copying_core(p, c.at, picture, c.source, core);
            // A copying mode left set would make the caller's later draws replace pixels instead
            // of blending.
            EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
        }
        EXPECT_EQ(plain, copied);
    }
}

TEST(PictureDraw, InkedBoxesHoldEveryPixelThatShows)
{
    QImage drawing(300, 400, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter p(&drawing);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(230, 200, 120, 180));
        p.drawEllipse(QRectF(20.3, 10.6, 80, 30));      // a top row
        // The text shares rows with the first ellipse, so both belong in one box.
        p.drawText(QPointF(180, 30), QStringLiteral("+3"));
        p.drawEllipse(QRectF(150.2, 350.4, 120, 40));   // a bottom row, far below
    }
    const QList<QRect> boxes = ui_kit::inked_boxes(drawing);
    ASSERT_EQ(boxes.size(), 2) << "two rows with nothing between them";
    EXPECT_LT(boxes[0].bottom(), 60);
    EXPECT_GT(boxes[1].top(), 340);
    for (int y = 0; y < drawing.height(); ++y)
        for (int x = 0; x < drawing.width(); ++x) {
            // Zero means fully clear; faint smoothed edge pixels are nonzero and must be held too.
            if (drawing.pixel(x, y) == 0) continue;
            const bool held = boxes[0].contains(x, y) || boxes[1].contains(x, y);
            ASSERT_TRUE(held) << x << "," << y;
        }
    EXPECT_TRUE(ui_kit::inked_boxes(QImage()).isEmpty());
    QImage empty(10, 10, QImage::Format_ARGB32_Premultiplied);
    empty.fill(Qt::transparent);
    EXPECT_TRUE(ui_kit::inked_boxes(empty).isEmpty());
}

}  // namespace
