// The friends service on a session with a fake account: the presence ordering, the background
// list once per sign-in, the unread total, the send guard, the answers of the family and the
// look updates.
#include "friends/friends_service.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QSignalSpy>

#include "friends_account.h"
#include "online/session.h"

namespace {

using friends::FriendsService;
using friends::testing::FriendsAccount;

// The bare player record, with no presence and no relation.
QJsonObject person(const char* uid, const char* nick)
{
    return {{"user_id", uid}, {"nickname", nick}, {"avatar_id", "warrior"}};
}

// The id doubles as the nickname, so a test can tell an untouched record by its nickname still
// being equal to its id.
QJsonObject friend_of(const char* uid, const char* presence, int rev, int unread = 0)
{
    QJsonObject f = person(uid, uid);
    f.insert("presence", presence);
    f.insert("presence_rev", rev);
    f.insert("unread", unread);
    return f;
}

// With the defaults, a test names only the friends; the other three lists then arrive as empty
// arrays in epoch "e1".
QJsonObject list(const QJsonArray& friends, const char* epoch = "e1",
                 const QJsonArray& received = {}, const QJsonArray& sent = {},
                 const QJsonArray& blocked = {})
{
    return {{"type", "social_list"}, {"friends", friends}, {"received", received},
            {"sent", sent},          {"blocked", blocked}, {"presence_epoch", epoch}};
}

// Carries a single friend. Tests that need several in one snapshot build the message by hand.
QJsonObject snapshot(const char* epoch, const char* uid, const char* state, int rev)
{
    return {{"type", "presence_snapshot"},
            {"epoch", epoch},
            {"friends", QJsonArray{QJsonObject{{"user_id", uid}, {"state", state}, {"rev", rev}}}}};
}

// Unlike a snapshot, the player's fields sit at the top level, not in an array.
QJsonObject update(const char* epoch, const char* uid, const char* state, int rev)
{
    return {{"type", "presence_update"},
            {"epoch", epoch},
            {"user_id", uid},
            {"state", state},
            {"rev", rev}};
}

class FriendsServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        service.setup(session, &account);
        // Runs whatever setup left queued while the account is still signed out, so each case
        // starts with nothing sent.
        QCoreApplication::processEvents();  // the first look at the account
    }
    // Goes through the session rather than straight to the service, so the routing by message type
    // is exercised too.
    void deliver(const QJsonObject& msg) { session.deliver(msg); }
    // Signed in, with the background list already asked and answered by nothing yet.
    void signed_in(const char* uid = "me")
    {
        account.sign_in_as(uid);
        // Signing in makes the service ask for its list at once, within the emitted signal.
        // Dropping that message lets a case count only what it causes itself.
        account.sent.clear();
    }
    // Reads the presence stored in the friend's list record, which is separate from the map behind
    // presence_of. An unknown player gives a null string.
    QString presence_in_list(const QString& uid) const
    {
        for (const QJsonObject& f : service.friends())
            if (f.value("user_id").toString() == uid) return f.value("presence").toString();
        return {};
    }

    // The order matters at teardown: members are destroyed in reverse, so the service goes first,
    // while the session and account it was given still exist.
    online::Session session;
    FriendsAccount account;
    FriendsService service;
};

TEST_F(FriendsServiceTest, ClaimsTheFriendsAndPresenceFamilies)
{
    for (const char* type : {"social_list", "social_ok", "social_error", "friend_profile",
                             "presence_snapshot", "presence_update"})
        EXPECT_EQ(session.channel_for(type), &service) << type;
}

// One friend's state through a run of messages: each row is the messages in order and the
// state then held, both in the map and in the friend's record of the list.
struct PresenceCase {
    const char* name;
    QList<QJsonObject> messages;
    const char* state;
};

// The base is already a gtest fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class PresenceOrdering : public FriendsServiceTest,
                         public ::testing::WithParamInterface<PresenceCase> {};

