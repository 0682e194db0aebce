// Friends' presence on the stand-in: the snapshot every new signed-in link gets, the updates
// when an account's first link opens or its last closes and when its match starts or ends,
// always with a larger revision, and a new epoch after a restart.
#include "protocol/presence.h"

#include "social_fixture.h"

namespace standin_test {
namespace {

namespace presence = protocol::presence;

class Presence : public SocialFixture {
protected:
    // The next update on the link, read through the shared reader.
    static presence::Update update(Ws& ws)
    {
        const auto read = presence::read_update(ws.wait("presence_update"));
        EXPECT_TRUE(read) << read.error();
        return read ? *read : presence::Update{};
    }
    static presence::Snapshot snapshot_of(const QJsonObject& message)
    {
        const auto read = presence::read_snapshot(message);
        EXPECT_TRUE(read) << read.error();
        return read ? *read : presence::Snapshot{};
    }
};

TEST_F(Presence, ANewLinkIsSentEveryFriendsState)
{
    Person me = person(QStringLiteral("Eu_Mesma"));
    EXPECT_TRUE(snapshot_of(me.snapshot).friends.isEmpty());
    EXPECT_FALSE(snapshot_of(me.snapshot).epoch.isEmpty());
    Person on = person(QStringLiteral("Ligado"));
    Person off = person(QStringLiteral("Desligado"));
    befriend(me, on);
    befriend(me, off);
    off.ws.reset();
    drop(*me.ws, "presence_update");

    auto phone = device(me);
    const presence::Snapshot s = snapshot_of(phone->wait("presence_snapshot"));
    EXPECT_EQ(s.epoch, snapshot_of(me.snapshot).epoch);
    ASSERT_EQ(s.friends.size(), 2);
    QHash<QString, presence::Entry> by_id;
    for (const presence::Entry& e : s.friends) by_id.insert(e.user_id, e);
    EXPECT_EQ(by_id.value(on.id).state, "online");
    EXPECT_GT(by_id.value(on.id).rev, 0);
    EXPECT_EQ(by_id.value(off.id).state, "offline");
    EXPECT_GT(by_id.value(off.id).rev, by_id.value(on.id).rev);
    // The list carries the same values.
    const QJsonObject l = list(me);
    for (const QJsonValue& v : l.value("friends").toArray()) {
        const QJsonObject f = v.toObject();
        EXPECT_EQ(text(f, "presence"), by_id.value(text(f, "user_id")).state);
        EXPECT_EQ(f.value("presence_rev").toInt(), by_id.value(text(f, "user_id")).rev);
    }
    EXPECT_EQ(text(l, "presence_epoch"), s.epoch);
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
    Person me = person(QStringLiteral("Observa"));
    Person pal = person(QStringLiteral("Duas_Telas"));
    Person stranger = person(QStringLiteral("Alheio"));
    befriend(me, pal);
    auto my_phone = device(me);
    drop(*my_phone, "presence_snapshot");

    pal.ws.reset();
    const presence::Update gone = update(*me.ws);
    EXPECT_EQ(gone.entry.user_id, pal.id);
    EXPECT_EQ(gone.entry.state, "offline");
    EXPECT_EQ(update(*my_phone), gone);  // every link of the friend hears it

    auto desk = device(pal);
    const presence::Update back = update(*me.ws);
    EXPECT_EQ(back.entry.state, "online");
    EXPECT_GT(back.entry.rev, gone.entry.rev);
    EXPECT_EQ(back.epoch, gone.epoch);

    // A second device changes nothing; closing one of two changes nothing.
    auto phone = device(pal);
    settle(*phone);
    phone.reset();
    settle(*desk);
    EXPECT_TRUE(waiting(*me.ws, QStringLiteral("presence_")).isEmpty());

    // Signing out of the last link is going offline.
    ASSERT_FALSE(desk->ask({{"type", "acct_logout"}}, "acct_logged_out").isEmpty());
    const presence::Update out = update(*me.ws);
    EXPECT_EQ(out.entry.state, "offline");
    EXPECT_GT(out.entry.rev, back.entry.rev);
    // Only friends hear any of it.
    EXPECT_TRUE(waiting(*stranger.ws, QStringLiteral("presence_")).isEmpty());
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

}  // namespace
}  // namespace standin_test
