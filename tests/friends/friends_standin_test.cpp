// The friends service of two players against a real in-process stand-in: a search, a request
// the other answers, both lists with the other online, a request crossing one already made,
// and a friend who leaves showing offline.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

#include "account/account_service.h"
#include "account/session_file.h"
#include "friends/friends_service.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "real_time_frames.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

using friends::FriendsService;

// One player's device: its session, account and friends.
struct Device {
    // Members are destroyed in reverse order, so friends goes first, then account, session and
    // clock. The services are handed pointers and references to the members above them, so this
    // order must stay.
    platform::FrameClock clock;
    online::Session session;
    account::AccountService account;
    FriendsService friends;

    // The account is set up before the friends service, which is given both the session and the
    // account. The server is used here only to build the account options and is not kept, so a
    // Device holds no reference to it.
    explicit Device(standin::StandinServer& server)
    {
        account.setup(test_support::standin_account_options(server), &clock, &session);
        friends.setup(session, &account);
    }
    // The friend's record in the list, or empty.
    QJsonObject friend_record(const QString& uid) const
    {
        // A linear scan that returns the first match. An unknown uid gives an empty object, whose
        // "presence" reads as an empty string, so a wait polling this record simply goes on until
        // the friend appears.
        for (const QJsonObject& f : friends.friends())
            if (f.value("user_id").toString() == uid) return f;
        return {};
    }
};

class FriendsStandinTest : public ::testing::Test {
protected:
    // Declared before the server so that the directory outlives it. The restart test opens the
    // same path a second time to find the same accounts and friendship.
    QTemporaryDir data;
    std::unique_ptr<standin::StandinServer> server;
    std::unique_ptr<Device> ana;
    std::unique_ptr<Device> beto;

    void SetUp() override
    {
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        // No session stored by an earlier test: each device signs up afresh.
        account::SessionFile("account_session.cfg", "session", "refresh_token").write("");
        account::SessionFile("guest_session.cfg", "guest", "token").write("");
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(data.path()));
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
        // The devices are built only after start() has succeeded, because their constructor takes
        // its account options from the server.
        ana = std::make_unique<Device>(*server);
        beto = std::make_unique<Device>(*server);
        ana->account.sign_up("ana.servico@veldor.test", "segredo123", "Ana_Servico");
        beto->account.sign_up("beto.servico@veldor.test", "segredo123", "Beto_Servico");
        // Neither sign-up is checked on its own. A failed one would leave its device without a
        // list, so this wait would time out and stop the test before its body runs.
        ASSERT_TRUE(frames_until([&] {
            return ana->friends.has_list() && beto->friends.has_list();
        })) << "the background lists";
    }
    // Devices go before the server they talk to. Resetting an empty pointer does nothing, so this
    // also holds when a test has already dropped beto or when SetUp stopped before creating the
    // devices.
    void TearDown() override
    {
        beto.reset();
        ana.reset();
        server.reset();
    }
    // Drives both devices from one loop: the shared helper is given Ana's clock, and Beto's is
    // stepped by 0.001 each time the condition is evaluated, just before done() looks. Ana must
    // exist, while Beto may be gone. Waiting on Ana's clock alone would leave Beto's clock still.
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 15000)
    {
        return test_support::frames_until(
            ana->clock,
            [&] {
                if (beto) beto->clock.step(0.001);
                return done();
            },
            timeout_ms);
    }
};

TEST_F(FriendsStandinTest, ARequestFoundBySearchAndAcceptedMakesTwoFriendsOnline)
{
    const QString ana_id = ana->account.user_id();
    const QString beto_id = beto->account.user_id();
    // A spy counts only what is emitted after it is built, so both are attached before the first
    // request goes out.
    QSignalSpy asked(&beto->friends, &FriendsService::event_request_received);
    QSignalSpy accepted(&ana->friends, &FriendsService::event_request_accepted);

    // The text has spaces around it and is in lower case, yet it must find "Beto_Servico": the
    // search has to ignore outer blanks and case, and accept a partial name.
    ASSERT_TRUE(ana->friends.search(" beto_serv "));
    ASSERT_TRUE(frames_until([&] { return !ana->friends.results().isEmpty(); }));
    const QJsonObject found = ana->friends.results().first();
    EXPECT_EQ(found.value("user_id").toString(), beto_id);
    EXPECT_EQ(found.value("relation").toString(), QStringLiteral("none"));

    ASSERT_TRUE(ana->friends.act("request", beto_id));
    ASSERT_TRUE(frames_until([&] {
        // The relation is read again from the live results, since found is a copy taken earlier
        // and would still say "none". Calling first() is allowed because the earlier wait saw a
        // non-empty list. Both ends must have caught up before Beto answers.
        return ana->friends.results().first().value("relation").toString() == "request_sent" &&
               asked.count() == 1;
    }));
    EXPECT_EQ(asked.first().at(0).toJsonObject().value("user_id").toString(), ana_id);

    ASSERT_TRUE(beto->friends.act("accept", ana_id));
    ASSERT_TRUE(frames_until([&] { return accepted.count() == 1; }));
    // Both sides ask for their list again after the acceptance, and the wait that follows polls
    // the list records themselves, not a signal.
    ASSERT_TRUE(ana->friends.request_list());
    ASSERT_TRUE(beto->friends.request_list());
    ASSERT_TRUE(frames_until([&] {
        return ana->friend_record(beto_id).value("presence").toString() == "online" &&
               beto->friend_record(ana_id).value("presence").toString() == "online";
    }));
    EXPECT_EQ(ana->friends.presence_of(beto_id), QStringLiteral("online"));

    // Beto leaves: Ana's list says so without being asked again.
    beto.reset();
    // With beto null, frames_until steps only Ana's clock. No request_list() is made here, so the
    // change has to reach both presence_of() and the stored list record, which the next line
    // reads.
    ASSERT_TRUE(frames_until([&] { return ana->friends.presence_of(beto_id) == "offline"; }));
    EXPECT_EQ(ana->friend_record(beto_id).value("presence").toString(), QStringLiteral("offline"));
}

