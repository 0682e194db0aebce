/*
 * Drives the dialog for board and piece colours inside a real MainHub and checks the swatches, the
 * status line, the confirm question and what reaches the preferences file. A pick on a locked
 * swatch ends at the status line. A pick on a free one opens a ConfirmBox, and a yes lets the hub
 * store the colour, set BoardColors::current_board and refresh the dialog. make() builds the whole
 * window around a preferences file in a temporary folder and may be called again inside a test for
 * another size or stored colour.
 */
#include "hub/board_colors_ui.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "cosmetics/board_colors.h"
#include "hub/main_hub.h"
#include "platform/fonts.h"
#include "platform/ini_settings.h"
#include "ui_kit/confirm_box.h"
#include "player_services.h"

namespace {

using cosmetics::BoardColors;
using hub::BoardColorsUi;
using hub::MainHub;

class BoardColorsUiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Fonts::apply();
        // Cleared before and after a test, so a value left in the environment cannot change how
        // the confirm box behaves here.
        qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV);
        make({1280, 720});
    }
    void TearDown() override { qunsetenv(ui_kit::ConfirmBox::AUTO_CONFIRM_ENV); }

    void make(QSize size, const QString& casas = {})
    {
        // The hub is a child of root and goes with it. It was started with the old player's
        // services, so it is deleted before player is replaced.
        modal = nullptr;
        root.reset();
        player = std::make_unique<test_support::PlayerServices>(dir.filePath("cosmetics_sync.cfg"),
                                                                nullptr);
        root = std::make_unique<QWidget>();
        root->resize(size);
        const QString prefs = dir.filePath("home_preferences.cfg");
        // Written before start(), which receives this file; an empty casas leaves the stored
        // choice as it is.
        if (!casas.isEmpty()) platform::IniSettings(prefs).set_value("board", "casas", casas);
        home = new MainHub(root.get());
        home->start(nullptr, player->services(), prefs);
        root->show();
        home->open_board_colors();
        modal = qobject_cast<BoardColorsUi*>(home->board_colors_ui.data());
        // A failed ASSERT returns from make() alone. From SetUp() that skips the test body, but a
        // test that calls make() itself runs on with a null modal.
        ASSERT_NE(modal, nullptr);
        QCoreApplication::processEvents();
    }
    // Opens the file afresh, so the answer is what was saved and not what the hub holds in memory.
    QString stored(const char* key) const
    {
        return platform::IniSettings(dir.filePath("home_preferences.cfg"))
            .string_value("board", QString::fromLatin1(key));
    }
    QImage render() const
    {
        QImage image(root->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        root->render(&image);
        const QString out = QDir::temp().filePath("veldor_board_colors");
        QDir().mkpath(out);
        image.save(out + QStringLiteral("/modal_%1x%2.png").arg(root->width()).arg(root->height()));
        return image;
    }

    // Members are destroyed from the last to the first: root with the hub goes before the player
    // services it uses, and the folder goes last.
    QTemporaryDir dir;
    std::unique_ptr<test_support::PlayerServices> player;
    std::unique_ptr<QWidget> root;
    MainHub* home = nullptr;
    BoardColorsUi* modal = nullptr;
};

