// The voice service as a state machine over the scripted back end and a moved clock: the
// road into the channel, every time-out, stale answers, renewal, denial and the early peers.
#include <gtest/gtest.h>

#include <functional>

#include "console_lines.h"
#include "platform/ini_settings.h"
#include "voice/voice_texts.h"
#include "voice_fixture.h"

using voice_test::VoiceRig;
namespace wire = protocol::voice;

TEST(VoiceService, ThePressRunsTheRoadIntoTheChannelAndNoLineShowsTheToken)
{
    // Made before the rig, so that lines written from its construction on are caught too.
    test_support::ConsoleLines console;
    VoiceRig r;
    r.service.enter_match("casual", "m1");
    EXPECT_EQ(r.state(), "DISCONNECTED");
    r.service.press();
    // The scripted back end answers permission and mic_ready at once: the grant is asked.
    EXPECT_EQ(r.state(), "CONNECTING");
    // Asserted, because the next lines index sent[0] and would run past the end of an empty list.
    ASSERT_EQ(r.account.sent_types(), QStringList{"voice_join"});
    EXPECT_EQ(r.account.sent[0].value("match_id").toString(), "m1");
    EXPECT_EQ(r.account.sent[0].value("kind").toString(), "casual");
    r.service.receive(r.grant(2));
    EXPECT_EQ(r.state(), "CONNECTED");
    EXPECT_EQ(r.service.my_uid, 2);
    // With exactly these two calls, calls[1] below is the join and its item 2 is the settings map.
    EXPECT_EQ(r.provider->names(), (QStringList{"prepare", "join"}));
    const QVariantMap cfg = r.provider->calls[1][2].toMap();
    EXPECT_EQ(cfg.value("token").toString(), "tok-SECRET-123");
    EXPECT_EQ(cfg.value("channel").toString(), "chan-m1");
    EXPECT_EQ(cfg.value("uid").toInt(), 2);
    EXPECT_FALSE(cfg.value("muted").toBool());
    EXPECT_EQ(r.service.status_text(), "Na voz · aguardando os outros");
    // Mute through the control's press, then leave.
    r.service.press();
    EXPECT_EQ(r.state(), "MUTED");
    r.service.leave("user");
    EXPECT_EQ(r.state(), "DISCONNECTED");
    EXPECT_EQ(r.account.sent.last().value("type").toString(), "voice_leave");
    EXPECT_EQ(r.account.sent.last().value("reason").toString(), "user");
    // Fired after the leave, so that whatever a late expiry notice prints is searched for the
    // token as well.
    r.fire("will_expire", {{"seq", r.service.attempt()}});

    const QStringList lines = console.starting("[voice] ");
    EXPECT_TRUE(lines.contains("[voice] token granted kind=casual seat=2 ttl=600"))
        << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("[voice] joined seat=2 remote=[]"));
    // Searches every captured line, not just those with the "[voice] " prefix, and looks for the
    // middle of the token, so a shortened print that keeps that part is caught too.
    for (const QString& l : console.lines()) EXPECT_FALSE(l.contains("SECRET")) << l.toStdString();
}

// One timed state and how it ends. The name becomes part of the test's name, so it must be unique
// and hold only letters and digits.
struct TimeoutCase {
    const char* name;
    std::function<void(VoiceRig&)> reach;  // brings the service into the timed state
    // Seconds on the rig's clock, counted from the end of reach.
    double span;
    const char* text;
};

class VoiceTimeouts : public ::testing::TestWithParam<TimeoutCase> {};

TEST_P(VoiceTimeouts, EachTimedStateFailsJustAfterItsSpan)
{
    const TimeoutCase& c = GetParam();
    VoiceRig r;
    c.reach(r);
    // Read from the service, so a case need not name the state it reaches.
    const QString timed = r.state();
    // A span of 45 is checked at 44.9 s, where the state must still hold, and after the next step
    // at 45.1 s, where it must have failed. The exact limit is left untested.
    r.advance(c.span - 0.1);
    EXPECT_EQ(r.state(), timed);
    r.advance(0.2);
    EXPECT_EQ(r.state(), "ERROR");
    EXPECT_EQ(r.service.message, QString::fromUtf8(c.text));
    // A failure that had asked for a grant tells the server why it left.
    if (r.account.sent_types().contains("voice_join")) {
        // The two permission cases skip this: they fail before voice_join is sent, so the server
        // has nothing to be told.
        EXPECT_EQ(r.account.sent.last().value("type").toString(), "voice_leave");
        EXPECT_EQ(r.account.sent.last().value("reason").toString(), "error_timeout");
    }
}

