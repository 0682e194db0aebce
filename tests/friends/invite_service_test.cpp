// The invitations channel on a session: what each request puts on the wire, the guard that
// keeps everything in while no profile is held, and how each answer of the server is read.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QSignalSpy>

#include "friends/invite_service.h"
#include "friends_account.h"
#include "online/session.h"

namespace {

using friends::InviteService;

class InviteChannel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The service is attached to the session and account first, and the profile arrives
        // afterwards, so each test starts signed in as "me".
        service.setup(session, &account);
        account.sign_in_as("me");
    }
    online::Session session;
    friends::testing::FriendsAccount account;
    InviteService service;
};

TEST_F(InviteChannel, EachRequestGoesOutWithItsOwnFields)
{
    // One case: a name for the failure trace, the call to make, and the exact message expected on
    // the wire.
    struct Row {
        const char* name;
        std::function<bool(InviteService&)> call;
        QJsonObject wire;
    };
    // Chess travels without "game" or "table", even when both are passed, as the second row does
    // with "chess" and "bots". Other games carry both fields, and "table" becomes "bots" when the
    // caller leaves it out.
    const QList<Row> rows{
        {"a rhythm", [](auto& s) { return s.send_invite("ana", "casual_3min"); },
         {{"type", "invite_send"}, {"user_id", "ana"}, {"mode", "casual_3min"}}},
        {"chess named", [](auto& s) { return s.send_invite("ana", "casual_5min", "chess", "bots"); },
         {{"type", "invite_send"}, {"user_id", "ana"}, {"mode", "casual_5min"}}},
        {"a table", [](auto& s) { return s.send_invite("ana", "xeque", "xeque", "online"); },
         {{"type", "invite_send"}, {"user_id", "ana"}, {"mode", "xeque"}, {"game", "xeque"},
          {"table", "online"}}},
        {"a table, bots by default", [](auto& s) { return s.send_invite("ana", "marcha", "marcha"); },
         {{"type", "invite_send"}, {"user_id", "ana"}, {"mode", "marcha"}, {"game", "marcha"},
          {"table", "bots"}}},
        {"accept", [](auto& s) { return s.accept("i1"); }, {{"type", "invite_accept"}, {"invite_id", "i1"}}},
        {"decline", [](auto& s) { return s.decline("i1"); }, {{"type", "invite_decline"}, {"invite_id", "i1"}}},
        {"cancel", [](auto& s) { return s.cancel("i1"); }, {{"type", "invite_cancel"}, {"invite_id", "i1"}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied for each row, so the size check below counts only this call's message.
        account.sent.clear();
        EXPECT_TRUE(row.call(service));
        ASSERT_EQ(account.sent.size(), 1);
        // Whole objects are compared, so an extra field fails as surely as a missing one. That is
        // what proves chess sends no "game".
        EXPECT_EQ(account.sent.first(), row.wire);
    }
}

TEST_F(InviteChannel, NothingGoesOutWithoutAProfileOrAnAddressee)
{
    EXPECT_FALSE(service.send_invite("", "casual_5min"));
    EXPECT_FALSE(service.send_invite("ana", ""));
    EXPECT_FALSE(service.accept(""));
    // A profile is still held here but the link is down. It is restored before signing out, so the
    // later refusals can come only from the missing profile.
    account.link = false;
    EXPECT_FALSE(service.accept("i1"));
    account.link = true;
    account.sign_out_now();
    EXPECT_FALSE(service.send_invite("ana", "casual_5min"));
    EXPECT_FALSE(service.cancel("i1"));
    // Nothing clears the sent list in this test, so this one check covers all the refused calls
    // above.
    EXPECT_TRUE(account.sent.isEmpty());
}

TEST_F(InviteChannel, AnswersAreReadIntoRecords)
{
    QSignalSpy received(&service, &InviteService::received);
    QSignalSpy updated(&service, &InviteService::updated);
    QSignalSpy snapshot(&service, &InviteService::snapshot);
    QSignalSpy refused(&service, &InviteService::refused);
    // This record has no "game", which must then read as "chess", and its expiry is a JSON double,
    // 1500.0, which must read as the whole number 1500.
    const QJsonObject good{{"id", "i1"}, {"role", "recipient"}, {"status", "pending"},
                           {"expires_in_ms", 1500.0}, {"from", QJsonObject{{"nickname", "Ana"}}}};
    // The count is checked right after deliver() with no event loop in between, so the signal has
    // to be emitted during the call.
    session.deliver({{"type", "invite_received"}, {"invite", good}});
    ASSERT_EQ(received.count(), 1);
    const auto i = received.first().first().value<protocol::invites::Invite>();
    EXPECT_EQ(i.id, "i1");
    EXPECT_EQ(i.expires_in_ms, 1500);
    EXPECT_EQ(i.game, "chess");
    EXPECT_EQ(i.from.nickname, "Ana");
    // An invitation without an id or a status is no invitation.
    session.deliver({{"type", "invite_updated"}, {"invite", QJsonObject{{"status", "expired"}}}});
    session.deliver({{"type", "invite_updated"}, {"invite", QJsonObject{{"id", "i1"}}}});
    session.deliver({{"type", "invite_updated"}});
    EXPECT_EQ(updated.count(), 0);
    // A snapshot skips a bad record; an error names its invitation either way.
    session.deliver({{"type", "invite_snapshot"},
                     {"invites", QJsonArray{QJsonObject{{"id", "x"}}, good}}});
    ASSERT_EQ(snapshot.count(), 1);
    // Two records go in: "x" has no status and is dropped, leaving only "i1".
    EXPECT_EQ(snapshot.first().first().value<QList<protocol::invites::Invite>>().size(), 1);
    session.deliver({{"type", "invite_error"}, {"message", "Não."}, {"invite", good}});
    session.deliver({{"type", "invite_error"}, {"invite_id", "i9"}});
    // Both ways of naming the invitation are covered: the first error takes "i1" from the nested
    // record, the second "i9" from "invite_id". The count is asserted first because the indexing
    // below needs both entries.
    ASSERT_EQ(refused.count(), 2);
    EXPECT_EQ(refused[0][0].toString(), "Não.");
    EXPECT_EQ(refused[0][1].toString(), "i1");
    EXPECT_EQ(refused[1][1].toString(), "i9");
}

}  // namespace
