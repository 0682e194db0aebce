// The premium overlay's personalisation page: reached from the home and the profile page,
// what each right shows, the lock message, the confirm-and-apply path, the board preview that
// follows the colours, the Laboratory switch and the way back.
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>

#include "cosmetics/board_colors.h"
#include "cosmetics/board_colors_preview.h"
#include "premium/personalize_ui.h"
#include "premium/premium_hub.h"
#include "hub_fixture.h"
#include "mobile_fixture.h"
#include "monetization/entitlements.h"
#include "monetization/premium_stamp.h"
#include "platform/ini_settings.h"
#include "profile/premium_cosmetics.h"
#include "ui_kit/confirm_box.h"
#include "ui_kit/esc_stack.h"

namespace {

using premium::OptionTile;
using premium::PersonalizeUi;
using premium::PremiumHub;
using profile::PremiumCosmetics;

// Opens the personalisation page on a real hub, presses its tiles and buttons, and compares what
// the page shows with what the player and the hub hold. Rights, league and owned items decide
// which tiles exist and which are locked. A press on a locked tile brings up the overlay's own
// message, while a press on a free one goes through a ConfirmBox before the pick is stored. The
// helpers find widgets by object name and need the page to be open. Queued events are run after
// most steps, so that the page has caught up before it is read.
class PersonalizeTest : public hub::testing::HubTest {
protected:
    void SetUp() override
    {
        // The variable belongs to the whole process and lets a confirmation box be accepted
        // without a press. It is cleared before the hub is built, so that the tests can answer the
        // boxes themselves.
        qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
        HubTest::SetUp();
    }
    void TearDown() override
    {
        HubTest::TearDown();
    }
    PremiumHub* open()
    {
        hub->open_premium(QStringLiteral("personalize"));
        QApplication::processEvents();
        return hub->premium_hub();
    }
    // Finds a tile by object name: a prefix such as Badge_, Frame_ or Title_, then the option's
    // id. Null means that the page has no such tile. Ask again after a change, since a rebuilt
    // page may hold new tiles.
    OptionTile* tile(const QString& name) const
    {
        return hub->premium_hub() ? hub->premium_hub()->column()->findChild<OptionTile*>(name)
                                  : nullptr;
    }
    QString state(const QString& name) const
    {
        OptionTile* t = tile(name);
        // A missing tile gives a text that no check expects, so the comparison fails with a
        // readable value instead of a crash.
        return t ? t->state_label()->text() : QStringLiteral("<missing>");
    }
    QString hint_of(const QString& name) const
    {
        OptionTile* t = tile(name);
        auto* h = t ? t->findChild<QLabel*>(QStringLiteral("Hint")) : nullptr;
        // A missing tile and a tile without a hint both give an empty string, so this cannot tell
        // them apart.
        return h ? h->text() : QString();
    }
    ui_kit::ConfirmBox* confirm() const
    {
        // An answered box can still be among the window's children, so it is skipped; null means
        // that nothing is waiting for an answer.
        for (auto* box : window->findChildren<ui_kit::ConfirmBox*>())
            if (!box->answered_already()) return box;
        return nullptr;
    }
    QString modal_text(const char* name) const
    {
        QWidget* m = hub->premium_hub()->modal();
        auto* l = m ? m->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
        return l ? l->text() : QString();
    }
    void press(const QString& name)
    {
        OptionTile* t = tile(name);
        // A fatal check inside a helper leaves only the helper, so the calling test goes on after
        // a missing tile.
        ASSERT_NE(t, nullptr) << name.toStdString();
        t->click();
        QApplication::processEvents();
    }
};

TEST_F(PersonalizeTest, OpensFromTheHomeAndFromTheProfileAndOneBackCloses)
{
    PremiumHub* premium = open();
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->is_open());
    EXPECT_EQ(premium->objectName(), "PremiumHub");
    EXPECT_EQ(premium->crumbs(),
              QStringList({QStringLiteral("VELDOR PREMIUM"), QString::fromUtf8("PERSONALIZAÇÃO")}));
    EXPECT_EQ(premium->back_button()->text(), "VELDOR PREMIUM");
    EXPECT_NE(premium->column()->findChild<QWidget*>(QStringLiteral("PersonalizeHero")), nullptr);
    QSignalSpy closed(premium, &PremiumHub::closed);
    // Opened straight at this page, the way back leaves the overlay at once.
    ui_kit::EscStack::handle(window.get());
    EXPECT_FALSE(premium->is_open());
    EXPECT_EQ(closed.count(), 1);

