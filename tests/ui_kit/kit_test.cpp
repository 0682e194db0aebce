/*
 * Checks how the kit turns picture files into nine-part frames, buttons, labels, icons and plates,
 * and how a frame is drawn. The fixture writes small coloured pictures to a temporary folder and
 * points the kit's art root at it, so sizes and margins can be worked out by hand. Image cache
 * keys and the kit's entry count then show whether a picture was shared, resized or looked up
 * again. The last test needs no files: it draws a frame directly and reads single pixels back.
 */
#include "ui_kit/kit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

#include "ui_kit/art_button.h"
#include "ui_kit/nine_slice.h"
#include "ui_kit/nine_slice_picture.h"
#include "ui_kit/outline_label.h"
#include "ui_kit/picture_node.h"

namespace {

using ui_kit::ArtButton;
using ui_kit::Kit;
using ui_kit::NineSlice;

// A frame picture whose nine parts have their own colours: corners red, edges green, middle
// blue, so a drawing shows which part landed where.
QImage zoned(int w, int h, int l, int r, int t, int b)
{
    // A pixel within both a side margin and a top or bottom margin is a corner; within one of them
    // it is an edge. With t and b at 0, as for the title plate, `side_y` is never true, so the
    // picture has green ends and no red.
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool side_x = x < l || x >= w - r;
            const bool side_y = y < t || y >= h - b;
            image.setPixel(x, y,
                           side_x && side_y   ? qRgb(220, 0, 0)
                           : side_x || side_y ? qRgb(0, 200, 0)
                                              : qRgb(0, 0, 210));
        }
    return image;
}

class KitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without its pictures.
        ASSERT_TRUE(_dir.isValid());
        zoned(240, 96, 40, 40, 30, 30).save(_dir.filePath(QStringLiteral("btn_verde.png")));
        // The left margin differs from the right one, so a frame that used one value for both
        // sides would be noticed.
        zoned(240, 96, 34, 40, 30, 30).save(_dir.filePath(QStringLiteral("btn_azul.png")));
        zoned(400, 64, 60, 60, 0, 0).save(_dir.filePath(QStringLiteral("placa_titulo.png")));
        QImage icon(64, 32, QImage::Format_ARGB32);
        icon.fill(Qt::white);
        icon.save(_dir.filePath(QStringLiteral("ico_lupa.png")));
        Kit::set_art_root_for_tests(_dir.path());
    }
    // The art root is static and outlives the fixture, while the folder is deleted with it.
    void TearDown() override { Kit::set_art_root_for_tests(QString()); }

    QTemporaryDir _dir;
};

TEST_F(KitTest, BoxAtScaleOneIsThePicturesOwnFrame)
{
    const NineSlice frame = Kit::box(QStringLiteral("btn_verde"), 1.0);
    ASSERT_FALSE(frame.is_empty());
    // Copies of a QImage that share their pixels have the same cache key, so equal keys show that
    // scale 1 made no new picture.
    EXPECT_EQ(frame.image().cacheKey(), Kit::tex(QStringLiteral("btn_verde")).cacheKey());
    EXPECT_EQ(frame.margins(), QMargins(40, 30, 40, 30));
    EXPECT_EQ(Kit::cache_size(), 1);  // the picture only, no resized copy
    // Content margins from the art: left margin x k + 6, top margin x k x 0.5.
    EXPECT_DOUBLE_EQ(frame.content_margins().left(), 46.0);
    EXPECT_DOUBLE_EQ(frame.content_margins().top(), 15.0);
}

