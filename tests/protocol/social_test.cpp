/*
 * Passes social and presence messages through their writers and back through their readers, then
 * hands the readers damaged copies that they have to refuse. The two table tests give check rows
 * of a name, a written message, a function that reads and writes it again, and the damaged copies.
 * The other tests pin what a round trip does not show: which keys are left out or sent as null,
 * and which odd input is read leniently. friend_record supplies the full player that several
 * social tests use or cut down.
 */
#include "protocol/social.h"

#include "protocol/presence.h"
#include "reader_cases.h"

namespace protocol_test {
namespace {

using namespace protocol::social;

Player friend_record()
{
    Player p;
    p.user_id = QStringLiteral("u1");
    p.nickname = QStringLiteral("Lia");
    p.avatar_id = QStringLiteral("archer");
    p.avatar_url = QStringLiteral("http://127.0.0.1:18080/avatar?u=u1&v=2");
    p.frame = QStringLiteral("liga");
    p.league = QStringLiteral("ouro");
    p.founder = true;
    p.presence = QStringLiteral("in_match");
    p.presence_rev = 7;
    // Zero is a stored count, not an absent one: the field is optional, and reset() is what
    // empties it.
    p.unread = 0;
    return p;
}

TEST(SocialWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    Player found = friend_record();
    // The other shape of a record: no presence, revision or unread count, but a relation. The
    // list, search, profile and event rows below all carry it.
    found.presence.reset();
    found.presence_rev.reset();
    found.unread.reset();
    found.relation = QStringLiteral("request_received");
    Profile profile;
    profile.player = found;
    // Six different numbers, so a reader that swapped two of them would give back another message;
    // equal ones would hide the swap.
    profile.ranked.insert(QStringLiteral("ranked_5min"), Ranked{6, 4, 37, 3, 2, 1});
    profile.highest_league = 5;
    profile.modes.insert(QStringLiteral("casual"), Results{1, 2, 3});
    // Absent and null differ: the first record has no relation and must read, while the same
    // record with a null relation is refused. An empty user_id is refused just as a missing one
    // is, and a revision has to be whole, so 1.5 fails.
    check({
        {"player record",
         write(friend_record()),
         round_trip(read_player, [](const Player& p) { return write(p); }),
         {without("user_id"), with("user_id", ""), with("nickname", 3), with("founder", "sim"),
          with("presence_rev", 1.5), with("relation", QJsonValue(), "null")}},
        {"social_list",
         write(List{{friend_record()}, {found}, {}, {}, QStringLiteral("e1")}),
         round_trip(read_list, [](const List& l) { return write(l); }),
         {wrong_type("social_search"), with("friends", QJsonArray{QJsonObject{}}, "a bare record"),
          with("presence_epoch", 4)}},
        {"social_search",
         write(Search{QStringLiteral("li"), {found}}),
         round_trip(read_search, [](const Search& s) { return write(s); }),
         {wrong_type("social_list"), with("query", false)}},
        {"social_profile",
         write(profile),
         round_trip(read_profile, [](const Profile& p) { return write(p); }),
         {without("profile"), with("profile", "u1", "text")}},
        {"social_accept",
         write(About{QString(ACCEPT), QStringLiteral("u2"), {}}),
         round_trip(read_about, [](const About& a) { return write(a); }),
         {without("user_id"), with("user_id", 9), with("from", 1)}},
        {"social_ok",
         write(Ok{QStringLiteral("u2"), QString(FRIEND), QStringLiteral("accept")}),
         round_trip(read_ok, [](const Ok& o) { return write(o); }),
         {wrong_type("social_error"), without("relation")}},
        {"social_error",
         write(Error{QString(REVERSE_PENDING), QStringLiteral("Já pediu."), QStringLiteral("u2")}),
         round_trip(read_error, [](const Error& e) { return write(e); }),
         {without("code"), with("user_id", 3)}},
        {"social_event",
         write(Event{QString(REQUEST_RECEIVED_EVENT), found}),
         round_trip(read_event, [](const Event& e) { return write(e); }),
         {without("event"), with("user", QJsonObject{{"nickname", "x"}}, "no id")}},
    });
}

TEST(SocialWire, ActionsAreTheTypesWithoutThePrefix)
{
    for (QLatin1StringView t : ACTIONS) EXPECT_EQ(action_type(action_of(QString(t))), QString(t));
    EXPECT_EQ(action_of(QString(ACCEPT)), QStringLiteral("accept"));
    // An empty string is the answer for a type that is not an action.
    EXPECT_TRUE(action_of(QString(LIST)).isEmpty());
    EXPECT_TRUE(action_of(QString(REPORT)).isEmpty());
}

TEST(SocialWire, ARecordWithoutAPhotoSendsNullAndBothLeagueNames)
{
    Player p;
    p.user_id = QStringLiteral("u9");
    p.league = QStringLiteral("prata");
    const QJsonObject o = write(p);
    // value() gives Undefined, not Null, for a missing key, so this passes only when the key is
    // written with an explicit null. An unset presence or relation leaves no key at all.
    EXPECT_TRUE(o.value("avatar_url").isNull());
    EXPECT_EQ(o.value("league").toString(), "prata");
    EXPECT_EQ(o.value("current_league").toString(), "prata");
    EXPECT_FALSE(o.contains("presence"));
    EXPECT_FALSE(o.contains("relation"));
    // A record carrying only the older name still has its league.
    const auto read = read_player({{"user_id", "u9"}, {"current_league", "ouro"}});
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->league, "ouro");
}

TEST(SocialWire, ALookUpdateCarriesNoListFields)
{
    // friend_record has presence, revision and unread set, so their absence below shows that this
    // writer drops them.
    const QJsonObject m = write_friend_profile(friend_record());
    EXPECT_EQ(protocol::type_of(m), QString(FRIEND_PROFILE));
    const QJsonObject record = m.value("profile").toObject();
    for (const char* key : {"presence", "presence_rev", "unread", "relation"})
        EXPECT_FALSE(record.contains(key)) << key;
    const auto back = read_friend_profile(m);
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(back->nickname, "Lia");
    EXPECT_FALSE(read_friend_profile({{"type", "friend_profile"}, {"profile", QJsonObject{}}}));
}

TEST(SocialWire, ListsThatAreNotArraysReadEmpty)
{
    // A list of the wrong kind reads as empty, but an array holding a record without an id fails
    // the whole message, as the social_list row shows. A missing epoch reads as empty text, though
    // a numeric one is refused.
    const auto l = read_list({{"type", "social_list"}, {"friends", "x"}, {"sent", 3}});
    ASSERT_TRUE(l) << l.error();
    EXPECT_TRUE(l->friends.isEmpty());
    EXPECT_TRUE(l->sent.isEmpty());
    EXPECT_TRUE(l->presence_epoch.isEmpty());
}

TEST(PresenceWire, ReadersTakeWhatTheWritersWriteAndRefuseBrokenCopies)
{
    using namespace protocol::presence;
    // Stricter than the social list: a snapshot whose friends value is not an array is refused.
    check({
        {"presence_snapshot",
         write(Snapshot{"e1", {{"u1", "online", 3}, {"u2", "offline", 0}}}),
         round_trip(read_snapshot, [](const Snapshot& s) { return write(s); }),
         {wrong_type("presence_update"), without("epoch"), with("friends", 1),
          with("friends", QJsonArray{QJsonObject{{"state", "online"}}}, "an entry without id")}},
        {"presence_update",
         write(Update{"e1", {"u1", "in_match", 9}}),
         round_trip(read_update, [](const Update& u) { return write(u); }),
         {without("user_id"), with("rev", "9"), with("state", 1)}},
    });
}

TEST(PresenceWire, MissingValuesReadAsOfflineAtRevisionZero)
{
    using namespace protocol::presence;
    const auto u = read_update({{"type", "presence_update"}, {"epoch", "e"}, {"user_id", "u"}});
    ASSERT_TRUE(u) << u.error();
    EXPECT_EQ(u->entry, (Entry{"u", "offline", 0}));
    // Text that names no known state falls back to offline, while a state that is not text fails
    // the read.
    const auto odd = read_update(
        {{"type", "presence_update"}, {"epoch", "e"}, {"user_id", "u"}, {"state", "away"}});
    ASSERT_TRUE(odd) << odd.error();
    EXPECT_EQ(odd->entry.state, "offline");
    EXPECT_EQ(known_state(QStringLiteral("in_match")), "in_match");
}

}  // namespace
}  // namespace protocol_test
