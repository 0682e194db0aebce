#include "platform/node_marks.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "qt_print.h"

namespace {

using namespace platform;

// "modal" is also a read-only Qt property of every widget: the mark must not collide with it.
TEST(NodeMarksTest, MarksNamedLikeQtPropertiesStillWork)
{
    QWidget widget;
    EXPECT_FALSE(has_mark(&widget, MARK_MODAL));
    set_mark(&widget, MARK_MODAL);
    EXPECT_TRUE(has_mark(&widget, MARK_MODAL));
    EXPECT_EQ(mark(&widget, MARK_MODAL), QVariant(true));
    EXPECT_FALSE(widget.isModal());

    set_mark(&widget, MARK_TITLE, QStringLiteral("Configurações"));
    EXPECT_EQ(mark(&widget, MARK_TITLE).toString(), QStringLiteral("Configurações"));
    EXPECT_TRUE(widget.windowTitle().isEmpty());
}

TEST(NodeMarksTest, ClearingAndNullObjects)
{
    QObject object;
    set_mark(&object, MARK_SLEEPY_PATH, QStringLiteral("scenery/forest.png"));
    set_mark(&object, MARK_SLEEPY, false);  // false is a value, not an absence
    EXPECT_TRUE(has_mark(&object, MARK_SLEEPY));
    clear_mark(&object, MARK_SLEEPY);
    EXPECT_FALSE(has_mark(&object, MARK_SLEEPY));
    EXPECT_TRUE(has_mark(&object, MARK_SLEEPY_PATH));

    set_mark(nullptr, MARK_BOX);
    EXPECT_FALSE(has_mark(nullptr, MARK_BOX));
    EXPECT_FALSE(mark(nullptr, MARK_BOX).isValid());
}

}  // namespace