TEST_F(KitTest, BoxAtAScaleResizesOnceAndScalesItsMargins)
{
    const NineSlice frame = Kit::box(QStringLiteral("btn_verde"), Kit::COMPACT_SCALE);
    EXPECT_EQ(frame.image().size(), QSize(101, 40));  // 240 x 0.42 = 100.8, 96 x 0.42 = 40.32
    // Frame margins are rounded to whole pixels: 40 x 0.42 = 16.8 gives 17 and 30 x 0.42 = 12.6
    // gives 13. The content margins below keep their fractions: 16.8 + 6 = 22.8 and 12.6 x 0.5 =
    // 6.3.
    EXPECT_EQ(frame.margins(), QMargins(17, 13, 17, 13));
    EXPECT_NEAR(frame.content_margins().left(), 22.8, 1e-9);
    EXPECT_NEAR(frame.content_margins().right(), 22.8, 1e-9);
    EXPECT_NEAR(frame.content_margins().top(), 6.3, 1e-9);
    // Asymmetric pictures keep their two side margins.
    const NineSlice azul = Kit::box(QStringLiteral("btn_azul"), 0.5);
    EXPECT_EQ(azul.margins(), QMargins(17, 15, 20, 15));
    // The same picture at the same scale is resized once and shared.
    const int entries = Kit::cache_size();
    const NineSlice again = Kit::box(QStringLiteral("btn_verde"), 0.42);
    EXPECT_EQ(again.image().cacheKey(), frame.image().cacheKey());
    EXPECT_EQ(Kit::cache_size(), entries);
    // Content margins given by the caller are used as they are.
    const NineSlice padded = Kit::box(QStringLiteral("btn_verde"), 0.42, QPointF(5, 2));
    // The point's x serves left and right and its y top and bottom, with no scaling and no 6
    // added.
    EXPECT_EQ(padded.content_margins(), QMarginsF(5, 2, 5, 2));
}

TEST_F(KitTest, TinyScaleKeepsAtLeastOnePixel)
{
    const NineSlice frame = Kit::box(QStringLiteral("btn_verde"), 0.001);
    // 240 x 0.001 = 0.24 would round to 0, so each side is raised to 1. The margins, 0.04 and
    // 0.03, do round to 0.
    EXPECT_EQ(frame.image().size(), QSize(1, 1));
    EXPECT_EQ(frame.margins(), QMargins(0, 0, 0, 0));
}

TEST_F(KitTest, MissingPictureGivesAnEmptyFrameAndIsLookedUpOnce)
{
    EXPECT_TRUE(Kit::box(QStringLiteral("caixa_linha"), 0.5).is_empty());
    const int entries = Kit::cache_size();
    EXPECT_TRUE(Kit::tex(QStringLiteral("caixa_linha")).isNull());
    // The failed lookup made by box() is remembered, so asking for the picture itself adds no
    // entry.
    EXPECT_EQ(Kit::cache_size(), entries);
    // A missing icon makes an empty square of the height.
    ui_kit::PictureNode* icon = Kit::icon(QStringLiteral("ico_nada"), 24);
    EXPECT_EQ(icon->minimumSizeHint(), QSize(24, 24));
    delete icon;
}

TEST_F(KitTest, ButtonStatesShareOneResizedPicture)
{
    ArtButton button(QStringLiteral("AMIGOS"));
    Kit::button(&button, QStringLiteral("btn_verde"), 0.42, 18, QStringLiteral("ico_lupa"));
    using S = ArtButton::State;
    const qint64 key = button.look(S::Normal).frame.image().cacheKey();
    // These states differ from the normal one only by a tint on the frame, so one resized picture
    // serves them all.
    for (S s : {S::Hover, S::Pressed, S::Disabled}) {
        ASSERT_EQ(button.look(s).kind, ArtButton::Look::Kind::Frame);
        EXPECT_EQ(button.look(s).frame.image().cacheKey(), key);
    }
    EXPECT_EQ(button.look(S::Focus).kind, ArtButton::Look::Kind::Empty);
    EXPECT_DOUBLE_EQ(button.look(S::Hover).frame.tint_r(), 1.18);
    EXPECT_DOUBLE_EQ(button.look(S::Hover).frame.tint_g(), 1.14);
    EXPECT_DOUBLE_EQ(button.look(S::Hover).frame.tint_b(), 1.05);
    EXPECT_DOUBLE_EQ(button.look(S::Pressed).frame.tint_r(), 0.88);
    EXPECT_DOUBLE_EQ(button.look(S::Disabled).frame.tint_g(), 0.55);
    EXPECT_EQ(button.text_color(S::Normal), QColor(0xf1, 0xe6, 0xc8));
    EXPECT_EQ(button.text_color(S::Focus), QColor(0xf1, 0xe6, 0xc8));
    EXPECT_EQ(button.text_color(S::Disabled), QColor(0x8b, 0x8b, 0x80));
    EXPECT_EQ(button.outline_width(), 3);
    // Colour channels are stored in whole steps, so 0.55 may not come back exactly; in 8 bits it
    // would be 140 / 255 = 0.549.
    EXPECT_NEAR(button.outline_color().alphaF(), 0.55, 0.01);
    EXPECT_EQ(button.font().pixelSize(), 18);
    EXPECT_FALSE(button.art_icon().isNull());
    // The plate hook offers the normal look's picture.
    EXPECT_EQ(button.plate_texture().cacheKey(), key);
    // Without the icon's picture there is no icon.
    ArtButton plain(QStringLiteral("OK"));
    // A button with a missing icon holds a null picture, unlike Kit::icon, which still reserves a
    // square.
    Kit::button(&plain, QStringLiteral("btn_verde"), 0.42, 18, QStringLiteral("ico_nada"));
    EXPECT_TRUE(plain.art_icon().isNull());
}