TEST_P(PresenceOrdering, KeepsTheNewestValue)
{
    signed_in();
    for (const QJsonObject& m : GetParam().messages) deliver(m);
    EXPECT_EQ(service.presence_of("ana"), QString::fromLatin1(GetParam().state));
    // Rows that deliver no list have no friend record to compare, so only the map is checked
    // there.
    if (!service.friends().isEmpty()) {
        EXPECT_EQ(presence_in_list("ana"), QString::fromLatin1(GetParam().state));
    }
}

// Within an epoch, a snapshot or a list is taken when its revision is equal or larger, but an
// update must be strictly larger. With revision 4 held, a snapshot at 4 replaces the state and an
// update at 4 is dropped. A new epoch outranks any revision: "e2" at 1 beats "e1" at 50. An empty
// epoch counts as the held one, so its revision 1 loses to 50. The list feeds the same comparison,
// which is why a later update at its own revision changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Presence, PresenceOrdering,
    ::testing::Values(
        PresenceCase{"SnapshotAppliesAnEqualRevision",
                     {snapshot("e1", "ana", "online", 4), snapshot("e1", "ana", "in_match", 4)},
                     "in_match"},
        PresenceCase{"SnapshotDropsAnOlderRevision",
                     {snapshot("e1", "ana", "online", 4), snapshot("e1", "ana", "offline", 3)},
                     "online"},
        PresenceCase{"UpdateDropsAnEqualRevision",
                     {snapshot("e1", "ana", "online", 4), update("e1", "ana", "in_match", 4)},
                     "online"},
        PresenceCase{"UpdateTakesALargerRevision",
                     {snapshot("e1", "ana", "online", 4), update("e1", "ana", "in_match", 5)},
                     "in_match"},
        PresenceCase{"UpdateDropsAnOlderRevision",
                     {update("e1", "ana", "in_match", 9), update("e1", "ana", "online", 8)},
                     "in_match"},
        PresenceCase{"ANewEpochStartsOverAtRevisionOne",
                     {update("e1", "ana", "in_match", 50), update("e2", "ana", "online", 1)},
                     "online"},
        PresenceCase{"AnEmptyEpochKeepsTheHeldOne",
                     {update("e1", "ana", "in_match", 50), update("", "ana", "online", 1)},
                     "in_match"},
        PresenceCase{
            "AMissingStateReadsOffline",
            {update("e1", "ana", "online", 1),
             QJsonObject{
                 {"type", "presence_update"}, {"epoch", "e1"}, {"user_id", "ana"}, {"rev", 2}}},
            "offline"},
        PresenceCase{"TheListLosesToANewerLiveValue",
                     {update("e1", "ana", "online", 5), list({friend_of("ana", "offline", 3)})},
                     "online"},
        PresenceCase{"TheListWinsAtAnEqualRevision",
                     {update("e1", "ana", "online", 5), list({friend_of("ana", "in_match", 5)})},
                     "in_match"},
        PresenceCase{"TheListWinsOverAnOlderLiveValue",
                     {update("e1", "ana", "online", 2), list({friend_of("ana", "offline", 3)})},
                     "offline"},
        PresenceCase{
            "AListOfANewEpochOutranksTheOldMap",
            {update("e1", "ana", "online", 50), list({friend_of("ana", "offline", 1)}, "e2")},
            "offline"},
        PresenceCase{"AnUpdateAfterTheListReachesTheRecord",
                     {list({friend_of("ana", "offline", 3)}), update("e1", "ana", "in_match", 4)},
                     "in_match"},
        PresenceCase{"AnUpdateOlderThanTheListIsDropped",
                     {list({friend_of("ana", "in_match", 3)}), update("e1", "ana", "online", 3)},
                     "in_match"}),
    [](const ::testing::TestParamInfo<PresenceCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(FriendsServiceTest, ANewEpochEmptiesTheMap)
{
    signed_in();
    deliver(snapshot("e1", "ana", "online", 3));
    deliver(update("e1", "bia", "online", 7));
    ASSERT_EQ(service.presence_size(), 2);
    // Revisions of different epochs cannot be compared, so the whole map goes, not just the entry
    // named here. Of ana and bia only ana is left, and bia reads as unknown, which is an empty
    // string and not "offline".
    deliver(update("e2", "ana", "offline", 1));
    EXPECT_EQ(service.presence_size(), 1);
    EXPECT_EQ(service.presence_of("bia"), QString());
    EXPECT_EQ(service.presence_epoch(), QStringLiteral("e2"));
}

TEST_F(FriendsServiceTest, ReportsOnlyTheUsersWhoseStateChanged)
{
    signed_in();
    QSignalSpy changed(&service, &FriendsService::presence_changed);
    // Bia's entry has no state and so reads offline. That still counts as a change, since nothing
    // was held for her before.
    deliver(
        {{"type", "presence_snapshot"},
         {"epoch", "e1"},
         {"friends", QJsonArray{QJsonObject{{"user_id", "ana"}, {"state", "online"}, {"rev", 1}},
                                QJsonObject{{"user_id", "bia"}, {"rev", 1}}}}});
    ASSERT_EQ(changed.count(), 1);
    // One signal carries all the ids of a snapshot. takeFirst also empties the spy, so the counts
    // below start from zero again.
    EXPECT_EQ(changed.takeFirst().at(0).toStringList(), (QStringList{"ana", "bia"}));
    // The same values again: newer revisions, no change of state.
    deliver(update("e1", "ana", "online", 2));
    EXPECT_EQ(changed.count(), 0);
    // Only bia's state differs from the held one, so ana is not in the reported list.
    deliver(update("e1", "bia", "in_match", 2));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.takeFirst().at(0).toStringList(), QStringList{"bia"});
}