    hub->open_profile();
    QApplication::processEvents();
    auto* from_profile = window->findChild<QPushButton*>(QStringLiteral("OpenPersonalize"));
    ASSERT_NE(from_profile, nullptr);
    from_profile->click();
    QApplication::processEvents();
    // The pointer from the first opening is still the overlay: closing does not destroy it, and
    // the profile's button opens the same object.
    EXPECT_TRUE(premium->is_open());
    EXPECT_EQ(premium->page, "personalize");
    premium->back_button()->click();
    EXPECT_FALSE(premium->is_open());
}

TEST_F(PersonalizeTest, WhatEachRightShows)
{
    struct Case {
        bool founder;
        bool club;
        const char* rights;
        const char* badge_fundador;
        const char* badge_club;
        const char* frame_club;
        bool lab_stamp;
    };
    // Founder and Club open separate things: a founder alone may choose the founder badge while
    // the Club badge and frame stay locked, and a Club member alone sees the reverse. Either right
    // removes the Laboratory's stamp.
    const Case cases[] = {
        {false, false, "JOGADOR", "BLOQUEADO", "BLOQUEADO", "BLOQUEADO", true},
        {true, false, "FUNDADOR", "ESCOLHER", "BLOQUEADO", "BLOQUEADO", false},
        {false, true, "CLUB VELDOR", "BLOQUEADO", "ESCOLHER", "ESCOLHER", false},
        {true, true, "FUNDADOR + CLUB", "ESCOLHER", "ESCOLHER", "ESCOLHER", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rights);
        player->entitlements.set_test_membership(c.founder, c.club);
        PremiumHub* premium = open();
        auto* stamp =
            premium->column()->findChild<monetization::Stamp*>(QStringLiteral("RightsStamp"));
        ASSERT_NE(stamp, nullptr);
        EXPECT_EQ(stamp->text, QStringLiteral("SEUS DIREITOS: ") + QString::fromUtf8(c.rights));
        EXPECT_EQ(stamp->tone, c.founder || c.club ? "ok" : "info");
        EXPECT_EQ(state("Badge_fundador"), c.badge_fundador);
        EXPECT_EQ(state("Badge_club_a"), c.badge_club);
        EXPECT_EQ(state("Frame_club"), c.frame_club);
        EXPECT_EQ(state("Badge_auto"), "EM USO");
        EXPECT_EQ(state("Badge_none"), "ESCOLHER");
        EXPECT_EQ(premium->column()->findChild<monetization::Stamp*>(QStringLiteral("LabStamp")) !=
                      nullptr,
                  c.lab_stamp);
        premium->close();
    }
    player->entitlements.set_test_membership(false, false);
    open();
    EXPECT_EQ(hint_of("Badge_fundador"), "Pacote Fundador");
    EXPECT_EQ(hint_of("Badge_club_b"), "Club VELDOR");
    // The legendary title gets the same short hint as the founder badge; its full condition is in
    // the message that a press brings up.
    EXPECT_EQ(hint_of("Title_lendario"), "Pacote Fundador");
    EXPECT_EQ(tile("Badge_fundador")->toolTip(),
              QString::fromUtf8("SELO FUNDADOR  ·  BLOQUEADO · Exclusivo do Pacote Fundador"));
}

TEST_F(PersonalizeTest, ShortHints)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Exclusivo do Pacote Fundador", "Pacote Fundador"},
        {"Exclusivo do Fundador Lendário", "Pacote Fundador"},
        {"Exclusivo do Club VELDOR", "Club VELDOR"},
        {"Alcance a liga Ouro no Ranked", "Liga do Ranked"},
        {"Compre na loja", "Compre na loja"},
        {"", ""},
    };
    // Two different founder sentences share one short form, the league sentence loses the league's
    // name, and a hint with no short form comes back unchanged, like "Compre na loja".
    for (const auto& [hint, short_text] : cases)
        EXPECT_EQ(PersonalizeUi::short_hint(QString::fromUtf8(hint)), QString::fromUtf8(short_text))
            << hint;
}

