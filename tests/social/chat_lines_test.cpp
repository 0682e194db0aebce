#include <gtest/gtest.h>

#include <QFont>

#include "social/chat_lines.h"

namespace {

QFont px(int size)
{
    QFont f;
    f.setPixelSize(size);
    return f;
}

// A skin scales the list by setting its font as on any control: the lines are laid out again
// in it, and putting the old font back brings the old height back.
TEST(ChatLines, TheLinesFollowTheWidgetsFont)
{
    social::ChatLines list;
    list.set_line_font(px(20));
    list.fit(300, 10);
    list.add(QStringLiteral("Computador: Boa partida! (chat de teste: só no seu aparelho)"), Qt::white);
    const int big = list.content_height();

    list.setFont(px(8));
    EXPECT_EQ(list.line_font().pixelSize(), 8);
    const int small = list.content_height();
    EXPECT_LT(small, big / 2);

    list.setFont(px(20));
    EXPECT_EQ(list.content_height(), big);
    list.set_line_font(px(8));
    EXPECT_EQ(list.content_height(), small);
}

}  // namespace
