// The bot ladder page against the real bot progress, the side chooser, the settings page and
// the sound levels on the audio buses.
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QSlider>
#include <cmath>

#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "hub/bot_ladder_page.h"
#include "hub/home_preferences.h"
#include "hub/legal_ui.h"
#include "hub/menu_entry.h"
#include "hub/profile_plate.h"
#include "hub/settings_page.h"
#include "hub/side_chooser.h"
#include "hub_fixture.h"
#include "ui_kit/hud_button.h"
#include "ui_kit/mode_sound.h"
#include "ui_kit/volume_osd.h"

namespace hub::testing {
namespace {

// Gives the bots in ladder order, so the tests below can name a bot by its position and need no
// fixed ids.
QStringList ladder()
{
    return bot::BotLadder::ids();
}

// A checkmate the progress accepts as a local victory.
void defeat(MainHub* hub, const QString& id)
{
    // These seven half-moves are a whole game: White plays the odd ones, and h5f7 is the queen
    // taking on f7 with mate. The winner therefore matches the side "w" passed as the local
    // player's. Changing the side, or dropping the last move, would no longer describe a win for
    // that player.
    hub->bot_progress()->report_victory(id, QStringLiteral("w"),
                                      {"e2e4", "e7e5", "d1h5", "b8c6", "f1c4", "g8f6", "h5f7"});
}

TEST_F(HubTest, AFreshLadderOffersOnlyTheFirstBot)
{
    // A hard assertion, because the loop below indexes positions 0 to 10 and a shorter list would
    // be read past its end.
    ASSERT_EQ(ladder().size(), 11);
    BotLadderPage* page = hub->bot_ladder_page();
    for (int i = 0; i < 11; ++i) {
        const QString id = ladder().at(i);
        QPushButton* b = page->challenge_button(id);
        ASSERT_NE(b, nullptr) << id.toStdString();
        EXPECT_EQ(b->objectName(), QStringLiteral("Challenge_") + id);
        // From here on, button, caption, state word and highlight must agree for the same bot:
        // position 0 is open in all four, positions 1 to 10 are closed in all four.
        EXPECT_EQ(b->isEnabled(), i == 0);
        EXPECT_EQ(b->text(), i == 0 ? "DESAFIAR" : "BLOQUEADO");
        EXPECT_EQ(page->state_text(id), i == 0 ? "DISPONÍVEL" : "BLOQUEADO");
        EXPECT_EQ(page->highlighted(id), i == 0);
    }
    EXPECT_EQ(page->storage_note(), hub->bot_progress()->storage_label());
}

TEST_F(HubTest, ADefeatedBotUnlocksTheNextWhileThePageIsOpen)
{
    hub->show_page(QStringLiteral("bot"));
    // The page is already showing and is not opened again before the checks, so the new states
    // have to reach it from the reported victory itself.
    defeat(hub, ladder().at(0));
    ASSERT_TRUE(hub->bot_progress()->is_defeated(ladder().at(0)));
    BotLadderPage* page = hub->bot_ladder_page();
    // One win moves three positions: bot 0 is beaten but stays playable, bot 1 opens and takes
    // over the highlight, and bot 2 stays locked because only the direct successor opens.
    EXPECT_EQ(page->state_text(ladder().at(0)), "DERROTADO");
    EXPECT_EQ(page->challenge_button(ladder().at(0))->text(), "JOGAR DE NOVO");
    EXPECT_TRUE(page->challenge_button(ladder().at(0))->isEnabled());
    EXPECT_EQ(page->state_text(ladder().at(1)), "DISPONÍVEL");
    EXPECT_TRUE(page->highlighted(ladder().at(1)));
    EXPECT_FALSE(page->highlighted(ladder().at(0)));
    EXPECT_FALSE(page->challenge_button(ladder().at(2))->isEnabled());
    // Every bot beaten: no highlight, every button plays again.
    for (const QString& id : ladder()) defeat(hub, id);
    // The line above reports the wins in ladder order and bot 0 for the second time, so a repeated
    // victory must leave its state as it was.
    for (const QString& id : ladder()) {
        EXPECT_FALSE(page->highlighted(id));
        EXPECT_EQ(page->challenge_button(id)->text(), "JOGAR DE NOVO");
    }
}

TEST_F(HubTest, AChallengeAsksTheSideAndTheSideStartsTheMatch)
{
    // Wins over positions 0 to 3 open position 4 as the next one. The test relies on this: 3 and 1
    // can be clicked as replays, while 8 is still locked.
    for (int i = 0; i < 4; ++i) defeat(hub, ladder().at(i));
    QSignalSpy play(hub, &MainHub::play_bot_requested);
    hub->show_page(QStringLiteral("bot"));
    hub->bot_ladder_page()->challenge_button(ladder().at(3))->click();
    // Clicking a bot only leads to the choice of side. The single signal counted further down
    // shows that this first visit, left through the back button, started no match.
    EXPECT_EQ(hub->page, "bot_side");
    EXPECT_TRUE(hub->side_chooser()->isVisible());
    const auto fourth = bot::BotLadder::entry(ladder().at(3));
    EXPECT_EQ(hub->side_chooser()->opponent(), QStringLiteral("Adversário: ") + fourth->name);
    hub->side_chooser()->side_button(QStringLiteral("back"))->click();  // VOLTAR AOS NÍVEIS
    EXPECT_EQ(hub->page, "bot");
    // A different bot is picked after going back, so the signal must carry the latest choice
    // (position 1) and not the one given up (position 3).
    hub->bot_ladder_page()->challenge_button(ladder().at(1))->click();
    hub->side_chooser()->side_button(QStringLiteral("b"))->click();
    ASSERT_EQ(play.count(), 1);
    EXPECT_EQ(play.at(0).at(0).toString(), ladder().at(1));
    EXPECT_EQ(play.at(0).at(1).toString(), "b");
    // A locked bot cannot be challenged, even from elsewhere.
    emit hub->bot_ladder_page()->challenged(ladder().at(8));
    // Emitting the page's signal directly goes round the disabled button, so the hub itself has to
    // check the lock. The selection staying on position 1 shows that the request for position 8
    // was ignored.
    EXPECT_EQ(hub->selected_difficulty, ladder().at(1));
}

TEST_F(HubTest, TheSideChooserFadesInAndFitsLongNames)
{
    SideChooser* side = hub->side_chooser();
    side->set_opponent(QStringLiteral("Adversário: BOT MADEIRA"));
    // A name of ordinary length keeps the 38 px size; sixty wide letters bring the same line down
    // to 27 px.
    EXPECT_EQ(side->opponent_px(), 38);
    side->set_opponent(QStringLiteral("Adversário: ") + QString(60, QLatin1Char('W')));
    EXPECT_EQ(side->opponent_px(), 27);
    hub->show_page(QStringLiteral("bot_side"));
    // Read before any time is stepped, the fade is still at its start; step(0.3) is enough to
    // complete it.
    EXPECT_DOUBLE_EQ(side->fade(), 0.0);
    step(0.3);
    EXPECT_DOUBLE_EQ(side->fade(), 1.0);
}

TEST_F(HubTest, TheKeyboardAloneReachesABotMatch)
{
    // With bot 0 beaten, the bot to challenge next is no longer the first in the list, so the
    // focus check below can tell the two apart.
    defeat(hub, ladder().at(0));
    QSignalSpy play(hub, &MainHub::play_bot_requested);
    // Each key goes to whatever widget holds the focus at that moment. It is looked up again for
    // every press because a page change moves the focus, and a page that failed to take it would
    // break the chain.
    hub->menu_buttons().first()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(hub->page, "bot");
    // The focus waits on the bot to challenge next.
    EXPECT_EQ(QApplication::focusWidget(), hub->bot_ladder_page()->challenge_button(ladder().at(1)));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(hub->page, "bot_side");
    // One Tab from the button focused on opening must land on "b"; the final check on the signal's
    // second argument depends on that tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(play.count(), 1);
    EXPECT_EQ(play.at(0).at(0).toString(), ladder().at(1));
    EXPECT_EQ(play.at(0).at(1).toString(), "b");
}

TEST_F(HubTest, ThePartidaLocalHotspotStartsAGameForTwo)
{
    QSignalSpy local(hub, &MainHub::play_local_requested);
    hub->show_page(QStringLiteral("bot"));
    // The buttons are found by object name, so renaming "BotLocal" or "BotBack" in the page makes
    // the lookup return null here.
    hub->bot_ladder_page()->findChild<QPushButton*>(QStringLiteral("BotLocal"))->click();
    EXPECT_EQ(local.count(), 1);
    hub->bot_ladder_page()->findChild<QPushButton*>(QStringLiteral("BotBack"))->click();
    EXPECT_EQ(hub->page, "main");
}

// Sound.

double db(double level)
{
    // Turns a linear level into decibels: 1.0 gives 0 dB and 0.5 about -6.02 dB. The floor of
    // 0.0001 keeps the logarithm away from zero and caps silence at -80 dB.
    return 20.0 * std::log10(std::max(level, 0.0001));
}

TEST_F(HubTest, AFreshStartSetsTheBusesFromTheDefaults)
{
    ASSERT_NE(buses->bus(QStringLiteral("Music")), nullptr);
    ASSERT_NE(buses->bus(QStringLiteral("Effects")), nullptr);
    // The default levels in decibels: 0.8 is about -1.94 dB for the effects and 0.65 about -3.74
    // dB for the music.
    EXPECT_NEAR(buses->bus(QStringLiteral("Effects"))->gain_db(), db(0.8), 0.01);
    EXPECT_NEAR(buses->bus(QStringLiteral("Music"))->gain_db(), db(0.65), 0.01);
    EXPECT_FALSE(buses->master().muted());
    EXPECT_EQ(hub->sound_button()->glyph, "sound_on");
}

TEST_F(HubTest, ThePopoverMutesAtTheBottomAndKeepsTheLevel)
{
    // Zero from this path means mute: the flag is set and the bus goes silent, but the stored
    // level stays at 0.65 so that it isn't lost. A later level above zero clears the flag, and 1.7
    // is held to 1.0.
    hub->set_mode_volume(QStringLiteral("music"), 0.0);
    EXPECT_TRUE(hub->music_muted());
    EXPECT_DOUBLE_EQ(hub->music_volume(), 0.65);
    EXPECT_TRUE(buses->bus(QStringLiteral("Music"))->muted());
    hub->set_mode_volume(QStringLiteral("music"), 0.5);
    EXPECT_FALSE(hub->music_muted());
    EXPECT_FALSE(buses->bus(QStringLiteral("Music"))->muted());
    EXPECT_NEAR(buses->bus(QStringLiteral("Music"))->gain_db(), db(0.5), 0.01);
    hub->set_mode_volume(QStringLiteral("music"), 1.7);
    EXPECT_DOUBLE_EQ(hub->music_volume(), 1.0);
    // Both sounds muted: the glyph is off although the master is on.
    hub->set_mode_volume(QStringLiteral("music"), 0.0);
    hub->set_mode_volume(QStringLiteral("fx"), 0.0);
    // Glyph and tooltip answer different questions. The glyph tells whether either sound can be
    // heard, the tooltip only describes the master switch, which is still on.
    EXPECT_EQ(hub->sound_button()->glyph, "sound_off");
    EXPECT_EQ(hub->sound_button()->toolTip(), "Som ligado · clique para silenciar");
    EXPECT_EQ(HomePreferences::load(prefs_path()).music_muted, true);
}

TEST_F(HubTest, TheSettingsSlidersAndCaptionsFollowLevelsChangedAnywhere)
{
    SettingsPage* page = hub->settings_page();
    // The sliders count in whole percent of the level, so 0.65 is 65 and 0.42 below is 42.
    EXPECT_EQ(page->music_slider()->value(), 65);
    EXPECT_EQ(page->music_caption(), "Música  •  65%");
    EXPECT_EQ(page->effects_caption(), "Efeitos Sonoros  •  80%");
    EXPECT_FALSE(QFile::exists(prefs_path()));  // building the page saved nothing
    // Elsewhere: the popover.
    hub->set_mode_volume(QStringLiteral("fx"), 0.42);
    EXPECT_EQ(page->effects_slider()->value(), 42);
    EXPECT_EQ(page->effects_caption(), "Efeitos Sonoros  •  42%");
    // The slider itself: saved, shown, on the bus.
    page->music_slider()->setValue(0);
    // Unlike the popover path, the slider at the bottom stores a real level of 0.0 and leaves the
    // mute flag off; the bus is muted because the level is zero. Code that reads only the flag
    // would miss this silence.
    EXPECT_DOUBLE_EQ(hub->music_volume(), 0.0);
    EXPECT_FALSE(hub->music_muted());
    EXPECT_TRUE(buses->bus(QStringLiteral("Music"))->muted());
    EXPECT_EQ(page->music_caption(), "Música  •  0%");
    EXPECT_DOUBLE_EQ(HomePreferences::load(prefs_path()).music_volume, 0.0);
    ASSERT_NE(hub->volume_osd(), nullptr);
    EXPECT_TRUE(hub->volume_osd()->isVisible());
}

TEST_F(HubTest, TheMasterMuteOpensBackWithTheHomeVolume)
{
    hub->toggle_sound();
    EXPECT_TRUE(buses->master().muted());
    EXPECT_EQ(hub->sound_button()->toolTip(), "Som desligado · clique para ligar");
    // With the master muted, one click does two things: it opens the sound again and brings up the
    // volume popover.
    hub->sound_button()->click();
    EXPECT_FALSE(buses->master().muted());
    EXPECT_NE(ui_kit::ModeSound::popover_of(hub), nullptr);
}

TEST_F(HubTest, SettingsPlatesSwitchAndSayTheirState)
{
    // Plates are addressed by position: 0 is pre-move, 2 the emotes and 3 the legal texts.
    // Reordering them on the page breaks these checks.
    SettingsPage* page = hub->settings_page();
    QSignalSpy premove(hub, &MainHub::premove_changed);
    EXPECT_EQ(page->plate_title(0), "Pré-move: Ligado");
    page->plate(0)->click();
    EXPECT_EQ(page->plate_title(0), "Pré-move: Desligado");
    EXPECT_EQ(page->plate_subtitle(0), "Clique para ligar");
    EXPECT_EQ(MainHub::title_of(page->plate(0)), "PRÉ-MOVE: DESLIGADO");
    EXPECT_FALSE(HomePreferences::load(prefs_path()).premove);
    page->plate(0)->click();
    // Each click sends one signal carrying the new state: false for the first click, true for the
    // second, which also puts the setting back on.
    ASSERT_EQ(premove.count(), 2);
    EXPECT_FALSE(premove.at(0).at(0).toBool());
    EXPECT_TRUE(premove.at(1).at(0).toBool());
    // The emote plate reads the stored switch, also after a change made elsewhere.
    EXPECT_EQ(page->plate_title(2), "Emotes: Ligados");
    page->plate(2)->click();
    EXPECT_EQ(page->plate_title(2), "Emotes: Desligados");
    // The emote switch is reached through static calls, not through the hub. The toggle two lines
    // down must therefore reach the open page by itself, before show_page, and it also leaves the
    // switch on as it was found.
    EXPECT_FALSE(emote::EmotePrefs::enabled());
    emote::EmotePrefs::toggle();
    EXPECT_EQ(page->plate_title(2), "Emotes: Ligados");
    hub->show_page(QStringLiteral("settings"));
    EXPECT_EQ(page->plate_title(2), "Emotes: Ligados");
    // The legal plate opens TERMOS E PRIVACIDADE at the terms.
    page->plate(3)->click();
    ASSERT_NE(hub->legal_ui(), nullptr);
    EXPECT_TRUE(hub->legal_ui()->is_open());
    EXPECT_EQ(hub->legal_ui()->tab(), "termos");
}

TEST(SettingsPlateTitle, ShrinksToFitButNeverBelowEighteen)
{
    // A short title keeps the full 36 px. The middle case depends on font metrics, so only a range
    // is checked; eighty wide letters cannot fit in 300 and stop at the floor of 18.
    EXPECT_EQ(SettingsPage::fit_plate_title(QStringLiteral("Curto"), 438), 36);
    const int px = SettingsPage::fit_plate_title(QStringLiteral("Tabuleiro e Peças de Cristal"), 300);
    EXPECT_LT(px, 36);
    EXPECT_GE(px, 18);
    EXPECT_EQ(SettingsPage::fit_plate_title(QString(80, QLatin1Char('W')), 300), 18);
}

TEST_F(HubTest, TheNicknameNeverReplacesTheLocalNameInTheFile)
{
    hub->set_local_name(QStringLiteral("Bia"));
    hub->player_name = QStringLiteral("NickDaConta");  // what the stage does after a sign-in
    // Changing a volume saves the preferences, name included. The save must take the local name
    // "Bia" and not player_name, which at this moment holds the account's nickname.
    hub->set_mode_volume(QStringLiteral("fx"), 0.3);
    EXPECT_EQ(HomePreferences::load(prefs_path()).name, "Bia");
}

TEST_F(HubTest, ThePlateShowsTheBestRankedStanding)
{
    // Without any ranked data the plate falls back to the lowest league with 0 PL.
    EXPECT_EQ(hub->profile_plate()->league_text(), "Madeira · 0 / 100 PL");
    player->standing.apply_ranked(
        {{"ranked_3min", QVariantMap{{"league", 3}, {"pl", 70}, {"highest_league", 3}}},
         {"ranked_5min", QVariantMap{{"league", 3}, {"pl", 40}, {"highest_league", 4}}},
         {"ranked_10min", QVariantMap{{"league", 1}, {"pl", 99}, {"highest_league", 1}}}});
    // The highest current league wins, then the higher PL. League 3 with 70 beats league 3 with
    // 40, although the latter once reached league 4, and 99 PL in league 1 count for nothing. The
    // bar is 70 / 100 = 0.7.
    EXPECT_EQ(hub->profile_plate()->league_text(), "Prata · 70 / 100 PL");
    EXPECT_DOUBLE_EQ(hub->profile_plate()->bar_fill(), 0.7);
    // Out-of-range values from the server are held to the ladder and to 0..100.
    player->standing.apply_ranked({{"ranked_3min", QVariantMap{{"league", 40}, {"pl", 400}}}});
    // League 40 is held to the top of the ladder and 400 PL to 100. The empty map after it
    // replaces the standing and brings back the default.
    EXPECT_EQ(hub->profile_plate()->league_text(), "Challenger · 100 / 100 PL");
    player->standing.apply_ranked({});
    EXPECT_EQ(hub->profile_plate()->league_text(), "Madeira · 0 / 100 PL");
}

}  // namespace
}  // namespace hub::testing
