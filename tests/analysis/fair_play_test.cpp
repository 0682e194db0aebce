/*
 * Tests on which stages of the application the chess engine may be used, for analysis and for the
 * bot. A table feeds StageView snapshots to engine_blocked and can_analyze, and the guard tests
 * check that a closure built once reads the stage again on each call.
 */
#include "analysis/fair_play.h"

#include <gtest/gtest.h>

#include <QString>

namespace analysis {
namespace {

using Stage = FairPlay::StageView;

struct BlockCase {
    const char* name;
    std::optional<Stage> stage;
    bool analysis_blocked;
    bool bot_blocked;
    // In each row this is the opposite of analysis_blocked; for an unfinished record the test
    // expects false whatever the stage.
    bool can_analyze;  // a finished record
};

Stage stage(const char* mode, bool has_board = true, bool game_over = false)
{
    Stage s;
    s.mode = QString::fromUtf8(mode);
    s.has_board = has_board;
    s.game_over = game_over;
    return s;
}

// The stage says its game is over, so only the in-match flag can account for analysis being
// blocked.
Stage in_match(const char* mode, bool ranked)
{
    Stage s = stage(mode, true, true);
    (ranked ? s.ranked_in_match : s.casual_in_match) = true;
    return s;
}

class FairPlayTable : public ::testing::TestWithParam<BlockCase> {};

TEST_P(FairPlayTable, EngineUseDuringHumanGames)
{
    const BlockCase& c = GetParam();
    EXPECT_EQ(FairPlay::engine_blocked(c.stage, u"analysis"), c.analysis_blocked);
    EXPECT_EQ(FairPlay::engine_blocked(c.stage, u"bot"), c.bot_blocked);
    EXPECT_EQ(FairPlay::can_analyze(true, c.stage), c.can_analyze);
    EXPECT_FALSE(FairPlay::can_analyze(false, c.stage));
}

// The two roles differ. Analysis is blocked by a human game that is not over, while in these rows
// the bot role is free only on the bot stage or with no stage, so Home and a finished local game
// still block it.
INSTANTIATE_TEST_SUITE_P(
    Stages, FairPlayTable,
    ::testing::Values(
        BlockCase{"NoStage", std::nullopt, false, false, true},
        BlockCase{"Home", stage("home"), false, true, true},
        BlockCase{"BotGame", stage("bot"), false, false, true},
        BlockCase{"LocalGameRunning", stage("local"), true, true, false},
        BlockCase{"LocalGameOver", stage("local", true, true), false, true, true},
        BlockCase{"LocalWithoutBoard", stage("local", false), true, true, false},
        BlockCase{"RankedRunning", stage("ranked"), true, true, false},
        BlockCase{"CasualOver", stage("casual", true, true), false, true, true},
        BlockCase{"OnlineRunning", stage("online"), true, true, false},
        // The controllers' own word wins even where the stage mode looks harmless.
        BlockCase{"RankedMatchSeenFromHome", in_match("home", true), true, true, false},
        BlockCase{"CasualMatchSeenFromBot", in_match("bot", false), true, true, false},
        BlockCase{"RankedLobby", stage("ranked_lobby"), false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FairPlayGuard, FollowsTheStageAsItChanges)
{
    std::optional<Stage> now = stage("bot");
    const auto bot_guard = FairPlay::guard([&] { return now; }, QStringLiteral("bot"));
    const auto analysis_guard = FairPlay::guard([&] { return now; }, QStringLiteral("analysis"));
    EXPECT_FALSE(bot_guard());
    now = stage("local");
    EXPECT_TRUE(bot_guard());
    EXPECT_TRUE(analysis_guard());
    now = std::nullopt;
    EXPECT_FALSE(bot_guard());
    // Without a source for the stage the guard reports no block, the same answer as for an absent
    // stage.
    EXPECT_FALSE(FairPlay::guard({}, QStringLiteral("bot"))());
}

TEST(FairPlayGuard, ConsoleLineNamesTheRole)
{
    EXPECT_EQ(
        FairPlay::blocked_line(u"bot"),
        QStringLiteral("FAIR PLAY: consulta de engine (bot) bloqueada — partida humana ativa"));
}

}  // namespace
}  // namespace analysis
