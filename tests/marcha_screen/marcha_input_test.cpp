#include <QTest>

#include "marcha_screen_fixture.h"

// The table's input as the player gives it: presses and moves on the view in window pixels,
// the long press that brings a card up, the tap that picks the nearest offered pawn, and the
// pointer over a seat's plate.
namespace marcha_test {
namespace {

using marcha::BoardPoint;
using marcha::Cell;
using marcha::PawnRef;
using marcha::Rank;
using marcha::Zone;

class Input : public MarchaScreen {
protected:
    void SetUp() override
    {
        MarchaScreen::SetUp();
        window->resize(1920, 1080);
        QCoreApplication::processEvents();
    }
    // A match on the player's turn with two pawns out and a hand without choices.
    void table()
    {
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
        g.pawns[0][0] = Cell{Zone::track, 3};
        g.pawns[0][1] = Cell{Zone::track, 10};
        g.hands[0] = {Rank::R9, Rank::R8, Rank::R6};
        ui->clear_selection();
        ui->flash.clear();
        ui->view->grab();
    }
    QPoint at(QPointF design) const { return ui->layout.to_window(design).toPoint(); }
    QPointF centre_of(const QString& id) const
    {
        ui->view->grab();
        for (const auto& h : ui->hits)
            if (h.id == id) return h.rect.center();
        QStringList ids;
        for (const auto& h : ui->hits) ids << h.id;
        ADD_FAILURE() << "not drawn: " << id.toStdString() << " among " << ids.join(' ').toStdString();
        return {};
    }
    void press(QPointF design) { QTest::mousePress(ui->view, Qt::LeftButton, {}, at(design)); }
    void release(QPointF design) { QTest::mouseRelease(ui->view, Qt::LeftButton, {}, at(design)); }
    void move(QPointF design) { QTest::mouseMove(ui->view, at(design)); }
    // A board point on the design.
    QPointF on_board(BoardPoint b) const
    {
        const QRectF r = ui->layout.board_rect();
        return r.topLeft() + QPointF(b.x, b.y) * (r.width() / 1600);
    }
};

TEST_F(Input, AHeldCardComesUpAfter380MsUnlessDraggedFirst)
{
    table();
    struct Case {
        const char* what;
        double drag_before;  // design units moved at 200 ms, 0: none
        double drag_after;   // moved once the card is up
        bool up;
    } cases[] = {
        {"held still", 0, 0, true},
        {"moved 29 units", 29, 0, true},
        {"dragged 31 units", 31, 0, false},
        {"dragged after it came up", 0, 200, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->view->grab();
        const QPointF card = centre_of("card_0");
        press(card);
        EXPECT_EQ(ui->sel_card, 0);  // the press selects at once
        step(0.2, 0.02);
        if (c.drag_before > 0) move(card + QPointF(c.drag_before, 0));
        EXPECT_EQ(ui->peek_card, -1);
        step(0.2, 0.02);
        if (c.drag_after > 0) move(card + QPointF(0, -c.drag_after));
        EXPECT_EQ(ui->peek_card, c.up ? 0 : -1);
        release(card);
        EXPECT_EQ(ui->peek_card, -1);
        step(0.6);  // beyond a double press
    }
}

TEST_F(Input, ATouchHeldOnACardWorksAsAHeldButtonAndItsDragHoversNothing)
{
    table();
    QPointingDevice* finger = QTest::createTouchDevice();
    const QPointF card = centre_of("card_2");
    QTest::touchEvent(window.get(), finger).press(0, at(card));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui->sel_card, 2);
    step(0.4, 0.02);
    EXPECT_EQ(ui->peek_card, 2);
    // Dragging the finger over a plate shows no player card.
    QTest::touchEvent(window.get(), finger).move(0, at(centre_of("seat_1")));
    QCoreApplication::processEvents();
    EXPECT_TRUE(host.card.hovered.isEmpty());
    EXPECT_EQ(ui->peek_card, 2);
    QTest::touchEvent(window.get(), finger).release(0, at(centre_of("seat_1")));
    QCoreApplication::processEvents();
    EXPECT_EQ(ui->peek_card, -1);
}

TEST_F(Input, APressRightAfterAFrameOrAPointerMoveFindsWhatIsShown)
{
    table();
    ui->view->bat_next = 0.2;  // a flock is due: every frame repaints the whole view
    const QPointF plate = centre_of("seat_3");
    const QPointF card = centre_of("card_1");
    host.clock.step(1.0 / 60);  // a frame, not yet painted
    move(plate);                // the hover changes, not yet painted
    press(card);
    EXPECT_EQ(ui->sel_card, 1);
}

TEST_F(Input, NoHoldStartsUnderTheMenuOrATutorialPage)
{
    table();
    const QPointF card = centre_of("card_1");
    for (const char* over : {"menu", "tutorial"}) {
        SCOPED_TRACE(over);
        if (QLatin1String(over) == QLatin1String("menu")) ui->menu_open = true;
        else ui->tut_page = 2;
        ui->view->grab();
        press(card);
        step(0.5, 0.02);
        EXPECT_EQ(ui->peek_card, -1);
        EXPECT_EQ(ui->view->hold.card, -1);
        release(card);
        ui->menu_open = false;
        ui->tut_page = -1;
    }
}

TEST_F(Input, ATapPicksTheNearestOfferedPawnWithinReach)
{
    table();
    const QPointF card = centre_of("card_0");
    press(card);  // a 9: both pawns out are offered
    release(card);
    const QPointF play = centre_of("play");
    press(play);  // the card goes on the table
    release(play);
    ASSERT_TRUE(ui->card_played);
    ASSERT_EQ(ui->candidate_pawns().size(), 2u);
    const BoardPoint cell = ui->pawn_point(0, 1);
    struct Case {
        const char* what;
        double dx, dy;  // board units from the pawn's cell
        bool picks;
    } cases[] = {
        {"40 units aside", 40, 0, true},
        {"50 units aside", 50, 0, false},
        {"on its figure, 28 above", 0, -28, true},
        {"40 above its figure", 0, -68, true},
        {"50 above its figure", 0, -78, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = ui->pawn_at(on_board({cell.x + c.dx, cell.y + c.dy}));
        EXPECT_EQ(got.has_value(), c.picks);
        if (got) {
            EXPECT_EQ(*got, (PawnRef{0, 1}));
        }
    }
    // Through the view: the tap takes the pawn, which plays the card.
    press(on_board({cell.x + 30, cell.y}));
    EXPECT_TRUE(ui->busy);
    EXPECT_EQ(ui->plays, 1);
}

TEST_F(Input, APlayedQueenHopsItsPawnCellByCellBeforeTheTurnPasses)
{
    table();
    ui->g->hands[0] = {Rank::Q};
    ui->g->pawns[0][1] = Cell{Zone::home, 1};  // one pawn out: the queen's pawn is the only one
    const QPointF card = centre_of("card_0");
    press(card);
    release(card);
    const QPointF play = centre_of("play");
    press(play);
    release(play);
    ui->cues_played.clear();
    step(0.5);  // the card's flight
    ASSERT_TRUE(ui->anim.running());
    const BoardPoint goal = marcha::BoardLayoutR57::track_cell(15);
    const auto at = [&] { return ui->pawn_point(0, 0); };
    EXPECT_NE(at(), goal);
    step(6 * 0.26);
    EXPECT_TRUE(ui->anim.moving({0, 0}));
    EXPECT_EQ(ui->cues_played.count("move"), 7);  // the seventh hop has begun
    EXPECT_TRUE(ui->busy);
    step(6 * 0.26 + 0.05);
    EXPECT_EQ(ui->cues_played.count("move"), 12);
    EXPECT_FALSE(ui->anim.running());
    EXPECT_EQ(at(), goal);
    EXPECT_NE(ui->g->turn, 0);  // and the turn has passed
}

TEST_F(Input, ThePointerOverAPlateShowsItsPlayerCardButNotOverTheChoiceBox)
{
    table();
    const QPointF plate = centre_of("seat_2");
    move(plate);
    EXPECT_EQ(host.card.hovered, QStringList{"marcha_seat_2"});
    EXPECT_EQ(host.card.hover_info.value("subtitle").toString(), QStringLiteral("ÔNIX · ALIADO"));
    EXPECT_EQ(ui->hover_id, "seat_2");
    move(centre_of("seat_1"));
    EXPECT_EQ(host.card.hovered, QStringList{"marcha_seat_1"});
    EXPECT_EQ(host.card.hover_info.value("subtitle").toString(), QStringLiteral("RUBI · ADVERSÁRIO"));
    move(QPointF(5, 1075));
    EXPECT_TRUE(host.card.hovered.isEmpty());
    // An ace opens the choice box: no card comes while it is up.
    ui->g->hands[0] = {Rank::A};
    ui->pick_card(0);
    ASSERT_TRUE(ui->choice_open);
    ui->view->grab();
    move(plate);
    EXPECT_TRUE(host.card.hovered.isEmpty());
}

TEST_F(Input, TheKingdomOfASeatFollowsTheViewSeat)
{
    table();
    EXPECT_EQ(ui->seat_info(2).value("subtitle").toString(), QStringLiteral("ÔNIX · ALIADO"));
    EXPECT_EQ(ui->seat_info(2).value("bot").toBool(), true);
    ui->view_seat = 2;
    EXPECT_EQ(ui->seat_info(2).value("subtitle").toString(), QStringLiteral("MARFIM · ALIADO"));
    EXPECT_EQ(ui->seat_info(3).value("subtitle").toString(), QStringLiteral("RUBI · ADVERSÁRIO"));
}

}  // namespace
}  // namespace marcha_test
