#include <gtest/gtest.h>

#include <QSignalSpy>

#include "account/session_file.h"
#include "standin_process.h"

namespace account {
namespace {

using e2e::run_until;
using e2e::StandinProcess;

// The server goes away mid-session and comes back on the same ports: the link notices, backs
// off, and on the first successful opening authenticates the account again by itself.
TEST(LinkRestartEndToEnd, ServerRestartMidSessionReconnectsAndAuthenticatesAgain)
{
    SessionFile("account_session.cfg", "session", "refresh_token").write("");
    StandinProcess standin;
    ASSERT_TRUE(standin.start());
    AccountService account;
    account.setup(standin.client_options());
    account.sign_up("caio.e2e@veldor.test", "segredo123", "Caio_E2E");
    ASSERT_TRUE(run_until(account, [&] { return account.has_profile(); }));

    QSignalSpy drops(&account, &AccountService::link_dropped);
    const int game_port = standin.game_port();
    const int auth_port = standin.auth_port();
    standin.stop();
    ASSERT_TRUE(run_until(account, [&] { return drops.size() >= 1; }));
    EXPECT_FALSE(account.server_ready());
    EXPECT_FALSE(account.has_profile());
    EXPECT_TRUE(account.signed_in());
    // Failed attempts move along the back-off.
    ASSERT_TRUE(run_until(
        account, [&] { return drops.size() >= 3; }, 8000));
    EXPECT_GE(account.retry_step(), 3);
    EXPECT_FALSE(account.send_server({{"type", "bot_progress"}}));

    ASSERT_TRUE(standin.start(game_port, auth_port));
    ASSERT_TRUE(run_until(
        account, [&] { return account.has_profile(); }, 15000));
    EXPECT_EQ(account.retry_step(), 0);
    EXPECT_EQ(account.nickname(), "Caio_E2E");
}

}  // namespace
}  // namespace account
