// The desk panel and the phone action bar on a bare layer, without a stage.
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "stage/desk_panel.h"
#include "stage/match_settings_panel.h"
#include "stage/phone_bar.h"
#include "ui_kit/hud_button.h"

namespace stage::testing {
namespace {

// Qt keeps a widget's children in stacking order, bottom first, so the list of names also tells
// what lies over what. Deeper descendants are left out.
QStringList child_names(const QWidget& layer)
{
    QStringList out;
    for (QWidget* w : layer.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        out << w->objectName();
    return out;
}

// The caption lies under the panel and the status line under the bar, as they stack.
TEST(DeskWidgets, TheirPiecesLieOnTheLayerInTheirOrder)
{
    // Declared before the widgets that have it as parent: locals are destroyed in reverse, so they
    // leave the layer before it would delete its remaining children. The other tests here rely on
    // the same order.
    QWidget layer;
    DeskPanel desk(&layer);
    PhoneBar bar(&layer);
    desk.settings->setObjectName(QStringLiteral("Settings"));
    EXPECT_EQ(child_names(layer),
              (QStringList{"BotInfo", "MatchPlayerPanel", "Settings", "PlayerCard",
                           "MobileStatus", "MobileActions", "MobilePromotion"}));
    // The layer itself is never shown, so isVisible() would be false for everything; isHidden()
    // tells whether the widget's own state is hidden.
    for (QWidget* w : {static_cast<QWidget*>(&desk), static_cast<QWidget*>(desk.bot_info),
                       static_cast<QWidget*>(desk.settings), desk.player_card,
                       static_cast<QWidget*>(&bar), static_cast<QWidget*>(bar.status),
                       bar.promotion})
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
}

TEST(DeskWidgets, TheBotCaptionNamesTheLevelOnceAndTheSideOnTheDesktop)
{
    struct Case {
        bool phone;
        const char* mode;
        const char* level;
        const char* caption;
    };
    // "FÁCIL" gains the word BOT, while "BOT MADEIRA" already has it and must not become "BOT BOT
    // MADEIRA". The phone drops the side, and a local game ignores the level.
    const Case cases[] = {
        {false, "bot", "FÁCIL", "BOT FÁCIL  ·  VOCÊ: PRETAS"},
        {false, "bot", "BOT MADEIRA", "BOT MADEIRA  ·  VOCÊ: PRETAS"},
        {true, "bot", "FÁCIL", "BOT · FÁCIL"},
        {true, "bot", "BOT MADEIRA", "BOT MADEIRA"},
        {true, "local", "FÁCIL", "PARTIDA LOCAL"},
    };
    QWidget layer;
    DeskPanel desk(&layer);
    for (const Case& c : cases) {
        desk.show_bot_caption(c.phone, QString::fromUtf8(c.mode), QString::fromUtf8(c.level),
                              QStringLiteral("PRETAS"));
        EXPECT_EQ(desk.bot_info->text().toStdString(), c.caption) << c.mode << " " << c.level;
    }
}

TEST(DeskWidgets, ThePanelShowsOnlyInADesktopMatchOffTheTable)
{
    // The second row of flags is what goes in, the third what must show. In these cases the panel
    // needs a match off the phone and off the table, the person button needs a bot game, and
    // restart needs a started game that is neither ranked nor on the table.
    struct Case {
        const char* mode;
        bool phone, match, skin, started, compact_row;
        bool panel, person, restart;
        const char* side;
    };
    const Case cases[] = {
        {"bot", false, true, false, true, false, true, true, true, "Você joga de Pretas"},
        {"bot", false, true, false, false, false, true, true, false, "Você joga de Pretas"},
        {"local", false, true, false, true, true, true, false, true, "Partida local"},
        {"ranked", false, true, false, true, false, true, false, false, "Você joga de Pretas"},
        {"bot", false, true, true, true, false, false, true, false, "Você joga de Pretas"},
        {"bot", true, true, false, true, false, false, true, true, "Você joga de Pretas"},
        {"home", false, false, false, false, false, false, false, false, "Você joga de Pretas"},
    };
    QWidget layer;
    DeskPanel desk(&layer);
    // One panel serves all the cases, so each refresh must also undo what the case before it left,
    // such as the local game's side text. In the phone case the panel is hidden while its buttons
    // keep their own shown state.
    for (const Case& c : cases) {
        DeskPanel::View v;
        v.mode = QString::fromLatin1(c.mode);
        v.phone = c.phone;
        v.match = c.match;
        v.skin = c.skin;
        v.flipped = true;
        v.game_started = c.started;
        v.compact_row = c.compact_row;
        desk.refresh(v);
        const std::string at = std::string(c.mode) + (c.phone ? " phone" : "") +
                               (c.skin ? " table" : "") + (c.started ? " started" : "");
        EXPECT_EQ(!desk.isHidden(), c.panel) << at;
        EXPECT_EQ(!desk.person->isHidden(), c.person) << at;
        EXPECT_EQ(!desk.restart->isHidden(), c.restart) << at;
        EXPECT_EQ(desk.side->text().toStdString(), c.side) << at;
    }
}

TEST(DeskWidgets, TheToolsSayWhenTheAnalyseButtonComesOrGoes)
{
    QWidget layer;
    DeskPanel desk(&layer);
    layer.show();
    desk.show();
    DeskPanel::Tools t;
    t.fullscreen_supported = true;
    t.fullscreen_on = true;
    t.has_status = true;
    t.analyse_status = QStringLiteral("3 análises hoje");
    // The result tells whether the analyse button's visibility changed, not whether anything was
    // refreshed: a repeat of the same tools gives false.
    EXPECT_TRUE(desk.refresh_tools(t));  // made showing, the first refresh hides it
    EXPECT_TRUE(desk.analyze->isHidden());
    EXPECT_FALSE(desk.refresh_tools(t));
    EXPECT_EQ(desk.fullscreen->glyph, "exit_fullscreen");
    EXPECT_EQ(desk.fullscreen->toolTip(), "Sair da tela cheia");
    t.analyse = true;
    t.fullscreen_on = false;
    // The status text was set from the start; it is read from the tooltip once the button is
    // there, joined after "Analisar partida".
    EXPECT_TRUE(desk.refresh_tools(t));
    EXPECT_FALSE(desk.refresh_tools(t));
    EXPECT_FALSE(desk.analyze->isHidden());
    EXPECT_EQ(desk.analyze->toolTip(), "Analisar partida · 3 análises hoje");
    EXPECT_EQ(desk.fullscreen->glyph, "fullscreen");
    EXPECT_EQ(desk.fullscreen->toolTip(), "Tela cheia");
    EXPECT_TRUE(desk.mark->isHidden());
    desk.show_marked(2);
    EXPECT_EQ(desk.mark->toolTip(), "Marcado para revisar (2)");
}

TEST(PhoneBarTest, WhichButtonsShowFollowsTheMatch)
{
    struct Case {
        const char* name;
        PhoneBar::State state;
        QStringList shown;
        const char* restart;
    };
    PhoneBar::State bot;
    bot.mark = true;
    bot.analyse = true;
    bot.fullscreen_supported = true;
    PhoneBar::State ranked;
    ranked.online = true;
    ranked.draw_offer = true;
    ranked.draw_caption = QStringLiteral("Empate oferecido");
    ranked.music_off = true;
    PhoneBar::State lobby;
    lobby.online = true;
    lobby.restart_hidden = true;
    lobby.fx_off = true;
    // The expected names are in child order, so the comparison fixes the buttons' order too.
    // Restart's caption follows the online flag even when the button is hidden: the lobby still
    // reads "Desistir".
    const Case cases[] = {
        {"bot",
         bot,
         {"MobileRestart", "MobileMark", "MobileAnalyze", "MobileMusic", "MobileEffects",
          "MobileFullscreen"},
         "Reiniciar"},
        {"ranked", ranked, {"MobileRestart", "MobileDraw", "MobileMusic", "MobileEffects"},
         "Desistir"},
        {"lobby", lobby, {"MobileMusic", "MobileEffects"}, "Desistir"},
    };
    QWidget layer;
    PhoneBar bar(&layer);
    for (const Case& c : cases) {
        bar.refresh(c.state);
        QStringList shown;
        for (QPushButton* b : bar.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (!b->isHidden()) shown << b->objectName();
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(bar.restart->text().toStdString(), c.restart) << c.name;
        EXPECT_TRUE(bar.promotion->isHidden()) << c.name;
    }
    // The loop ended on the lobby state, so the ranked one is applied again before its captions
    // are read. Only its music is off, hence NÃO for music and SIM for effects.
    bar.refresh(ranked);
    EXPECT_EQ(bar.draw->text(), "Empate oferecido");
    EXPECT_EQ(bar.music->text(), "Música: NÃO");
    EXPECT_EQ(bar.fx->text(), "Efeitos: SIM");
    bar.show_marked(3);
    EXPECT_EQ(bar.mark->text(), "Marcado (3)");
}

TEST(PhoneBarTest, TheStatusLineShortensTheBoardsStatus)
{
    QWidget layer;
    PhoneBar bar(&layer);
    PhoneBar::State s;
    // This flag decides only whether the line shows. The text is still updated when it is false,
    // as the second half checks.
    s.status = true;
    // The side after the dot is dropped here; in the bot's status below it is the level, "FÁCIL",
    // that goes.
    s.board_status = QStringLiteral("XEQUE! SUA VEZ · BRANCAS");
    bar.refresh(s);
    EXPECT_FALSE(bar.status->isHidden());
    EXPECT_EQ(bar.status->text(), "XEQUE! SUA VEZ");
    s.status = false;
    s.board_status = QStringLiteral("BOT FÁCIL PENSANDO…");
    bar.refresh(s);
    EXPECT_TRUE(bar.status->isHidden());
    EXPECT_EQ(bar.status->text(), "BOT PENSANDO…");
}

TEST(PhoneBarTest, TheDockedChatToggleCountsAmongTheItemsAndAsksForALayoutWhenItChanges)
{
    QWidget layer;
    PhoneBar bar(&layer);
    EXPECT_FALSE(bar.show_chat_toggle(true));  // nothing docked yet
    // Starts as a child of the layer, so the parent check below proves that docking moves it into
    // the bar, where it stays hidden until asked for.
    auto* toggle = new QPushButton(QStringLiteral("Chat"), &layer);
    bar.dock(toggle);
    EXPECT_EQ(toggle->parentWidget(), &bar);
    EXPECT_TRUE(toggle->isHidden());
    // Compared as a difference, so the test doesn't depend on how many items the bar shows by
    // default.
    const int before = bar.shown_items();
    EXPECT_TRUE(bar.show_chat_toggle(true));
    EXPECT_FALSE(bar.show_chat_toggle(true));
    EXPECT_EQ(bar.shown_items(), before + 1);
    EXPECT_TRUE(bar.show_chat_toggle(false));
    EXPECT_EQ(bar.shown_items(), before);
}

TEST(PhoneBarTest, ThePromotionButtonsNameTheirPiece)
{
    QWidget layer;
    PhoneBar bar(&layer);
    QSignalSpy chosen(&bar, &PhoneBar::promotion_chosen);
    const QList<QPushButton*> buttons = bar.promotion->findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 4);
    // The promotion box is still hidden; click() works regardless, as it needs the button enabled,
    // not visible. Clicking in child order makes "QRBN" check the buttons' order as well as the
    // piece each one sends.
    for (QPushButton* b : buttons) b->click();
    QString kinds;
    for (const QList<QVariant>& args : chosen) kinds += QChar::fromLatin1(args[0].value<char>());
    EXPECT_EQ(kinds, "QRBN");
}

}  // namespace
}  // namespace stage::testing
