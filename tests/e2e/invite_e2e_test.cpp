// Two friends play together through the whole program against the real stand-in process: one
// invites the other from the friends list to a casual game of five minutes, the other accepts
// on the invitation card, and both land in the same casual match, the card gone on both; an
// invitation that finds the friend in a match waits out of sight and shows after it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "friends/friends_service.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "platform/data_dir.h"
#include "ranked/online_art_panel.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "social/invite_ui.h"
#include "social/social_ui.h"
#include "stage/stage.h"
#include "two_devices.h"

namespace {

using account::e2e::TwoDevices;
using stage::Stage;

class InviteE2E : public TwoDevices {
protected:
    void SetUp() override
    {
        // Nothing of an earlier test's devices reaches these: a stored session from a stand-in
        // that is gone would be restoring when the test signs up, and its refusal would drop
        // the sign-up's answer. The test programs' data folder ignores XDG_DATA_HOME.
        QDir(platform::DataDir::path()).removeRecursively();
        qputenv("VELDOR_STANDIN_START_MS", "0");
        // A lone player in the queue meets the computer after a few seconds, time enough for
        // a friend's invitation to reach them first.
        qputenv("VELDOR_STANDIN_AI_WAIT_MS", "4000");
        qputenv("VELDOR_STANDIN_AI_LEVEL", "easy");
        start_devices();
    }
    void TearDown() override
    {
        TwoDevices::TearDown();
        for (const char* name :
             {"VELDOR_STANDIN_START_MS", "VELDOR_STANDIN_AI_WAIT_MS", "VELDOR_STANDIN_AI_LEVEL"})
            qunsetenv(name);
    }

