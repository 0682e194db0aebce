/*
 * Checks that the view reads its seats, status and clock from the live controller, using real
 * objects and no frame steps. Each test starts a match on the shared board and controller, then
 * reads the view, which was bound to both the controller and the account once in the fixture. The
 * ranked standings come from the account and may change during a match, so seats are read again
 * after each change. Resignation travels the other way, out through a callback that the fixture
 * counts.
 */
#include "bot/bot_view.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include "account/account_service.h"
#include "bot/controller.h"
#include "world/board_model.h"

// The bot view shows a bot match to the match HUD: seats, clock, status and resignation.
namespace bot {
namespace {

class BotViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctl.set_threads_available(false);
        // The lambda counts calls instead of ending the match, so a test sees that the view passes
        // the resignation on.
        view.setup(
            ctl, [this] { ++resigns; }, &account);
    }
    // Members are destroyed in reverse order, so the view goes before the controller and the
    // account it was given, and the controller goes before the board.
    world::BoardModel board;
    account::AccountService account;
    Controller ctl;
    BotView view;
    int resigns = 0;
};

struct BotSeatCase {
    const char* name;
    const char* level;
    const char* nickname;
    int league;
    const char* sub;
    const char* avatar;
};

class BotSeat : public BotViewTest, public ::testing::WithParamInterface<BotSeatCase> {};

TEST_P(BotSeat, ShowsTheLadderEntryOrAPlainBot)
{
    const BotSeatCase& c = GetParam();
    ctl.start(board, QString::fromUtf8(c.level), QStringLiteral("b"));
    // The person plays Black here, so White is the bot's seat.
    const QVariantMap seat = view.player(chess::WHITE);
    EXPECT_EQ(seat.value("nickname").toString(), QString::fromUtf8(c.nickname));
    EXPECT_EQ(seat.value("league").toInt(), c.league);
    EXPECT_EQ(seat.value("pl").toInt(), 0);
    EXPECT_TRUE(seat.value("connected").toBool());
    EXPECT_EQ(seat.value("sub").toString(), QString::fromUtf8(c.sub));
    EXPECT_EQ(seat.value("avatar_id").toString(), QString::fromUtf8(c.avatar));
    ctl.stop();
}

INSTANTIATE_TEST_SUITE_P(Levels, BotSeat,
                         ::testing::Values(BotSeatCase{"FreeDifficulty", "hard", "BOT", 0,
                                                       "COMPUTADOR", "madeira_reward"},
                                           BotSeatCase{"FirstLadderBot", "madeira", "BOT MADEIRA",
                                                       0, "APRENDIZ DA FLORESTA", "madeira_reward"},
                                           BotSeatCase{"SecondLadderBot", "ferro", "BOT FERRO", 1,
                                                       "GUARDA DA FORJA", "ferro_reward"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Standings are compared by league first and by pl second: 3/90 beats 3/40 within the league, and
// 2/100 loses to both despite its higher pl.
TEST_F(BotViewTest, PersonCarriesTheBestRankedStandingClamped)
{
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("w"));
    QVariantMap seat = view.player(chess::WHITE);
    EXPECT_EQ(seat.value("league").toInt(), 0);
    EXPECT_EQ(seat.value("pl").toInt(), 0);

    account.set_ranked_entry(QStringLiteral("ranked_5min"), {{"league", 3}, {"pl", 40}});
    account.set_ranked_entry(QStringLiteral("ranked_10min"), {{"league", 3}, {"pl", 90}});
    account.set_ranked_entry(QStringLiteral("ranked_3min"), {{"league", 2}, {"pl", 100}});
    seat = view.player(chess::WHITE);
    EXPECT_EQ(seat.value("league").toInt(), 3);
    EXPECT_EQ(seat.value("pl").toInt(), 90);

    // League 14 with pl 250 is now the best entry, and the seat shows it cut to 10 and 100.
    account.set_ranked_entry(QStringLiteral("ranked_1min"), {{"league", 14}, {"pl", 250}});
    seat = view.player(chess::WHITE);
    EXPECT_EQ(seat.value("league").toInt(), 10);
    EXPECT_EQ(seat.value("pl").toInt(), 100);
    ctl.stop();
}

TEST_F(BotViewTest, MirrorsTheControllerAndResignsThroughTheStage)
{
    EXPECT_FALSE(view.in_match());
    ctl.start(board, QStringLiteral("easy"), QStringLiteral("b"));
    EXPECT_EQ(view.mode_name(), QString::fromUtf8("Contra o computador"));
    EXPECT_EQ(view.human_color(), chess::BLACK);
    EXPECT_EQ(view.status(), QStringLiteral("playing"));
    EXPECT_TRUE(view.in_match());
    EXPECT_EQ(view.clock().active(), chess::WHITE);
    view.resign();
    EXPECT_EQ(resigns, 1);
    // A local game has a driver on the board but is no bot match, so in_match turns false.
    ctl.start_local(board);
    EXPECT_FALSE(view.in_match());
    ctl.stop();
}

}  // namespace
}  // namespace bot
