/*
 * Feeds hand-made game summaries to the statistics, the weekly review and the challenges, and
 * checks the JSON that comes back. One helper builds a game with fixed move counts, and the tests
 * vary time, result, accuracy, phases and colour. Times are UTC seconds passed in by the test, so
 * week borders can be checked one second either side of midnight. Solved training puzzles go
 * through a file in a temporary folder before the challenges read them.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QTemporaryDir>

#include "analysis/club_insights.h"

// The Club statistics and weekly challenges.
namespace analysis {
namespace {

using C = ClubInsights;

constexpr qint64 MONDAY = 1767571200;  // Monday 5 January 2026, 00:00 UTC

// Each game carries one legendary and one brilliant move and 40 plies; a test that needs another
// length overwrites that key.
QJsonObject summary(qint64 played, const char* result, double accuracy, int blunders = 0,
                    QJsonObject phases = {}, const char* color = "w", const char* mode = "bot")
{
    return {{"played_at", played},  {"analyzed_at", played + 100},
            {"result", result},     {"accuracy", accuracy},
            {"color", color},       {"mode", mode},
            {"plies", 40},          {"counts", QJsonObject{{"blunder", blunders}, {"best", 2}, {"legendary", 1}, {"brilliant", 1}}},
            {"phases", phases}};
}

TEST(ClubWeeks, MondayMidnightUtcSplitsThem)
{
    EXPECT_EQ(C::week_start(MONDAY), MONDAY);
    // One second before Monday midnight still belongs to the week that began a full week earlier.
    EXPECT_EQ(C::week_start(MONDAY - 1), MONDAY - C::WEEK);
    EXPECT_NE(C::week_key(MONDAY - 1), C::week_key(MONDAY));
    // Thursday, five seconds past midnight, leads back to the same Monday.
    EXPECT_EQ(C::week_start(MONDAY + 3 * 86400 + 5), MONDAY);
    EXPECT_EQ(C::week_key(C::MONDAY0), 0);
    // A game with no playing time is dated by its analysis.
    EXPECT_EQ(C::when(QJsonObject{{"played_at", 0}, {"analyzed_at", 77}}), 77);
}

TEST(ClubStats, EmptyList)
{
    const QJsonObject s = C::stats({});
    EXPECT_EQ(s.value("games").toInt(), 0);
    EXPECT_EQ(s.value("accuracy").toDouble(), 0.0);
    EXPECT_TRUE(s.value("by_mode").toObject().isEmpty());
    EXPECT_TRUE(s.value("per_game").toObject().isEmpty());
    // Both colours are present even without games, unlike by_mode, which is empty here.
    EXPECT_EQ(s.value("by_color").toObject().size(), 2);
    EXPECT_EQ(s.value("weakest_phase").toString(), QString());
    EXPECT_EQ(s.value("strongest_phase").toString(), QString());
}

TEST(ClubStats, TrendStreakPhasesAndPerGame)
{
    QJsonArray list;
    // Newest first: accuracy 90 for five games, then 70 for seven. The trend sets games 1 to 5
    // against 6 to 10, 90 - 70 = 20, and the streak ends at the fourth game, a loss.
    for (int i = 0; i < 12; ++i) list.append(summary(MONDAY - i * 1000, i < 3 ? "win" : "loss", i < 5 ? 90 : 70));
    QJsonObject s = C::stats(list);
    EXPECT_DOUBLE_EQ(s.value("trend").toDouble(), 20.0);  // 5 newest against the 5 before
    EXPECT_EQ(s.value("streak").toInt(), 3);
    EXPECT_EQ(s.value("best_accuracy").toDouble(), 90.0);
    // Legendary moves count as brilliant too: 1 + 1 per game, 24 over 12 games.
    EXPECT_DOUBLE_EQ(s.value("per_game").toObject().value("brilliant").toDouble(), 2.0);
    EXPECT_EQ(C::stats(QJsonArray{list[0], list[1], list[2]}).value("trend").toDouble(), 0.0);
    QJsonArray six;
    // With six games the two groups shrink to three each, 80 - 60 = 20. Five games against the one
    // left would give 72 - 60 = 12.
    for (int i = 0; i < 6; ++i) six.append(summary(MONDAY, "win", i < 3 ? 80 : 60));
    EXPECT_DOUBLE_EQ(C::stats(six).value("trend").toDouble(), 20.0);

    // A higher number means a weaker phase. The end, with 0 and 1, comes out strongest, and the
    // opening, with 2, weakest.
    const QJsonArray phased{summary(1, "win", 50, 0, {{"opening", 2}, {"middle", 1}, {"end", 0}}),
                            summary(2, "win", 50, 0, {{"middle", 1}, {"end", 1}})};
    s = C::stats(phased);
    EXPECT_EQ(s.value("weakest_phase").toString(), QStringLiteral("opening"));
    EXPECT_EQ(s.value("strongest_phase").toString(), QStringLiteral("end"));
    // On a tie the opening is named for both.
    const QJsonArray even{summary(1, "win", 50, 0, {{"opening", 1}, {"middle", 1}, {"end", 1}})};
    EXPECT_EQ(C::stats(even).value("weakest_phase").toString(), QStringLiteral("opening"));
    EXPECT_EQ(C::stats(even).value("strongest_phase").toString(), QStringLiteral("opening"));

    // The first game has no colour and names the winning side as its result, so its "w" must not
    // count as a game played with White.
    const QJsonArray local{summary(1, "w", 40, 0, {}, ""), summary(2, "win", 80, 0, {}, "b", "ranked")};
    s = C::stats(local);
    EXPECT_EQ(s.value("by_color").toObject().value("w").toObject().value("games").toInt(), 0);
    EXPECT_EQ(s.value("by_color").toObject().value("b").toObject().value("accuracy").toDouble(), 80.0);
    EXPECT_EQ(s.value("by_mode").toObject().value("ranked").toObject().value("wins").toInt(), 1);
}

TEST(ClubWeekly, ThisWeekAgainstTheLast)
{
    // Wednesday and Monday of this week, the last second of the week before, and a game one second
    // older than that week, which counts in neither.
    const QJsonArray list{summary(MONDAY + 86400 * 2 + 5, "win", 90, 2), summary(MONDAY, "loss", 70, 1),
                          summary(MONDAY - 1, "win", 50), summary(MONDAY - C::WEEK - 1, "win", 10)};
    const QJsonObject w = C::weekly(list, MONDAY + 86400 * 3);
    EXPECT_EQ(w.value("start").toInteger(), MONDAY);
    EXPECT_EQ(w.value("games").toInt(), 2);
    // (90 + 70) / 2, from this week's two games.
    EXPECT_EQ(w.value("accuracy").toDouble(), 80.0);
    EXPECT_EQ(w.value("prev_games").toInt(), 1);
    EXPECT_EQ(w.value("prev_accuracy").toDouble(), 50.0);
    // Slots run from Monday to Sunday, so indexes 0 and 2 hold one game each.
    EXPECT_EQ(w.value("days").toArray(), (QJsonArray{1, 0, 1, 0, 0, 0, 0}));
    // The blunders of this week's games, 2 + 1.
    EXPECT_EQ(w.value("mistakes").toInt(), 3);
    EXPECT_EQ(w.value("training").toInt(), 3);
}

TEST(ClubChallenges, ProgressCappedAndTheTrainingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("club_progress.cfg"));
    QJsonArray list;
    for (int i = 0; i < 4; ++i) list.append(summary(MONDAY + i, "win", 85));
    list.append(summary(MONDAY + 9, "loss", 60, 1));
    QJsonObject short_game = summary(MONDAY + 10, "loss", 60);
    short_game.insert("plies", 12);
    list.append(short_game);
    ASSERT_TRUE(C::add_training_solved(2, MONDAY - 10, path));  // last week
    ASSERT_TRUE(C::add_training_solved(3, MONDAY + 20, path));
    ASSERT_TRUE(C::add_training_solved(1, MONDAY + 30, path));
    // The 2 from last week drop out, and 3 + 1 remain.
    EXPECT_EQ(C::trained_this_week(MONDAY + 40, path), 4);
    // With -1 the solved count is read from the file: 4 of a goal of 5, so the last challenge is
    // not done.
    const QJsonArray c = C::challenges(list, MONDAY + 100, -1, path);
    ASSERT_EQ(c.size(), 5);
    const auto at = [&](int i) { return c[i].toObject(); };
    EXPECT_EQ(at(0).value("id").toString(), QStringLiteral("analyst"));
    // Six games are listed for this week; the progress stops at the goal of 3.
    EXPECT_EQ(at(0).value("progress").toInt(), 3);
    EXPECT_TRUE(at(0).value("done").toBool());
    EXPECT_EQ(at(1).value("progress").toInt(), 1);
    EXPECT_EQ(at(2).value("progress").toInt(), 1);  // four clean wins; capped at the goal
    EXPECT_EQ(at(3).value("progress").toInt(), 2);
    EXPECT_TRUE(at(3).value("done").toBool());
    EXPECT_EQ(at(4).value("progress").toInt(), 4);
    EXPECT_FALSE(at(4).value("done").toBool());
    // A file that does not exist reads as nothing solved.
    EXPECT_EQ(C::challenges({}, MONDAY, -1, dir.filePath(QStringLiteral("none.cfg")))[4].toObject().value("progress").toInt(), 0);
    // A count passed in is capped as well: 9 becomes 5.
    EXPECT_EQ(C::challenges({}, MONDAY, 9)[4].toObject().value("progress").toInt(), 5);
}

}  // namespace
}  // namespace analysis
