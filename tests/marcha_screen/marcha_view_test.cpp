#include "marcha_screen_fixture.h"

#include "kept_picture.h"
#include "render_dump.h"

// The plain view: the lobby with today's access and the table with its board, hand and
// controls, drawn offscreen and compared with the pictures kept beside this test.
namespace marcha_test {
namespace {

using marcha::Cell;
using marcha::Rank;
using marcha::Zone;

const test_render::KeptPicture KEPT{QStringLiteral(VELDOR_MARCHA_REFERENCES)};

class View : public MarchaScreen {};

TEST_F(View, TheLobbyShowsTodaysAccessAndItsButtons)
{
    const QImage lobby = test_render::grab(ui->view, "marcha_lobby");
    EXPECT_EQ(ui->gate_info.label, "3 PARTIDAS GRÁTIS HOJE");
    EXPECT_TRUE(drawn("lobby_bots"));
    EXPECT_TRUE(drawn("lobby_online"));
    EXPECT_FALSE(drawn("lobby_club"));  // free matches are left
    EXPECT_TRUE(KEPT.matches(lobby, "marcha_lobby"));
    // "JOGAR ONLINE" hands over to the queue and flashes its answer.
    EXPECT_TRUE(press_drawn("lobby_online"));
    EXPECT_TRUE(host.calls.contains("queue:marcha"));
    EXPECT_EQ(ui->flash, "Indisponível.");
}

TEST_F(View, TheTableDrawsTheBoardTheHandAndTheChoiceBox)
{
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    auto& g = *ui->g;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
    g.pawns[0][2] = Cell{Zone::track, 3};
    g.pawns[0][3] = Cell{Zone::track, 10};
    g.pawns[1][0] = Cell{Zone::track, 25};
    g.pawns[2][0] = Cell{Zone::lane, 3};
    g.hands[0].clear();
    for (Rank r : {Rank::A, Rank::R7, Rank::R10, Rank::Q}) g.hands[0].push_back(r);
    ui->clear_selection();
    ui->flash.clear();
    ui->turn_left_ms = 12000;
    const QImage table = test_render::grab(ui->view, "marcha_table");
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(drawn(QStringLiteral("card_%1").arg(i)));
    for (int s = 1; s < 4; ++s) EXPECT_TRUE(drawn(QStringLiteral("seat_%1").arg(s)));
    EXPECT_FALSE(drawn("seat_0"));  // the player's own seat has no plate
    EXPECT_FALSE(drawn("play"));  // nothing chosen yet
    EXPECT_TRUE(KEPT.matches(table, "marcha_table"));
    ui->pick_card(0);
    ASSERT_TRUE(ui->choice_open);
    const QImage box = test_render::grab(ui->view, "marcha_choice");
    EXPECT_TRUE(drawn("choice_exit"));
    EXPECT_TRUE(drawn("choice_move11"));
    EXPECT_TRUE(drawn("choice_cancel"));
    EXPECT_TRUE(KEPT.matches(box, "marcha_choice"));
    EXPECT_TRUE(press_drawn("choice_cancel"));
    EXPECT_FALSE(ui->choice_open);
    EXPECT_EQ(ui->sel_card, -1);
}

}  // namespace
}  // namespace marcha_test
