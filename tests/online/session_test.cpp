/*
 * Checks how `Session` hands incoming messages to channels by the prefix of their type, and how it
 * spreads the news of a lost link. Channels are registered with `add_channel`, then `deliver` or
 * `announce_link_lost` is called, and the channels write what reached them into a log shared
 * within the test. Comparing that whole log shows the receiver, the order and the absence of
 * second deliveries in one step.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QtGlobal>
#include <memory>

#include "online/callback_channel.h"
#include "online/session.h"

namespace online {
namespace {

// A channel that writes down what it was handed, under its own name.
struct Named {
    QString name;
    QStringList* log;
    // Both callbacks capture `this`, so a `Named` has to stay where it was built; a moved one
    // would leave them pointing at the old object. The log is held by pointer and must outlive the
    // channel, which is why tests declare it first.
    std::unique_ptr<CallbackChannel> channel = std::make_unique<CallbackChannel>(
        [this](const QJsonObject& m) { log->append(name + ":" + m.value("type").toString()); },
        [this] { log->append(name + ":lost"); });
};

// Global because a Qt message handler is a plain function pointer and cannot capture a local list.
QStringList logged_lines;
void keep_line(QtMsgType, const QMessageLogContext&, const QString& text)
{
    logged_lines.append(text);
}

TEST(Session, EachTypeGoesToTheLongestClaimingPrefixOnly)
{
    Session session;
    QStringList log;
    Named account{"account", &log}, whole{"whole", &log}, party{"party", &log},
        party_chat{"party_chat", &log}, queue{"queue", &log};
    // One channel may hold several claims, here "acct_" and "pong".
    ASSERT_TRUE(session.add_channel("acct_", account.channel.get()).ok());
    ASSERT_TRUE(session.add_channel("pong", account.channel.get()).ok());
    ASSERT_TRUE(session.add_channel("ranked_modes", whole.channel.get()).ok());
    ASSERT_TRUE(session.add_channel("party_", party.channel.get()).ok());
    ASSERT_TRUE(session.add_channel("party_chat_", party_chat.channel.get()).ok());
    // Overlaps "party_", as "party_chat_" does. For "party_chat_msg" both "party_" and
    // "party_chat_" fit, and the longer one takes it.
    ASSERT_TRUE(session.add_channel("party_queue", queue.channel.get()).ok());

    const struct {
        const char* type;
        const char* expected;  // empty: nobody
    } cases[] = {
        {"acct_state", "account:acct_state"},
        {"pong", "account:pong"},
        {"ranked_modes", "whole:ranked_modes"},
        {"ranked_found", ""},  // "ranked_modes" is not a prefix of it
        {"party_start", "party:party_start"},
        {"party_chat_msg", "party_chat:party_chat_msg"},
        {"party_queue", "queue:party_queue"},
        {"party_queued", "queue:party_queued"},  // a whole name is a prefix too
        {"acct", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Cleared for each case, so the comparison below also fails if a second channel received
        // the message.
        log.clear();
        session.deliver({{"type", c.type}});
        EXPECT_EQ(log, *c.expected ? QStringList{c.expected} : QStringList{});
    }
}

TEST(Session, AnUnclaimedTypeIsLoggedOnceAndHandedToNobody)
{
    Session session;
    QStringList log;
    Named account{"account", &log};
    ASSERT_TRUE(session.add_channel("acct_", account.channel.get()).ok());
    logged_lines.clear();
    // Installed after the claim is made, so that the list holds nothing but lines from the
    // deliveries.
    const QtMessageHandler before = qInstallMessageHandler(keep_line);
    for (int i = 0; i < 3; ++i) session.deliver({{"type", "xeque_state"}});
    session.deliver({{"no_type", 1}});
    // Put back before the checks, since a failing ASSERT leaves the test at once and would
    // otherwise leave `keep_line` installed for later tests.
    qInstallMessageHandler(before);
    EXPECT_TRUE(log.isEmpty());
    // One line for the type delivered three times and one for the message that has no type at all.
    ASSERT_EQ(logged_lines.size(), 2);
    EXPECT_TRUE(logged_lines.at(0).contains("xeque_state"));
}

TEST(Session, ClaimsThatCannotBeServedAreRefusedAsValues)
{
    Session session;
    QStringList log;
    Named first{"first", &log}, second{"second", &log};
    ASSERT_TRUE(session.add_channel("match_", first.channel.get()).ok());

    // The refusal comes back as a result whose error text names the prefix in dispute.
    const auto twice = session.add_channel("match_", second.channel.get());
    ASSERT_FALSE(twice.ok());
    EXPECT_NE(twice.error().find("match_"), std::string::npos);
    // An empty prefix would match every type.
    EXPECT_FALSE(session.add_channel("", second.channel.get()).ok());
    EXPECT_FALSE(session.add_channel("chat_", nullptr).ok());
    // The refused claim changed nothing: the first owner keeps the family.
    session.deliver({{"type", "match_found"}});
    EXPECT_EQ(log, QStringList{"first:match_found"});
}

TEST(Session, LinkLossReachesEveryChannelOnceInOrderThenTheSignal)
{
    Session session;
    QStringList log;
    Named account{"account", &log}, chat{"chat", &log}, gone{"gone", &log};
    QSignalSpy lost(&session, &Session::lost);
    ASSERT_TRUE(session.add_channel("acct_", account.channel.get()).ok());
    // A second claim for the same channel, which must still hear of the loss just once.
    ASSERT_TRUE(session.add_channel("guest_", account.channel.get()).ok());
    ASSERT_TRUE(session.add_channel("chat_", chat.channel.get()).ok());
    ASSERT_TRUE(session.add_channel("news", gone.channel.get()).ok());
    gone.channel.reset();  // a QObject channel leaves the table when destroyed
    // Writes into the same log as the channels, so the list below proves that the signal comes
    // after them.
    QObject::connect(&session, &Session::lost, [&] { log.append("session:lost"); });

    session.announce_link_lost();
    EXPECT_EQ(log, (QStringList{"account:lost", "chat:lost", "session:lost"}));
    EXPECT_EQ(lost.size(), 1);
    // The claim went with its channel, so the lookup finds nothing instead of a dangling pointer.
    EXPECT_EQ(session.channel_for("news"), nullptr);
}

}  // namespace
}  // namespace online
