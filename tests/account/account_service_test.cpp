/*
 * Exercises a service on which setup() was never called, so it has no server address and no
 * session. The first two tests look at its state, its refusals and its notice; the last replaces
 * the virtual sender to catch an outgoing message. No event loop runs here, so each expected
 * result must be in place when the call returns.
 */
#include "account/account_service.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QSignalSpy>

namespace account {
namespace {

TEST(OfflineAccountService, IsSignedOutAndSendsNothing)
{
    AccountService account;
    EXPECT_EQ(account.objectName(), QStringLiteral("Account"));
    EXPECT_FALSE(account.configured());
    EXPECT_FALSE(account.signed_in());
    EXPECT_FALSE(account.has_profile());
    EXPECT_FALSE(account.account_pending());
    EXPECT_FALSE(account.server_ready());
    EXPECT_FALSE(account.socket_open());
    EXPECT_TRUE(account.user_id().isEmpty());
    EXPECT_TRUE(account.nickname().isEmpty());
    // Both calls report false rather than keeping quiet, so a caller can tell that nothing went
    // out.
    EXPECT_FALSE(account.send_server(QJsonObject{{"type", "bot_progress"}}));
    EXPECT_FALSE(account.claim_bot_victory("madeira", "w", {"e2e4"}));
}

TEST(OfflineAccountService, GoingOnlineSaysTheServerIsNotConfiguredUnlessQuiet)
{
    AccountService account;
    QSignalSpy notices(&account, &AccountService::notice);
    // The quiet call comes first, so the single notice counted later can only stem from the second
    // call.
    account.ensure_online(true);
    EXPECT_EQ(notices.size(), 0);
    account.ensure_online();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), QStringLiteral("Servidor VELDOR não configurado."));
    EXPECT_TRUE(notices.at(0).at(1).toBool());
}

// The claim goes out through send_server, so a service that overrides only the sender
// carries the whole "bot_victory" message.
class RecordingAccount : public AccountService {
public:
    bool send_server(const QJsonObject& msg) override
    {
        // Only the latest message is kept, and returning true plays the part of a successful send,
        // which the claim hands back to its caller.
        last = msg;
        return true;
    }
    QJsonObject last;
};

TEST(OfflineAccountService, ClaimIsOneBotVictoryMessage)
{
    RecordingAccount account;
    EXPECT_TRUE(account.claim_bot_victory("ferro", "b", {"e2e4", "e7e5"}));
    // Comparing whole objects makes an extra or missing key fail too. Key order does not matter,
    // but the order of the moves does.
    EXPECT_EQ(account.last, (QJsonObject{{"type", "bot_victory"},
                                         {"bot_id", "ferro"},
                                         {"human_color", "b"},
                                         {"moves", QJsonArray{"e2e4", "e7e5"}}}));
}

}  // namespace
}  // namespace account
