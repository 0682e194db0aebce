// End to end against the real stand-in: the signed-in home plays a casual match to its end
// against a second account, and the crowns it earned show on the toast and the chip.
#include <QJsonArray>

#include "crowns_fixture.h"
#include "online/channel.h"
#include "online/session.h"
#include "premium/reward_toast.h"

namespace {

// The casual messages of one link, kept in arrival order.
struct CasualInbox : online::Channel {
    QList<QJsonObject> got;
    void receive(const QJsonObject& msg) override { got.append(msg); }
    void link_lost() override {}
    // Searches from the newest message back, so a type received several times yields its latest
    // copy. When the type never came the result is an empty object, whose fields then read as
    // empty strings.
    QJsonObject last(const QString& type) const
    {
        for (auto it = got.crbegin(); it != got.crend(); ++it)
            if (it->value("type").toString() == type) return *it;
        return {};
    }
    // Waits compare this count with an earlier one, which tells a new message from one of the same
    // type that was already there.
    int count(const QString& type) const
    {
        int n = 0;
        for (const QJsonObject& m : got) n += m.value("type").toString() == type ? 1 : 0;
        return n;
    }
};

class MatchReward : public crowns_testing::CrownsPanels {};

TEST_F(MatchReward, AMatchPlayedOutPaysAndTheToastShowsIt)
{
    server->game().matches().settings.start_ms = 0;
    sign_up();
    CasualInbox mine;
    ASSERT_TRUE(account->session().add_channel(QStringLiteral("casual_"), &mine));

    account::AccountService rival_account;
    rival_account.setup(test_support::standin_account_options(*server), &clock);
    CasualInbox theirs;
    ASSERT_TRUE(rival_account.session().add_channel(QStringLiteral("casual_"), &theirs));
    rival_account.sign_up(QStringLiteral("rival@veldor.com"), QStringLiteral("segredo123"), QStringLiteral("Rival_1"));
    frames_until([&] { return rival_account.signed_in(); });
    if (!rival_account.has_profile() && rival_account.needs_nickname())
        rival_account.create_profile(QStringLiteral("Rival_1"));
    ASSERT_TRUE(frames_until([&] { return rival_account.has_profile(); }));

    const QJsonObject queue{{"type", "casual_queue"}, {"mode", "casual_5min"}};
    ASSERT_TRUE(account->send_server(queue));
    // The rival queues after the home's own entry is confirmed, so the two requests cannot reach
    // the server in the opposite order.
    ASSERT_TRUE(frames_until([&] { return mine.count("casual_queued") > 0; }));
    ASSERT_TRUE(rival_account.send_server(queue));
    ASSERT_TRUE(frames_until([&] { return mine.count("casual_found") > 0 && theirs.count("casual_found") > 0; }));
    const QJsonObject found = mine.last("casual_found");
    const QString id = found.value("match_id").toString();
    // The server deals the colours. The script below is written for White and Black, so the two
    // accounts are mapped onto them here and the moves work whichever side the home gets.
    const bool white_is_me = found.value("you").toString() == QLatin1String("w");
    account::AccountService* white = white_is_me ? account.get() : &rival_account;
    account::AccountService* black = white_is_me ? &rival_account : account.get();

    // Turns a square name into column and row, with row 0 at the eighth rank: "e2" gives 'e' - 'a'
    // = 4 and 8 - 2 = 6, so [4, 6].
    const auto sq = [](const char* name) { return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')}; };
    const char* moves[][2] = {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"},
                              {"f8", "c5"}, {"d2", "d3"}, {"d7", "d6"}, {"b1", "c3"}, {"g8", "f6"}};
    for (int i = 0; i < 10; ++i) {
        // The count is taken before the move goes out, and the loop waits for one more state.
        // Without that wait the opponent's reply could arrive before the server has applied this
        // move.
        const int before = mine.count("casual_state");
        (i % 2 == 0 ? white : black)
            ->send_server({{"type", "casual_move"}, {"match_id", id}, {"from", sq(moves[i][0])},
                           {"to", sq(moves[i][1])}, {"promotion", "Q"}});
        ASSERT_TRUE(frames_until([&] { return mine.count("casual_state") > before; })) << i;
    }
    // The rival resigns: the home's player wins.
    rival_account.send_server({{"type", "casual_resign"}, {"match_id", id}});
    // The pointer is tested first because this condition may run on frames where no toast exists
    // yet.
    ASSERT_TRUE(frames_until([&] { return doors().toast() && doors().toast()->showing(); }));
    premium::RewardToast* toast = doors().toast();
    EXPECT_TRUE(toast->title_text().startsWith(QStringLiteral("+")));
    EXPECT_TRUE(toast->title_text().endsWith(QStringLiteral(" COROAS")));
    EXPECT_TRUE(toast->lines_text().contains(QStringLiteral("Vitória online +10"))) << toast->lines_text().toStdString();
    EXPECT_EQ(chip()->sub_text, player::Wallet::fmt(wallet->balance()));
    EXPECT_GT(wallet->balance(), 1500);
    account->session().remove_channel(&mine);
    rival_account.session().remove_channel(&theirs);
}

}  // namespace
