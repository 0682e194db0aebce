// A bot game on the wood table at a small, a tall and a full-size window: the chat's
// letters follow the table's scale, the header's captions stay apart and the cards' lines
// fit or end in an ellipsis.
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>

#include "hub/main_hub.h"
#include "kept_picture.h"
#include "ranked/board_skin.h"
#include "ranked/board_skin_regions.h"
#include "render_dump.h"
#include "social/chat_lines.h"
#include "social/match_chat.h"
#include "stage_fixture.h"

namespace {

using R = ranked::PcRegions;

struct Window {
    const char* name;
    QSize size;
};

class SmallWindowText : public stage::testing::StageTest,
                        public ::testing::WithParamInterface<Window> {
protected:
    void start_bot()
    {
        stage->resize(GetParam().size);
        frames(2);
        emit stage->hub->play_bot_requested("easy", "w");
        frames(4);
    }
    ranked::BoardSkin* skin() { return client->board_skin; }
    QRect on_stage(const QWidget* w) { return QRect(w->mapTo(stage, QPoint(0, 0)), w->size()); }
};

// The caption as drawn: its width in the button's own font.
double caption_width(const QPushButton* b)
{
    return QFontMetricsF(b->font()).horizontalAdvance(b->text());
}

TEST_P(SmallWindowText, TheTablesTextsFollowItsScale)
{
    start_bot();
    ASSERT_TRUE(skin()->on);
    ASSERT_EQ(skin()->kind, "pc");
    social::MatchChat* chat = client->match_chat;
    ASSERT_TRUE(chat->panel->isVisible());
    const double k = skin()->k;

    // The list's letters are sized from the table, as the painted box around them.
    auto* list = qobject_cast<social::ChatLines*>(chat->scroll->widget());
    ASSERT_TRUE(list);
    ASSERT_GE(list->count(), 1);
    EXPECT_NEAR(list->line_font().pixelSize(), 20 * k, 1.0);
    EXPECT_LE(list->line_font().pixelSize(), chat->scroll->width() / 12);

    // Each header caption fits its button, and the buttons do not touch.
    QList<QPushButton*> head;
    for (QPushButton* b : {chat->emote_button, chat->mute_button, chat->report_button})
        if (b->isVisible()) head << b;
    ASSERT_GE(head.size(), 2);
    for (QPushButton* b : head) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_LE(caption_width(b), b->width() - 2.0);
    }
    for (int i = 0; i + 1 < head.size(); ++i) {
        const QRect a = on_stage(head[i]), b = on_stage(head[i + 1]);
        const double gap_a = (a.width() - caption_width(head[i])) / 2;
        const double gap_b = (b.width() - caption_width(head[i + 1])) / 2;
        EXPECT_GE(b.left() - a.right() - 1 + gap_a + gap_b, 3.0) << "captions run together";
    }

    // The cards' lines: whole in their label, or shortened with an ellipsis, never cut.
    int cards = 0;
    for (QLabel* l : stage->findChildren<QLabel*>()) {
        if (!l->objectName().startsWith(QLatin1String("BotCard_")) || !l->isVisible()) continue;
        ++cards;
        SCOPED_TRACE(l->text().toStdString());
        EXPECT_FALSE(l->text().isEmpty());
        EXPECT_LE(QFontMetricsF(l->font()).horizontalAdvance(l->text()), l->width() - 1.0);
    }
    EXPECT_EQ(cards, 4);

    const QImage shot = test_render::grab(stage, QStringLiteral("small_window_%1").arg(GetParam().name));
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES),
                                        GetParam().size.scaled(480, 480, Qt::KeepAspectRatio)};
    EXPECT_TRUE(kept.matches(shot, QStringLiteral("small_window_bot_%1").arg(GetParam().name)));
}

INSTANTIATE_TEST_SUITE_P(Windows, SmallWindowText,
                         ::testing::Values(Window{"640x400", {640, 400}}, Window{"700x1000", {700, 1000}},
                                           Window{"1920x1080", {1920, 1080}}),
                         [](const ::testing::TestParamInfo<Window>& info) {
                             return std::string("w") + info.param.name;
                         });

}  // namespace
