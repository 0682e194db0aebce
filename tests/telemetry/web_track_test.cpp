/*
 * Checks where the static telemetry facade sends its calls: to the page in the browser build, to
 * the app tracker on a native platform, or nowhere. The target is static state, so each test of
 * the facade chooses it first and TearDown() clears it. The last test covers the event messages
 * that go to the account service.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "fake_page.h"
#include "telemetry/app_track.h"
#include "telemetry/events.h"
#include "telemetry/web_track.h"

namespace {

using telemetry::AppTrack;
using telemetry::WebTrack;

class WebTrackTest : public ::testing::Test {
protected:
    std::shared_ptr<FakePageTracker> page = std::make_shared<FakePageTracker>();

    // Starts without a native platform, whatever system the tests run on.
    void SetUp() override { AppTrack::set_platform(QString()); }
    void TearDown() override
    {
        WebTrack::set_web(false);
        WebTrack::set_app_track(nullptr);
        AppTrack::reset_platform();
    }
};

TEST_F(WebTrackTest, TheBrowserBuildHandsEveryRecordToThePage)
{
    WebTrack::set_web(true, page);
    EXPECT_TRUE(WebTrack::site_tracking());
    // Names are cut to 60 characters, and so is the login code in the next call.
    WebTrack::click(QString(70, u'x'), QStringLiteral("Jogar"), QStringLiteral("Ligas"));
    WebTrack::login(QStringLiteral("email"), QStringLiteral("error"), QString(80, u'c'));
    WebTrack::match_start(QStringLiteral("bot"), QStringLiteral("madeira"));
    WebTrack::match_end(QStringLiteral("ranked"), QStringLiteral("win"));
    WebTrack::loaded();
    WebTrack::pixel(QStringLiteral("CompleteRegistration"), {}, true);
    // Click, login, match start and match end are pushed as records. loaded() calls done()
    // instead, and pixel() does not push at all.
    ASSERT_EQ(page->pushed.size(), 4);
    EXPECT_EQ(page->pushed[0]["n"].toString().size(), 60);
    EXPECT_FALSE(page->pushed[0].contains("t"));  // the page stamps its own time
    EXPECT_EQ(page->pushed[1]["c"].toString().size(), 60);
    EXPECT_EQ(page->pushed[2]["b"].toString(), QStringLiteral("madeira"));
    EXPECT_EQ(page->pushed[3]["r"].toString(), QStringLiteral("win"));
    EXPECT_EQ(page->done_calls, 1);
    // The first two pixels come from match_start() and match_end() themselves; only the third was
    // asked for directly.
    EXPECT_EQ(page->pixels,
              QStringList({QStringLiteral("PrimeiraPartida {\"modo\":\"bot\"}"),
                           QStringLiteral("PartidaConcluida {\"modo\":\"ranked\",\"resultado\":\"win\"}"),
                           QStringLiteral("CompleteRegistration {} std")}));
}

TEST_F(WebTrackTest, PageIdsNeedAVisitId)
{
    WebTrack::set_web(true, page);
    // A visitor id alone is treated as no ids at all; the visit id "sid" has to be there too.
    page->page_ids = {{"vid", "v"}};
    EXPECT_TRUE(WebTrack::ids().isEmpty());
    page->page_ids = {{"sid", "s"}, {"vid", "v"}};
    EXPECT_EQ(WebTrack::ids()["sid"].toString(), QStringLiteral("s"));
}

TEST_F(WebTrackTest, WithoutAnyTrackerEverythingIsDropped)
{
    WebTrack::set_web(false, page);  // a page object outside the browser is never used
    EXPECT_FALSE(WebTrack::site_tracking());
    WebTrack::screen(QStringLiteral("Ligas"));
    WebTrack::pixel(QStringLiteral("EntrouConvidado"));
    EXPECT_TRUE(page->pushed.isEmpty());
    EXPECT_TRUE(page->pixels.isEmpty());
    EXPECT_TRUE(WebTrack::ids().isEmpty());
    // A browser page without its tracker simply receives nothing.
    WebTrack::set_web(true, nullptr);
    WebTrack::screen(QStringLiteral("Ligas"));
    WebTrack::loaded();
}

TEST_F(WebTrackTest, ANativePlatformUsesTheAppTracker)
{
    QTemporaryDir dir;
    AppTrack::set_platform(QStringLiteral("windows"));
    AppTrack::Options o;
    o.platform = AppTrack::platform();
    o.visitor_file = dir.filePath(QStringLiteral("veldor_track.cfg"));
    // The tracker is never updated and has no server address, so its records stay in the queue for
    // the checks.
    o.own_timer = false;
    auto track = std::make_unique<AppTrack>();
    track->setup(o);
    WebTrack::set_app_track(track.get());
    EXPECT_TRUE(WebTrack::site_tracking());
    WebTrack::screen(QStringLiteral("Ligas"));
    WebTrack::pixel(QStringLiteral("EntrouConvidado"));  // no page: goes nowhere
    EXPECT_EQ(track->queue().last()["n"].toString(), QStringLiteral("Ligas"));
    // Unlike the page, the app tracker stamps the time on the record itself.
    EXPECT_TRUE(track->queue().last().contains("t"));
    EXPECT_EQ(WebTrack::ids(), track->ids());

    // Once its owner has deleted it, the facade lets it go instead of reaching a freed one.
    track.reset();
    // These calls go through the facade after the deletion without set_app_track(nullptr), so the
    // facade has to notice by itself that the tracker is gone.
    WebTrack::screen(QStringLiteral("Perfil"));
    WebTrack::loaded();
    EXPECT_TRUE(WebTrack::ids().isEmpty());
}

TEST(Events, BuildsTheMessageWithoutLettingFieldsReplaceItsKind)
{
    FakeAccount account;
    // "type" and "name" among the fields lose to the message's own values, while "outcome" passes
    // through.
    telemetry::Events::send(&account, QStringLiteral("bot_result"),
                            {{"outcome", "win"}, {"type", "x"}, {"name", "y"}});
    // Without an account the event is dropped, so one message is kept in all.
    telemetry::Events::send(nullptr, QStringLiteral("first_bot_skip"));
    ASSERT_EQ(account.sent.size(), 1);
    EXPECT_EQ(account.sent[0]["type"].toString(), QStringLiteral("ui_event"));
    EXPECT_EQ(account.sent[0]["name"].toString(), QStringLiteral("bot_result"));
    EXPECT_EQ(account.sent[0]["outcome"].toString(), QStringLiteral("win"));
}

}  // namespace
