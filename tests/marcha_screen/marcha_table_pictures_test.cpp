#include "marcha_screen_fixture.h"

#include "kept_picture.h"
#include "render_dump.h"

// The table drawn the way the player sees it: the board with its marks, the hand and its
// context box, and every screen laid over the table, at 1920 × 1080 and on a portrait phone,
// compared with the pictures kept beside this test; and which controls each shows.
namespace marcha_test {
namespace {

using marcha::Cell;
using marcha::MarchaUi;
using marcha::PawnRef;
using marcha::Rank;
using marcha::Zone;

const test_render::KeptPicture WIDE{QStringLiteral(VELDOR_MARCHA_REFERENCES)};
const test_render::KeptPicture TALL{QStringLiteral(VELDOR_MARCHA_REFERENCES), QSize(270, 585)};
// The board alone, large enough that a pawn, a ring or a path dot counts.
const test_render::KeptPicture BOARD{QStringLiteral(VELDOR_MARCHA_REFERENCES), QSize(460, 400)};

struct Placed {
    PawnRef pawn;
    Cell cell;
};

class TablePictures : public MarchaScreen {
protected:
    void size_to(int w, int h)
    {
        window->resize(w, h);
        ui->setGeometry(0, 0, w, h);
        QCoreApplication::processEvents();
    }
    void start()
    {
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
        ui->flash.clear();
        ui->turn_left_ms = 12000;
    }
    // A still table: the given pawns out, the others home, the hand, the pile, no selection.
    void table(const std::vector<Placed>& placed, const std::vector<Rank>& hand)
    {
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
        for (const Placed& p : placed) g.pawns[p.pawn.seat][p.pawn.pawn] = p.cell;
        g.hands[0].clear();
        for (Rank r : hand) g.hands[0].push_back(r);
        ui->pile = {{Rank::R9, false}, {Rank::Q, false}, {Rank::R3, true}, {Rank::K, false}};
        g.round_no = 1;
        ui->clear_selection();
        ui->flash.clear();
        ui->turn_left_ms = 12000;
    }
    // A busy board: a crowned pawn, a pawn on its own gate, a rival on the player's entrance,
    // the partner's pawns out, and an 8 chosen to land on a rival.
    void busy_board()
    {
        table({{{0, 0}, {Zone::track, 3}},
               {{0, 1}, {Zone::track, 0}},
               {{0, 2}, {Zone::lane, 3}},
               {{1, 0}, {Zone::track, 74}},
               {{1, 1}, {Zone::track, 11}},
               {{2, 0}, {Zone::track, 40}},
               {{2, 1}, {Zone::lane, 2}},
               {{3, 0}, {Zone::track, 57}}},
              {Rank::R8, Rank::R7, Rank::K, Rank::Q});
        ui->pick_card(0);
        ui->pick_pawn({0, 0});
    }
    QImage board_of(const QImage& picture) const
    {
        const QRectF b = ui->layout.board_rect();
        return picture.copy(QRectF(ui->layout.to_window(b.topLeft()), b.size() * ui->layout.k).toAlignedRect());
    }
    QStringList ids()
    {
        ui->view->grab();
        QStringList out;
        for (const auto& h : ui->hits) out << h.id;
        return out;
    }
    // The picture at one phase of every pulse, with no bat crossing it.
    QImage shot(const QString& name)
    {
        ui->view->bats.clear();
        ui->view->bat_next = 1000;
        const double was = ui->t;
        ui->t = 20;
        ui->view->repaint();
        const QImage picture = test_render::grab(ui->view, name);
        ui->t = was;
        return picture;
    }
};

TEST_F(TablePictures, TheBoardShowsPawnsMarksAndTheChosenMove)
{
    size_to(1920, 1080);
    start();
    busy_board();
    ASSERT_TRUE(ui->pending.has_value());
    const QStringList hits = ids();
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(hits.contains(QStringLiteral("card_%1").arg(i)));
    const QImage wide = shot("marcha_board_wide");
    EXPECT_TRUE(WIDE.matches(wide, "marcha_board_wide"));
    EXPECT_TRUE(BOARD.matches(board_of(wide), "marcha_board_only_wide"));

    // Play pressed for a card that still needs its pawn: it lies on the pile, not in the hand.
    table({{{0, 0}, {Zone::track, 3}}, {{0, 3}, {Zone::track, 30}}}, {Rank::R8, Rank::R9});
    ui->pick_card(0);
    ASSERT_TRUE(press_drawn("play"));
    ASSERT_TRUE(ui->card_played);
    EXPECT_FALSE(drawn("card_0"));
    EXPECT_TRUE(drawn("card_1"));
    EXPECT_TRUE(WIDE.matches(shot("marcha_played_wide"), "marcha_played_wide"));
}

TEST_F(TablePictures, TheContextBoxOffersDiscardAllOrTheDivisionsOfTheSeven)
{
    size_to(1920, 1080);
    start();
    // No legal move with two cards: only the discard of the whole hand.
    table({}, {Rank::R8, Rank::R9, Rank::Q});
    ASSERT_TRUE(ui->can_discard_all());
    QStringList hits = ids();
    EXPECT_TRUE(hits.contains("discard_all"));
    EXPECT_FALSE(hits.contains("cancel"));
    EXPECT_TRUE(press_drawn("discard_all"));
    EXPECT_TRUE(ui->busy);  // the discard plays
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));