TEST_F(PersonalizeTest, LeagueFramesFollowTheHighestLeagueAndStoreLooksOnlyOnceOwned)
{
    // The index works as a ceiling: with Ouro reached, Madeira below it is open too, while Platina
    // above it is locked.
    player->standing.set_unlock_index(4);  // Ouro
    open();
    EXPECT_EQ(state("Frame_elo_madeira"), "ESCOLHER");
    EXPECT_EQ(state("Frame_elo_ouro"), "ESCOLHER");
    EXPECT_EQ(state("Frame_elo_platina"), "BLOQUEADO");
    EXPECT_EQ(hint_of("Frame_elo_diamante"), "Liga do Ranked");
    EXPECT_EQ(state("Frame_liga"), "ESCOLHER");
    EXPECT_EQ(state("Frame_auto"), "EM USO");
    // A store look that is not owned has no tile at all, whereas one tied to a right or a league
    // is shown locked. Hence null here and not BLOQUEADO.
    EXPECT_EQ(tile("Frame_m_noite_estrelada"), nullptr);
    EXPECT_EQ(tile("Title_estrategista"), nullptr);
    EXPECT_EQ(tile("Title_pt_escudeiro"), nullptr);
    EXPECT_NE(tile("Title_none"), nullptr);
    EXPECT_EQ(state("Title_club"), "BLOQUEADO");

    player->own({QStringLiteral("estrategista"), QStringLiteral("m_noite_estrelada")});
    // Ownership decides which store tiles exist, so the page is rebuilt before the new ones are
    // looked up.
    hub->premium_hub()->_rebuild();
    QApplication::processEvents();
    EXPECT_EQ(state("Title_estrategista"), "ESCOLHER");
    EXPECT_EQ(state("Frame_m_noite_estrelada"), "ESCOLHER");
    EXPECT_EQ(tile("Frame_m_chama_eterna"), nullptr);
}

TEST_F(PersonalizeTest, ALockedTileExplainsItselfAndChangesNothing)
{
    player->standing.set_unlock_index(2);
    PremiumHub* premium = open();
    press(QStringLiteral("Frame_elo_diamante"));
    ASSERT_NE(premium->modal(), nullptr);
    EXPECT_EQ(modal_text("ConfirmTitle"), "BLOQUEADO");
    EXPECT_EQ(modal_text("ConfirmBody"), "ELO DIAMANTE\n\nAlcance a liga Diamante no Ranked.");
    // The lock message can only be acknowledged, so it has no cancel button. It is the overlay's
    // own modal and not a ConfirmBox, which is why confirm() finds nothing.
    EXPECT_EQ(premium->modal()->findChild<QPushButton*>(QStringLiteral("ConfirmCancel")), nullptr);
    EXPECT_EQ(confirm(), nullptr);
    // Escape closes the message only; a second one leaves the overlay.
    ui_kit::EscStack::handle(window.get());
    EXPECT_EQ(premium->modal(), nullptr);
    EXPECT_TRUE(premium->is_open());
    EXPECT_EQ(player->look.choice(QStringLiteral("frame")), "auto");

    press(QStringLiteral("Title_lendario"));
    EXPECT_EQ(modal_text("ConfirmBody"),
              QString::fromUtf8("FUNDADOR LENDÁRIO\n\nExclusivo do Fundador Lendário."));
    auto* ok = premium->modal()->findChild<QPushButton*>(QStringLiteral("ConfirmOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), "ENTENDI");
    ok->click();
    QApplication::processEvents();
    EXPECT_EQ(premium->modal(), nullptr);
    EXPECT_EQ(player->look.choice(QStringLiteral("title")), "auto");
}

TEST_F(PersonalizeTest, APickIsConfirmedStoredAndShownInUse)
{
    open();
    press(QStringLiteral("Badge_none"));
    ui_kit::ConfirmBox* box = confirm();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title()->text(), "CONFIRMAR TROCA?");
    EXPECT_EQ(box->body()->text(), QString::fromUtf8("Você deseja mesmo aplicar:\nNENHUM?"));
    EXPECT_EQ(box->yes_button()->text(), "SIM, APLICAR");
    // "NÃO" changes nothing.
    box->no_button()->click();
    QApplication::processEvents();
    EXPECT_EQ(player->look.choice(QStringLiteral("badge")), "auto");

    // The spy starts after the refusal, so the count of 1 belongs to the accepted pick alone.
    QSignalSpy changed(hub, &hub::MainHub::cosmetics_changed);
    press(QStringLiteral("Badge_none"));
    // The refused box is already answered, so confirm() passes over it and returns the one this
    // press opened.
    box = confirm();
    ASSERT_NE(box, nullptr);
    box->yes_button()->click();
    QApplication::processEvents();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(player->look.choice(QStringLiteral("badge")), "");
    EXPECT_EQ(state("Badge_none"), "EM USO");
    EXPECT_EQ(state("Badge_auto"), "ESCOLHER");
    // The tile in use asks nothing.
    press(QStringLiteral("Badge_none"));
    EXPECT_EQ(confirm(), nullptr);
    // Back to automatic: the body names it.
    press(QStringLiteral("Badge_auto"));
    box = confirm();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->body()->text(), QString::fromUtf8("Você deseja mesmo aplicar:\nAUTOMÁTICO?"));
    box->yes_button()->click();
    QApplication::processEvents();
    EXPECT_EQ(state("Badge_auto"), "EM USO");
}