TEST_F(BoardColorsUiTest, OpensFromTheHomeWithEverySwatchAndTheHint)
{
    EXPECT_EQ(modal->objectName(), "BoardColorsUI");
    EXPECT_EQ(modal->title_label()->text(), QString::fromUtf8("TABULEIRO E PEÇAS"));
    EXPECT_TRUE(modal->is_open());
    for (const auto& row : BoardColors::BOARDS)
        ASSERT_NE(modal->swatch(true, row.id.toString()), nullptr) << row.id.toString().toStdString();
    for (const auto& row : BoardColors::PIECES)
        ASSERT_NE(modal->swatch(false, row.id.toString()), nullptr);
    EXPECT_EQ(modal->status_text(), QString::fromUtf8(BoardColorsUi::HINT));
    EXPECT_EQ(modal->status_colour(), QColor::fromRgba(ui_kit::HomeModal::DIM));
    // Defaults: "madeira" and "original" are selected, league colours locked.
    EXPECT_TRUE(modal->swatch(true, "madeira")->selected);
    EXPECT_TRUE(modal->swatch(false, "original")->selected);
    EXPECT_TRUE(modal->swatch(true, "ouro")->locked);
    EXPECT_EQ(modal->swatch(true, "ouro")->toolTip(), "Conquiste a Liga Ouro no Ranked");
    EXPECT_EQ(modal->swatch(true, "verde")->toolTip(), "Verde");
    EXPECT_EQ(modal->swatch(false, "club")->toolTip(), "Exclusivo do Club VELDOR");
    EXPECT_EQ(modal->columns(), 5);
    // The home's button opens the same modal again.
    modal->close();
    home->show_page(MainHub::PAGE_SETTINGS);
    auto* entry = home->findChild<QAbstractButton*>("SettingsBoardColors");
    ASSERT_NE(entry, nullptr);
    entry->click();
    EXPECT_TRUE(modal->is_open());
    render();
}

TEST_F(BoardColorsUiTest, ALockMessageSurvivesExactlyOneRefreshAndNeverAsks)
{
    QSignalSpy changed(home, &MainHub::board_colors_changed);
    modal->pick(false, "fundador");
    EXPECT_EQ(modal->status_text(),
              QString::fromUtf8("Fundador: Exclusivo do Pacote Fundador."));
    EXPECT_TRUE(modal->status_is_lock());
    EXPECT_EQ(modal->status_colour(), QColor::fromRgb(BoardColorsUi::LOCK_COLOUR));
    EXPECT_EQ(root->findChild<ui_kit::ConfirmBox*>(), nullptr);
    modal->refresh();
    EXPECT_EQ(modal->status_text(), QString::fromUtf8("Fundador: Exclusivo do Pacote Fundador."));
    modal->refresh();
    EXPECT_EQ(modal->status_text(), QString::fromUtf8(BoardColorsUi::HINT));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(BoardColorsUiTest, ConfirmingSavesTheChoiceAndTheHubRefreshesTheModal)
{
    // Leaves the lock message on the status line, so the empty text below shows that a valid pick
    // clears it.
    modal->pick(true, "ferro");  // locked first
    auto* verde = modal->swatch(true, "verde");
    modal->pick(true, "verde");
    EXPECT_EQ(modal->status_text(), "");
    auto* box = root->findChild<ui_kit::ConfirmBox*>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->title()->text(), "CONFIRMAR TROCA?");
    EXPECT_TRUE(box->body()->text().contains("as cores do tabuleiro"));
    EXPECT_TRUE(box->body()->text().contains("Verde"));
    box->answer(true);
    EXPECT_EQ(home->board_color_pref, "verde");
    EXPECT_EQ(stored("casas"), "verde");
    EXPECT_EQ(BoardColors::current_board, "verde");
    // The pointer was taken before the answer, so the refresh must update the swatches in place
    // rather than build new ones.
    EXPECT_TRUE(verde->selected);
    EXPECT_FALSE(modal->swatch(true, "madeira")->selected);
    EXPECT_EQ(modal->status_text(), QString::fromUtf8(BoardColorsUi::HINT));
    EXPECT_EQ(modal->status_colour(), QColor::fromRgba(ui_kit::HomeModal::DIM));

    // "NÃO" changes nothing and leaves the line empty until the next refresh.
    modal->pick(false, "classicas");
    box = root->findChild<ui_kit::ConfirmBox*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(box, nullptr);
    box->answer(false);
    EXPECT_EQ(home->piece_color_pref, "original");
    EXPECT_EQ(modal->status_text(), "");
    // A press on the selected swatch does nothing.
    modal->pick(true, "verde");
    EXPECT_EQ(modal->status_text(), "");
}

