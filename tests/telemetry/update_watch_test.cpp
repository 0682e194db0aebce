/*
 * Feeds the update watch a fake page and counts its fetches, questions and reloads while run()
 * passes simulated time. The watch compares the pack the page runs with the one last found on the
 * server; a difference makes an update pending, and the question waits until no game is on. The
 * callbacks given with the question are stored, so a test decides when the player accepts or
 * closes it.
 */
#include <gtest/gtest.h>

#include "telemetry/update_watch.h"

namespace {

using telemetry::UpdateWatch;

struct FakeUpdatePage : telemetry::UpdatePage {
    QString cur_name;
    // The pack name a fetch would have found. Tests set it directly, since fetch() here only
    // counts.
    QString got_name;
    QString config_name = QStringLiteral("index-main-1.pck");
    int fetches = 0;
    int reloads = 0;
    bool prepared = false;

    void prepare() override
    {
        prepared = true;
        // Takes the running pack from the page's configuration, unless a test has already named
        // one. If both are empty, the watch stays off.
        if (cur_name.isEmpty()) cur_name = config_name;
    }
    QString cur() override { return cur_name; }
    QString got() override { return got_name; }
    void fetch() override { ++fetches; }
    void reload_now() override { ++reloads; }
};

class UpdateWatchTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeUpdatePage> page = std::make_shared<FakeUpdatePage>();
    bool game = false;
    int asked = 0;
    QString title;
    std::function<void()> yes;
    std::function<void()> closed;
    UpdateWatch watch;

    void make()
    {
        UpdateWatch::Web web;
        web.page = page;
        web.in_game = [this] { return game; };
        web.ask = [this](const QString& t, const QString&, const QString&, const QString&,
                         std::function<void()> action) {
            ++asked;
            title = t;
            yes = std::move(action);
        };
        web.on_next_closed = [this](std::function<void()> done) { closed = std::move(done); };
        // The page must be in place before setup(): on() is already decided when make() returns.
        watch.set_web(web);
        watch.setup(nullptr, nullptr);
    }
    void run(double seconds, double frame = 0.5)
    {
        // The small margin keeps rounding in the summed frame times from adding one frame too
        // many.
        for (double t = 0; t < seconds - 1e-9; t += frame) watch.update(frame);
    }
};

TEST_F(UpdateWatchTest, PollsFirstAfter30SecondsThenEvery180)
{
    make();
    ASSERT_TRUE(watch.on());
    run(29.5);
    EXPECT_EQ(page->fetches, 0);
    run(0.5);
    EXPECT_EQ(page->fetches, 1);
    run(180);
    EXPECT_EQ(page->fetches, 2);
    EXPECT_EQ(asked, 0);
}

TEST_F(UpdateWatchTest, APageWithoutAMainPackTurnsTheWatchOff)
{
    page->config_name.clear();
    make();
    EXPECT_FALSE(watch.on());
    run(400);
    EXPECT_EQ(page->fetches, 0);
}

TEST_F(UpdateWatchTest, ANewPackFoundInAGameIsAskedAboutRightAfterIt)
{
    make();
    game = true;
    page->got_name = QStringLiteral("index-main-2.pck");
    // The first look comes at 30 s, so 31 s is enough to find the new pack, while the game holds
    // the question back.
    run(31);
    EXPECT_TRUE(watch.pending());
    EXPECT_EQ(asked, 0);
    game = false;
    run(0.5);
    ASSERT_EQ(asked, 1);
    EXPECT_EQ(title, QStringLiteral("NOVA ATUALIZAÇÃO"));
    // "DEPOIS": asked again 600 s after the question showed, unless a game is on then.
    run(100);
    closed();
    // 100 s have passed since the question showed, so this reaches 599 s; the next 1.5 s cross the
    // 600 s limit.
    run(499);
    EXPECT_EQ(asked, 1);
    run(1.5);
    EXPECT_EQ(asked, 2);
    closed();
    game = true;
    run(700);
    EXPECT_EQ(asked, 2);
    // The first look after the game clears the snooze.
    game = false;
    run(0.5);
    EXPECT_EQ(asked, 3);
    yes();
    EXPECT_EQ(page->reloads, 1);
    // The page state was read before any fetch; once pending, polling stops.
    EXPECT_EQ(page->fetches, 0);
}

TEST_F(UpdateWatchTest, TheSamePackIsNoNews)
{
    make();
    page->got_name = page->cur_name;
    run(400);
    EXPECT_FALSE(watch.pending());
}

TEST(UpdateWatchPage, ReadsTheMainPackFromThePageText)
{
    // The key must be written without spaces around the colon, and the first match wins.
    const std::pair<const char*, const char*> rows[] = {
        {R"(<script>const CONFIG = {"mainPack":"index-abc.pck","x":1};)", "index-abc.pck"},
        {R"({"mainPack" : "spaced.pck"})", ""},
        {R"({"mainPack":"a.pck"} {"mainPack":"b.pck"})", "a.pck"},
        {"<html></html>", ""},
    };
    for (const auto& [text, want] : rows)
        EXPECT_EQ(UpdateWatch::main_pack_in(QString::fromLatin1(text)), QString::fromLatin1(want));
}

TEST(UpdateWatchNative, WithoutAPageNothingHappens)
{
    UpdateWatch watch;
    watch.setup(nullptr, nullptr);
    for (int i = 0; i < 1000; ++i) watch.update(1.0);
    EXPECT_FALSE(watch.on());
    EXPECT_FALSE(watch.pending());
}

}  // namespace
