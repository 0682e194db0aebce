/*
 * Checks that a sprite drops its picture while hidden and reads it back from its file when shown.
 * Only pictures that came from a file can be dropped, since one made at run time could not be
 * restored.
 */
#include "ui_kit/sleepy_sprite.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QWidget>

#include "platform/node_marks.h"
#include "ui_kit/picture_node.h"

namespace {

using ui_kit::PictureNode;
using ui_kit::SleepySprite;

TEST(SleepySpriteTest, HiddenSpriteGivesUpItsPictureAndLoadsItAgainWhenShown)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage art(64, 32, QImage::Format_ARGB32);
    art.fill(QColor(30, 90, 40));
    const QString file = dir.filePath(QStringLiteral("floresta.png"));
    ASSERT_TRUE(art.save(file));

    // Declared after the folder, so the scenery and its sprite go before the file does.
    QWidget scenery;
    auto* sprite = new PictureNode(&scenery);
    ASSERT_TRUE(sprite->load(file));
    scenery.show();
    SleepySprite::attach(sprite);
    SleepySprite::attach(sprite);  // twice changes nothing
    EXPECT_TRUE(SleepySprite::is_attached(sprite));
    EXPECT_TRUE(sprite->has_image());

    // An ancestor hidden hides the sprite too.
    const int reloads = SleepySprite::reloads();
    scenery.hide();
    EXPECT_FALSE(sprite->has_image());
    // The remembered path is what the picture is loaded from again.
    EXPECT_EQ(platform::mark(sprite, platform::MARK_SLEEPY_PATH).toString(), file);
    scenery.show();
    ASSERT_TRUE(sprite->has_image());
    EXPECT_EQ(sprite->image().size(), QSize(64, 32));
    EXPECT_EQ(QColor(sprite->image().pixel(10, 10)), QColor(30, 90, 40));
    // Exactly one reload, although attach was called twice.
    EXPECT_EQ(SleepySprite::reloads(), reloads + 1);

    // Its own visibility counts as well.
    sprite->hide();
    EXPECT_FALSE(sprite->has_image());
    sprite->show();
    EXPECT_TRUE(sprite->has_image());
}

TEST(SleepySpriteTest, PicturesMadeAtRunTimeAreKept)
{
    QWidget scenery;
    auto* sprite = new PictureNode(&scenery);
    QImage made(16, 16, QImage::Format_ARGB32);
    made.fill(Qt::red);
    sprite->set_image(made);
    scenery.show();
    // Attaches the sprites below the given widget, without naming each one.
    SleepySprite::attach_tree(&scenery);
    EXPECT_TRUE(SleepySprite::is_attached(sprite));
    scenery.hide();
    EXPECT_TRUE(sprite->has_image());
}

}  // namespace
