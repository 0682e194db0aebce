/*
 * Checks the modal shown after a game against a bot, with its win, defeat, draw and error faces.
 * The rules for the next rival and the draw sentence are tested without a window; the fixture then
 * shows each face in a real one and reads its texts, buttons and signals. Rewards come from the
 * ladder catalog, so these tests need the assets. Phone or desktop wording is chosen through a
 * callback that the fixture controls. A last test checks that the painted art matches the hotspots
 * laid over it.
 */
#include "bot/reward_modal.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "bot/bot_ladder.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "ui_kit/desk_art_modal.h"
#include "render_dump.h"
#include "ui_kit/reward_fx.h"
#include "ui_kit/esc_stack.h"

namespace {

using bot::RewardModal;

TEST(RewardModalRules, NextRivalAlongTheLadder)
{
    // The cases below depend on the catalog, so a missing or changed one stops the test here with
    // a clear message.
    ASSERT_EQ(bot::BotLadder::ids().size(), 11) << "the ladder catalog is in the assets";
    EXPECT_EQ(RewardModal::next_of("madeira"), "ferro");
    EXPECT_EQ(RewardModal::next_of("grande_mestre"), "challenger");
    // The last bot has no successor, and "easy" is not a step of the ladder; both give an empty
    // id.
    EXPECT_EQ(RewardModal::next_of("challenger"), "");
    EXPECT_EQ(RewardModal::next_of("easy"), "");
}

struct DrawCase {
    const char* reason;
    const char* info;
};

class DrawInfoTest : public ::testing::TestWithParam<DrawCase> {};

// The text after the dash is trimmed, put in lower case and set before the fixed sentence: "EMPATE
// — AFOGAMENTO" gives "Empate por afogamento." A bare "EMPATE" or an empty reason adds nothing,
// and a reason without a dash is used whole.
TEST_P(DrawInfoTest, ReasonAfterTheDash)
{
    EXPECT_EQ(RewardModal::draw_info(QString::fromUtf8(GetParam().reason)),
              QString::fromUtf8(GetParam().info));
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, DrawInfoTest,
    ::testing::Values(
        DrawCase{"EMPATE", "Para avançar no Desafio das Ligas é preciso vencer."},
        DrawCase{"", "Para avançar no Desafio das Ligas é preciso vencer."},
        DrawCase{"EMPATE — AFOGAMENTO",
                 "Empate por afogamento. Para avançar no Desafio das Ligas é preciso vencer."},
        DrawCase{"  EMPATE — REGRA DOS 50 LANCES ",
                 "Empate por regra dos 50 lances. Para avançar no Desafio das Ligas é preciso "
                 "vencer."},
        DrawCase{"MATERIAL INSUFICIENTE",
                 "Empate por material insuficiente. Para avançar no Desafio das Ligas é preciso "
                 "vencer."}));

struct ModalFixture : ::testing::Test {
    QWidget window;
    RewardModal* modal = nullptr;
    bool phone = false;

    void SetUp() override
    {
        platform::Fonts::apply();
        window.resize(1920, 1080);
        modal = new RewardModal(&window);
        // The callback reads the flag when it is called, so a test can switch to the phone after
        // SetUp, as long as it does so before showing a face.
        modal->is_mobile = [this] { return phone; };
        window.show();
        // Lets the show and resize events arrive before a test opens the modal.
        QCoreApplication::processEvents();
    }

