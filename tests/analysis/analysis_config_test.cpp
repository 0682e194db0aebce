/*
 * Pins the pure scoring functions of AnalysisConfig with tables of inputs and expected results. In
 * the parameterised suites a case struct feeds one TEST_P body and its name becomes the test's
 * suffix, so names must stay unique and alphanumeric. The win percentages of the first suite are
 * the scale that the class and accuracy rules work on. Several cases sit right on a threshold, so
 * turning a strict comparison into an inclusive one makes a test fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_config.h"

// The analysis rules: winning chances, evaluation texts, the ten classes and accuracy.
namespace analysis {
namespace {

using C = AnalysisConfig;

struct WinCase {
    const char* name;
    int cp;
    int mate;
    double win;
};

class WinPercent : public ::testing::TestWithParam<WinCase> {};

TEST_P(WinPercent, MatchesTheCurve)
{
    const WinCase& c = GetParam();
    EXPECT_NEAR(C::win_percent(c.cp, c.mate), c.win, 0.005);
}

// A mate score overrides the centipawns and its sign alone decides: cp -500 with mate 37 gives
// 100, cp 800 with mate -12 gives 0. Without a mate the curve is symmetric around 50, as 75.11 and
// 24.89 add up to 100. The clamped cases take their expected value from the function itself at the
// limit.
INSTANTIATE_TEST_SUITE_P(Values, WinPercent,
                         ::testing::Values(WinCase{"Even", 0, 0, 50.0},
                                           WinCase{"Pawn", 100, 0, 59.10},
                                           WinCase{"ThreePawns", 300, 0, 75.11},
                                           WinCase{"Rook", 1000, 0, 97.54},
                                           WinCase{"ThreePawnsDown", -300, 0, 24.89},
                                           WinCase{"ClampedHigh", 20000, 0, C::win_percent(10000)},
                                           WinCase{"ClampedLow", -20000, 0, C::win_percent(-10000)},
                                           WinCase{"MateFar", -500, 37, 100.0},
                                           WinCase{"MateNear", 0, 1, 100.0},
                                           WinCase{"MatedFar", 800, -12, 0.0},
                                           WinCase{"MatedNow", 0, -1, 0.0}),
                         [](const auto& info) { return std::string(info.param.name); });

// cp and mate are seen from the player to move, named by side; text and pawns are the same score
// turned to White's view.
struct TextCase {
    const char* name;
    int cp;
    int mate;
    char side;
    const char* text;
    double pawns;
};

class EvalText : public ::testing::TestWithParam<TextCase> {};

TEST_P(EvalText, IsFromWhitesSide)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(C::eval_text(c.cp, c.mate, c.side), c.text);
    EXPECT_DOUBLE_EQ(C::signed_pawns(c.cp, c.mate, c.side), c.pawns);
}

// With Black to move the sign flips: 250 becomes -2.5, and a mate of -2 against Black reads M2,
// without a plus. The text stops at 99 but the number does not, so 15000 gives +99 and 150.0. A
// mate counts as 100 pawns.
INSTANTIATE_TEST_SUITE_P(Values, EvalText,
                         ::testing::Values(TextCase{"BlackToMove", 250, 0, 'b', "-2.5", -2.5},
                                           TextCase{"WhiteSmall", 40, 0, 'w', "+0.4", 0.4},
                                           TextCase{"Zero", 0, 0, 'w', "+0.0", 0.0},
                                           TextCase{"WhiteDown", -130, 0, 'w', "-1.3", -1.3},
                                           TextCase{"HugeWhite", 15000, 0, 'w', "+99", 150.0},
                                           TextCase{"HugeBlack", 15000, 0, 'b', "-99", -150.0},
                                           TextCase{"BlackMates", 0, 3, 'b', "-M3", -100.0},
                                           TextCase{"WhiteMates", 0, 3, 'w', "M3", 100.0},
                                           TextCase{"BlackIsMated", 0, -2, 'b', "M2", 100.0},
                                           TextCase{"WhiteIsMated", 0, -2, 'w', "-M2", -100.0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ClassCase {
    const char* name;
    C::MoveFacts facts;
    const char* expected;
};

// A second of -1 stands for no second search, so the rules that need a gap to the next move cannot
// apply.
C::MoveFacts facts(double best, double played, double second = -1, bool best_move = false,
                   int sacrifice = 0)
{
    C::MoveFacts f;
    f.best_win = best;
    f.played_win = played;
    f.second_win = second;
    f.played_is_best = best_move;
    f.sacrificed_cp = sacrifice;
    return f;
}

C::MoveFacts with(C::MoveFacts f, bool book, bool mated, bool best_mate)
{
    f.in_book = book;
    f.played_mate_against = mated;
    f.best_was_mate = best_mate;
    return f;
}

class Classify : public ::testing::TestWithParam<ClassCase> {};

TEST_P(Classify, FirstRuleThatHoldsDecides)
{
    EXPECT_EQ(C::classify(GetParam().facts), GetParam().expected);
}

// The loss is best minus played, the gap best minus second. For a best move, a gap of 12 at a win
// of 90 is brilliant (90 - 78), while 11.5 is not enough. A sacrifice of 300 with a gap of 25 is
// legendary at 95 but plain best at 97.5. Otherwise the loss decides: 9 is an inaccuracy, 10 a
// mistake. A loss of 20 is a blunder from 70 but missed from 85, while 95 to 45 is a blunder
// because it ends below 50.
INSTANTIATE_TEST_SUITE_P(
    Rules, Classify,
    ::testing::Values(
        ClassCase{"BookBeatsEverything", with(facts(90, 10), true, true, false), "book"},
        ClassCase{"UniqueButAbove90IsBest", facts(92, 92, 77, true), "best"},
        ClassCase{"UniqueAt88IsBrilliant", facts(88, 88, 73, true), "brilliant"},
        ClassCase{"UniqueAt90IsBrilliant", facts(90, 90, 78, true), "brilliant"},
        ClassCase{"SacrificeWithWideGapIsLegendary", facts(95, 95, 70, true, 300), "legendary"},
        ClassCase{"SacrificeAbove97IsBest", facts(97.5, 97.5, 70, true, 300), "best"},
        ClassCase{"SmallSacrificeIsBrilliant", facts(85, 85, 60, true, 199), "brilliant"},
        ClassCase{"NarrowGapSacrificeIsBrilliant", facts(80, 80, 62, true, 500), "brilliant"},
        ClassCase{"GapBelow12IsBest", facts(70, 70, 58.5, true), "best"},
        ClassCase{"NoSecondSearchIsNeverBrilliant", facts(60, 60, -1, true, 900), "best"},
        ClassCase{"TinyLossCountsAsPlayingTheBest", facts(60, 59.96, 40), "brilliant"},
        ClassCase{"BestMoveWithALossIsStillBest", facts(60, 52, -1, true), "best"},
        ClassCase{"Excellent", facts(60, 58.5), "excellent"},
        ClassCase{"Good", facts(60, 56), "good"},
        ClassCase{"Inaccuracy", facts(60, 51), "inaccuracy"},
        ClassCase{"LossOfExactly10IsNoInaccuracy", facts(60, 50), "mistake"},
        ClassCase{"Missed", facts(90, 74), "missed"},
        ClassCase{"MistakeBelowTheMissedDrop", facts(90, 78), "mistake"},
        ClassCase{"BlunderEndingBelow50", facts(95, 45), "blunder"},
        ClassCase{"LossOfExactly20IsBlunder", facts(70, 50), "blunder"},
        ClassCase{"LossOfExactly20AfterAWinIsMissed", facts(85, 65), "missed"},
        ClassCase{"MateBestWithSmallLossIsInaccuracy", with(facts(60, 50.5), false, false, true), "inaccuracy"},
        ClassCase{"MissedMate", with(facts(100, 60), false, false, true), "missed"},
        ClassCase{"IntoMateWithSmallLossIsInaccuracy", with(facts(8, 0), false, true, false),
                  "inaccuracy"},
        ClassCase{"IntoMateIsBlunder", with(facts(50, 0), false, true, false), "blunder"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Accuracy, WeightsDecidedPositionsByHalf)
{
    // In these cases a move scores 100 minus 2.2 times its loss, so a loss of 10 gives 78, and the
    // result is the weighted mean. At 50 and 97 the weights are 1 and 0.5, giving 139 / 1.5, about
    // 92.67.
    EXPECT_NEAR(C::accuracy({0, 10}, {50, 97}), (100 * 1 + 78 * 0.5) / 1.5, 1e-9);
    EXPECT_NEAR(C::accuracy({0, 10}, {5, 95}), 89.0, 1e-9);  // both at the border: 0.5 each
    // 5.01 lies just inside the border, so that move has its full weight again.
    EXPECT_NEAR(C::accuracy({0, 10}, {5.01, 95}), (100 * 1 + 78 * 0.5) / 1.5, 1e-9);
}

TEST(Accuracy, EdgesAndClamps)
{
    // Without moves the total weight is zero, so the mean needs this fixed answer.
    EXPECT_EQ(C::accuracy({}, {}), 100.0);
    EXPECT_EQ(C::accuracy({80}, {50}), 0.0);   // a score below 0 counts as 0
    EXPECT_EQ(C::accuracy({0, 0, 0}, {50, 2, 99}), 100.0);
    EXPECT_NEAR(C::accuracy({5}, {50}), 89.0, 1e-9);
}

TEST(Profiles, BuiltinGetsTheLighterBudget)
{
    EXPECT_EQ(C::engine_profile("process"), (C::Profile{14, 1600}));
    EXPECT_EQ(C::engine_profile("web"), (C::Profile{14, 1600}));
    EXPECT_EQ(C::engine_profile("builtin"), (C::Profile{7, 500}));
    // The second argument lowers the process engine from 14 and 1600 to 12 and 1400, but leaves
    // the built-in search at its own budget.
    EXPECT_EQ(C::engine_profile("process", true), (C::Profile{12, 1400}));
    EXPECT_EQ(C::engine_profile("builtin", true), (C::Profile{7, 500}));
}

TEST(Classes, TableInFixedOrder)
{
    const std::vector<std::string> ids{"legendary", "brilliant", "best", "excellent", "good",
                                       "book", "inaccuracy", "mistake", "missed", "blunder"};
    // Stops here on a size mismatch, since the loop below indexes both tables with the same i.
    ASSERT_EQ(C::CLASSES.size(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(C::CLASSES[i].id, ids[i]);
    EXPECT_EQ(C::find_class("missed")->label, "OPORTUNIDADE PERDIDA");
    EXPECT_EQ(C::find_class("blunder")->color, "ff6b5c");
    // An unknown id gives a null pointer, so a caller must check before reading label or color.
    EXPECT_EQ(C::find_class("nope"), nullptr);
    EXPECT_TRUE(C::is_train_class("missed"));
    EXPECT_FALSE(C::is_train_class("good"));
}

}  // namespace
}  // namespace analysis