TEST_F(FriendsServiceTest, ALostLinkReconnectsUntilTheNextSnapshot)
{
    signed_in();
    QSignalSpy spy(&service, &FriendsService::reconnecting_changed);
    // The loss is announced by the session here; the account's own state stays as it was.
    session.announce_link_lost();
    EXPECT_TRUE(service.reconnecting());
    // An update speaks for one friend only, while a snapshot brings the state anew, so the service
    // waits for the latter.
    deliver(update("e1", "ana", "online", 1));  // an update does not end it
    EXPECT_TRUE(service.reconnecting());
    deliver(snapshot("e1", "ana", "online", 1));
    EXPECT_FALSE(service.reconnecting());
    // Exactly one change each way: the update in between raised no signal.
    ASSERT_EQ(spy.count(), 2);
    EXPECT_TRUE(spy.at(0).at(0).toBool());
    EXPECT_FALSE(spy.at(1).at(0).toBool());
}

TEST_F(FriendsServiceTest, AsksForTheListInTheBackgroundOncePerSignIn)
{
    // The look at the signed-out account during SetUp asked for nothing.
    EXPECT_TRUE(account.sent.isEmpty());
    account.sign_in_as("me");
    EXPECT_EQ(account.types_sent(), QStringList{"social_list"});
    emit account.changed();  // any later change of the same sign-in
    EXPECT_EQ(account.sent.size(), 1);
    // The link drops and comes back: asked again.
    account.set_server_ready(false);
    // Losing the server state sends nothing itself, but it re-arms the request, so the next ready
    // state asks again.
    EXPECT_EQ(account.sent.size(), 1);
    account.set_server_ready(true);
    EXPECT_EQ(account.types_sent(), (QStringList{"social_list", "social_list"}));
    // Signed in, but the server has not sent the account's state yet: not asked.
    account.sign_out_now();
    // Set by hand because sign_in_as would mark the server as ready too, and this step needs the
    // moment before that.
    account.in = true;
    account.profile = true;
    emit account.changed();
    EXPECT_EQ(account.sent.size(), 2);
    account.set_server_ready(true);
    // The request held back above goes out as soon as the state arrives, making three in all.
    EXPECT_EQ(account.sent.size(), 3);
}

