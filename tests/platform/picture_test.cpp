#include "platform/picture.h"

#include <gtest/gtest.h>

#include <QPainter>

namespace {

using platform::Picture;

// Two by two pixels: red, blue over green, white.
QImage checker()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::blue);
    image.setPixelColor(0, 1, Qt::green);
    image.setPixelColor(1, 1, Qt::white);
    return image;
}

QImage canvas()
{
    QImage out(32, 32, QImage::Format_ARGB32);
    out.fill(Qt::black);
    return out;
}

TEST(PictureTest, NearestKeepsPixelArtSquare)
{
    Picture pictures;
    QImage out = canvas();
    {
        QPainter p(&out);
        pictures.draw(p, QRectF(4, 4, 16, 16), checker(), Picture::Filter::Nearest);
    }
    EXPECT_EQ(out.pixelColor(4, 4), QColor(Qt::red));
    EXPECT_EQ(out.pixelColor(11, 11), QColor(Qt::red));  // right up to the pixel's edge
    EXPECT_EQ(out.pixelColor(12, 4), QColor(Qt::blue));
    EXPECT_EQ(out.pixelColor(4, 12), QColor(Qt::green));
    EXPECT_EQ(out.pixelColor(19, 19), QColor(Qt::white));
    EXPECT_EQ(out.pixelColor(20, 20), QColor(Qt::black));  // nothing outside the target
    EXPECT_EQ(out.pixelColor(3, 3), QColor(Qt::black));
}

TEST(PictureTest, SmoothBlendsAcrossPixels)
{
    Picture pictures;
    QImage out = canvas();
    {
        QPainter p(&out);
        pictures.draw(p, QRectF(4, 4, 16, 16), checker(), Picture::Filter::Smooth);
    }
    const QColor edge = out.pixelColor(11, 4);
    EXPECT_NE(edge, QColor(Qt::red));
    EXPECT_NE(edge, QColor(Qt::blue));
}

TEST(PictureTest, SecondPaintAtSameSizeIsACacheHit)
{
    Picture pictures;
    const QImage art = checker();
    QImage out = canvas();
    QPainter p(&out);
    pictures.draw(p, QRectF(0, 0, 16, 16), art, Picture::Filter::Nearest);
    pictures.draw(p, QRectF(8, 8, 16, 16), art, Picture::Filter::Nearest);  // moved only
    EXPECT_EQ(pictures.misses(), 1);
    EXPECT_EQ(pictures.hits(), 1);

    pictures.draw(p, QRectF(0, 0, 16, 16), art, Picture::Filter::Smooth);   // other filter
    pictures.draw(p, QRectF(0, 0, 24, 16), art, Picture::Filter::Nearest);  // other size
    p.scale(2, 2);  // same rect, twice the pixels
    pictures.draw(p, QRectF(0, 0, 16, 16), art, Picture::Filter::Nearest);
    EXPECT_EQ(pictures.misses(), 4);
    EXPECT_EQ(pictures.cached_count(), 4);
    p.end();
    EXPECT_EQ(out.pixelColor(31, 0), QColor(Qt::blue));  // the 2x copy reaches the corner

    EXPECT_EQ(pictures.scaled(art, {32, 32}, Picture::Filter::Nearest).size(), QSize(32, 32));
    EXPECT_EQ(pictures.hits(), 2);
}

TEST(PictureTest, SourceKeysAndChangedImagesAreTellApart)
{
    Picture pictures;
    QImage art = checker();
    pictures.scaled(art, {8, 8}, Picture::Filter::Nearest, QStringLiteral("a.png"));
    pictures.scaled(art, {8, 8}, Picture::Filter::Nearest, QStringLiteral("b.png"));
    EXPECT_EQ(pictures.misses(), 2);

    pictures.scaled(art, {8, 8}, Picture::Filter::Nearest);
    art.setPixelColor(0, 0, Qt::yellow);  // an edited image is a new picture
    const QImage copy = pictures.scaled(art, {8, 8}, Picture::Filter::Nearest).toImage();
    EXPECT_EQ(pictures.misses(), 4);
    EXPECT_EQ(copy.pixelColor(0, 0), QColor(Qt::yellow));
}

TEST(PictureTest, CopyOverBudgetIsDrawnButNotKept)
{
    Picture pictures(64);
    QImage out = canvas();
    {
        QPainter p(&out);
        pictures.draw(p, QRectF(0, 0, 16, 16), checker(), Picture::Filter::Nearest);
    }
    EXPECT_EQ(out.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(pictures.cached_count(), 0);
}

}  // namespace