    static QWidget* panel(Stage& s)
    {
        QWidget* p = s.social_ui->panel();
        return p && p->isVisible() ? p : nullptr;
    }
    // The button of `text` on the friends row of `nickname`.
    static QAbstractButton* row_button(Stage& s, const char* nickname, const char* text)
    {
        QWidget* p = panel(s);
        if (!p) return nullptr;
        for (QWidget* r : p->findChildren<QWidget*>(QStringLiteral("FriendRow"))) {
            auto* name = r->findChild<QAbstractButton*>(QStringLiteral("FriendName"));
            if (r->isVisible() && name && name->text() == QLatin1String(nickname))
                return button(r, QString::fromUtf8(text));
        }
        return nullptr;
    }
    // Both signed up and friends already: the friendship itself has its own end-to-end test.
    void friends_already()
    {
        sign_up(*ana, "ana.convida@veldor.test", "Ana_Convida");
        sign_up(*beto, "beto.aceita@veldor.test", "Beto_Aceita");
        ASSERT_TRUE(frames_until(
            [&] { return ana->account->has_profile() && beto->account->has_profile(); }))
            << "ana " << ana->account->signed_in() << ana->account->has_profile() << " beto "
            << beto->account->signed_in() << beto->account->has_profile();
        pass_first_rival();
        QSignalSpy asked(beto->friends_service, &friends::FriendsService::event_request_received);
        QSignalSpy accepted(ana->friends_service, &friends::FriendsService::event_request_accepted);
        ASSERT_TRUE(ana->friends_service->act(QStringLiteral("request"), beto->account->user_id()));
        ASSERT_TRUE(frames_until([&] { return asked.count() > 0; }));
        ASSERT_TRUE(beto->friends_service->act(QStringLiteral("accept"), ana->account->user_id()));
        ASSERT_TRUE(frames_until([&] { return accepted.count() > 0; }));
    }
    // Ana invites Beto from his row on her friends list.
    void invite_beto(const char* rhythm)
    {
        click(*ana, ana->hub->menu_entry(QStringLiteral("AMIGOS")));
        ASSERT_TRUE(frames_until([&] { return row_button(*ana, "Beto_Aceita", "CONVIDAR"); }));
        click(*ana, row_button(*ana, "Beto_Aceita", "CONVIDAR"));
        ASSERT_EQ(ana->social_ui->screen(), QStringLiteral("invite_pick"));
        click(*ana, button(panel(*ana), QString::fromUtf8(rhythm)));
    }
    static QString card_text(Stage& s, const char* name)
    {
        QWidget* card = s.invite_ui->card();
        auto* label = card && card->isVisible()
                          ? card->findChild<QLabel*>(QString::fromLatin1(name))
                          : nullptr;
        return label ? label->text() : QString();
    }
};

TEST_F(InviteE2E, AnAcceptedInvitationPutsBothFriendsInOneCasualMatch)
{
    ASSERT_NO_FATAL_FAILURE(friends_already());
    // Ana invites Beto from his row and picks five minutes.
    ASSERT_NO_FATAL_FAILURE(invite_beto("RÁPIDA · 5 min"));
    ASSERT_TRUE(frames_until([&] { return ana->invite_ui->shown(); }));
    EXPECT_EQ(card_text(*ana, social::InviteUI::HEADING_NAME), QStringLiteral("CONVITE ENVIADO"));
    EXPECT_EQ(ana->social_ui->notice(), QStringLiteral("Convite enviado para Beto_Aceita."));

    // Beto's card comes over his home; he accepts there.
    ASSERT_TRUE(frames_until([&] { return beto->invite_ui->shown(); }));
    EXPECT_EQ(card_text(*beto, social::InviteUI::WHO_NAME),
              QStringLiteral("Ana_Convida te convidou"));
    EXPECT_EQ(card_text(*beto, social::InviteUI::MODE_NAME),
              QStringLiteral("RÁPIDA · 5 min · Casual (sem PL)"));
    click(*beto, beto->invite_ui->card()->findChild<QAbstractButton*>(
                     QString::fromLatin1(social::InviteUI::ACCEPT_NAME)));

    // Both land in the same casual match, the cards gone.
    ASSERT_TRUE(frames_until([&] {
        return ana->casual->in_match() && beto->casual->in_match() &&
               ana->modes().mode() == QLatin1String("casual") && beto->modes().mode() == QLatin1String("casual");
    }));
    EXPECT_EQ(ana->casual->match_id, beto->casual->match_id);
    EXPECT_EQ(ana->casual->mode, QStringLiteral("casual_5min"));
    EXPECT_NE(ana->casual->human_color, beto->casual->human_color);
    EXPECT_EQ(ana->casual->opponent.value(QStringLiteral("nickname")).toString(),
              QStringLiteral("Beto_Aceita"));
    ASSERT_TRUE(frames_until([&] { return !ana->invite_ui->has_invite() && !beto->invite_ui->has_invite(); }));
    EXPECT_FALSE(ana->invite_ui->shown());
    EXPECT_FALSE(beto->invite_ui->shown());
    EXPECT_FALSE(ana->social_ui->is_open());
}

// Beto waits in the casual queue when Ana's invitation comes; the computer takes him on before
// he answers, and the card keeps out of his match and comes back once it is over.
TEST_F(InviteE2E, AnInvitationThatFindsAFriendInAMatchIsShownAfterIt)
{
    ASSERT_NO_FATAL_FAILURE(friends_already());
    click(*beto, beto->hub->menu_entry(QStringLiteral("JOGAR ONLINE")));
    ASSERT_TRUE(frames_until([&] { return beto->modes().mode() == QLatin1String("casual_lobby"); }, 5000));
    ranked::OnlineArtPanel* lobby = beto->casual_ui->art_panel();
    ASSERT_TRUE(lobby && lobby->isVisible());
    ASSERT_TRUE(frames_until([&] {
        QPushButton* q = beto->casual_ui->button(QStringLiteral("Queue_casual_5min"));
        return q && q->isEnabled() && lobby->hit("queue_1") && lobby->hit("queue_1")->isEnabled();
    }));
    click(*beto, lobby->hit("queue_1"));
    ASSERT_TRUE(frames_until([&] { return beto->casual->searching; }));

    ASSERT_NO_FATAL_FAILURE(invite_beto("RELÂMPAGO · 3 min"));
    ASSERT_TRUE(frames_until([&] { return beto->invite_ui->has_invite(); }));
    // The computer takes him on: the card is held out of sight.
    ASSERT_TRUE(frames_until([&] { return beto->casual->in_match(); }));
    ASSERT_TRUE(frames_until([&] { return !beto->invite_ui->shown(); }));
    EXPECT_TRUE(beto->invite_ui->has_invite());

    beto->casual->resign();
    ASSERT_TRUE(frames_until([&] { return !beto->casual->in_match(); }));
    ASSERT_TRUE(frames_until([&] { return beto->invite_ui->shown(); }));
    EXPECT_EQ(card_text(*beto, social::InviteUI::WHO_NAME),
              QStringLiteral("Ana_Convida te convidou"));
    EXPECT_EQ(card_text(*beto, social::InviteUI::MODE_NAME),
              QStringLiteral("RELÂMPAGO · 3 min · Casual (sem PL)"));
}

}  // namespace
