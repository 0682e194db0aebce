// Friends' presence on the stand-in: the snapshot every new signed-in link gets, the updates
// when an account's first link opens or its last closes and when its match starts or ends,
// always with a larger revision, and a new epoch after a restart.
#include "protocol/presence.h"

#include "presence_cases.h"
#include "social_fixture.h"

namespace standin_test {
namespace {

namespace presence = protocol::presence;

// The shared cases run here on the in-process stand-in; the other tests are this server's own.
class Presence : public presence_cases::Cases<SocialFixture> {};

TEST_F(Presence, ANewLinkIsSentEveryFriendsState)
{
    a_new_link_is_sent_every_friends_state();
}

TEST_F(Presence, AnAccountWithoutAProfileWaitsForItsSnapshot)
{
    const auto session = sign_up(QStringLiteral("novo@exemplo.com"));
    auto ws = link();
    ASSERT_FALSE(
        ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                "acct_state")
            .isEmpty());
    EXPECT_TRUE(waiting(*ws, QStringLiteral("presence_")).isEmpty());
    // A second device signed in before the profile exists gets its snapshot with the first.
    auto other = link();
    ASSERT_FALSE(
        other
            ->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                  "acct_state")
            .isEmpty());
    EXPECT_TRUE(waiting(*other, QStringLiteral("presence_")).isEmpty());
    ASSERT_FALSE(
        ws->ask({{"type", "acct_create_profile"}, {"nickname", "Novo"}}, "acct_state").isEmpty());
    EXPECT_FALSE(ws->wait("presence_snapshot").isEmpty());
    EXPECT_FALSE(other->wait("presence_snapshot").isEmpty());
    // Signing in again on the same link sends no second one.
    ASSERT_FALSE(
        ws->ask({{"type", "acct_auth"}, {"access_token", text(session.body, "access_token")}},
                "acct_state")
            .isEmpty());
    EXPECT_TRUE(waiting(*ws, QStringLiteral("presence_")).isEmpty());
}

TEST_F(Presence, OnlyTheFirstLinkAndTheLastCloseAreTold)
{
    only_the_first_link_and_the_last_close_are_told();
}

TEST_F(Presence, AMatchIsInMatchUntilItEnds)
{
    auto& e = server->game().matches();
    e.settings.start_ms = 0;
    Person me = person(QStringLiteral("Torcida"));
    Person player = person(QStringLiteral("Jogadora"));
    befriend(me, player);
    auto rival = link();
    ASSERT_FALSE(rival->ask({{"type", "guest_auth"}}, "guest_state").isEmpty());

    player.ws->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    ASSERT_FALSE(player.ws->wait("casual_queued").isEmpty());
    // Waiting in the queue is still online.
    EXPECT_TRUE(waiting(*me.ws, QStringLiteral("presence_")).isEmpty());
    rival->send({{"type", "casual_queue"}, {"mode", "casual_5min"}});
    const QJsonObject found = player.ws->wait("casual_found");
    ASSERT_FALSE(found.isEmpty());
    const presence::Update playing = update(*me.ws);
    EXPECT_EQ(playing.entry.user_id, player.id);
    EXPECT_EQ(playing.entry.state, "in_match");

    // A link opened meanwhile sees the match in its snapshot.
    auto phone = device(me);
    const presence::Snapshot s = snapshot_of(phone->wait("presence_snapshot"));
    ASSERT_EQ(s.friends.size(), 1);
    EXPECT_EQ(s.friends.first(), playing.entry);
    const QJsonObject profile =
        me.ws->ask({{"type", "social_profile"}, {"user_id", player.id}}, "social_profile");
    EXPECT_EQ(text(profile.value("profile").toObject(), "presence"), "in_match");

    rival->send({{"type", "casual_resign"}, {"match_id", text(found, "match_id")}});
    ASSERT_FALSE(player.ws->wait("casual_result").isEmpty());
    const presence::Update done = update(*me.ws);
    EXPECT_EQ(done.entry.state, "online");
    EXPECT_GT(done.entry.rev, playing.entry.rev);
    EXPECT_EQ(update(*phone), done);
}

TEST_F(Presence, ARestartStartsANewEpoch)
{
    Person me = person(QStringLiteral("Antes"));
    Person pal = person(QStringLiteral("Depois"));
    befriend(me, pal);
    const QString first = snapshot_of(me.snapshot).epoch;
    me.ws.reset();
    pal.ws.reset();
    restart();
    auto again = device(me);
    const presence::Snapshot s = snapshot_of(again->wait("presence_snapshot"));
    EXPECT_FALSE(s.epoch.isEmpty());
    EXPECT_NE(s.epoch, first);
    ASSERT_EQ(s.friends.size(), 1);
    EXPECT_EQ(s.friends.first().state, "offline");
    // The friends survive the restart, and revisions start again in the new epoch.
    auto pal_again = device(pal);
    const presence::Update online = update(*again);
    EXPECT_EQ(online.epoch, s.epoch);
    EXPECT_EQ(online.entry.state, "online");
    EXPECT_GT(online.entry.rev, s.friends.first().rev);
}


// The moment two players become friends each hears the other's presence, as the lists would
// give it; asking, declining and cancelling tell nobody's presence.
TEST_F(Presence, BecomingFriendsTellsEachTheOthersPresence)
{
    Person asker = person(QStringLiteral("Pede"));
    Person answerer = person(QStringLiteral("Aceita"));
    Person declined = person(QStringLiteral("Recusa"));
    ASSERT_EQ(text(act(declined, "social_request", answerer), "type"), "social_ok");
    ASSERT_EQ(text(act(answerer, "social_decline", declined), "type"), "social_ok");
    ASSERT_EQ(text(act(asker, "social_request", declined), "type"), "social_ok");
    ASSERT_EQ(text(act(asker, "social_cancel", declined), "type"), "social_ok");
    for (Person* p : {&asker, &answerer, &declined})
        EXPECT_TRUE(waiting(*p->ws, QStringLiteral("presence_")).isEmpty()) << p->nickname.toStdString();

    ASSERT_EQ(text(act(asker, "social_request", answerer), "relation"), "request_sent");
    ASSERT_EQ(text(act(answerer, "social_accept", asker), "relation"), "friend");
    const presence::Update to_answerer = update(*answerer.ws);
    const presence::Update to_asker = update(*asker.ws);
    EXPECT_EQ(to_answerer.entry.user_id, asker.id);
    EXPECT_EQ(to_answerer.entry.state, "online");
    EXPECT_EQ(to_asker.entry.user_id, answerer.id);
    EXPECT_EQ(to_asker.entry.state, "online");
    EXPECT_EQ(to_asker.epoch, snapshot_of(asker.snapshot).epoch);
    // The same revision the list then carries, so neither value outranks the other.
    for (const QJsonValue& f : list(asker).value("friends").toArray())
        EXPECT_EQ(f.toObject().value("presence_rev").toInt(), to_asker.entry.rev);
    EXPECT_TRUE(waiting(*declined.ws, QStringLiteral("presence_")).isEmpty());
}

}  // namespace
}  // namespace standin_test
