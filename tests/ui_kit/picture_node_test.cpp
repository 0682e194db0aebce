#include "ui_kit/picture_node.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "ui_kit/opaque_core.h"

namespace {

QImage solid(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(OpaqueCore, ShrinksBySeeThroughRim)
{
    QImage rounded = solid({100, 60}, Qt::blue);
    // A see-through corner 6 deep and one soft edge pixel 3 in from the right.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) rounded.setPixelColor(x, y, Qt::transparent);
    rounded.setPixelColor(96, 30, QColor(0, 0, 255, 128));
    QImage hole = solid({100, 60}, Qt::blue);
    hole.setPixelColor(50, 30, Qt::transparent);
    const struct {
        const char* what;
        QImage image;
        QRect core;
    } cases[] = {
        {"opaque", solid({100, 60}, Qt::blue), QRect(0, 0, 100, 60)},
        {"no alpha", QImage(solid({40, 30}, Qt::red)).convertToFormat(QImage::Format_RGB32),
         QRect(0, 0, 40, 30)},
        {"rounded", rounded, QRect(6, 6, 88, 48)},
        {"see-through middle", hole, QRect()},
        {"all clear", solid({20, 20}, Qt::transparent), QRect()},
        {"null", QImage(), QRect()},
    };
    for (const auto& c : cases) EXPECT_EQ(ui_kit::opaque_core(c.image), c.core) << c.what;
    // Whole units inside a core drawn at a device pixel ratio, from a fractional corner.
    EXPECT_EQ(ui_kit::inner_units(QRect(3, 3, 10, 10), 2.0, QPointF(0.25, 0)), QRect(2, 2, 4, 4));
}

struct Scene {
    QWidget root;
    ui_kit::PictureNode* node = new ui_kit::PictureNode(&root);
    Scene()
    {
        root.resize(80, 60);
        node->setGeometry(-10, -5, 100, 70);  // larger than the window, cut at its edges
    }
    QImage frame()
    {
        QImage image(root.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::red);
        root.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }
};

// The node scales its picture once and then copies it; the copy shows just what a scaled
// draw shows, follows a new picture, and tells Qt when nothing under it can show.
TEST(PictureNode, KeptScaledCopyOpaqueFlagAndCoveredPart)
{
    Scene s;
    QImage picture(10, 7, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 10; ++x) picture.setPixelColor(x, y, QColor(x * 25, y * 36, 200));
    s.node->set_smooth(false);
    s.node->set_image(picture);
    EXPECT_TRUE(s.node->testAttribute(Qt::WA_OpaquePaintEvent));
    QImage expected(s.root.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(Qt::red);
    {
        QPainter p(&expected);
        p.drawImage(QRectF(-10, -5, 100, 70), picture);
    }
    EXPECT_EQ(s.frame(), expected);
    EXPECT_EQ(s.frame(), expected);  // the kept copy

    // A new picture of the same size is drawn, not the kept one.
    s.node->set_image(solid({10, 7}, Qt::green));
    EXPECT_EQ(s.frame().pixelColor(40, 30), QColor(Qt::green));

    // See-through pixels or a lowered opacity: what lies under may show.
    s.node->set_opacity(0.5);
    EXPECT_FALSE(s.node->testAttribute(Qt::WA_OpaquePaintEvent));
    s.node->set_opacity(1.0);
    EXPECT_TRUE(s.node->testAttribute(Qt::WA_OpaquePaintEvent));
    s.node->set_image(solid({10, 7}, QColor(0, 255, 0, 128)));
    EXPECT_FALSE(s.node->testAttribute(Qt::WA_OpaquePaintEvent));
    s.node->set_image(solid({10, 7}, Qt::green));
    s.node->set_fit(ui_kit::PictureNode::Fit::KeepAspect);
    EXPECT_FALSE(s.node->testAttribute(Qt::WA_OpaquePaintEvent));
    s.node->set_fit(ui_kit::PictureNode::Fit::Stretch);

    // The part that layers above will cover is left as it was.
    s.node->covered = [] { return QRegion(QRect(30, 25, 20, 10)); };  // node coordinates
    const QImage cut = s.frame();
    EXPECT_EQ(cut.pixelColor(30, 25), QColor(Qt::red));  // window (20, 20): node (30, 25)
    EXPECT_EQ(cut.pixelColor(30, 27), QColor(Qt::red));
    EXPECT_EQ(cut.pixelColor(19, 20), QColor(Qt::green));
    EXPECT_EQ(cut.pixelColor(40, 30), QColor(Qt::green));
}

}  // namespace
