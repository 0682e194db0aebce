// A Club member's analyses and trainings through the whole program against the real stand-in:
// bought while signed in, the analysis screen's tag and the training counters say unlimited at
// once, and a fourth analysis of the day is granted by the server.
#include <QPushButton>
#include <QSignalSpy>

#include "stage/analysis_entry.h"
#include "analysis/analysis_access.h"
#include "analysis/analysis_ui.h"
#include "analysis/match_record.h"
#include "analysis/review_texts.h"
#include "hub/main_hub.h"
#include "hub/notice_modal.h"
#include "monetization/entitlements.h"
#include "monetization/premium_stamp.h"
#include "standin_stage_fixture.h"

namespace stage::testing {
namespace {

class ClubQuotaOnStage : public StandinStageTest {
protected:
    void SetUp() override
    {
        StandinStageTest::SetUp();
        client->account->sign_up(QStringLiteral("club@veldor.test"), QStringLiteral("segredo123"),
                                QStringLiteral("Club_1"));
        ASSERT_TRUE(frames_until([&] { return client->account->has_profile(); }));
        // A new account is offered its first rival; the player skips it.
        ASSERT_TRUE(frames_until([&] { return !stage->hub->notice_title().isEmpty(); }));
        click(stage->hub->notice_modal()->ok_button());
        ASSERT_TRUE(frames_until([&] { return stage->hub->notice_title().isEmpty(); }));
    }
    static analysis::MatchRecord game(int n)
    {
        analysis::MatchRecord r;
        r.mode = QStringLiteral("casual");
        r.match_id = QStringLiteral("m%1").arg(n);
        r.moves = {QStringLiteral("e2e4"), QStringLiteral("e7e5")};
        r.started_at = 1'800'000'000 + n;
        r.finish(QStringLiteral("draw"), QStringLiteral("agreement"), r.started_at + 60);
        return r;
    }
    QString tag() const
    {
        analysis::AnalysisUi* screen = stage->analysis_entry().analysis_ui();
        return screen ? screen->quota_tag_label()->text : QString();
    }
};

TEST_F(ClubQuotaOnStage, AMemberSeesNoLimitAndAFourthAnalysisIsGranted)
{
    analysis::AnalysisAccess* analyses = client->analysis_access;
    analysis::AnalysisAccess* trainings = client->training_access;
    ASSERT_TRUE(analyses && trainings);
    ASSERT_TRUE(frames_until([&] { return !analyses->dev_local() && !trainings->dev_local(); }));
    EXPECT_EQ(analysis::ReviewTexts::training_counter(trainings),
              QStringLiteral("TREINOS GRÁTIS HOJE  0 / 3"));

    // The Club is paid while the player is signed in.
    ASSERT_TRUE(server->game().record_payment(QStringLiteral("club@veldor.test"), "club_monthly"));
    ASSERT_TRUE(frames_until([&] { return stage->hub->entitlements()->granted_club(); }));
    EXPECT_EQ(analysis::ReviewTexts::training_counter(trainings), QStringLiteral("TREINOS: ILIMITADO"));
    EXPECT_EQ(analysis::ReviewTexts::report_train_counter(trainings),
              QStringLiteral("TREINOS: ILIMITADO (Club / Fundador)"));
    // The server's count answers again and says so too.
    ASSERT_TRUE(frames_until([&] { return analyses->unlimited() && trainings->unlimited(); }));

    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(stage->analysis_entry().open_analysis_for(game(n)));
        // From the first page on, before the server has answered for this one.
        EXPECT_EQ(tag(), QStringLiteral("CLUB · ILIMITADO"));
        analysis::AnalysisUi* screen = stage->analysis_entry().analysis_ui();
        ASSERT_TRUE(frames_until([&] { return screen->page() != u"asking"; }));
        EXPECT_EQ(screen->page(), QStringLiteral("progress"));
        EXPECT_EQ(tag(), QStringLiteral("CLUB · ILIMITADO"));
        screen->close();
    }
    // Nothing was counted against the free ones.
    EXPECT_EQ(analyses->used(), 0);
}

}  // namespace
}  // namespace stage::testing
