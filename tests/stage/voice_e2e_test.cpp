// The match voice through two whole stages in one casual match against the real stand-in,
// each run with the scripted voice back end (--voice-scripted): each gets its grant and hears
// the other's voice_peer, one mutes and its own row shows it, one leaves and the other drops
// that seat; the strips read speaking and muted seats from the service.
#include <gtest/gtest.h>

#include <QTest>

#include "account/account_ui.h"
#include "console_lines.h"
#include "hub/main_hub.h"
#include "party/table_host.h"
#include "ranked/match_strips.h"
#include "ranked/player_plaque.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "stage/phone_bar.h"
#include "standin_two_stages.h"
#include "stage/table_services.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/outline_label.h"
#include "voice/mock_voice_provider.h"
#include "voice/veldor_voice.h"
#include "voice/voice_control.h"

namespace stage::testing {
namespace {

class VoiceInACasualMatch : public StandinTwoStagesTest {
protected:
    std::unique_ptr<Stage> player(const QString& email, const QString& nickname)
    {
        auto s = device({}, {QString::fromLatin1(voice::MockVoiceProvider::SWITCH)});
        s->account->sign_up(email, QStringLiteral("segredo123"), nickname);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                s->clock.step(0.016);
                return s->account->has_profile();
            },
            20000));
        if (s->account_ui->isVisible()) s->account_ui->hide_ui();
        return s;
    }
    static void click(QWidget* w)
    {
        ASSERT_TRUE(w->isVisible()) << w->objectName().toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
    }
};