TEST_F(FriendsServiceTest, TheUnreadTotalIsEmittedOnlyWhenItChanges)
{
    // Attached before the sign-in, so a total emitted during it would be caught.
    QSignalSpy spy(&service, &FriendsService::unread_changed);
    signed_in();
    EXPECT_EQ(spy.count(), 0);  // nothing before the first list
    deliver(list({friend_of("ana", "online", 1)}));
    ASSERT_EQ(spy.count(), 1);  // the first total always goes out, 0 too
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 0);
    // The total is still 0 and has already been announced, so the same list again is silent.
    deliver(list({friend_of("ana", "online", 1)}));
    EXPECT_EQ(spy.count(), 0);
    // The total is summed over the friends: 2 + 1 = 3.
    deliver(list({friend_of("ana", "online", 1, 2), friend_of("bia", "offline", 1, 1)}));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 3);
    EXPECT_EQ(service.total_unread(), 3);
    // A lost link keeps the count; a sign-out puts 0 once.
    account.set_server_ready(false);
    // The account has no usable profile while the link is down, but it is still signed in. The
    // service has to tell the two apart, or a short drop would clear the count.
    EXPECT_EQ(spy.count(), 0);
    account.sign_out_now();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.takeFirst().at(0).toInt(), 0);
    EXPECT_EQ(service.total_unread(), 0);
    // A further change while signed out finds the total already at 0 and stays silent.
    emit account.changed();
    EXPECT_EQ(spy.count(), 0);
}

// Sign-out resets the total to 0, and with 0 already announced that is no change.
TEST_F(FriendsServiceTest, SigningOutWithNoUnreadEmitsNothing)
{
    QSignalSpy spy(&service, &FriendsService::unread_changed);
    signed_in();
    deliver(list({friend_of("ana", "online", 1)}));
    spy.clear();
    account.sign_out_now();
    EXPECT_EQ(spy.count(), 0);
}

TEST_F(FriendsServiceTest, NothingGoesOutWithoutAProfile)
{
    QSignalSpy notices(&service, &FriendsService::notice);
    account.in = true;  // signed in, no profile yet
    emit account.changed();
    // Five calls are refused below but only three notices appear, so a caller cannot count on a
    // notice for each refusal and has to look at the returned value.
    EXPECT_FALSE(service.send(QJsonObject{{"type", "social_list"}}));
    EXPECT_FALSE(service.request_list());
    EXPECT_FALSE(service.act("request", "ana"));
    EXPECT_FALSE(service.search("ana"));
    EXPECT_FALSE(service.open_profile("ana"));
    EXPECT_TRUE(account.sent.isEmpty());
    ASSERT_EQ(notices.count(), 3);
    for (const QList<QVariant>& n : notices) {
        EXPECT_EQ(n.at(0).toString(), FriendsService::NOT_SENT.toString());
        EXPECT_EQ(n.at(1).toString(), FriendsService::ERROR_COLOUR.toString());
    }
    // A profile with no open link: the account's answer is the service's.
    signed_in();
    // The profile check passes this time; the refusal comes from send_server, whose false is
    // handed back to the caller.
    account.link = false;
    EXPECT_FALSE(service.request_list());
    account.link = true;
    EXPECT_TRUE(service.request_list());
}

TEST_F(FriendsServiceTest, ASearchIsTrimmedAndNeedsTwoLetters)
{
    signed_in();
    QSignalSpy notices(&service, &FriendsService::notice);
    // The length is judged after trimming, so " a " is one letter and too short. The last row
    // types 21 letters and sends the first 16.
    const struct {
        const char* typed;
        const char* sent;  // null: nothing sent
        QStringView notice;
    } rows[] = {
        {" a ", nullptr, FriendsService::SHORT_QUERY},
        {"", nullptr, FriendsService::SHORT_QUERY},
        {"  an  ", "an", FriendsService::SEARCHING},
        {"abcdefghijklmnopqrstu", "abcdefghijklmnop", FriendsService::SEARCHING},
    };
    for (const auto& r : rows) {
        account.sent.clear();
        notices.clear();
        EXPECT_EQ(service.search(r.typed), r.sent != nullptr) << r.typed;
        // Each search gives one notice, whether it was sent or refused.
        ASSERT_EQ(notices.count(), 1);
        EXPECT_EQ(notices.at(0).at(0).toString(), r.notice.toString());
        if (!r.sent) {
            EXPECT_TRUE(account.sent.isEmpty());
            continue;
        }
        ASSERT_EQ(account.sent.size(), 1);
        EXPECT_EQ(account.sent[0], (QJsonObject{{"type", "social_search"}, {"query", r.sent}}));
        // The held query is the trimmed and shortened text, not what was typed.
        EXPECT_EQ(service.last_query(), QString::fromLatin1(r.sent));
    }
}