TEST_F(PersonalizeTest, AChoiceTheRightsNoLongerAllowStaysInUseButLocked)
{
    player->entitlements.set_test_membership(false, true);
    // With the variable set, the pick is applied without a press on yes. It is cleared right
    // after, so that later boxes wait for an answer again.
    qputenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV, "1");
    open();
    press(QStringLiteral("Badge_club_a"));
    qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
    EXPECT_EQ(player->look.choice(QStringLiteral("badge")), "club_a");
    EXPECT_EQ(state("Badge_club_a"), "EM USO");
    // The Club ends while the page is on screen.
    player->entitlements.set_test_membership(false, false);
    QApplication::processEvents();
    OptionTile* t = tile(QStringLiteral("Badge_club_a"));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->locked());
    // The stored pick outlives the right: the tile still reads as in use, while the badge the hub
    // reports is no longer the Club one.
    EXPECT_EQ(t->state_label()->text(), "EM USO");
    EXPECT_EQ(hub->current_badge(), "");
    // The lock counts before being in use: an unlocked tile in use ignores a press, but this one
    // explains why it is locked.
    press(QStringLiteral("Badge_club_a"));
    EXPECT_EQ(modal_text("ConfirmTitle"), "BLOQUEADO");
}

TEST_F(PersonalizeTest, TheBoardPreviewFollowsTheColoursAndOpensTheChooser)
{
    PremiumHub* premium = open();
    auto* preview = premium->column()->findChild<cosmetics::BoardColorsPreview*>(
        QStringLiteral("PersonalizeBoardPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->width(), 190);
    EXPECT_EQ(preview->board_id(), hub->effective_board_color());
    hub->set_board_colors(QStringLiteral("verde"), QStringLiteral("original"));
    // The same preview object must follow the change at once: no events are run and the page is
    // not opened again.
    EXPECT_EQ(preview->board_id(), hub->effective_board_color());
    auto* open_colors =
        premium->column()->findChild<QPushButton*>(QStringLiteral("PersonalizeBoardColorsOpen"));
    ASSERT_NE(open_colors, nullptr);
    open_colors->click();
    QApplication::processEvents();
    ASSERT_NE(hub->board_colors_ui.data(), nullptr);
    EXPECT_TRUE(hub->board_colors_ui->isVisible());
}

TEST_F(PersonalizeTest, TheLaboratorySwitch)
{
    PremiumHub* premium = open();
    // Fetches the button anew on each call, so a switch that rebuilds the page cannot leave the
    // test holding a deleted one.
    auto lab = [&] {
        return premium->column()->findChild<QPushButton*>(QStringLiteral("LabCoordinates"));
    };
    ASSERT_NE(lab(), nullptr);
    EXPECT_EQ(lab()->text(), "COORDENADAS NO TABULEIRO: DESLIGADAS");
    lab()->click();
    EXPECT_EQ(modal_text("ConfirmTitle"), "ACESSO ANTECIPADO");
    EXPECT_FALSE(hub->lab_coords);
    // Clears the message, so that the later null check shows that the allowed click opened none.
    premium->close_modal();

    player->entitlements.set_test_membership(true, false);
    QApplication::processEvents();
    lab()->click();
    QApplication::processEvents();
    EXPECT_EQ(premium->modal(), nullptr);
    EXPECT_TRUE(hub->lab_coordinates_on());
    EXPECT_EQ(lab()->text(), "COORDENADAS NO TABULEIRO: LIGADAS");
    lab()->click();
    QApplication::processEvents();
    EXPECT_EQ(lab()->text(), "COORDENADAS NO TABULEIRO: DESLIGADAS");
    lab()->click();
    QApplication::processEvents();
    // Early access lost: shown off even though the stored switch is on.
    player->entitlements.set_test_membership(false, false);
    QApplication::processEvents();
    // The three allowed clicks went on, off, on, so the stored switch is on. Losing the right
    // changes what the button shows and leaves the stored value alone.
    EXPECT_TRUE(hub->lab_coords);
    EXPECT_EQ(lab()->text(), "COORDENADAS NO TABULEIRO: DESLIGADAS");
}

TEST_F(PersonalizeTest, NarrowWindowsAndTheDrawing)
{
    PremiumHub* premium = open();
    QImage wide = grab(QStringLiteral("personalize_wide"));
    // The backdrop and the sections are drawn: the page is far from one flat colour.
    const QColor corner = wide.pixelColor(5, wide.height() / 2);
    int differing = 0;
    for (int y = 0; y < wide.height(); y += 17)
        for (int x = 0; x < wide.width(); x += 17)
            if (wide.pixelColor(x, y) != corner) ++differing;
    // Every 17th pixel is sampled both ways, and more than about a third must differ from the
    // reference. A 1920 by 1080 picture would give 112 * 63 = 7056, so more than 2352 differing
    // points.
    EXPECT_GT(differing, (wide.width() / 17) * (wide.height() / 17) / 3);
    auto* title = premium->findChild<QLabel*>(QStringLiteral("Crumb"));
    ASSERT_NE(title, nullptr);

    resize(700, 900);
    EXPECT_TRUE(premium->narrow);
    EXPECT_DOUBLE_EQ(premium->k, 0.74);
    EXPECT_EQ(premium->crumbs(), QStringList({QStringLiteral("PERSONALIZAR")}));
    EXPECT_EQ(premium->back_button()->text(), "VOLTAR");
    auto* preview = premium->column()->findChild<cosmetics::BoardColorsPreview*>(
        QStringLiteral("PersonalizeBoardPreview"));
    ASSERT_NE(preview, nullptr);
    // Narrow windows have their own preview width: 190 scaled by the k of 0.74 would be about 141,
    // not 118.
    EXPECT_EQ(preview->width(), 118);
    grab(QStringLiteral("personalize_narrow"));

    resize(1000, 500);
    EXPECT_FALSE(premium->narrow);
    EXPECT_TRUE(premium->compact);
    EXPECT_DOUBLE_EQ(premium->k, 0.64);
    // Sizes scale with k and come out whole: 30 * 0.64 = 19.2, which gives 19.
    EXPECT_EQ(premium->fs(30), 19);
}

class PersonalizePhoneTest : public hub::testing::PhoneHubTest {};

TEST_F(PersonalizePhoneTest, ThePhoneProfileOpensThePageWhichEndsWithAWayBack)
{
    hub->show_page(QStringLiteral("profile"));
    settle();
    auto* entry = window->findChild<QPushButton*>(QStringLiteral("OpenPersonalizeMobile"));
    ASSERT_NE(entry, nullptr);
    entry->click();
    settle();
    PremiumHub* premium = hub->premium_hub();
    ASSERT_NE(premium, nullptr);
    EXPECT_TRUE(premium->isVisible());
    EXPECT_TRUE(premium->narrow);
    // On a phone the overlay covers the whole hub, so the page has to offer its own way out; the
    // button at its end is the one pressed below.
    EXPECT_EQ(premium->geometry(), hub->rect());
    auto* end = premium->column()->findChild<QPushButton*>(QStringLiteral("PremiumBackEnd"));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->text(), "VOLTAR");
    grab(QStringLiteral("personalize_phone"));
    end->click();
    settle();
    EXPECT_FALSE(premium->isVisible());
}

}  // namespace
