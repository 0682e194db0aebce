/*
 * Sends made-up game reports to an analysis entry and checks whether the training window opens and
 * how often the quota grants or denies. Every training setup keeps its quota file in a temporary
 * folder of its own, so trainings used in one case do not count in the next.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include "analysis/analysis_access.h"
#include "analysis/review_board.h"
#include "analysis/training_ui.h"
#include "platform/frame_clock.h"
#include "protocol/quotas.h"
#include "stage/analysis_entry.h"

// A game's training is paid once: asking again for the same game opens it at once, whichever
// way its report names the game; another game asks the day's quota again.
namespace stage {
namespace {

// The moves are empty objects because just their number matters here; time_key picks the field
// that carries the start time.
QJsonObject report(const char* time_key, int at, int moves)
{
    QJsonArray list;
    for (int i = 0; i < moves; ++i) list.append(QJsonObject{});
    return {{QString::fromLatin1(time_key), at},
            {QStringLiteral("moves"), list},
            {QStringLiteral("human_color"), QStringLiteral("w")}};
}

// The entry with a local training quota of its own and no analysis screen.
struct Training {
    Training()
    {
        access.set_file_path(dir.filePath(QStringLiteral("train_quota.cfg")));
        AnalysisEntry::Services s;
        s.training_access = &access;
        s.clock = &clock;
        s.scene = &scene;
        entry.setup(s, {[] { return QStringLiteral("home"); }});
    }
    // isHidden reads the window's own state, so this works although the scene is never shown.
    bool open() const { return entry.training_ui() && !entry.training_ui()->isHidden(); }

    // Members are destroyed in reverse order: the entry goes first, while the access, clock and
    // scene it was given still exist.
    QTemporaryDir dir;
    analysis::AnalysisAccess access{QString(protocol::quotas::TRAIN)};
    platform::FrameClock clock;
    QWidget scene;
    AnalysisEntry entry;
};

TEST(AnalysisEntryTraining, ASecondRequestForTheSameGameUsesNoSecondTraining)
{
    struct Case {
        const char* what;
        QJsonObject first;
        QJsonObject second;
        // Grants over both requests together, so 1 means that the second was free.
        int uses;
    };
    const Case cases[] = {
        {"the same report again", report("played_at", 100, 2), report("played_at", 100, 2), 1},
        {"the history's report, then the fresh one", report("played_at", 100, 2),
         report("started_at", 100, 2), 1},
        {"another game", report("played_at", 100, 2), report("played_at", 200, 2), 2},
        {"the same start with more moves", report("played_at", 100, 2),
         report("played_at", 100, 3), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Training t;
        QSignalSpy granted(&t.access, &analysis::AnalysisAccess::granted);
        t.entry.request_training(c.first);
        ASSERT_TRUE(t.open());
        // Closed in between, so that finding it open afterwards proves the second request opened
        // it.
        t.entry.training_ui()->close();
        t.entry.request_training(c.second);
        EXPECT_TRUE(t.open());
        EXPECT_EQ(granted.count(), c.uses);
        EXPECT_EQ(t.entry.training_ui()->moves.size(), c.second.value("moves").toArray().size());
    }
}

TEST(AnalysisEntryTraining, APaidGameStillOpensOnceTheDaysTrainingsAreUsedUp)
{
    Training t;
    // A grant that answers no request opens nothing.
    emit t.access.granted(false);
    EXPECT_EQ(t.entry.training_ui(), nullptr);
    for (int game = 1; game <= analysis::AnalysisAccess::FREE_PER_DAY; ++game) {
        t.entry.request_training(report("played_at", game, 2));
        ASSERT_TRUE(t.open()) << game;
        t.entry.training_ui()->close();
    }
    // Attached after the free trainings are spent, so it counts denials from here on.
    QSignalSpy denied(&t.access, &analysis::AnalysisAccess::denied);
    t.entry.request_training(report("played_at", 99, 2));
    EXPECT_EQ(denied.count(), 1);
    EXPECT_FALSE(t.open());
    // Game 1 was paid in the loop under played_at. Under started_at it must still open, and the
    // denial count staying at 1 shows that the quota did not refuse it.
    t.entry.request_training(report("started_at", 1, 2));
    EXPECT_TRUE(t.open());
    EXPECT_EQ(denied.count(), 1);
}

}  // namespace
}  // namespace stage
