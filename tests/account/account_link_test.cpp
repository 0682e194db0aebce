/*
 * Checks the link to the game server: opening as a guest, keep-alive, loss and back-off, and how
 * incoming messages become signals or go to channels by type prefix. Two kinds of time are at
 * work. Frames move the rig's clock and with it the countdowns, while spin_until lets the real
 * local socket deliver without moving that clock. Tests that expect nothing to happen therefore
 * spin or run frames for a while before they count. Messages on one socket arrive in order, so
 * waiting for the last one sent also covers those before it.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "account/session_file.h"
#include "account_rig.h"
#include "online/callback_channel.h"
#include "online/session.h"

namespace account {
namespace {

using testing::AccountRig;

// Records the types a channel is handed, and "link_lost" where the link dropped.
struct Recorder {
    // Declared before the channel, whose callbacks write to it, so it is built first and destroyed
    // last.
    QStringList seen;
    // The callbacks hold this, so a Recorder has to stay where it was built and must not be copied
    // or moved.
    online::CallbackChannel channel{[this](const QJsonObject& m) { seen.append(m.value("type").toString()); },
                                    [this] { seen.append("link_lost"); }};
};

TEST(AccountLink, GuestLinkSendsOnlyGuestAuthWithoutTrackerIds)
{
    AccountRig rig;
    rig.start();
    QSignalSpy changed(&rig.account, &AccountService::changed);
    rig.account.ensure_online(true);
    EXPECT_TRUE(rig.account.guest_wanted());
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    // Compares only the head of the list, which shows that nothing was sent before the
    // authentication.
    EXPECT_EQ(rig.game.types().mid(0, 1), QStringList{"guest_auth"});
    EXPECT_EQ(rig.game.received.first().value("token").toString(), "");
    EXPECT_EQ(rig.account.guest_nickname(), "Convidado_7");
    EXPECT_TRUE(rig.account.online_ready());
    EXPECT_GE(changed.size(), 1);
    // The new guest token is kept for the next run.
    EXPECT_EQ(SessionFile("guest_session.cfg", "guest", "token").read(), "g-1");
}

TEST(AccountLink, UiLinkGoesFirstWhenTheTrackerHasIds)
{
    AccountRig rig;
    auto o = rig.options();
    // The rig gives no visit id by default. Supplying one is what brings the extra ui_link
    // message.
    o.tracker.visit_id = [] { return QStringLiteral("0123456789abcdef0123456789abcdef"); };
    rig.account.setup(o);
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.game.received.size() >= 2; }));
    // The order counts: the ids go out ahead of the authentication.
    EXPECT_EQ(rig.game.types().mid(0, 2), (QStringList{"ui_link", "guest_auth"}));
    EXPECT_EQ(rig.game.received.first().value("sid").toString(),
              "0123456789abcdef0123456789abcdef");
}

TEST(AccountLink, SendingWhileConnectingIsRefusedAndNothingIsKept)
{
    AccountRig rig;
    rig.start();
    // There is no socket yet. The second refusal below comes after ensure_online(), with the
    // opening still under way because no frame has run.
    EXPECT_FALSE(rig.account.send_server({{"type", "bot_progress"}}));
    rig.account.ensure_online();
    EXPECT_FALSE(rig.account.send_server({{"type", "bot_progress"}}));
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    EXPECT_TRUE(rig.account.send_server({{"type", "bot_progress"}}));
    ASSERT_TRUE(rig.frames_until([&] { return rig.game.of_type("bot_progress").size() == 1; }));
    // Three sends and one arrival: the two refused messages were not queued for later.
    EXPECT_EQ(rig.game.of_type("bot_progress").size(), 1);
}

TEST(AccountLink, PingsEveryTenSecondsAndAtOnceAfterFocus)
{
    AccountRig rig;
    rig.start();
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    // Counts at the server, so a ping only shows once the socket has delivered it.
    const auto pings = [&] { return rig.game.of_type("ping").size(); };
    // The countdown started at creation and is not reset by the opening.
    rig.run(10.0, 0.5);
    // Spins the event loop without moving the rig's clock, so waiting for delivery cannot bring
    // the next ping nearer.
    ASSERT_TRUE(testing::spin_until([&] { return pings() >= 1; }));
    const qsizetype before = pings();
    // 9 s is short of the 10 s period, so no further ping may be due.
    rig.run(9.0, 0.5);
    // The condition never holds, so this simply gives a stray ping 50 ms to arrive before the
    // count.
    testing::spin_until([] { return false; }, 50);
    EXPECT_EQ(pings(), before);
    rig.account.application_focused();
    // A frame of 16 ms could not use up the last second of the countdown, so the ping that follows
    // comes from the focus.
    rig.frame(0.016);
    ASSERT_TRUE(testing::spin_until([&] { return pings() == before + 1; }));
}

TEST(AccountLink, SilenceOf25SecondsIsADeadLinkAndAnyFrameRestartsTheWait)
{
    AccountRig rig;
    // An answered ping would be a frame from the server and would restart the wait, so the silence
    // could never reach 25 s.
    rig.answer_pings = false;
    rig.start();
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    QSignalSpy drops(&rig.account, &AccountService::link_dropped);
    QSignalSpy changed(&rig.account, &AccountService::changed);

    // 20 s of silence, then one frame that is not even JSON.
    rig.run(20.0, 0.5);
    // Any frame counts as a sign of life, even one that cannot be parsed. The two stretches add up
    // to 40 s, but neither reaches 25 s by itself.
    rig.game.send_raw("não é json");
    testing::spin_until([] { return false; }, 50);
    rig.frame(0.016);
    rig.run(20.0, 0.5);
    EXPECT_TRUE(rig.account.socket_open());
    EXPECT_EQ(drops.size(), 0);

    // Takes the second stretch from 20 s to 25.5 s, just past the limit.
    rig.run(5.5, 0.5);
    EXPECT_FALSE(rig.account.socket_open());
    EXPECT_FALSE(rig.account.guest_ready());
    EXPECT_EQ(drops.size(), 1);
    EXPECT_GE(changed.size(), 1);
    // The first step of the back-off, so a dead link is treated like any other loss.
    EXPECT_DOUBLE_EQ(rig.account.retry_in(), 0.6);
}

TEST(AccountLink, BackOffGrowsWhileTheServerIsDownAndResetsOnOpening)
{
    AccountRig rig;
    rig.start();
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    // Kept because the service goes on trying the same address, so the server must come back on
    // this port.
    const quint16 port = rig.game.port();
    QSignalSpy drops(&rig.account, &AccountService::link_dropped);

    rig.game.stop();
    std::vector<double> delays;
    for (int loss = 0; loss < 5; ++loss) {
        const qsizetype before = drops.size();
        // Waits for a new drop rather than a fixed time, since each failed attempt counts as a
        // loss and sets the next delay.
        ASSERT_TRUE(rig.frames_until([&] { return drops.size() > before; }, 2000, 0.016))
            << "loss " << loss;
        delays.push_back(rig.account.retry_in());
    }
    // Each loss takes the next step, 0.6, 1.5, 3 and 5 s, and the fifth shows that the last step
    // repeats.
    EXPECT_EQ(delays, (std::vector<double>{0.6, 1.5, 3.0, 5.0, 5.0}));

    const qsizetype auths = rig.game.of_type("guest_auth").size();
    ASSERT_TRUE(rig.game.listen(port));
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }, 2000, 0.05));
    EXPECT_EQ(rig.account.retry_step(), 0);
    // Every opening authenticates again by itself.
    EXPECT_EQ(rig.game.of_type("guest_auth").size(), auths + 1);
}

TEST(AccountLink, TheAccountFamilyBecomesSignalsAndOtherFamiliesGoToTheirChannels)
{
    AccountRig rig;
    rig.start();
    Recorder ranked;
    // The prefix chooses the channel: "ranked_found" goes there, while the acct_ messages become
    // signals.
    ASSERT_TRUE(rig.account.session().add_channel("ranked_", &ranked.channel).ok());
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    QSignalSpy errors(&rig.account, &AccountService::account_error);
    QSignalSpy delete_failed(&rig.account, &AccountService::account_delete_failed);
    QSignalSpy notices(&rig.account, &AccountService::notice);
    rig.game.send({{"type", "pong"}});
    rig.game.send({{"type", "acct_error"}, {"code", "profile_error"}, {"message", "Falhou."}});
    rig.game.send({{"type", "acct_error"}, {"code", "auth_required"}, {"message", "Entre."}});
    rig.game.send({{"type", "ranked_found"}, {"match_id", "m1"}});
    // A message without a type reaches neither the channel nor a signal, and does not stop the
    // ones after it.
    rig.game.send({{"no_type", 1}});
    rig.game.send({{"type", "acct_delete_error"}, {"message", "Não deu."}});
    // The last message sent, so the earlier ones have been handled by now.
    ASSERT_TRUE(rig.frames_until([&] { return delete_failed.size() == 1; }));
    ASSERT_EQ(errors.size(), 2);
    EXPECT_EQ(errors.at(0).at(0).toString(), "profile_error");
    EXPECT_EQ(errors.at(1).at(0).toString(), "auth_required");
    EXPECT_EQ(delete_failed.first().at(1).toString(), "Não deu.");
    EXPECT_EQ(ranked.seen, QStringList{"ranked_found"});
    ASSERT_EQ(notices.size(), 2);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Falhou.");
}

TEST(AccountLink, WhatTheServerSaidBeforeClosingIsStillHandled)
{
    AccountRig rig;
    rig.start();
    Recorder party;
    ASSERT_TRUE(rig.account.session().add_channel("party_", &party.channel).ok());
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    rig.game.send({{"type", "party_none"}});
    // Closes right behind the message. The service has to hand out what it received before it
    // reports the loss, or "party_none" would be missing or come second.
    rig.game.last()->close();
    ASSERT_TRUE(rig.frames_until([&] { return party.seen.contains("link_lost"); }));
    EXPECT_EQ(party.seen, (QStringList{"party_none", "link_lost"}));
}

TEST(AccountLink, ModeListsChangeOnlyWhenTheyDiffer)
{
    AccountRig rig;
    rig.start();
    // Until the server sends a list, modes count as open.
    EXPECT_TRUE(rig.account.ranked_mode_open("ranked_5min"));
    EXPECT_TRUE(rig.account.casual_available());
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.account.guest_ready(); }));
    QSignalSpy changed(&rig.account, &AccountService::changed);
    // The 7 is not a string and is dropped, which leaves only "ranked_3min". The next message then
    // equals the stored list and raises nothing.
    rig.game.send({{"type", "ranked_modes"}, {"ranked_modes", QJsonArray{"ranked_3min", 7}}});
    rig.game.send({{"type", "ranked_modes"}, {"ranked_modes", QJsonArray{"ranked_3min"}}});
    rig.game.send({{"type", "casual_modes"}, {"casual_modes", QJsonArray{}}});
    rig.game.send({{"type", "casual_modes"}, {"casual_modes", "not a list"}});
    ASSERT_TRUE(rig.frames_until([&] { return !rig.account.casual_available(); }));
    // The malformed casual list came last, so some more frames let it arrive before the signals
    // are counted.
    rig.run(0.2, 0.05);
    // One change from the first ranked list and one from the empty casual list.
    EXPECT_EQ(changed.size(), 2);
    EXPECT_TRUE(rig.account.ranked_mode_open("ranked_3min"));
    EXPECT_FALSE(rig.account.ranked_mode_open("ranked_5min"));
    EXPECT_FALSE(rig.account.casual_mode_open("casual_5min"));
}

TEST(AccountLink, InteractionEventsWaitForAnAcceptedLinkAndKeepTheLastTen)
{
    AccountRig rig;
    rig.answer_auth = false;
    rig.start();
    // One event more than is kept: n runs from 0 to 10, the event with 0 falls out, and the first
    // to arrive has 1.
    for (int i = 0; i < 11; ++i) rig.account.ui_event("google_state_retry", {{"n", i}});
    rig.account.ensure_online();
    ASSERT_TRUE(rig.frames_until([&] { return rig.game.of_type("guest_auth").size() == 1; }));
    // The socket is open and guest_auth has been sent, but unanswered. These frames would show
    // events leaving too early.
    rig.run(0.3, 0.05);
    EXPECT_TRUE(rig.game.of_type("ui_event").isEmpty());
    // Sent by hand in place of the withheld answer. This acceptance is what lets the waiting
    // events go.
    rig.game.send({{"type", "guest_state"}, {"account", false}, {"nickname", "X"}, {"token", ""}});
    ASSERT_TRUE(rig.frames_until([&] { return rig.game.of_type("ui_event").size() == 10; }));
    const auto events = rig.game.of_type("ui_event");
    EXPECT_EQ(events.first().value("n").toInt(), 1);
    EXPECT_EQ(events.last().value("name").toString(), "google_state_retry");
}

TEST(AccountLink, NoServerAddressSaysSoAndOpensNothing)
{
    AccountRig rig;
    auto o = rig.options();
    o.server_url.clear();
    rig.account.setup(o);
    QSignalSpy notices(&rig.account, &AccountService::notice);
    // With true the missing address is passed over in silence. The plain call below raises the
    // notice.
    rig.account.ensure_online(true);
    EXPECT_TRUE(notices.isEmpty());
    rig.account.ensure_online();
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Servidor VELDOR não configurado.");
    rig.run(1.0);
    EXPECT_FALSE(rig.account.socket_open());
}

}  // namespace
}  // namespace account