    // A 7 with two pawns out: seven chips and their cancel, the chosen one lit.
    table({{{0, 0}, {Zone::track, 3}}, {{0, 1}, {Zone::track, 30}}}, {Rank::R7, Rank::R9});
    ui->pick_card(0);
    ui->pick_pawn({0, 0});
    ui->pick_split(4);
    hits = ids();
    for (const char* id : {"split_7", "split_6", "split_4", "split_1", "cancel"}) EXPECT_TRUE(hits.contains(id)) << id;
    EXPECT_FALSE(hits.contains("discard_all"));
    EXPECT_TRUE(WIDE.matches(shot("marcha_split_wide"), "marcha_split_wide"));
    // No chip lies under another control.
    for (const auto& a : ui->hits)
        for (const auto& b : ui->hits)
            if (&a != &b && a.id.startsWith("split_") && (b.id.startsWith("split_") || b.id == "cancel"))
                EXPECT_FALSE(a.rect.intersects(b.rect)) << a.id.toStdString() << " " << b.id.toStdString();
    EXPECT_TRUE(press_drawn("split_3"));
    EXPECT_EQ(ui->split_first, 3);

    // With one pawn out the 7 has one division: no box.
    table({{{0, 0}, {Zone::track, 3}}}, {Rank::R7, Rank::R9});
    ui->pick_card(0);
    for (const QString& id : ids()) EXPECT_FALSE(id.startsWith("split_")) << id.toStdString();
}

TEST_F(TablePictures, TheChoiceDialogShowsEveryOptionAndHitsOnlyTheAllowedOnes)
{
    size_to(1920, 1080);
    start();
    // An A with every pawn of the player's out: taking one out is shown but cannot be pressed.
    table({{{0, 0}, {Zone::track, 3}}, {{0, 1}, {Zone::track, 20}}, {{0, 2}, {Zone::track, 40}},
           {{0, 3}, {Zone::track, 60}}},
          {Rank::A, Rank::R9});
    ui->pick_card(0);
    ASSERT_TRUE(ui->choice_open);
    const QStringList hits = ids();
    EXPECT_FALSE(hits.contains("choice_exit"));
    EXPECT_TRUE(hits.contains("choice_move11"));
    EXPECT_TRUE(hits.contains("choice_move1"));
    EXPECT_TRUE(hits.contains("choice_cancel"));
    EXPECT_FALSE(hits.contains("card_1"));  // nothing under the dialog
    EXPECT_TRUE(WIDE.matches(shot("marcha_choice_wide"), "marcha_choice_wide"));
    EXPECT_TRUE(press_drawn("choice_move1"));
    EXPECT_FALSE(ui->choice_open);
}

TEST_F(TablePictures, TheResultPanelPopsInAndOnlyAVictoryCelebrates)
{
    size_to(1920, 1080);
    start();
    table({{{0, 0}, {Zone::lane, 0}}, {{2, 0}, {Zone::lane, 1}}}, {});
    ui->mode = QStringLiteral("over");
    ui->overlay_wait = true;
    EXPECT_FALSE(ids().contains("over_again"));  // the stage's picture is still up

    ui->overlay_wait = false;
    ui->g->winner = 0;
    ui->over_t = 0.1;
    const QStringList early = ids();
    const QRectF popping = ui->hits.back().rect;
    ui->over_t = 1.6;
    EXPECT_EQ(ids(), early);
    EXPECT_EQ(ui->hits.back().rect, popping);  // the buttons sit at their final places from the start
    EXPECT_TRUE(early.contains("over_again"));
    EXPECT_TRUE(early.contains("over_back"));
    EXPECT_FALSE(early.contains("card_0"));
    EXPECT_TRUE(WIDE.matches(shot("marcha_victory_wide"), "marcha_victory_wide"));

    ui->g->winner = 1;
    EXPECT_TRUE(WIDE.matches(shot("marcha_defeat_wide"), "marcha_defeat_wide"));
    EXPECT_TRUE(press_drawn("over_again"));
}

