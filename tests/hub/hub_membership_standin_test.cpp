// Membership from the real stand-in: a payment recorded on the server reaches the signed-in
// home as a grant (founder, legend tier, Club), the home's looks and plate follow, and signing
// out or losing the account drops it again.
#include <QLabel>
#include <QLoggingCategory>
#include <QThread>

#include "account/account_service.h"
#include "hub_fixture.h"
#include "standin/standin_server.h"
#include "standin_account.h"
#include "real_time_frames.h"

namespace hub::testing {
namespace {

class MembershipStandin : public HubTest {
protected:
    static void forget_sessions()
    {
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
    }
    void SetUp() override
    {
        forget_sessions();
        HubTest::SetUp();
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(server_dir.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        bind_account(account.get());
    }
    void TearDown() override
    {
        HubTest::TearDown();
        account.reset();
        server.reset();
        forget_sessions();
    }
    bool frames_until(const std::function<bool()>& done, int max = 2500)
    {
        return test_support::stepped_frames_until(clock, done, max);
    }
    void sign_up(const char* email, const char* nick)
    {
        account->sign_up(QString::fromLatin1(email), QStringLiteral("segredo123"),
                         QString::fromLatin1(nick));
        frames_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname())
            account->create_profile(QString::fromLatin1(nick));
        ASSERT_TRUE(frames_until([&] { return account->has_profile(); }));
    }

    QTemporaryDir server_dir;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<account::AccountService> account;
};

TEST_F(MembershipStandin, ALegendaryPackMakesTheHomeALegendUntilTheAccountGoes)
{
    sign_up("lenda@veldor.com", "Lenda_1");
    frames_until([] { return false; }, 30);
    EXPECT_FALSE(hub->is_founder());
    EXPECT_FALSE(player->look.legend());
    EXPECT_FALSE(hub->club_active());
    EXPECT_EQ(hub->current_title(), QString());

    ASSERT_TRUE(server->game().record_payment(QStringLiteral("lenda@veldor.com"),
                                              QStringLiteral("founder_legend")));
    ASSERT_TRUE(frames_until([&] { return player->look.legend(); }));
    EXPECT_TRUE(hub->is_founder());
    EXPECT_TRUE(hub->club_active());
    // The automatic title is the legend's, and the plate's title line shows it.
    EXPECT_EQ(hub->current_title(), QStringLiteral("lendario"));
    ASSERT_NE(hub->plate_title_line(), nullptr);
    EXPECT_EQ(hub->plate_title_line()->text(), QStringLiteral("Fundador Lendário"));

    // Signing out drops the grant at once; signing in brings it back from the server.
    account->sign_out();
    ASSERT_TRUE(frames_until([&] { return !player->look.legend(); }));
    EXPECT_FALSE(hub->is_founder());
    EXPECT_NE(hub->current_title(), QStringLiteral("lendario"));
    account->sign_in(QStringLiteral("lenda@veldor.com"), QStringLiteral("segredo123"));
    ASSERT_TRUE(frames_until([&] { return player->look.legend(); }));
}

TEST_F(MembershipStandin, APlainFounderPackIsNoLegend)
{
    sign_up("fundador@veldor.com", "Fundador_1");
    ASSERT_TRUE(server->game().record_payment(QStringLiteral("fundador@veldor.com"),
                                              QStringLiteral("founder")));
    ASSERT_TRUE(frames_until([&] { return hub->is_founder(); }));
    // A few more frames: nothing later turns the founder into a legend.
    frames_until([] { return false; }, 30);
    EXPECT_FALSE(player->look.legend());
    EXPECT_TRUE(hub->club_active());
    EXPECT_EQ(hub->current_title(), QStringLiteral("fundador"));
}

}  // namespace
}  // namespace hub::testing