TEST_F(KitTest, LabelIconAndPlate)
{
    ui_kit::OutlineLabel label(QStringLiteral("Amigos"));
    Kit::label(&label, 20);
    EXPECT_EQ(label.font().pixelSize(), 20);
    EXPECT_EQ(label.color(), QColor(0xf1, 0xe6, 0xc8));
    EXPECT_EQ(label.outline_width(), 2);
    EXPECT_NEAR(label.outline_color().alphaF(), 0.5, 0.01);

    ui_kit::PictureNode* icon = Kit::icon(QStringLiteral("ico_lupa"), 24);
    EXPECT_EQ(icon->minimumSizeHint(), QSize(48, 24));  // by the picture's 2:1 aspect
    delete icon;

    // A plate 300 x 32 of a 400 x 64 picture: resized to height 32, ends of 60 x 0.5 kept.
    ui_kit::NineSlicePicture* plate = Kit::plate(QStringLiteral("placa_titulo"), 300, 32, 60);
    EXPECT_EQ(plate->frame().image().size(), QSize(200, 32));
    EXPECT_EQ(plate->frame().margins(), QMargins(30, 0, 30, 0));
    // The widget keeps the requested 300 width although its picture is 200 wide: the ends take 30
    // each and the middle stretches from 140 to 240.
    EXPECT_EQ(plate->minimumSizeHint(), QSize(300, 32));
    delete plate;
}

TEST(NineSliceTest, CornersKeepTheirShapeAndTheRestStretches)
{
    const NineSlice frame(zoned(30, 30, 10, 10, 10, 10), QMargins(10, 10, 10, 10));
    QImage out(100, 60, QImage::Format_ARGB32);
    // Black is none of the three zone colours, so a spot the frame left unpainted would fail its
    // check.
    out.fill(Qt::black);
    QPainter p(&out);
    frame.draw(p, QRectF(0, 0, 100, 60));
    p.end();
    auto at = [&](int x, int y) { return out.pixel(x, y); };
    EXPECT_EQ(at(5, 5), qRgb(220, 0, 0));    // corner
    EXPECT_EQ(at(94, 54), qRgb(220, 0, 0));  // corner
    // Stretching the whole picture would show source column 12 x 30 / 100 = 3.6 here, still corner
    // red. Green means the corner kept its 10 pixels.
    EXPECT_EQ(at(12, 5), qRgb(0, 200, 0));   // top edge starts right after the corner
    EXPECT_EQ(at(50, 5), qRgb(0, 200, 0));
    EXPECT_EQ(at(5, 30), qRgb(0, 200, 0));   // side edge
    EXPECT_EQ(at(50, 30), qRgb(0, 0, 210));  // middle
    // Columns 89 and 91 lie on either side of x = 90, where the right margin begins.
    EXPECT_EQ(at(89, 30), qRgb(0, 0, 210));
    EXPECT_EQ(at(91, 30), qRgb(0, 200, 0));
}

}  // namespace