TEST_F(VoiceInACasualMatch, GrantsPeersMuteAndLeaveBetweenTwoStages)
{
    test_support::ConsoleLines console;
    first = player(QStringLiteral("voz.ana@veldor.test"), QStringLiteral("Ana_Voz"));
    second = player(QStringLiteral("voz.bia@veldor.test"), QStringLiteral("Bia_Voz"));
    ASSERT_TRUE(first && second);
    for (Stage* s : {first.get(), second.get()}) {
        ASSERT_NE(qobject_cast<voice::MockVoiceProvider*>(s->voice->provider()), nullptr);
        emit s->hub->ranked_requested();
        emit s->ranked_ui->switch_requested(QStringLiteral("casual"));
        s->casual->queue(QStringLiteral("casual_5min"));
    }
    // Both in the match: the stage's poll hands the match to the voice, and the row shows.
    ASSERT_TRUE(frames_until(
        [&] {
            return first->voice->in_match() && second->voice->in_match() &&
                   first->voice->match_id() == second->voice->match_id();
        },
        30000));
    EXPECT_EQ(first->voice->kind(), "casual");
    ASSERT_TRUE(frames_until([&] { return first->desk()->voice->isVisible(); }, 5000));
    EXPECT_EQ(first->desk()->voice->mic->toolTip(), "Entrar na voz — Voz desligada");

    // Ana presses the microphone: permission, grant and join against the stand-in.
    click(first->desk()->voice->mic);
    ASSERT_TRUE(frames_until([&] { return first->voice->state == QLatin1String("CONNECTED"); }));
    const int ana = first->voice->my_uid;
    ASSERT_TRUE(ana == 1 || ana == 2);
    EXPECT_EQ(first->voice->participants.size(), 2);
    // Bia hears that Ana is in the voice and is asked to join.
    ASSERT_TRUE(frames_until([&] { return second->voice->peers_waiting.contains(ana); }));
    EXPECT_EQ(second->voice->status_text(), "Ana_Voz está na voz — toque no microfone");
    EXPECT_EQ(second->desk()->voice->label->text(), "Ana_Voz está na voz — toque no microfone");

    second->voice->press();
    ASSERT_TRUE(frames_until([&] { return second->voice->state == QLatin1String("CONNECTED"); }));
    const int bia = second->voice->my_uid;
    EXPECT_EQ(bia, 3 - ana);
    ASSERT_TRUE(frames_until([&] { return first->voice->peers_waiting.contains(bia); }));

    // Ana mutes: her own row shows it.
    click(first->desk()->voice->mic);
    ASSERT_TRUE(frames_until([&] { return first->voice->state == QLatin1String("MUTED"); }));
    EXPECT_EQ(first->desk()->voice->mic->toolTip(), "Ligar o microfone — Mudo · aguardando os outros");
    EXPECT_EQ(first->desk()->voice->label->text(), "Mudo · aguardando os outros");

    // Bia leaves with the row's leave button: Ana's stage drops that seat.
    click(second->desk()->voice->off);
    EXPECT_EQ(second->voice->state, "DISCONNECTED");
    EXPECT_TRUE(second->voice->in_match());
    ASSERT_TRUE(frames_until([&] { return !first->voice->peers_waiting.contains(bia); }));
    EXPECT_FALSE(server->game().voice().in_voice(first->voice->match_id()).contains(bia));
    EXPECT_TRUE(server->game().voice().in_voice(first->voice->match_id()).contains(ana));

    // Bia comes back; the voice network is the scripted one, whose events put her in Ana's
    // channel, speaking: the strips read it from the service.
    second->voice->press();
    ASSERT_TRUE(frames_until([&] {
        return second->voice->state == QLatin1String("CONNECTED") &&
               first->voice->peers_waiting.contains(bia);
    }));
    auto* ana_net = qobject_cast<voice::MockVoiceProvider*>(first->voice->provider());
    ana_net->fire({{"ev", "remote"}, {"uids", QVariantList{bia}}});
    EXPECT_TRUE(first->voice->peers_waiting.isEmpty());
    click(first->desk()->voice->mic);
    ASSERT_TRUE(frames_until([&] { return first->voice->state == QLatin1String("CONNECTED"); }));
    ana_net->fire({{"ev", "speaking"}, {"uids", QVariantList{bia, 0}}});
    EXPECT_EQ(first->voice->status_text(), "Na voz · com Bia_Voz");
    ranked::MatchStrips* strips = first->casual_ui->match_strips();
    ASSERT_TRUE(frames_until(
        [&] {
            return strips->top.plaque->voice_state == QLatin1String("speaking") &&
                   strips->bottom.plaque->voice_state == QLatin1String("speaking");
        },
        3000));
    // The four-seat tables read the same from the stage, seat by seat from the player's.
    const std::size_t bia_seat = std::size_t(((bia - ana) % 4 + 4) % 4);
    party::TableVoice table = first->table_services().table_voice();
    EXPECT_TRUE(table.ready && table.active);
    EXPECT_TRUE(table.seats[0].shown);
    EXPECT_TRUE(table.seats[bia_seat].shown && table.seats[bia_seat].talking);
    EXPECT_FALSE(table.seats[bia_seat].muted);
    first->voice->set_participant_muted(bia, true);
    ana_net->fire({{"ev", "speaking"}, {"uids", QVariantList{}}});
    ASSERT_TRUE(frames_until(
        [&] { return strips->top.plaque->voice_state == QLatin1String("deaf"); }, 3000));
    EXPECT_EQ(strips->bottom.plaque->voice_state, "in");
    table = first->table_services().table_voice();
    EXPECT_TRUE(table.seats[bia_seat].muted && !table.seats[bia_seat].talking);
    EXPECT_FALSE(table.seats[0].muted);

    // Neither the client nor the server ever wrote a token.
    QStringList tokens;
    for (Stage* s : {first.get(), second.get()})
        for (const QVariantList& call :
             qobject_cast<voice::MockVoiceProvider*>(s->voice->provider())->calls)
            if (call.value(0) == QLatin1String("join"))
                tokens << call.value(2).toMap().value("token").toString();
    ASSERT_EQ(tokens.size(), 3);
    for (const QString& line : console.lines())
        for (const QString& token : tokens)
            EXPECT_FALSE(line.contains(token)) << line.toStdString();
    EXPECT_FALSE(console.starting("[voice] token granted kind=casual").isEmpty());
}

// Without the switch this desktop build has the browser back end, which cannot work outside a
// browser: the row stays hidden in a match, and a table's voice button says why.
TEST_F(VoiceInACasualMatch, TheDesktopBuildsBrowserBackEndHidesTheRowAndSaysWhy)
{
    first = device();
    EXPECT_EQ(first->voice->provider()->unsupported_reason(), "not_web");
    first->voice->enter_match(QStringLiteral("xeque"), QStringLiteral("sala1"));
    first->clock.step(0.016);
    EXPECT_FALSE(first->desk()->voice->isVisibleTo(first.get()));
    EXPECT_FALSE(first->phone_bar()->voice->isVisibleTo(first.get()));
    first->table_services().voice_press();
    EXPECT_EQ(first->voice->state, "ERROR");
    EXPECT_EQ(first->voice->status_text(), "Voz disponível só no navegador.");
}

}  // namespace
}  // namespace stage::testing