TEST_F(FriendsStandinTest, AskingSomeoneWhoAlreadyAskedOpensTheirProfile)
{
    const QString ana_id = ana->account.user_id();
    const QString beto_id = beto->account.user_id();
    QSignalSpy asked(&ana->friends, &FriendsService::event_request_received);
    // Beto's request must have reached Ana before she sends hers. Otherwise the two could cross
    // and the server might not yet have a pending one to report.
    ASSERT_TRUE(beto->friends.act("request", ana_id));
    ASSERT_TRUE(frames_until([&] { return asked.count() == 1; }));
    QSignalSpy errors(&ana->friends, &FriendsService::error);
    // act() returns true even though this request will be refused: the result covers only the
    // sending, and the refusal arrives later through the error signal, with a code as its first
    // argument and a text as its second.
    ASSERT_TRUE(ana->friends.act("request", beto_id));
    ASSERT_TRUE(frames_until([&] { return errors.count() == 1; }));
    EXPECT_EQ(errors.first().at(0).toString(), QStringLiteral("reverse_pending"));
    EXPECT_FALSE(errors.first().at(1).toString().isEmpty());
    // The profile of the one who asked, showing the request to answer.
    ASSERT_TRUE(frames_until(
        [&] { return ana->friends.profile_id() == beto_id && !ana->friends.profile_loading(); }));
    // The test never asks for this profile; the refusal alone opens it. The wait checks the
    // loading flag as well as the id, so the relation is read from a finished load.
    EXPECT_EQ(ana->friends.profile().value("relation").toString(),
              QStringLiteral("request_received"));
}

TEST_F(FriendsStandinTest, AServerRestartReconnectsAndStartsANewEpoch)
{
    const QString ana_id = ana->account.user_id();
    const QString beto_id = beto->account.user_id();
    QSignalSpy asked(&beto->friends, &FriendsService::event_request_received);
    ASSERT_TRUE(ana->friends.act("request", beto_id));
    ASSERT_TRUE(frames_until([&] { return asked.count() == 1; }));
    QSignalSpy accepted(&ana->friends, &FriendsService::event_request_accepted);
    ASSERT_TRUE(beto->friends.act("accept", ana_id));
    ASSERT_TRUE(frames_until([&] { return accepted.count() == 1; }));
    ASSERT_TRUE(ana->friends.request_list());
    ASSERT_TRUE(frames_until([&] { return ana->friends.presence_of(beto_id) == "online"; }));
    // Kept as a copy to compare after the restart; an empty value here would make the later
    // inequality meaningless.
    const QString epoch = ana->friends.presence_epoch();
    ASSERT_FALSE(epoch.isEmpty());

    // The server goes away and comes back on the same ports over the same data.
    const int game_port = QUrl(server->game().url()).port();
    const int auth_port = QUrl(server->auth().origin()).port();
    server.reset();
    // Ana must notice the loss before the new server starts. Without this wait, the final
    // condition could hold at once on the old state, with reconnecting still false and Beto still
    // shown online.
    ASSERT_TRUE(frames_until([&] { return ana->friends.reconnecting(); }));
    EXPECT_TRUE(ana->friends.has_list());  // kept for the return
    standin::StandinConfig config = test_support::quick_standin_config(data.path());
    config.game_port = game_port;
    config.auth_port = auth_port;
    server = std::make_unique<standin::StandinServer>(config);
    const auto started = server->start();
    ASSERT_TRUE(started) << started.error();

    // The snapshot of the new link ends the reconnection, in a new epoch.
    ASSERT_TRUE(frames_until(
        [&] {
            // Beto has to be back too, since Ana can only see him online once his own link has
            // returned. The limit is 30000, twice the default, because two devices must reconnect.
            return !ana->friends.reconnecting() && !beto->friends.reconnecting() &&
                   ana->friends.presence_of(beto_id) == "online";
        },
        30000));
    EXPECT_NE(ana->friends.presence_epoch(), epoch);
    EXPECT_EQ(ana->friend_record(beto_id).value("presence").toString(), QStringLiteral("online"));
}

}  // namespace