TEST_F(FriendsServiceTest, EachActionSendsItsMessage)
{
    signed_in();
    // The type is "social_" plus the action, except for "report_dm": it goes out as a plain
    // social_report with an extra field naming where the report came from.
    const struct {
        const char* action;
        QJsonObject sent;
    } rows[] = {
        {"request", {{"type", "social_request"}, {"user_id", "ana"}}},
        {"accept", {{"type", "social_accept"}, {"user_id", "ana"}}},
        {"decline", {{"type", "social_decline"}, {"user_id", "ana"}}},
        {"cancel", {{"type", "social_cancel"}, {"user_id", "ana"}}},
        {"remove", {{"type", "social_remove"}, {"user_id", "ana"}}},
        {"block", {{"type", "social_block"}, {"user_id", "ana"}}},
        {"unblock", {{"type", "social_unblock"}, {"user_id", "ana"}}},
        {"report", {{"type", "social_report"}, {"user_id", "ana"}}},
        {"report_dm", {{"type", "social_report"}, {"user_id", "ana"}, {"from", "dm"}}},
    };
    for (const auto& r : rows) {
        account.sent.clear();
        EXPECT_TRUE(service.act(r.action, "ana")) << r.action;
        ASSERT_EQ(account.sent.size(), 1) << r.action;
        EXPECT_EQ(account.sent[0], r.sent) << r.action;
    }
    account.sent.clear();
    // An action outside the table is refused rather than turned into a type of its own.
    // "social_profile" does exist, but open_profile is the way to send it, as that also tracks the
    // loading state.
    EXPECT_FALSE(service.act("profile", "ana"));  // not an action: no other type goes out
    EXPECT_FALSE(service.act("request", ""));
    EXPECT_TRUE(account.sent.isEmpty());
}