INSTANTIATE_TEST_SUITE_P(
    All, VoiceTimeouts,
    ::testing::Values(TimeoutCase{"Permission",
                                  [](VoiceRig& r) {
                                      // With no answer from the back end the press stays at the
                                      // permission step.
                                      r.provider->auto_answer = false;
                                      r.service.enter_match("casual", "m1");
                                      r.service.press();
                                  },
                                  45.0, "O microfone não foi liberado a tempo."},
                      // A "permission" notice starts the 45 s again.
                      TimeoutCase{"PermissionAgain",
                                  [](VoiceRig& r) {
                                      r.provider->auto_answer = false;
                                      r.service.enter_match("casual", "m1");
                                      r.service.press();
                                      // 40 of the 45 s are used up before the notice. Without a
                                      // fresh start the first check, 44.9 s later, would stand at
                                      // 84.9 s and find the error already there.
                                      r.advance(40);
                                      r.fire("permission", {{"seq", r.service.attempt()}});
                                  },
                                  45.0, "O microfone não foi liberado a tempo."},
                      TimeoutCase{"Token",
                                  [](VoiceRig& r) {
                                      // Permission and microphone are answered at once, so the
                                      // press ends waiting for a grant that never comes.
                                      r.service.enter_match("casual", "m1");
                                      r.service.press();
                                  },
                                  12.0, "A voz demorou demais para conectar."},
                      TimeoutCase{"Join",
                                  [](VoiceRig& r) {
                                      r.service.enter_match("casual", "m1");
                                      r.service.press();
                                      // Switched off only after the press: permission still has to
                                      // be answered, while the join must stay open for its
                                      // time-out to run.
                                      r.provider->auto_answer = false;
                                      // 11 s stays just under the 12 s allowed for the grant. The
                                      // join must then last until 31 s after the press, so a count
                                      // begun at the press would fail the first check at 30.9 s.
                                      r.advance(11);  // the grant's 20 s count from the grant
                                      r.service.receive(r.grant());
                                  },
                                  20.0, "A voz demorou demais para conectar."},
                      TimeoutCase{"Reconnect",
                                  [](VoiceRig& r) {
                                      r.connect_in();
                                      // The voice must be in the channel first; the 30 s run from
                                      // this event.
                                      r.fire("state", {{"now", "RECONNECTING"}, {"reason", "NET"}});
                                  },
                                  30.0, "A voz demorou demais para conectar."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoiceService, ATimeOutWhoseStateWasLeftDoesNothing)
{
    VoiceRig r;
    r.connect_in();
    r.fire("state", {{"now", "RECONNECTING"}});
    r.advance(10);
    r.fire("state", {{"now", "CONNECTED"}});
    // Now 50 s have passed since the reconnection began, well over its 30 s, so a limit still
    // armed from that state would turn this into an error.
    r.advance(40);
    EXPECT_EQ(r.state(), "CONNECTED");
}

TEST(VoiceService, AnswersOfALeftAttemptAreDroppedAndNoAttemptEventsAreTaken)
{
    VoiceRig r;
    // Holds each press at the permission step, where a stale mic_ready taken by mistake would show
    // at once as "CONNECTING".
    r.provider->auto_answer = false;
    r.service.enter_match("casual", "m1");
    r.service.press();
    // Kept before the leave, since the second press runs under another number and the old one is
    // needed to send stale events.
    const int old = r.service.attempt();
    r.service.leave("user");
    r.service.press();
    ASSERT_EQ(r.state(), "REQUESTING_PERMISSION");
    // The old attempt's mic_ready, joined and error do nothing.
    r.fire("mic_ready", {{"seq", old}});
    r.fire("error", {{"seq", old}, {"stage", "mic"}, {"code", "NOT_READABLE"}});
    EXPECT_EQ(r.state(), "REQUESTING_PERMISSION");
    // Also shows that the leave sent no voice_leave: the first attempt had not yet asked for a
    // grant.
    EXPECT_TRUE(r.account.sent.isEmpty());
    // Without a seq the current attempt is meant.
    r.fire("mic_ready");
    // The same event that was dropped under the old number now moves the attempt on to asking for
    // the grant.
    EXPECT_EQ(r.state(), "CONNECTING");
    // A failed bridge load (seq -1) is taken whatever the attempt.
    r.fire("error", {{"seq", -1}, {"stage", "sdk"}, {"code", "BRIDGE_LOAD"}});
    EXPECT_EQ(r.state(), "ERROR");
    EXPECT_EQ(r.service.message, "Não foi possível carregar a voz. Verifique a internet.");
    // The same failure after the warm-up, outside an attempt, shows nothing.
    VoiceRig idle;
    // Enters the match without a press, so no attempt is waiting for the bridge and the player has
    // nothing to be told.
    idle.service.enter_match("casual", "m1");
    idle.fire("error", {{"seq", -1}, {"stage", "sdk"}, {"code", "BRIDGE_LOAD"}});
    EXPECT_EQ(idle.state(), "DISCONNECTED");
    EXPECT_TRUE(idle.service.message.isEmpty());
}

TEST(VoiceService, RenewalHandsTheNewTokenOnAndARefusalEndsTheVoice)
{
    VoiceRig r;
    r.connect_in();
    r.fire("will_expire", {{"seq", r.service.attempt()}});
    // The expiry notice makes the service ask for a new token by itself, for the match it is in.
    ASSERT_EQ(r.account.sent.last().value("type").toString(), "voice_renew");
    EXPECT_EQ(r.account.sent.last().value("match_id").toString(), "m1");
    r.service.receive(r.grant(2, true, "m1", "fresh-token"));
    ASSERT_EQ(r.provider->calls.last().value(0).toString(), "renew");
    // The mock records the token's length and not its text: 11 for "fresh-token".
    EXPECT_EQ(r.provider->calls.last().value(1).toInt(), QString("fresh-token").size());
    EXPECT_EQ(r.state(), "CONNECTED");

    // How a refused renewal ends, by code and server text: "match_over" closes the voice quietly,
    // while another code is an error that shows the server's text, or a stock one when that is
    // empty.
    struct Refusal {
        const char* code;
        const char* message;
        const char* state;
        const char* shown;
    };
    for (const Refusal& c : {Refusal{"match_over", "", "DISCONNECTED", ""},
                             Refusal{"gone", "", "ERROR", "Voz encerrada."},
                             Refusal{"gone", "Sem voz aqui.", "ERROR", "Sem voz aqui."}}) {
        VoiceRig v;
        v.connect_in();
        // The last field, true, marks this as the refusal of a renewal, which ends a connected
        // voice; the service takes it here although no voice_renew was sent before.
        v.service.receive(
            wire::write(wire::Denied{"m1", c.code, QString::fromUtf8(c.message), true}));
        EXPECT_EQ(v.state(), c.state) << c.code;
        EXPECT_EQ(v.service.message, QString::fromUtf8(c.shown));
        // The server gets the same reason in all three cases, even when the player sees no error.
        EXPECT_EQ(v.account.sent.last().value("reason").toString(), "renew_denied");
    }
    // A renewal grant while still connecting is no grant.
    VoiceRig w;
    w.service.enter_match("casual", "m1");
    w.service.press();
    // Differs from the grant that normally opens the channel just by the renew flag, so the flag
    // alone must keep the service waiting.
    w.service.receive(w.grant(2, true));
    EXPECT_EQ(w.state(), "CONNECTING");
    EXPECT_FALSE(w.provider->names().contains("join"));
}

TEST(VoiceService, ADenialFailsOnlyWhileConnectingAndASecondGrantIsIgnored)
{
    VoiceRig r;
    r.service.enter_match("casual", "m1");
    r.service.press();
    // An empty text makes the service show its own, "Voz indisponível."
    r.service.receive(wire::write(wire::Denied{"m1", "not_player", "", false}));
    EXPECT_EQ(r.state(), "ERROR");
    EXPECT_EQ(r.service.message, "Voz indisponível.");
    EXPECT_EQ(r.account.sent.last().value("reason").toString(), "error_denied");
    // Another match's messages and a denial outside "CONNECTING" change nothing.
    VoiceRig c;
    c.connect_in();
    // These two are stopped by different checks: the first names the right match but is no renewal
    // and comes too late, the second would end the voice if it did not name another match.
    c.service.receive(wire::write(wire::Denied{"m1", "x", "no", false}));
    c.service.receive(wire::write(wire::Denied{"other", "x", "no", true}));
    EXPECT_EQ(c.state(), "CONNECTED");
    // Offers seat 3; had it been taken, my_uid would change and a second join would reach the back
    // end.
    c.service.receive(c.grant(3));
    EXPECT_EQ(c.service.my_uid, 2);
    EXPECT_EQ(c.provider->names().count("join"), 1);
}

TEST(VoiceService, EarlyPeersAreKeptEightDeepAndReplayedForTheirMatchOnly)
{
    VoiceRig r;
    // Ten peers come before any match is entered, odd numbers for m2 and even ones for m3. With
    // room for eight, the oldest two, 0 and 1, fall out.
    for (int i = 0; i < 10; ++i) {
        r.service.receive(
            wire::write(wire::Peer{i % 2 ? "m2" : "m3", i, QString("P%1").arg(i), true}));
    }
    r.service.receive(wire::write(wire::Peer{"", 99, "x", true}));  // names no match: dropped
    // Entering replays the kept peers of this match and empties the store.
    r.service.enter_match("casual", "m2");
    // Kept: 2..9; of those, m2's are 3, 5, 7, 9.
    EXPECT_EQ(r.service.peers_waiting.keys(), (QList<int>{3, 5, 7, 9}));
    EXPECT_EQ(r.service.status_text(), "P3, P5, P7, P9 está na voz — toque no microfone");
    // The others are gone for good.
    r.service.enter_match("casual", "m3");
    EXPECT_TRUE(r.service.peers_waiting.isEmpty());
    // A peer without a name keeps the known one, else "Jogador"; leaving drops it.
    r.service.receive(wire::write(wire::Peer{"m3", 1, "", true}));
    EXPECT_EQ(r.service.participants.value(1), "Jogador");
    // A message about leaving still teaches the name, which is why the nameless return after it
    // shows "Caio".
    r.service.receive(wire::write(wire::Peer{"m3", 1, "Caio", false}));
    r.service.receive(wire::write(wire::Peer{"m3", 1, "", true}));
    EXPECT_EQ(r.service.peers_waiting.value(1), "Caio");
    r.service.receive(wire::write(wire::Peer{"m3", 1, "", false}));
    EXPECT_TRUE(r.service.peers_waiting.isEmpty());
}

TEST(VoiceService, EnteringTheSameMatchTwiceWarmsOnceAndAnEmptyIdDoesNothing)
{
    VoiceRig r;
    // An empty id is not a match, so the service stays outside one.
    r.service.enter_match("casual", "");
    EXPECT_FALSE(r.service.in_match());
    r.connect_in();
    // The same match again must not cut a voice that is already connected.
    r.service.enter_match("casual", "m1");
    EXPECT_EQ(r.state(), "CONNECTED");
    // Changing the match leaves the old voice first and does not join the new one: that takes
    // another press.
    r.service.enter_match("casual", "m2");
    EXPECT_EQ(r.state(), "DISCONNECTED");
    EXPECT_EQ(r.account.sent.last().value("reason").toString(), "switch_match");
    // The leave names the match being left, m1, and not the one being entered.
    EXPECT_EQ(r.account.sent.last().value("match_id").toString(), "m1");
}

TEST(VoiceService, AJoinThatCannotStartShowsWhy)
{
    // Each set prepares the rig so that one condition for joining is missing. Where a match is
    // entered, the condition is spoiled after that, so the press itself has to notice it.
    struct Case {
        const char* name;
        std::function<void(VoiceRig&)> set;
        const char* text;
    };
    const Case cases[] = {
        {"no match", [](VoiceRig&) {}, "Voz só funciona durante a partida online."},
        {"browser provider outside a browser",
         [](VoiceRig& r) {
             r.service.enter_match("xeque", "sala");
             r.provider->reason = "not_web";
         },
         "Voz disponível só no navegador."},
        {"insecure page",
         [](VoiceRig& r) {
             r.service.enter_match("xeque", "sala");
             r.provider->reason = "insecure";
         },
         "Voz precisa de conexão segura (https)."},
        {"no profile",
         [](VoiceRig& r) {
             r.service.enter_match("xeque", "sala");
             // No changed() is emitted here, so the service is still in the match and the press
             // must ask for the profile itself.
             r.account.profile = false;
         },
         "Entre na sua conta para usar a voz."},
        {"no link",
         [](VoiceRig& r) {
             r.service.enter_match("xeque", "sala");
             // From here send_server returns false, and the press must end in an error instead of
             // waiting for a grant that was never asked for.
             r.account.link_open = false;
         },
         "Sem conexão com o servidor do jogo."},
    };
    for (const Case& c : cases) {
        VoiceRig r;
        c.set(r);
        r.service.press();
        EXPECT_EQ(r.state(), "ERROR") << c.name;
        // Reads the status line and not the message, since in the error state the line has to
        // carry the cause.
        EXPECT_EQ(r.service.status_text(), QString::fromUtf8(c.text)) << c.name;
    }
}

TEST(VoiceService, InTheChannelMuteSpeakingMicLossReconnectionAndDrops)
{
    VoiceRig r;
    r.connect_in(2);
    // 0 is the local player; the own voice shows only while the microphone is open.
    r.fire("speaking", {{"uids", QVariantList{0, 1}}});
    // The 0 turns into the own seat, 2, and the result comes out sorted, so {0, 1} becomes {1, 2}.
    EXPECT_EQ(r.service.speaking, (QList<int>{1, 2}));
    r.fire("remote", {{"uids", QVariantList{1}}});
    EXPECT_EQ(r.service.status_text(), "Na voz · com Ana");
    r.service.set_speaker_muted(true);
    EXPECT_EQ(r.provider->calls.last(), (QVariantList{"speaker", true}));
    // With the speaker off the others count as muted, though nobody muted Ana alone.
    EXPECT_TRUE(r.service.is_participant_muted(1));
    EXPECT_EQ(r.service.status_text(), "Na voz · com Ana · sem ouvir");
    r.fire("autoplay_blocked");
    // A blocked playback is not shown while the player has chosen not to hear; the hint appears
    // once the speaker is back on.
    EXPECT_EQ(r.service.status_text(), "Na voz · com Ana · sem ouvir");
    r.service.set_speaker_muted(false);
    EXPECT_EQ(r.service.status_text(), "Toque na tela para ouvir");
    r.fire("autoplay_ok");
    // A lost microphone mutes without touching the stored setting; reconnecting reopens it.
    r.fire("mic_lost", {{"seq", r.service.attempt()}, {"code", "ENDED"}});
    EXPECT_EQ(r.state(), "MUTED");
    EXPECT_EQ(r.service.message, "Microfone perdido. Toque para tentar de novo.");
    // The stored wish stays "open", and that is what lets the reconnection below open the
    // microphone again.
    EXPECT_FALSE(r.service.muted_pref);
    r.fire("speaking", {{"uids", QVariantList{0}}});
    // The own voice is left out while the microphone is closed, so a lone 0 gives an empty list.
    EXPECT_TRUE(r.service.speaking.isEmpty());
    r.fire("state", {{"now", "RECONNECTING"}});
    r.fire("state", {{"now", "CONNECTED"}});
    EXPECT_EQ(r.state(), "CONNECTED");
    // A soft mic error mutes, MUTE_FAILED only says so, other soft errors do nothing.
    r.fire("error", {{"stage", "mic"}, {"code", "NOT_READABLE"}, {"soft", true}});
    EXPECT_EQ(r.state(), "MUTED");
    EXPECT_EQ(r.service.message, "Microfone em uso por outro programa.");
    // The stage is made up on purpose: the code decides. The state was already "MUTED", so the new
    // message is the visible effect.
    r.fire("error", {{"stage", "x"}, {"code", "MUTE_FAILED"}, {"soft", true}});
    EXPECT_EQ(r.state(), "MUTED");
    EXPECT_EQ(r.service.message, "Não foi possível mudar o microfone. Toque de novo.");
    r.fire("state", {{"now", "DISCONNECTED"}, {"reason", "UID_CONFLICT"}});
    EXPECT_EQ(r.state(), "ERROR");
    EXPECT_EQ(r.service.message, "Você saiu da voz em outra aba.");
    // The reason is built from the back end's own, in lower case after "error_rtc_".
    EXPECT_EQ(r.account.sent.last().value("reason").toString(), "error_rtc_uid_conflict");
    // From the error a leave reaches the back end but not the server.
    const int sent = r.account.sent.size();
    // The failure has already sent a voice_leave, so a second one would repeat it; the back end is
    // still told to let go.
    r.service.leave("user");
    EXPECT_EQ(r.provider->names().last(), "leave");
    EXPECT_EQ(r.account.sent.size(), sent);
    // "expired" fails from any state.
    r.fire("expired");
    EXPECT_EQ(r.state(), "ERROR");
    EXPECT_EQ(r.service.message, "Acesso de voz expirou.");
}

TEST(VoiceService, TheMicrophoneSettingIsStoredAndAPressStartsOpen)
{
    {
        // The inner scope destroys this rig, so the next one can learn of the setting only from
        // the file.
        VoiceRig r;
        r.connect_in();
        r.service.set_muted(true);
        EXPECT_EQ(r.state(), "MUTED");
    }
    EXPECT_TRUE(platform::IniSettings::user_file("voice.cfg").bool_value("voice", "muted"));
    VoiceRig again;
    // Read while the rig is being built, before a match or a press.
    EXPECT_TRUE(again.service.muted_pref);
    again.connect_in();
    EXPECT_EQ(again.state(), "CONNECTED");
    // The press overrides the stored mute, so the join goes out with an open microphone.
    EXPECT_FALSE(again.provider->calls[1][2].toMap().value("muted").toBool());
    // The fallback is true, so this passes only if the press really wrote false; a missing entry
    // would fail.
    EXPECT_FALSE(platform::IniSettings::user_file("voice.cfg").bool_value("voice", "muted", true));
}

TEST(VoiceService, SigningOutEndsTheMatchVoice)
{
    VoiceRig r;
    r.connect_in();
    r.account.profile = false;
    // Emitted by hand because setting the field tells nobody. The service then finds no profile
    // and gives up the match as well as the voice.
    emit r.account.changed();
    EXPECT_FALSE(r.service.in_match());
    EXPECT_EQ(r.state(), "DISCONNECTED");
    EXPECT_EQ(r.account.sent.last().value("reason").toString(), "logout");
}

TEST(VoiceService, ErrorTextsOfTheBackEndsCodes)
{
    using voice::VoiceTexts;
    EXPECT_EQ(VoiceTexts::error_text("TOKEN_EXPIRE"), "Acesso de voz expirou.");
    EXPECT_EQ(VoiceTexts::error_text("NETWORK_TIMEOUT"), "Sem conexão com o servidor de voz.");
    EXPECT_EQ(VoiceTexts::error_text("PERMISSION_DENIED"),
              "Microfone bloqueado. Libere no cadeado da barra de endereço.");
    EXPECT_EQ(VoiceTexts::error_text("unsupported"), "Voz indisponível neste aparelho.");
    // A code the table does not know gets the general text, so the result is never empty.
    EXPECT_EQ(VoiceTexts::error_text("whatever"), "Falha na voz. Toque para tentar de novo.");
}
