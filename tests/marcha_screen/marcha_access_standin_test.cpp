// Today's MARCHA REAL access of a signed-in player against a real in-process stand-in: the
// server's count shown and spent, the fourth start refused, and a status question asked with a
// start that neither ends the other nor lets the device count a start.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QTemporaryDir>
#include <memory>

#include "account/account_service.h"
#include "account/session_file.h"
#include "marcha/marcha_access.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "protocol/marcha_access.h"
#include "real_time_frames.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

using marcha::MarchaAccess;

// Runs MarchaAccess with a real account, session and server in one process. The server's data and
// the device's count file live in separate temporary directories, so device_used shows just what
// the device itself counted.
class AccessStandin : public ::testing::Test {
protected:
    QTemporaryDir data;
    QTemporaryDir device_dir;
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    std::unique_ptr<online::Session> session;
    std::unique_ptr<account::AccountService> account;
    std::unique_ptr<MarchaAccess> access;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        // Both session files are written before the services are built, so each test starts from
        // the same stored sign-in state.
        account::SessionFile("account_session.cfg", "session", "refresh_token").write("");
        account::SessionFile("guest_session.cfg", "guest", "token").write("");
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(data.path()));
        const auto started = server->start();
        // A fatal failure in SetUp skips the test body but still runs TearDown, where resetting a
        // pointer that was never filled does nothing.
        ASSERT_TRUE(started) << started.error();
        session = std::make_unique<online::Session>();
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock, session.get());
        access = std::make_unique<MarchaAccess>();
        access->daily_path = device_dir.filePath("marcha_daily.cfg");
        // The club answer is fixed to false, so the daily count applies. The two link callbacks
        // reach through account each time they are called, so account must outlive access.
        access->setup({[this] { return account->has_profile() && account->server_ready(); },
                       [this](const QJsonObject& m) { return account->send_server(m); }},
                      [] { return false; }, &clock);
        ASSERT_TRUE(session->add_channel(QString(protocol::marcha_access::PREFIX), access.get()));
        account->sign_up("marcha.acesso@veldor.test", "segredo123", "Marcha_Acesso");
        // Waits for the same condition that the link callback reports, so the first question of a
        // test goes to the server and isn't settled on the device.
        ASSERT_TRUE(frames_until([&] { return account->has_profile() && account->server_ready(); }));
    }
    // Reverse order of building: access calls into account, and account was given the session and
    // the server's options.
    void TearDown() override
    {
        access.reset();
        account.reset();
        session.reset();
        server.reset();
    }
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 15000)
    {
        return test_support::frames_until(clock, done, timeout_ms);
    }
    // One start, waited for.
    std::optional<bool> start()
    {
        // Shared with the callback because an answer may arrive after the wait has timed out and
        // this function has returned. On a timeout the result is nullopt, which matches neither
        // true nor false in the tests.
        auto got = std::make_shared<std::optional<bool>>();
        access->request_start([got](bool ok) { *got = ok; });
        frames_until([&] { return got->has_value(); });
        return *got;
    }
    int device_used() const
    {
        return MarchaAccess::local_used_today(device_dir.filePath("marcha_daily.cfg"),
                                              QDate::currentDate());
    }
};

TEST_F(AccessStandin, TheServersCountIsShownSpentAndRefused)
{
    bool done = false;
    access->refresh([&done] { done = true; });
    EXPECT_TRUE(access->info().checking);
    ASSERT_TRUE(frames_until([&] { return done; }));
    EXPECT_EQ(access->info().label, QStringLiteral("3 PARTIDAS GRÁTIS HOJE"));
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(start(), std::optional<bool>(true));
        // The count left goes 2, 1, 0. A missing count becomes -1 and so can't pass for zero.
        EXPECT_EQ(access->info().left.value_or(-1), 3 - i);
    }
    EXPECT_EQ(start(), std::optional<bool>(false));
    EXPECT_EQ(access->info().label, QStringLiteral("PARTIDAS GRÁTIS DE HOJE JÁ USADAS"));
    // The device counted nothing: the server's word was final.
    EXPECT_EQ(device_used(), 0);
}

TEST_F(AccessStandin, AStatusAndAStartAskedTogetherEachGetTheirOwnAnswer)
{
    // Spends the server's three starts while the device's count stays at 0. If the next start were
    // wrongly settled on the device it would be granted, which is how the test tells the two
    // apart.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(start(), std::optional<bool>(true));
    // The queue screen's start right behind the lobby's refresh.
    bool refreshed = false;
    auto got = std::make_shared<std::optional<bool>>();
    access->refresh([&refreshed] { refreshed = true; });
    access->request_start([got](bool ok) { *got = ok; });
    ASSERT_TRUE(frames_until([&] { return refreshed && got->has_value(); }));
    EXPECT_EQ(*got, std::optional<bool>(false)) << "refused by the server, not granted locally";
    EXPECT_EQ(device_used(), 0);
}

}  // namespace