TEST_F(FriendsServiceTest, AListReplacesTheFourListsWhole)
{
    signed_in();
    QSignalSpy changed(&service, &FriendsService::list_changed);
    // Fills all four lists first, so the next message can show that they are emptied.
    deliver(list({friend_of("ana", "online", 1)}, "e1", {person("bia", "Bia")},
                 {person("caio", "Caio")}, {person("dani", "Dani")}));
    EXPECT_TRUE(service.has_list());
    EXPECT_EQ(service.friends().size(), 1);
    EXPECT_EQ(service.received().size(), 1);
    EXPECT_EQ(service.sent().size(), 1);
    EXPECT_EQ(service.blocked().size(), 1);
    // Anything but an array is empty, anything but an object in one is nothing.
    deliver({{"type", "social_list"},
             {"friends", QJsonArray{7, "x", friend_of("eva", "online", 1)}},
             {"received", "bia"}});
    EXPECT_EQ(service.friends().size(), 1);
    EXPECT_EQ(service.friends()[0].value("user_id").toString(), QStringLiteral("eva"));
    EXPECT_TRUE(service.received().isEmpty());
    EXPECT_TRUE(service.sent().isEmpty());
    EXPECT_TRUE(service.blocked().isEmpty());
    // One signal for each list message, however many of the four lists it touches.
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(FriendsServiceTest, AnswersChangeTheRelationOfResultsAndProfile)
{
    signed_in();
    deliver({{"type", "social_search"},
             {"query", "an"},
             {"results", QJsonArray{QJsonObject{{"user_id", "ana"}, {"relation", "none"}},
                                    QJsonObject{{"user_id", "bia"}, {"relation", "none"}}}}});
    ASSERT_EQ(service.results().size(), 2);
    EXPECT_EQ(service.last_query(), QStringLiteral("an"));
    // The second argument marks the profile as opened from the search. The server's reply does not
    // carry that mark, so the service has to put it back when the reply replaces the profile.
    service.open_profile("ana", true);
    deliver(
        {{"type", "social_profile"},
         {"profile", QJsonObject{{"user_id", "ana"}, {"nickname", "Ana"}, {"relation", "none"}}}});
    EXPECT_FALSE(service.profile_loading());
    EXPECT_TRUE(service.profile().value("from_search").toBool());

    QSignalSpy ok(&service, &FriendsService::ok);
    deliver({{"type", "social_ok"},
             {"user_id", "ana"},
             {"relation", "request_sent"},
             {"action", "request"}});
    // The answer names one user, so of the two results only ana's relation moves; the open profile
    // is hers as well and follows.
    EXPECT_EQ(service.results()[0].value("relation").toString(), QStringLiteral("request_sent"));
    EXPECT_EQ(service.results()[1].value("relation").toString(), QStringLiteral("none"));
    EXPECT_EQ(service.profile().value("relation").toString(), QStringLiteral("request_sent"));
    ASSERT_EQ(ok.count(), 1);
    // The arguments go out as action, user, relation, which is not the order of the message's
    // fields.
    EXPECT_EQ(ok.at(0), (QList<QVariant>{"request", "ana", "request_sent"}));
    EXPECT_EQ(FriendsService::success_text("request"),
              QStringLiteral("Pedido de amizade enviado."));
    // An action without a text of its own falls back to a general one.
    EXPECT_EQ(FriendsService::success_text("odd"), QStringLiteral("Pronto."));

    // A search reply without its query keeps the held one.
    deliver({{"type", "social_search"}, {"results", QJsonArray{}}});
    EXPECT_EQ(service.last_query(), QStringLiteral("an"));
    EXPECT_TRUE(service.results().isEmpty());
}

TEST_F(FriendsServiceTest, AProfileReplyForAnotherPlayerIsDropped)
{
    signed_in();
    service.open_profile("ana");
    EXPECT_EQ(account.sent.last(), (QJsonObject{{"type", "social_profile"}, {"user_id", "ana"}}));
    EXPECT_TRUE(service.profile_loading());
    // The reply for ana now comes too late. Taking it would show ana's data under bia's id, so it
    // is dropped and bia goes on loading.
    service.open_profile("bia");
    deliver({{"type", "social_profile"}, {"profile", QJsonObject{{"user_id", "ana"}}}});
    EXPECT_TRUE(service.profile_loading());
    EXPECT_EQ(service.profile_id(), QStringLiteral("bia"));
    // Nobody's profile is asked for.
    const qsizetype sent = account.sent.size();
    // An empty id is refused before anything is changed, so bia stays the open profile.
    EXPECT_FALSE(service.open_profile(""));
    EXPECT_EQ(account.sent.size(), sent);
    EXPECT_EQ(service.profile_id(), QStringLiteral("bia"));
    deliver({{"type", "social_profile"},
             {"profile", QJsonObject{{"user_id", "bia"}, {"presence", "online"}}}});
    EXPECT_FALSE(service.profile_loading());
    // The fallback is true, so this also proves that the key is present and set to false.
    EXPECT_FALSE(service.profile().value("from_search").toBool(true));
}

TEST_F(FriendsServiceTest, ErrorsOpenTheAskingPlayerOrMarkAMissingOne)
{
    signed_in();
    QSignalSpy errors(&service, &FriendsService::error);
    // Added someone who had already asked: their profile, still marked as found by the search.
    service.open_profile("caio", true);
    deliver({{"type", "social_profile"}, {"profile", QJsonObject{{"user_id", "caio"}}}});
    // Cleared so that the request the service makes by itself is the only message left to compare.
    account.sent.clear();
    deliver({{"type", "social_error"},
             {"code", "reverse_pending"},
             {"message", "Ela já te pediu."},
             {"user_id", "ana"}});
    // The error alone makes the service open ana's profile: she has already asked, so that is
    // where the request can be answered.
    EXPECT_EQ(account.sent, (QList<QJsonObject>{{{"type", "social_profile"}, {"user_id", "ana"}}}));
    EXPECT_EQ(service.profile_id(), QStringLiteral("ana"));
    // No reply for ana has come yet; the mark is taken over from caio's profile when hers starts
    // to load.
    EXPECT_TRUE(service.profile().value("from_search").toBool());
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0), (QList<QVariant>{"reverse_pending", "Ela já te pediu.", "ana"}));

    // Not found while loading: a missing player; the message defaults.
    deliver({{"type", "social_error"}, {"code", "not_found"}, {"user_id", "ana"}});
    EXPECT_TRUE(service.profile_missing());
    EXPECT_FALSE(service.profile_loading());
    EXPECT_EQ(errors.at(1).at(1).toString(), FriendsService::FAILED.toString());
    // Not found for someone else leaves a loading profile alone.
    service.open_profile("bia");
    // The id is compared with the open profile, so an error about zeca does not end the wait for
    // bia.
    deliver({{"type", "social_error"}, {"code", "not_found"}, {"user_id", "zeca"}});
    EXPECT_TRUE(service.profile_loading());
}

