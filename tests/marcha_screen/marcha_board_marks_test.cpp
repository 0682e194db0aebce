/*
 * Checks what the board draws around a chosen move: path dots, destinations with tone and tag,
 * chips for dividing the 7, locked entrances, shielded gates, drawing order and the discard pile.
 * The fixture starts a match, waits for the player's turn and then writes pawns and hand straight
 * into the game. Taps on the screen's own methods produce the pending move, and the marks are
 * computed from that state. Where a mark depends on movement, the screen's animation is started
 * and advanced by hand. The last two tests need no screen and call the mark functions directly.
 */
#include "marcha_screen_fixture.h"

#include <QLineF>

#include "marcha/board_layout_r57.h"
#include "marcha/marcha_view_marks.h"

// What the board marks for the move the player is choosing, reached the way a player reaches
// it: a card and its pieces picked on the screen, the forecast the screen makes.
namespace marcha_test {
namespace {

using marcha::BoardLayoutR57;
using marcha::Cell;
using marcha::MarchaUi;
using marcha::MoveKind;
using marcha::PawnRef;
using marcha::Rank;
using marcha::Zone;
namespace bm = marcha::board_marks;

// The expected points come from the same layout as the drawn ones, so moving a cell in the layout
// does not break these tests.
QPointF track(int i)
{
    const auto b = BoardLayoutR57::track_cell(i);
    return {b.x, b.y};
}
QPointF lane(int seat, int k)
{
    const auto b = BoardLayoutR57::lane_cell(seat, k);
    return {b.x, b.y};
}

struct Placed {
    PawnRef pawn;
    Cell cell;
};

// An empty tag means that the destination carries no label. Whether a mark is green is not listed,
// because the test derives it from the tag.
struct Expect {
    QPointF p;
    bm::Tone tone;
    QString tag;
};

// choose must leave a pending move behind, or the case fails. dots counts the cells passed between
// start and end, without either of them. The destinations are compared by index, so their order
// matters.
struct Case {
    const char* name;
    std::vector<Placed> pawns;  // every other pawn at home
    std::vector<Rank> hand;
    std::function<void(MarchaUi&)> choose;
    int dots;
    std::vector<Expect> destinations;
};

class BoardMarks : public MarchaScreen {
protected:
    // Rebuilds the position in the running match: pawns not listed go home and seat 0 gets the
    // given hand, while the other hands and the turn stay as they were. The selection is cleared
    // last, since it would still refer to the old hand and pawns.
    void table(const std::vector<Placed>& placed, const std::vector<Rank>& hand)
    {
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
        for (const Placed& p : placed) g.pawns[p.pawn.seat][p.pawn.pawn] = p.cell;
        g.hands[0].clear();
        for (Rank r : hand) g.hands[0].push_back(r);
        ui->clear_selection();
    }
    // The returned function reads the game at each call, so it follows later changes of the
    // position. It holds this and must not outlive the fixture.
    bm::PawnPoint points() const
    {
        return [this](PawnRef r) {
            return bm::cell_point(r.seat, ui->g->pawns[r.seat][r.pawn]);
        };
    }
    void start()
    {
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    }
};

// One match serves all cases, because choosing a move does not play it and the turn stays with the
// player while table() lays out the next position. An 8 from cell 3 shows the counting: it lands
// on 11 and passes 4 to 10, which makes seven dots.
TEST_F(BoardMarks, ThePendingMoveShowsItsPathDestinationsAndTags)
{
    start();
    // One tap on the card is enough in these cases: a single pawn can use it, a home pawn is
    // prepared for the exit, or the hand has no move and the tap prepares a discard.
    const auto pick = [](int card) { return [card](MarchaUi& u) { u.pick_card(card); }; };
    const std::vector<Case> cases = {
        {"a walk onto a free cell", {{{0, 0}, {Zone::track, 3}}}, {Rank::R8}, pick(0), 7,
         {{track(11), bm::Tone::gold, ""}}},
        {"a walk onto a rival", {{{0, 0}, {Zone::track, 3}}, {{1, 2}, {Zone::track, 11}}}, {Rank::R8},
         pick(0), 7, {{track(11), bm::Tone::red, "ABATER!"}}},
        {"a walk onto the partner", {{{0, 0}, {Zone::track, 3}}, {{2, 1}, {Zone::track, 11}}},
         {Rank::R8}, pick(0), 7, {{track(11), bm::Tone::orange, "CUIDADO: ALIADO"}}},
        {"a walk into the lane crowns", {{{0, 0}, {Zone::track, 72}}}, {Rank::R3}, pick(0), 2,
         {{lane(0, 0), bm::Tone::gold, "CHEGADA!"}}},
        {"going back four", {{{0, 0}, {Zone::track, 10}}}, {Rank::R4}, pick(0), 3,
         {{track(6), bm::Tone::gold, ""}}},
        {"an exit onto a gate a rival holds", {{{1, 0}, {Zone::track, 0}}}, {Rank::K}, pick(0), 0,
         {{track(0), bm::Tone::red, "ABATER!"}}},
        {"an exit onto a gate the partner holds", {{{2, 3}, {Zone::track, 0}}}, {Rank::K}, pick(0),
         0, {{track(0), bm::Tone::orange, "CUIDADO: ALIADO"}}},
        {"a swap shows both ends, untagged",
         {{{0, 0}, {Zone::track, 3}}, {{1, 0}, {Zone::track, 30}}},
         {Rank::J},
         [](MarchaUi& u) {
             u.pick_card(0);
             u.pick_pawn({0, 0});
             u.pick_pawn({1, 0});
         },
         0,
         {{track(30), bm::Tone::gold, ""}, {track(3), bm::Tone::gold, ""}}},
        {"a split that crowns tags its second end",
         {{{0, 0}, {Zone::track, 72}}, {{0, 1}, {Zone::track, 3}}},
         {Rank::R7},
         [](MarchaUi& u) {
             u.pick_card(0);
             u.pick_pawn({0, 0});
             // The first pawn takes 3 steps and the second the remaining 4, from 3 to 7. No
             // confirm comes before the picks, and the finished split stays pending for the
             // preview to read.
             u.pick_split(3);
             u.pick_pawn({0, 1});
         },
         2 + 3,
         {{lane(0, 0), bm::Tone::gold, ""}, {track(7), bm::Tone::gold, "CHEGADA!"}}},
        {"a discard shows nothing", {}, {Rank::R8, Rank::R9}, pick(0), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        table(c.pawns, c.hand);
        c.choose(*ui);
        // Checked before the preview is built. An ASSERT in the test body ends the whole test, so
        // the cases after a failing one do not run.
        ASSERT_TRUE(ui->pending.has_value());
        const bm::PathPreview pv = bm::preview_for(*ui, points());
        EXPECT_EQ(int(pv.dots.size()), c.dots);
        // The loop below indexes both lists with one counter, so a difference in length has to
        // stop the test here.
        ASSERT_EQ(pv.destinations.size(), c.destinations.size());
        for (std::size_t i = 0; i < c.destinations.size(); ++i) {
            const auto& d = pv.destinations[i];
            EXPECT_LT(QLineF(d.p, c.destinations[i].p).length(), 0.01) << "destination " << i;
            EXPECT_EQ(d.tone, c.destinations[i].tone) << "destination " << i;
            EXPECT_EQ(d.tag, c.destinations[i].tag) << "destination " << i;
            // Green goes with the arrival tag and with no other. The tone of such a destination is
            // still gold.
            EXPECT_EQ(d.green, d.tag == "CHEGADA!");
        }
    }
}

TEST_F(BoardMarks, NoPreviewOffTheTurnWhileAnimatingOrForABurn)
{
    start();
    table({{{0, 0}, {Zone::track, 3}}}, {Rank::R8});
    ui->pick_card(0);
    // A preview must exist first. Otherwise the empty results below would prove nothing about the
    // one condition each of them changes.
    ASSERT_FALSE(bm::preview_for(*ui, points()).empty());
    ui->busy = true;
    EXPECT_TRUE(bm::preview_for(*ui, points()).empty());
    ui->busy = false;
    ui->g->turn = 3;
    EXPECT_TRUE(bm::preview_for(*ui, points()).empty());
    // The turn has to be given back here, because table() does not set it and the next pick needs
    // the player's turn.
    ui->g->turn = 0;

    // The 10 that makes the next seat lose a card walks nowhere.
    table({{{0, 0}, {Zone::track, 3}}}, {Rank::R10});
    ui->pick_card(0);
    // The pawn on 3 can walk 10 and the burn is possible too, so the card asks which is meant.
    ASSERT_TRUE(ui->choice_open);
    ui->choose_function(QStringLiteral("burn"), true);
    ASSERT_TRUE(ui->pending && ui->pending->kind == MoveKind::burn);
    EXPECT_TRUE(bm::preview_for(*ui, points()).empty());
}

TEST_F(BoardMarks, TheSevenOffersItsDivisionsLargestFirst)
{
    start();
    // Both pawns have a free way for seven steps, so each division from 7 down to 1+6 is possible.
    table({{{0, 0}, {Zone::track, 3}}, {{0, 1}, {Zone::track, 30}}}, {Rank::R7});
    ui->pick_card(0);
    ui->pick_pawn({0, 0});
    auto chips = bm::divisions(ui->split_options(), ui->split_first);
    QStringList labels, hits;
    for (const auto& c : chips) {
        labels << c.label;
        hits << c.hit;
    }
    // The label names both shares, while the hit id carries just the first pawn's steps: "6+1"
    // belongs to split_6. The pawn picked first gets the first number.
    EXPECT_EQ(labels, QStringList({"7", "6+1", "5+2", "4+3", "3+4", "2+5", "1+6"}));
    EXPECT_EQ(hits.first(), "split_7");
    EXPECT_EQ(hits.last(), "split_1");
    ASSERT_EQ(chips.size(), 7u);
    EXPECT_TRUE(chips[0].lit);  // all seven with this pawn is taken first
    ui->pick_split(4);
    chips = bm::divisions(ui->split_options(), ui->split_first);
    // The lit chip follows split_first: after the pick of 4 it is "4+3" and no other.
    for (const auto& c : chips) EXPECT_EQ(c.lit, c.steps == 4) << c.label.toStdString();

    // With one pawn out, the 7 has one division: no chips.
    table({{{0, 0}, {Zone::track, 3}}}, {Rank::R7});
    ui->pick_card(0);
    EXPECT_TRUE(bm::divisions(ui->split_options(), ui->split_first).empty());
}

TEST_F(BoardMarks, EntrancesLockAndGatesShieldOnlyOnceThePawnHasStopped)
{
    start();
    // A rival on the player's entrance, the partner on RUBI's, ESMERALDA on ÔNIX's and on its own.
    table({{{1, 0}, {Zone::track, 74}}, {{2, 0}, {Zone::track, 17}}, {{3, 0}, {Zone::track, 36}},
           {{3, 1}, {Zone::track, 55}}},
          {Rank::R8});
    const auto moving = [this](PawnRef r) { return ui->anim.moving(r); };
    // Entrances lie 19 cells apart: 74, 17, 36 and 55 for seats 0 to 3, with 74 + 19 wrapping to
    // 17. The result is in the order of the seats that own them. 55 is missing because the pawn on
    // it belongs to that entrance's own seat.
    EXPECT_EQ(bm::locked_entrances(*ui->g, moving), (std::vector<int>{74, 17, 36}));

    // The rival hopping onto the entrance locks it only when it lands.
    marcha::Pawns before = ui->g->pawns;
    // The game already has the rival on 74. Just the before board given to the animation puts it
    // back on 70, so the lock is held off by the running hop and not by the position.
    before[1][0] = Cell{Zone::track, 70};
    marcha::Event hop;
    hop.type = marcha::EventType::move;
    hop.pawn = {1, 0};
    hop.path = {{Zone::track, 71}, {Zone::track, 72}, {Zone::track, 73}, {Zone::track, 74}};
    const double took = ui->anim.start({hop}, before, ui->g->pawns, {});
    ui->anim.advance(took / 2);
    EXPECT_EQ(bm::locked_entrances(*ui->g, moving), (std::vector<int>{17, 36}));
    // Half of the time has already passed, so another full length surely takes the animation past
    // its end.
    ui->anim.advance(took);
    EXPECT_EQ(bm::locked_entrances(*ui->g, moving), (std::vector<int>{74, 17, 36}));

    // A pawn leaving home gets its gate's shield when its hop onto the gate has ended.
    before = ui->g->pawns;
    // The copy above has to be taken before this line. The animation then sees the pawn at home in
    // before and on the gate in after.
    ui->g->pawns[0][0] = Cell{Zone::track, 0};
    marcha::Event exit;
    exit.type = marcha::EventType::exit;
    exit.pawn = {0, 0};
    const double out = ui->anim.start({exit}, before, ui->g->pawns, {});
    ui->anim.advance(out / 2);
    EXPECT_FALSE(bm::shielded({0, 0}, ui->g->pawns[0][0], ui->anim.moving({0, 0})));
    ui->anim.advance(out);
    EXPECT_TRUE(bm::shielded({0, 0}, ui->g->pawns[0][0], ui->anim.moving({0, 0})));
    // Only the pawn's own gate is shielded.
    EXPECT_FALSE(bm::shielded({1, 0}, Cell{Zone::track, 0}, false));
    // Gates are 19 cells apart as well, so seat 1's own gate is cell 19.
    EXPECT_TRUE(bm::shielded({1, 0}, Cell{Zone::track, 19}, false));
}

TEST(BoardOrder, LowerPawnsAreDrawnLaterAndTiesKeepSeatOrder)
{
    // Pawn (s, i) at y = 100 − 10 × i for seat 1, all others on one line at y 50.
    const auto at = [](PawnRef r) {
        return QPointF(r.seat * 10, r.seat == 1 ? 100 - 10 * r.pawn : 50);
    };
    // Seat 1's pawns lie at y 100, 90, 80 and 70, below the twelve pawns that share y 50. The
    // order is therefore the twelve tied ones by seat and pawn, then {1, 3} up to {1, 0}.
    const auto order = bm::draw_order(at);
    ASSERT_EQ(order.size(), 16u);
    for (std::size_t i = 1; i < order.size(); ++i) EXPECT_LE(at(order[i - 1]).y(), at(order[i]).y());
    EXPECT_EQ(order.front(), (PawnRef{0, 0}));  // the first of the tied line
    EXPECT_EQ(order.back(), (PawnRef{1, 0}));   // the lowest
    EXPECT_EQ(order[1], (PawnRef{0, 1}));
}

TEST(BoardPile, TheNewestThreeShowOldestFirstWithTheirTurns)
{
    struct Row {
        int count;
        std::vector<int> shown;
        std::vector<double> angles;
    };
    // The angle belongs to the place among the shown cards, not to the card: index 0 has -0.21 in
    // a pile of one, and index 3 has it in a pile of six.
    const std::vector<Row> rows = {
        {0, {}, {}},
        {1, {0}, {-0.21}},
        {2, {0, 1}, {-0.21, 0.13}},
        {3, {0, 1, 2}, {-0.21, 0.13, -0.06}},
        {6, {3, 4, 5}, {-0.21, 0.13, -0.06}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.count);
        const auto shown = bm::pile_shown(r.count);
        ASSERT_EQ(shown.size(), r.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].index, r.shown[i]);
            EXPECT_DOUBLE_EQ(shown[i].angle, r.angles[i]);
        }
    }
}

}  // namespace
}  // namespace marcha_test
