// The home's AMIGOS entry through the whole stage: who gets the friends screen and who the
// account screen first; the friends service the stage makes, its background list and its unread
// total on the mail buttons.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "friends/friends_service.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "online/session.h"
#include "platform/data_dir.h"
#include "social/social_ui.h"
#include "stage/client_root.h"

namespace stage::testing {
namespace {

// An account whose sign-in state the test sets; it records what is sent.
class FriendsStageAccount : public account::AccountService {
public:
    bool in = false;
    bool profile = false;
    bool pending = false;
    QList<QJsonObject> sent;

    bool signed_in() const override { return in; }
    // True only when the sign-in, the profile and the server link hold together, so dropping just
    // the link makes this false while signed_in() stays true. The last test depends on that
    // difference.
    bool has_profile() const override { return in && profile && _server_ready; }
    bool account_pending() const override { return pending; }
    // Accepts each message and reports success even while the server is not ready, so a test can
    // count by type what the stage tried to send.
    bool send_server(const QJsonObject& msg) override
    {
        sent.append(msg);
        return true;
    }
    // Writes the whole state first and emits changed() once at the end, so a listener never sees a
    // half-made mixture such as signed in without a user id. The user id is empty when signed out.
    void set(bool signed_in, bool with_profile, bool is_pending, bool ready, bool needs_nickname)
    {
        in = signed_in;
        profile = with_profile;
        pending = is_pending;
        _server_ready = ready;
        _needs_nickname = needs_nickname;
        _user_id = signed_in ? QStringLiteral("u-me") : QString();
        emit changed();
    }
};

class StageFriendsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Removed before the ClientRoot is built, so a file left in the data directory by an
        // earlier run cannot affect how this stage starts.
        QFile::remove(platform::DataDir::file(QStringLiteral("convite.cfg")));
        StageOptions options;
        options.run_clock = false;
        options.home_ambience = false;
        options.threads = false;
        options.quit = [] {};
        // The factory hands the stage its account and keeps a plain pointer to it, which is how
        // the tests drive the sign-in state later. The fixture never deletes the account itself.
        options.make_account = [this](online::Session*) {
            account = new FriendsStageAccount;
            return account;
        };
        client = std::make_unique<ClientRoot>(options);
        stage = client->stage();
        stage->resize(1280, 720);
        stage->show();
        client->start();
        frames(2);
        // The account screen may already be open after the start, as nobody is signed in. It is
        // hidden here so that an open screen later in a test can only come from what the test did.
        if (client->account_ui->is_open()) client->account_ui->hide_ui();
    }
    // The stage's own clock is off, so time moves only here: each frame steps a sixtieth of a
    // second and then lets Qt handle its queued events.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            stage->clock.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
    }
    void press_friends()
    {
        hub::MenuEntry* entry = stage->hub->menu_entry(QStringLiteral("AMIGOS"));
        // A failed ASSERT leaves only this helper, not the test that called it, but it does keep
        // the null entry from being clicked.
        ASSERT_NE(entry, nullptr);
        entry->click();
        frames(1);
    }

    FriendsStageAccount* account = nullptr;
    std::unique_ptr<ClientRoot> client;
    Stage* stage = nullptr;
};

// One account state and the screen it must lead to. The five flags from signed_in to
// needs_nickname stand in the order in which set() takes them.
struct EntryCase {
    const char* name;
    bool signed_in;
    bool profile;
    bool pending;
    bool server_ready;
    bool needs_nickname;
    bool friends_open;
    const char* page;     // the account screen's page when it opens instead ("" its own)
    const char* message;  // its line
};

class FriendsEntry : public StageFriendsTest, public ::testing::WithParamInterface<EntryCase> {};