    QJsonObject reward_of(const char* id) { return bot::BotLadder::reward(id); }
    bool shows(const QString& text) const { return modal->texts().contains(text); }
};

TEST_F(ModalFixture, FirstWinOverTheFirstBot)
{
    // The last argument tells a first win from a replayed one; it decides between the unlocking
    // texts here and the "novamente" texts of the next test.
    modal->show_progress("madeira", reward_of("madeira"), true);
    ASSERT_TRUE(modal->is_open());
    EXPECT_EQ(modal->next_bot, "ferro");
    EXPECT_TRUE(shows("BOT MADEIRA DERROTADO"));
    EXPECT_TRUE(shows("Próximo adversário desbloqueado:"));
    EXPECT_TRUE(shows("BOT FERRO"));
    EXPECT_TRUE(shows("Recompensa desbloqueada!"));
    EXPECT_TRUE(shows("Avatar Rei de Madeira desbloqueado (arte em breve)"));
    EXPECT_TRUE(shows("AVANÇAR PARA O BOT FERRO"));
    EXPECT_EQ(modal->buttons.keys(), (QStringList{"advance", "analyze", "home"}));
    QTest::qWait(260);  // the face fades in over 0.18 s
    test_render::grab(&window, "bot_win_desktop");

    QSignalSpy advance(modal, &RewardModal::advance_requested);
    bool closed_first = false;
    // This slot runs while the signal is being emitted, so it records whether the modal had
    // already closed by then. A receiver can therefore open another screen at once without this
    // one still standing over it.
    QObject::connect(modal, &RewardModal::advance_requested, modal,
            [&] { closed_first = !modal->is_open(); });
    QTest::mouseClick(modal->buttons["advance"], Qt::LeftButton);
    ASSERT_EQ(advance.count(), 1);
    EXPECT_EQ(advance.at(0).at(0).toString(), "ferro");
    EXPECT_TRUE(closed_first);
}

TEST_F(ModalFixture, ReplayedWinOnTheDesktop)
{
    modal->show_progress("madeira", reward_of("madeira"), false);
    EXPECT_TRUE(shows("BOT MADEIRA DERROTADO NOVAMENTE"));
    EXPECT_TRUE(shows("Próximo adversário:"));
    EXPECT_TRUE(shows("Recompensa já conquistada"));
    EXPECT_TRUE(shows("Avatar Rei de Madeira · sem recompensa nova"));
    EXPECT_TRUE(shows("JOGAR PRÓXIMO BOT · BOT FERRO"));
}

TEST_F(ModalFixture, TheLastBotCompletesTheLadder)
{
    QSignalSpy replay(modal, &RewardModal::replay_requested);
    // The last bot has no next rival, so the face offers "replay", which carries the id of the bot
    // just beaten.
    modal->show_progress("challenger", reward_of("challenger"), true);
    EXPECT_TRUE(shows("DESAFIO DAS LIGAS CONCLUÍDO"));
    EXPECT_TRUE(shows("DO MADEIRA AO CHALLENGER"));
    EXPECT_TRUE(shows("JOGAR NOVAMENTE"));
    ASSERT_TRUE(modal->buttons.contains("replay"));
    modal->buttons["replay"]->click();
    ASSERT_EQ(replay.count(), 1);
    EXPECT_EQ(replay.at(0).at(0).toString(), "challenger");
    modal->show_progress("challenger", reward_of("challenger"), false);
    EXPECT_TRUE(shows("Você venceu todos os bots"));
    EXPECT_TRUE(shows("JOGAR NOVAMENTE"));
}

TEST_F(ModalFixture, PhoneFirstWinCountsTheCrownsUp)
{
    phone = true;
    window.resize(540, 1200);
    // The new size has to reach the modal before the face is built for it.
    QCoreApplication::processEvents();
    modal->show_progress("madeira", reward_of("madeira"), true);
    EXPECT_TRUE(shows("DESAFIAR O BOT FERRO"));
    EXPECT_TRUE(shows("Avatar Rei de Madeira"));
    // The count starts from zero and is moved by advance(), so the text right after opening still
    // shows no crowns.
    EXPECT_TRUE(shows("+ 0 COROAS"));
    ASSERT_NE(modal->reward_fx(), nullptr);
    EXPECT_EQ(modal->reward_fx()->rays, 16);
    EXPECT_FALSE(modal->reward_fx()->sparkle_area.isEmpty());
    for (int i = 0; i < 30; ++i) modal->advance(1.0 / 60);  // 0.5 s: not yet counting
    EXPECT_EQ(modal->crowns_shown(), 0);
    // 30 + 66 = 96 steps of 1/60 s make 1.6 s in total, by which time the count must stand at the
    // full 50.
    for (int i = 0; i < 66; ++i) modal->advance(1.0 / 60);  // to 1.6 s: done
    EXPECT_EQ(modal->crowns_shown(), 50);
    EXPECT_TRUE(shows("+ 50 COROAS"));
    QTest::qWait(260);  // the face fades in over 0.18 s
    test_render::grab(&window, "bot_win_phone");

    // A replayed win pays nothing: the crown line is gone and the sparkle area is empty, although
    // the effect object itself remains.
    modal->show_progress("madeira", reward_of("madeira"), false);
    EXPECT_TRUE(shows("Avatar Rei de Madeira · já é seu"));
    for (const QString& t : modal->texts()) EXPECT_FALSE(t.contains("COROAS"));
    EXPECT_TRUE(modal->reward_fx()->sparkle_area.isEmpty());
}

TEST_F(ModalFixture, DefeatFaces)
{
    QSignalSpy replay(modal, &RewardModal::replay_requested);
    // The second argument is the name to show. Without it, "easy" falls back to "COMPUTADOR", as
    // checked further down, while a ladder bot is named by its id.
    modal->show_defeat("easy", "FÁCIL");
    EXPECT_TRUE(shows("FÁCIL VENCEU A PARTIDA"));
    EXPECT_TRUE(shows("Não desanime: cada partida é treino."));
    EXPECT_TRUE(shows("Analise a partida para ver onde o jogo virou."));
    EXPECT_TRUE(shows("ENFRENTAR O BOT NOVAMENTE"));
    QTest::qWait(260);  // the face fades in over 0.18 s
    test_render::grab(&window, "bot_loss");
    modal->buttons["replay"]->click();
    ASSERT_EQ(replay.count(), 1);
    EXPECT_EQ(replay.at(0).at(0).toString(), "easy");

    modal->show_defeat("easy");
    EXPECT_TRUE(shows("COMPUTADOR VENCEU A PARTIDA"));
    // A ladder bot with a successor names what a win would unlock. The last bot has none, so it
    // gets the general encouragement again.
    modal->show_defeat("madeira");
    EXPECT_TRUE(shows("Vença o BOT MADEIRA para liberar o BOT FERRO."));
    modal->show_defeat("challenger");
    EXPECT_TRUE(shows("Não desanime: cada partida é treino."));
}

TEST_F(ModalFixture, DrawFaceAndADisabledAnalysis)
{
    // Set before the face is shown. The analyze button stays in place but is disabled, and the
    // home button is not affected.
    modal->can_analyze = [] { return false; };
    // With an empty name the title takes the ladder's own, "BOT FERRO".
    modal->show_draw("ferro", "", "EMPATE");
    EXPECT_TRUE(shows("NINGUÉM VENCEU CONTRA BOT FERRO"));
    EXPECT_TRUE(shows("Para avançar no Desafio das Ligas é preciso vencer."));
    EXPECT_TRUE(shows("Analise a partida para ver onde a vitória escapou."));
    EXPECT_FALSE(modal->buttons["analyze"]->isEnabled());
    EXPECT_TRUE(modal->buttons["home"]->isEnabled());
    QTest::qWait(260);  // the face fades in over 0.18 s
    test_render::grab(&window, "bot_draw");
}

TEST_F(ModalFixture, HotspotsStandOverThePaintedButtons)
{
    modal->show_defeat("madeira");
    const ui_kit::DeskArtModal* face = modal->art_face();
    ASSERT_NE(face, nullptr);
    const double k = face->scale_k();
    // The square art of 1254 takes 90% of the window height: 972 / 1254 = 0.775. A hotspot at x
    // 165 in the art thus stands about 128 pixels right of the art's left edge.
    EXPECT_NEAR(k, 1080 * 0.9 / 1254, 1e-9);
    const QPointF o = face->art_rect().topLeft();
    const QRect home = modal->buttons["home"]->geometry();
    // Widget geometry is in whole pixels, so each edge may differ from the scaled value by up to
    // one.
    EXPECT_NEAR(home.x(), o.x() + 165 * k, 1.0);
    EXPECT_NEAR(home.y(), o.y() + 1063 * k, 1.0);
    EXPECT_NEAR(home.width(), 925 * k, 1.0);
    const QRect main = modal->buttons["replay"]->geometry();
    EXPECT_NEAR(main.y(), o.y() + 853 * k, 1.0);
    EXPECT_NEAR(main.height(), 94 * k, 1.0);
}

TEST_F(ModalFixture, EscapeGoesHomeFromAFaceAndOnlyClosesTheNotice)
{
    QSignalSpy home(modal, &RewardModal::home_requested);
    modal->show_progress("ferro", reward_of("ferro"), true);
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_EQ(home.count(), 1);
    EXPECT_FALSE(modal->is_open());

    // The notice belongs to no bot, so shown_bot is empty. Escape closes it without a second
    // home_requested, and the count stays at 1.
    modal->show_error("A vitória não chegou ao servidor.");
    EXPECT_EQ(modal->shown_bot, "");
    EXPECT_TRUE(shows("VITÓRIA NÃO REGISTRADA"));
    EXPECT_TRUE(shows("A vitória não chegou ao servidor."));
    EXPECT_TRUE(shows("Nenhum bot foi desbloqueado. Tente novamente quando estiver conectado."));
    QTest::qWait(260);  // the face fades in over 0.18 s
    test_render::grab(&window, "bot_error");
    EXPECT_TRUE(ui_kit::EscStack::handle(&window));
    EXPECT_FALSE(modal->is_open());
    EXPECT_EQ(home.count(), 1);
}

}  // namespace