TEST_F(TablePictures, TheMenuTutorialEnlargedCardAndFlash)
{
    size_to(1920, 1080);
    start();
    table({{{0, 0}, {Zone::track, 3}}}, {Rank::R8, Rank::J, Rank::R5});
    ui->menu_open = true;
    const QStringList menu = ids();
    EXPECT_EQ(menu, QStringList({"menu_close", "menu_tutorial", "menu_quit"}));
    ui->flash = QStringLiteral("Esta carta não tem jogada agora.");
    EXPECT_EQ(ids(), menu);  // the flash takes no presses
    EXPECT_TRUE(WIDE.matches(shot("marcha_menu_wide"), "marcha_menu_wide"));
    ui->flash.clear();

    EXPECT_TRUE(press_drawn("menu_tutorial"));
    ASSERT_EQ(ui->tut_page, 0);
    QStringList tut = ids();
    EXPECT_FALSE(tut.contains("tut_prev"));  // nothing before the first page
    EXPECT_TRUE(tut.contains("tut_next"));
    EXPECT_TRUE(tut.contains("tut_close"));
    EXPECT_FALSE(tut.contains("menu_close"));  // the page covers the menu
    EXPECT_TRUE(press_drawn("tut_next"));
    EXPECT_TRUE(ids().contains("tut_prev"));
    EXPECT_TRUE(WIDE.matches(shot("marcha_tutorial_marks_wide"), "marcha_tutorial_marks_wide"));
    EXPECT_TRUE(press_drawn("tut_next"));
    EXPECT_TRUE(WIDE.matches(shot("marcha_tutorial_cards_wide"), "marcha_tutorial_cards_wide"));
    ui->tut_page = MarchaUi::TUTORIAL_PAGES - 1;
    EXPECT_TRUE(WIDE.matches(shot("marcha_tutorial_last_wide"), "marcha_tutorial_last_wide"));
    ASSERT_TRUE(press_drawn("tut_close"));
    ui->menu_open = false;

    // A card held up: it shows enlarged over the table and adds and removes no control.
    const QStringList under = ids();
    ui->peek_card = 1;
    EXPECT_EQ(ids(), under);
    EXPECT_TRUE(WIDE.matches(shot("marcha_peek_wide"), "marcha_peek_wide"));
    ui->peek_card = -1;
    const QImage none_before = shot("marcha_peek_none");
    ui->peek_card = 7;  // no longer in the hand: nothing
    EXPECT_EQ(shot("marcha_peek_gone"), none_before);
}

TEST_F(TablePictures, APortraitPhoneDrawsTheSameTable)
{
    size_to(540, 1170);
    start();
    busy_board();
    const QImage tall = shot("marcha_board_tall");
    EXPECT_TRUE(TALL.matches(tall, "marcha_board_tall"));
    EXPECT_TRUE(BOARD.matches(board_of(tall), "marcha_board_only_tall"));

    table({{{0, 0}, {Zone::track, 3}}, {{0, 1}, {Zone::track, 30}}}, {Rank::R7, Rank::R9, Rank::R2, Rank::Q, Rank::K});
    ui->pick_card(0);
    ui->pick_pawn({0, 0});
    const QStringList hits = ids();
    EXPECT_TRUE(hits.contains("split_7"));
    EXPECT_TRUE(hits.contains("cancel"));
    EXPECT_TRUE(TALL.matches(shot("marcha_split_tall"), "marcha_split_tall"));

    ui->clear_selection();
    ui->mode = QStringLiteral("over");
    ui->overlay_wait = false;
    ui->g->winner = 0;
    ui->over_t = 1.6;
    EXPECT_TRUE(TALL.matches(shot("marcha_victory_tall"), "marcha_victory_tall"));
    ui->mode = QStringLiteral("game");
    ui->tut_page = 1;
    EXPECT_TRUE(TALL.matches(shot("marcha_tutorial_tall"), "marcha_tutorial_tall"));
}

}  // namespace
}  // namespace marcha_test
