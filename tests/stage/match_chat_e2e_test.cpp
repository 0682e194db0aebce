// The match chat through the whole program against a real stand-in: a guest's casual game
// with the computer, where the player types in the panel beside the board and sees the echo,
// sends an emote, mutes, reports, folds the panel and opens it again; then the practice chat
// of a bot game, which answers on the device.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QLoggingCategory>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "hub/main_hub.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "social/chat_input.h"
#include "social/match_chat.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "standin_stage_fixture.h"

namespace {

class MatchChatE2E : public stage::testing::StandinStageTest {
protected:
    void SetUp() override
    {
        window = {1600, 900};
        StandinStageTest::SetUp();
    }
    void type(const QString& words)
    {
        social::MatchChat* chat = stage->match_chat;
        click(chat->input);
        ASSERT_TRUE(frames_until([&] { return chat->input->hasFocus(); }, 3000));
        QTest::keyClicks(chat->input, words);
        click(chat->send_button);
    }
    bool shows(const QString& line)
    {
        return frames_until([&] { return stage->match_chat->lines().contains(line); }, 8000);
    }
};

TEST_F(MatchChatE2E, ACasualGameAgainstTheComputerThenABotGame)
{
    social::MatchChat* chat = stage->match_chat;
    ranked::RankedController* c = stage->casual;
    if (stage->account_ui->isVisible()) stage->account_ui->hide_ui();
    emit stage->hub->play_online_requested();
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == QLatin1String("casual_lobby"); }, 3000));
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = stage->casual_ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled();
    }));
    stage->casual_ui->button(QStringLiteral("Queue_casual_5min"))->click();
    ASSERT_TRUE(frames_until([&] { return c->in_match() && c->status == QLatin1String("playing"); }));
    ASSERT_TRUE(frames_until([&] { return stage->casual_ui->screen.isEmpty(); }));
    ASSERT_TRUE(chat->active());
    ASSERT_FALSE(chat->local_mode);
    EXPECT_EQ(chat->match_id(), c->match_id);
    ASSERT_TRUE(frames_until([&] { return chat->panel->isVisible(); }, 3000));

    // Typed, sent, and shown only once the server's echo came back.
    type(QStringLiteral("Ola, <b>bom</b> jogo!"));
    EXPECT_TRUE(chat->input->text().isEmpty());
    ASSERT_TRUE(shows(QStringLiteral("Você: Ola, <b>bom</b> jogo!")));
    EXPECT_EQ(chat->lines().count(QStringLiteral("Você: Ola, <b>bom</b> jogo!")), 1);
    // An emote from the picker.
    click(chat->emote_button);
    ASSERT_TRUE(frames_until([&] { return chat->emote_row->isVisible(); }, 3000));
    QPushButton* chip = chat->emote_row->findChild<QPushButton*>(QStringLiteral("EmoteChip_emote_boa_sorte"));
    ASSERT_TRUE(chip);
    chat->emote_row->ensureWidgetVisible(chip);  // the player scrolls the picker to it
    frames_until([] { return false; }, 30);
    click(chip);
    ASSERT_TRUE(shows(QStringLiteral("Você: “BOA SORTE!”")));
    // Mute, report (confirmed by the server), fold and open again.
    click(chat->mute_button);
    EXPECT_EQ(chat->mute_button->text(), "REATIVAR");
    click(chat->report_button);
    ASSERT_TRUE(frames_until([&] { return chat->report_button->text() == QLatin1String("DENUNCIADO"); }, 8000));
    EXPECT_FALSE(chat->report_button->isEnabled());
    EXPECT_EQ(server->game().match_chat().reports().size(), 1);
    click(chat->minimize_button);
    ASSERT_TRUE(frames_until([&] { return chat->restore_button->isVisible() && !chat->panel->isVisible(); }, 3000));
    click(chat->restore_button);
    ASSERT_TRUE(frames_until([&] { return chat->panel->isVisible() && !chat->restore_button->isVisible(); }, 3000));

    // A bot game: the practice chat greets and may answer, and nothing reaches the server.
    stage->open_home();
    frames_until([] { return false; }, 50);
    EXPECT_FALSE(chat->active());
    chat->random = [] { return 0.0; };
    chat->bot_delay_ms = 20;
    emit stage->hub->play_bot_requested("easy", "w");
    ASSERT_TRUE(frames_until([&] { return chat->active() && chat->local_mode && chat->panel->isVisible(); }, 5000));
    EXPECT_TRUE(chat->lines().first().endsWith(QString::fromUtf8(social::MatchChat::BOT_GREETING)));
    type(QStringLiteral("oi"));
    ASSERT_TRUE(shows(QStringLiteral("Você: oi")));
    ASSERT_TRUE(frames_until([&] { return chat->messages.size() == 3; }, 5000));
    EXPECT_FALSE(chat->messages.last().value(QStringLiteral("emote")).toString().isEmpty());
}

}  // namespace