TEST_F(FriendsServiceTest, ALookUpdateReachesEveryHeldRecordOfThatPlayer)
{
    signed_in();
    // Places ana in all four lists; the search and the open profile below add two more records of
    // her, which makes the six counted later. Bia is there to show that others are left alone.
    deliver(list({friend_of("ana", "online", 1), friend_of("bia", "online", 1)}, "e1",
                 {person("ana", "Ana")}, {person("ana", "Ana")}, {person("ana", "Ana")}));
    deliver({{"type", "social_search"},
             {"results", QJsonArray{QJsonObject{{"user_id", "ana"}, {"relation", "friend"}}}}});
    service.open_profile("ana");
    deliver(
        {{"type", "social_profile"},
         {"profile", QJsonObject{{"user_id", "ana"}, {"relation", "friend"}, {"badge", "old"}}}});
    QSignalSpy looks(&service, &FriendsService::look_changed);
    // The null avatar_url is a value in its own right: it has to overwrite the held one, not be
    // skipped as missing.
    const QJsonObject look{{"user_id", "ana"},    {"nickname", "Ana_Nova"},
                           {"avatar_id", "mage"}, {"avatar_url", QJsonValue()},
                           {"frame", "fundador"}, {"club", true}};
    deliver({{"type", "friend_profile"}, {"profile", look}});

    QList<QJsonObject> held;
    // Takes the addresses of the service's own lists, so the pointers are good only until a later
    // message replaces the contents.
    for (const QList<QJsonObject>* l : {&service.friends(), &service.received(), &service.sent(),
                                        &service.blocked(), &service.results()})
        for (const QJsonObject& r : *l)
            if (r.value("user_id").toString() == "ana") held << r;
    held << service.profile();
    ASSERT_EQ(held.size(), 6);
    for (const QJsonObject& r : held) {
        EXPECT_EQ(r.value("nickname").toString(), QStringLiteral("Ana_Nova"));
        EXPECT_EQ(r.value("avatar_id").toString(), QStringLiteral("mage"));
        // isNull is false for a key that is absent, so this proves that the null itself was
        // stored.
        EXPECT_TRUE(r.value("avatar_url").isNull());
        EXPECT_EQ(r.value("frame").toString(), QStringLiteral("fundador"));
        EXPECT_TRUE(r.value("club").toBool());
    }
    // What the update does not hold stays; other players are untouched.
    EXPECT_EQ(service.profile().value("badge").toString(), QStringLiteral("old"));
    EXPECT_EQ(service.friends()[0].value("presence").toString(), QStringLiteral("online"));
    EXPECT_EQ(service.friends()[1].value("nickname").toString(), QStringLiteral("bia"));
    ASSERT_EQ(looks.count(), 1);
    EXPECT_EQ(looks.at(0).at(0).toString(), QStringLiteral("ana"));
    // Without a player id it is nobody's.
    deliver({{"type", "friend_profile"}, {"profile", QJsonObject{{"nickname", "X"}}}});
    // The count is still 1 from the first update, so the nameless one raised no signal.
    EXPECT_EQ(looks.count(), 1);
}