namespace {

// The painted faces: 1254 square, clear in the side margins the art modal may trim, with the
// painted buttons under the hotspots.
TEST(RewardModalArt, FacesAreSquareWithClearSideMargins)
{
    for (const char* path : {RewardModal::WIN_ART, RewardModal::LOSS_ART, RewardModal::DRAW_ART}) {
        const QImage art(platform::AssetLocator().path(path));
        // Must hold before any pixel is read, because the sample points below assume this size.
        ASSERT_EQ(art.size(), QSize(1254, 1254)) << path;
        // 1254 * 56 / 940 is 74.7, cut to 74, less 4 gives 70. The samples are taken in the middle
        // of each margin, at columns 35 and 1218.
        const int margin = int(1254 * 56.0 / 940.0) - 4;
        for (int y = 100; y < 1200; y += 50) {
            EXPECT_EQ(qAlpha(art.pixel(margin / 2, y)), 0) << path << " y " << y;
            EXPECT_EQ(qAlpha(art.pixel(1253 - margin / 2, y)), 0) << path << " y " << y;
        }
        // An opaque centre shows that a painted button lies under the hotspot; a shifted hotspot
        // could land on a clear part.
        for (const QRectF& r : {RewardModal::MAIN_HOTSPOT, RewardModal::ANALYZE_HOTSPOT,
                                RewardModal::HOME_HOTSPOT})
            EXPECT_EQ(qAlpha(art.pixel(r.center().toPoint())), 255) << path;
    }
    const QImage crown(platform::AssetLocator().path(RewardModal::CROWN_ICON));
    // A missing icon would have height 0 and spoil the ratio below.
    ASSERT_FALSE(crown.isNull());
    EXPECT_NEAR(double(crown.width()) / crown.height(), 60.0 / 58.0, 0.02);
}

}  // namespace