// Exactly one of the two screens must open. In WhileTheAccountComesUp has_profile() is false, yet
// the pending account is enough for the friends. In SignedInWithoutANickname nothing but the
// nickname is missing, so the account screen opens on that page.
TEST_P(FriendsEntry, OpensTheFriendsOrTheAccountScreen)
{
    const EntryCase c = GetParam();
    account->set(c.signed_in, c.profile, c.pending, c.server_ready, c.needs_nickname);
    frames(1);
    press_friends();
    EXPECT_EQ(client->social_ui->is_open(), c.friends_open);
    EXPECT_EQ(client->account_ui->is_open(), !c.friends_open);
    if (c.friends_open) return;
    if (*c.page) {
        EXPECT_EQ(client->account_ui->page(), QString::fromLatin1(c.page));
    }
    QStringList lines;
    // findChildren also returns the labels of pages that are not showing, so only the visible ones
    // may count as the line the player reads.
    for (QLabel* l : client->account_ui->findChildren<QLabel*>())
        if (l->isVisible()) lines << l->text();
    EXPECT_TRUE(lines.contains(QString::fromUtf8(c.message))) << lines.join(" | ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Stage, FriendsEntry,
    ::testing::Values(
        EntryCase{"WithAProfile", true, true, false, true, false, true, "", ""},
        EntryCase{"WhileTheAccountComesUp", true, false, true, false, false, true, "", ""},
        EntryCase{"WhileAStoredSessionComesBack", false, false, true, false, false, true, "", ""},
        EntryCase{"SignedInWithoutANickname", true, false, true, true, true, false, "nickname",
                  "Escolha seu nome de jogador para usar Amigos."},
        EntryCase{"NotSignedIn", false, false, false, false, false, false, "",
                  "Entre ou crie uma conta para usar Amigos."}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

TEST_F(StageFriendsTest, TheStagesFriendsAskTheirListOnceAndFeedTheMailButtons)
{
    friends::FriendsService* friends = client->friends_service;
    ASSERT_NE(friends, nullptr);
    // The session routes incoming messages by type. Both types must lead to the stage's own
    // friends service, or the list delivered below would never reach it.
    EXPECT_EQ(client->session->channel_for(QStringLiteral("social_list")), friends);
    EXPECT_EQ(client->session->channel_for(QStringLiteral("presence_update")), friends);
    account->set(true, true, false, true, false);
    frames(1);
    int lists = 0;
    // The comparison adds 1 for a match and 0 otherwise, which leaves the other messages the stage
    // sends out of the count.
    for (const QJsonObject& m : account->sent) lists += m.value("type").toString() == "social_list";
    EXPECT_EQ(lists, 1);  // before the player ever opens the friends
    QJsonObject ana{{"user_id", "ana"}, {"nickname", "Ana"}, {"unread", 2}};
    client->session->deliver({{"type", "social_list"}, {"friends", QJsonArray{ana}}});
    // Ana's two unread messages are the whole total, and the hub must show it as soon as deliver()
    // returns, since no frame runs in between.
    EXPECT_EQ(friends->total_unread(), 2);
    EXPECT_EQ(stage->hub->unread_messages(), 2);
    // Signing out takes the number off the buttons.
    account->set(false, false, false, false, false);
    EXPECT_EQ(stage->hub->unread_messages(), 0);
}

TEST_F(StageFriendsTest, TheFriendsCloseWhenThePlayerSignsOutOrGoesHome)
{
    account->set(true, true, false, true, false);
    press_friends();
    ASSERT_TRUE(client->social_ui->is_open());
    // The link drops (the profile is kept, nothing is pending): the player is still signed
    // in, so the friends stay open to say they are reconnecting.
    account->set(true, true, false, false, false);
    EXPECT_FALSE(account->has_profile());
    EXPECT_TRUE(client->social_ui->is_open());
    // The link is restored before going home, so the friends close because of open_home() and not
    // because of the account's state. They are then opened again to test signing out on its own.
    account->set(true, true, false, true, false);
    stage->open_home();
    EXPECT_FALSE(client->social_ui->is_open());

    press_friends();
    ASSERT_TRUE(client->social_ui->is_open());
    account->set(false, false, false, false, false);
    EXPECT_FALSE(client->social_ui->is_open());
}

}  // namespace
}  // namespace stage::testing
