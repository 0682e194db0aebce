// One account on two devices at once, each a whole stage against the real stand-in: a look
// changed on one shows on the other without signing in there again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "account/account_service.h"
#include "hub/main_hub.h"
#include "online/session.h"
#include "player/look.h"
#include "stage/stage.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace stage::testing {
namespace {

constexpr char EMAIL[] = "dois.aparelhos@veldor.test";
constexpr char PASSWORD[] = "segredo123";

class LookOnTwoDevices : public ::testing::Test {
protected:
    QTemporaryDir data;
    QTemporaryDir home;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<Stage> first;
    std::unique_ptr<Stage> second;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        server = std::make_unique<standin::StandinServer>(test_support::quick_standin_config(data.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
    }
    void TearDown() override
    {
        second.reset();
        first.reset();
        server.reset();
    }
    std::unique_ptr<Stage> device()
    {
        StageOptions options;
        options.run_clock = false;
        options.threads = false;
        options.home_ambience = false;
        options.quit = [] {};
        Stage* made = nullptr;
        options.make_account = [this, &made](online::Session* session) {
            auto* a = new account::AccountService;
            a->setup(test_support::standin_account_options(*server), &made->clock, session);
            return a;
        };
        auto stage = std::make_unique<Stage>(options);
        made = stage.get();
        stage->resize(1280, 720);
        stage->show();
        stage->start();
        return stage;
    }
    // Both devices' frames at the pace of real time, until `done`.
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 20000)
    {
        return QTest::qWaitFor(
            [&] {
                for (Stage* s : {first.get(), second.get()})
                    if (s) s->clock.step(0.016);
                return done();
            },
            timeout_ms);
    }
};

TEST_F(LookOnTwoDevices, ALookChangedOnOneDeviceShowsOnTheOtherWithoutSigningInAgain)
{
    first = device();
    first->account->sign_up(EMAIL, PASSWORD, QStringLiteral("Dois_Lados"));
    ASSERT_TRUE(frames_until([&] { return first->account->has_profile(); }));
    // A Club and founder grant lets the account wear a badge and a frame of its own.
    ASSERT_TRUE(server->game().record_payment(EMAIL, QStringLiteral("founder_legend")));
    ASSERT_TRUE(frames_until([&] { return first->hub->club_active() && first->hub->is_founder(); }));

    second = device();
    second->account->sign_in(EMAIL, PASSWORD);
    ASSERT_TRUE(frames_until([&] { return second->account->has_profile() && second->hub->is_founder(); }));
    // Let the second device settle its first sync before the change.
    frames_until([] { return false; }, 2000);
    ASSERT_NE(second->look->avatar(), QStringLiteral("archer"));

    ASSERT_TRUE(first->hub->apply_avatar(QStringLiteral("archer")));
    ASSERT_TRUE(first->hub->apply_badge(QStringLiteral("club_a")));
    ASSERT_TRUE(first->hub->apply_frame(QStringLiteral("fundador")));

    // The push waits its 1.2 s on the first device; the server then tells the second.
    ASSERT_TRUE(frames_until([&] {
        return second->look->avatar() == QLatin1String("archer") &&
               second->hub->current_badge() == QLatin1String("club_a") &&
               second->hub->current_frame() == QLatin1String("fundador");
    }, 30000)) << second->look->avatar().toStdString() << " "
               << second->hub->current_badge().toStdString() << " "
               << second->hub->current_frame().toStdString();
    EXPECT_TRUE(second->account->signed_in());
    // The first device keeps what it chose: the server's echo changes nothing there.
    EXPECT_EQ(first->look->avatar(), QStringLiteral("archer"));
    EXPECT_EQ(first->hub->current_badge(), QStringLiteral("club_a"));
}

}  // namespace
}  // namespace stage::testing
