#include "protocol/account.h"
#include "server_fixture.h"

namespace standin_test {
namespace {

// One account on two devices, and a player of another account.
class LookSync : public ServerFixture {
protected:
    std::unique_ptr<Ws> signed_in(const QString& email)
    {
        const auto session = sign_in(email);
        EXPECT_EQ(session.status, 200) << session.raw.toStdString();
        auto ws = link();
        EXPECT_FALSE(
            ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                    "acct_state")
                .isEmpty());
        return ws;
    }
    // Whatever the server sent a link before answering its ping has arrived.
    static void settle(Ws& ws) { ASSERT_FALSE(ws.ask({{"type", "ping"}}, "pong").isEmpty()); }
};

TEST_F(LookSync, ASavedLookReachesTheAccountsOtherLinksAndNoOneElse)
{
    auto phone = account(QStringLiteral("heron@example.com"), QStringLiteral("Heron"));
    auto desktop = signed_in(QStringLiteral("heron@example.com"));
    auto stranger = account(QStringLiteral("iara@example.com"), QStringLiteral("Iara"));

    ASSERT_FALSE(
        phone
            ->ask(
                {{"type", "acct_set_cosmetics"}, {"avatar_id", "archer"}, {"frame", "elo_madeira"}},
                "acct_cosmetics_saved")
            .isEmpty());
    const QJsonObject pushed = desktop->wait("acct_state");
    const auto state = protocol::account::read_state(pushed);
    ASSERT_TRUE(state) << state.error();
    EXPECT_EQ(state->cosmetics.avatar_id, QStringLiteral("archer"));
    EXPECT_EQ(state->cosmetics.frame, QStringLiteral("elo_madeira"));
    EXPECT_EQ(state->profile->avatar_id, QStringLiteral("archer"));
    // The very state a link signing in now is sent.
    const auto session = sign_in(QStringLiteral("heron@example.com"));
    EXPECT_EQ(pushed, link()->ask({{"type", "acct_auth"},
                                   {"access_token", text(session.body, "access_token")}},
                                  "acct_state"));

    // The sender has its answer; nobody else hears of it.
    settle(*phone);
    settle(*stranger);
    EXPECT_EQ(phone->count("acct_state"), 0);
    EXPECT_EQ(stranger->count("acct_state"), 0);
    // Its own friends' presence and invitations, as every new signed-in link gets them, and
    // nothing more.
    EXPECT_FALSE(stranger->wait("presence_snapshot").isEmpty());
    EXPECT_FALSE(stranger->wait("invite_snapshot").isEmpty());
    EXPECT_TRUE(stranger->inbox.isEmpty());
}

TEST_F(LookSync, ARefusedLookIsSentToNoOtherLink)
{
    auto phone = account(QStringLiteral("heron@example.com"), QStringLiteral("Heron"));
    auto desktop = signed_in(QStringLiteral("heron@example.com"));
    // A frame of a league never reached, then a slot that is not text.
    EXPECT_EQ(text(phone->ask({{"type", "acct_set_cosmetics"}, {"frame", "elo_diamante"}},
                              "acct_cosmetics_error"),
                   "code"),
              QStringLiteral("not_owned"));
    const QJsonObject odd =
        phone->ask({{"type", "acct_set_cosmetics"}, {"title", 7}}, "acct_cosmetics_error");
    EXPECT_EQ(text(odd, "code"), QStringLiteral("invalid"));
    EXPECT_EQ(text(odd, "field"), QStringLiteral("title"));
    settle(*desktop);
    EXPECT_EQ(desktop->count("acct_state"), 0);
}

}  // namespace
}  // namespace standin_test