TEST_F(FriendsServiceTest, AFriendsLiveStateReachesTheirOpenProfile)
{
    signed_in();
    // No list is delivered in this case, so the live state has to reach the profile directly and
    // not by way of a friend record.
    service.open_profile("ana");
    deliver({{"type", "social_profile"},
             {"profile",
              QJsonObject{{"user_id", "ana"}, {"relation", "friend"}, {"presence", "online"}}}});
    QSignalSpy profile(&service, &FriendsService::profile_changed);
    deliver(update("e1", "ana", "in_match", 3));
    EXPECT_EQ(service.profile().value("presence").toString(), QStringLiteral("in_match"));
    // One update to the open profile gives one signal, so a view redraws once.
    EXPECT_EQ(profile.count(), 1);
}

TEST_F(FriendsServiceTest, EventsAndReportsAreRaised)
{
    signed_in();
    QSignalSpy received(&service, &FriendsService::event_request_received);
    QSignalSpy accepted(&service, &FriendsService::event_request_accepted);
    QSignalSpy reported(&service, &FriendsService::report_ok);
    deliver(
        {{"type", "social_event"}, {"event", "request_received"}, {"user", person("ana", "Ana")}});
    deliver(
        {{"type", "social_event"}, {"event", "request_accepted"}, {"user", person("bia", "Bia")}});
    // An event with an unknown name raises neither signal, which is why both counts below stay at
    // 1.
    deliver({{"type", "social_event"}, {"event", "other"}, {"user", person("caio", "Caio")}});
    deliver({{"type", "social_report_ok"}});
    ASSERT_EQ(received.count(), 1);
    // The signal passes on the whole user object, so a listener can show the nickname without
    // looking the player up.
    EXPECT_EQ(received.at(0).at(0).toJsonObject().value("nickname").toString(),
              QStringLiteral("Ana"));
    ASSERT_EQ(accepted.count(), 1);
    EXPECT_EQ(reported.count(), 1);
}

TEST_F(FriendsServiceTest, ASignOutOrAnotherPlayerForgetsWhatWasHeld)
{
    // Fills the list, the search results, the query and the profile, so that each of them can be
    // seen to go.
    signed_in("me");
    deliver(list({friend_of("ana", "online", 1)}));
    deliver({{"type", "social_search"},
             {"query", "an"},
             {"results", QJsonArray{person("ana", "Ana")}}});
    service.open_profile("ana");
    // The link drops: everything stays for the reconnection.
    account.set_server_ready(false);
    EXPECT_TRUE(service.has_list());
    EXPECT_EQ(service.presence_of("ana"), QStringLiteral("online"));
    account.set_server_ready(true);
    // Another player signs in on this device.
    account.sign_in_as("other");
    EXPECT_FALSE(service.has_list());
    EXPECT_TRUE(service.friends().isEmpty());
    EXPECT_TRUE(service.results().isEmpty());
    EXPECT_TRUE(service.last_query().isEmpty());
    EXPECT_TRUE(service.profile().isEmpty());
    // The presence map goes too; otherwise the old player's friends would show states to the new
    // one.
    EXPECT_EQ(service.presence_of("ana"), QString());
    // And a sign-out.
    deliver(list({friend_of("bia", "online", 1)}));
    account.sign_out_now();
    EXPECT_FALSE(service.has_list());
    // With the list gone the lookup finds nobody and gives an empty object.
    EXPECT_TRUE(service.record_of("bia").isEmpty());
}

}  // namespace
