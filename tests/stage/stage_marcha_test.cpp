// The MARCHA REAL screen as the home opens it over the stage: today's access from the device
// or from the game server through the stage's session, a match against the bots and the
// history entry of quitting it.
#include <QJsonArray>

#include "analysis/match_history.h"
#include "hub/main_hub.h"
#include "marcha/marcha_access.h"
#include "marcha/marcha_ui.h"
#include "platform/data_dir.h"
#include "stage_fixture.h"

namespace stage::testing {
namespace {

class StageMarcha : public StageTest {
protected:
    void SetUp() override
    {
        // Both files go before the stage is built. The first test expects three matches left and a
        // tutorial not yet seen, and saved state from an earlier run could break either.
        for (const char* name : {"marcha_daily.cfg", "marcha.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        // Set before the base SetUp, so the variable is already in the environment when the stage
        // and the screen are made.
        qputenv("VELDOR_COUNTDOWN", "0");
        StageTest::SetUp();
    }
    // The variable belongs to the whole process, so it is removed for the tests that follow, but
    // only after the stage has been torn down.
    void TearDown() override
    {
        StageTest::TearDown();
        qunsetenv("VELDOR_COUNTDOWN");
    }
    // Null until the home opens the mode for the first time, and also if the hub's widget were of
    // another type.
    marcha::MarchaUi* screen() const
    {
        return qobject_cast<marcha::MarchaUi*>(stage->hub->marcha.data());
    }
};

TEST_F(StageMarcha, TheHomeOpensTheModeWithTodaysAccessAndAQuitMatchIsRecorded)
{
    ASSERT_FALSE(screen());
    stage->hub->open_marcha();
    ASSERT_TRUE(screen());
    EXPECT_EQ(screen()->objectName(), "MarchaReal");
    EXPECT_EQ(screen()->parentWidget(), stage);
    EXPECT_TRUE(screen()->is_open());
    EXPECT_FALSE(stage->hub->isVisible()) << "the mode covers the home";
    EXPECT_EQ(screen()->gate_info.label, "3 PARTIDAS GRÁTIS HOJE");
    // The first opening shows the tutorial; closing it keeps it closed next time.
    EXPECT_EQ(screen()->tut_page, 0);
    screen()->press("tut_close");
    EXPECT_TRUE(marcha::MarchaAccess::tutorial_seen());

    screen()->press("lobby_bots");
    // With no server in play the match starts at once, and the device's own daily file counts it
    // at the start rather than at the end.
    ASSERT_EQ(screen()->mode, "game");
    EXPECT_EQ(marcha::MarchaAccess::local_used_today(
                  platform::DataDir::file("marcha_daily.cfg"), QDate::currentDate()),
              1);
    frames(120);
    EXPECT_GT(screen()->t, 1.9) << "the stage's clock drives the screen";
    screen()->press("menu");
    screen()->press("menu_quit");
    screen()->press("quit_yes");
    EXPECT_EQ(screen()->mode, "lobby");
    ASSERT_TRUE(client->match_history);
    const QJsonArray entries = client->match_history->entries();
    ASSERT_FALSE(entries.isEmpty());
    // Looks at both ends of the history, so the test does not depend on whether new entries are
    // put first or last.
    const QJsonObject last = entries.first().toObject().value("mode_id").toString() == "marcha_real"
                                 ? entries.first().toObject()
                                 : entries.last().toObject();
    EXPECT_EQ(last.value("mode_id").toString(), "marcha_real");
    EXPECT_EQ(last.value("result").toString(), "abandon");
    // One of the three matches is used, which leaves two: quitting does not give it back.
    EXPECT_EQ(screen()->gate_info.label, "2 PARTIDAS GRÁTIS HOJE");

    screen()->press("lobby_back");
    EXPECT_FALSE(screen()->is_open());
    EXPECT_TRUE(stage->hub->isVisible());
    stage->hub->open_marcha();
    EXPECT_TRUE(screen()->is_open()) << "the same screen opens again";
    // Page 0 was the tutorial's first page; -1 means that none is showing.
    EXPECT_EQ(screen()->tut_page, -1);
}

TEST_F(StageMarcha, TheServersAnswersReachTheLobbyAndItsDenialKeepsTheMatchFromStarting)
{
    fake->profile = true;
    fake->link = true;
    fake->set_server_ready(true);
    stage->hub->open_marcha();
    ASSERT_TRUE(screen());
    EXPECT_TRUE(fake->sent_types().contains("marcha_status"));
    // The label can't be final until the server answers. Its reply of 2 used out of 3 leaves 1,
    // hence the singular form below.
    EXPECT_TRUE(screen()->gate_info.checking);
    client->session->deliver({{"type", "marcha_state"}, {"used", 2}, {"limit", 3}});
    EXPECT_EQ(screen()->gate_info.label, "1 PARTIDA GRÁTIS HOJE");
    screen()->press("tut_close");

    screen()->press("lobby_bots");
    EXPECT_TRUE(fake->sent_types().contains("marcha_start"));
    EXPECT_EQ(screen()->mode, "lobby") << "waiting for the server's answer";
    // A status answer does not end the start question.
    client->session->deliver({{"type", "marcha_state"}, {"used", 2}, {"limit", 3}});
    EXPECT_EQ(screen()->mode, "lobby");
    EXPECT_TRUE(screen()->starting);
    // The denial, unlike the status answer, ends the pending start. It also carries new numbers, 3
    // used of 3, which replace the label.
    client->session->deliver({{"type", "marcha_denied"}, {"used", 3}, {"limit", 3}, {"code", "limit"}});
    EXPECT_FALSE(screen()->starting);
    EXPECT_EQ(screen()->mode, "lobby");
    EXPECT_EQ(screen()->flash, "Você já jogou suas partidas grátis de hoje.");
    EXPECT_EQ(screen()->gate_info.label, "PARTIDAS GRÁTIS DE HOJE JÁ USADAS");
    // The device's file stays at 0, as the server keeps the count here and the refused match never
    // began.
    EXPECT_EQ(marcha::MarchaAccess::local_used_today(
                  platform::DataDir::file("marcha_daily.cfg"), QDate::currentDate()),
              0);

    // A denial is not final for the screen: pressing again asks again, and this time the grant
    // lets the match begin.
    screen()->press("lobby_bots");
    client->session->deliver({{"type", "marcha_granted"}, {"used", 1}, {"limit", 3}});
    EXPECT_EQ(screen()->mode, "game");
}

}  // namespace
}  // namespace stage::testing