TEST_F(BoardColorsUiTest, AStoredColourNoLongerReachedSelectsNothingAndShowsWood)
{
    make({1280, 720}, "ouro");
    EXPECT_EQ(home->effective_board_color(), "madeira");
    for (const auto& row : BoardColors::BOARDS)
        EXPECT_FALSE(modal->swatch(true, row.id.toString())->selected) << row.id.toString().toStdString();
    EXPECT_TRUE(modal->swatch(true, "ouro")->locked);
    // Reaching the league brings it back.
    player->standing.set_unlock_index(4);
    // Empty names change no choice; the call makes the hub weigh the stored ouro again against the
    // new league index and refresh the dialog.
    home->set_board_colors({}, {});
    EXPECT_TRUE(modal->swatch(true, "ouro")->selected);
    EXPECT_EQ(home->effective_board_color(), "ouro");
}

TEST_F(BoardColorsUiTest, ReviewModeShowsALeagueColourButSavesOnlyWhatWasReached)
{
    home->review_all = true;
    modal->refresh();
    EXPECT_FALSE(modal->swatch(true, "mestre")->locked);
    home->set_board_colors("mestre", "");
    EXPECT_EQ(home->effective_board_color(), "mestre");
    // The review colour shows as the hub's effective colour while the file holds madeira; azul
    // below needs no league and is written as chosen.
    EXPECT_EQ(stored("casas"), "madeira");
    home->set_board_colors("azul", "");
    EXPECT_EQ(stored("casas"), "azul");
}

TEST_F(BoardColorsUiTest, NarrowScreensUseThreeColumnsAndNamesShrinkToFit)
{
    make({390, 844});
    EXPECT_EQ(modal->columns(), 3);
    EXPECT_EQ(modal->status_text(), QString::fromUtf8(BoardColorsUi::HINT_NARROW));
    EXPECT_GE(modal->swatch_width(), BoardColorsUi::MIN_SWATCH);
    render();
    // A word wider than the label keeps shrinking to 9.
    EXPECT_EQ(BoardColorsUi::fit_name("Supercalifragilistico", 14, 2, 40), 9);
    // "Preto e branco" in a 70-pixel swatch on one line: shrinks until it fits, or to 9.
    const int px = BoardColorsUi::fit_name("Preto e branco", 20, 1, 60);
    EXPECT_LT(px, 20);
    EXPECT_GE(px, 9);
    // At 9 the shrinking stops whether or not the name fits, so a single line can be expected only
    // at a larger size.
    if (px > 9) {
        EXPECT_EQ(BoardColorsUi::line_count("Preto e branco",
                                            platform::Fonts::title_font(px, QFont::DemiBold), 60),
                  1);
    }
}

TEST_F(BoardColorsUiTest, RenderedSwatchesShowTheirColoursAndLockedOnesAreDimmed)
{
    auto* azul = modal->swatch(true, "azul");
    const QImage open = azul->picture(QSize(160, 80));
    // x 40 lies in the left half, which shows the light colour, and x 120 in the right half with
    // the darker one. The expected red is 222, so 177 is the lowest value accepted.
    const QColor light = open.pixelColor(40, 40);
    EXPECT_NEAR(light.red(), 0xde, 45);
    EXPECT_GT(light.lightness(), open.pixelColor(120, 40).lightness());
    auto* ouro = modal->swatch(true, "ouro");
    ASSERT_TRUE(ouro->locked);
    const QImage dim = ouro->picture(QSize(160, 80));
    // The same swatch is drawn locked and unlocked, so the lock is the only difference; a red of
    // 200 must drop to about 110, give or take 3.
    ouro->locked = false;
    const QImage bright = ouro->picture(QSize(160, 80));
    ouro->locked = true;
    EXPECT_NEAR(dim.pixelColor(40, 40).red(), bright.pixelColor(40, 40).red() * 0.55, 3);
    // The kings of a piece set stand on the dark background.
    const QImage kings = modal->swatch(false, "original")->picture(QSize(160, 80));
    EXPECT_EQ(kings.pixelColor(2, 2), QColor::fromRgb(hub::BoardColorSwatch::KINGS_BACKGROUND));
    int lit = 0;
    // Counts the pixels lighter than 150 along row 50; more than 5 of them show that the white
    // king was drawn there.
    for (int x = 0; x < 160; ++x)
        if (kings.pixelColor(x, 50).lightness() > 150) ++lit;
    EXPECT_GT(lit, 5);  // the white king
}

}  // namespace
