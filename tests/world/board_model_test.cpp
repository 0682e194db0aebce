/*
 * Drives BoardModel with clicks, drags, keys and frame steps, then checks the public state it
 * leaves behind. A standalone board applies moves under its own rules, a board with a driver hands
 * them over as requests, and a board in a room sends them as JSON actions and leaves its position
 * alone. Input passes through handle_input, where settings, the start button, a pending promotion
 * and a finished game can each stop it before it reaches the squares. Each test builds its own
 * board, so no state carries over between tests.
 */
#include "world/board_model.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <functional>

#include "fakes.h"
#include "world/status_texts.h"

namespace {

using chess::Cell;
using world::BoardInput;
using world::BoardModel;
using world_test::FakeDriver;
using world_test::FakeRoom;

// Row 0 is rank 8, so the digit is turned round: "e2" becomes column 4 and row 8 - 2 = 6. The name
// must have a letter and a digit; nothing here checks it.
Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

// The expected texts hold accents and dashes as UTF-8 bytes, so they are decoded explicitly before
// being compared with the QString status.
QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class StandaloneBoard : public ::testing::Test {
protected:
    // Presses on the squares are ignored until a game has started, so the fixture starts one
    // without going through the start button.
    void SetUp() override { board.game_started = true; }

    // The first click selects and the second one moves. A refused move is not reported here; it
    // shows up only in what the test checks afterwards.
    void play(const char* from, const char* to)
    {
        board.click_cell(sq(from));
        board.click_cell(sq(to));
    }

    BoardModel board;
};

TEST_F(StandaloneBoard, ScholarsMateEndsTheGameWithTheWinner)
{
    play("e2", "e4");
    EXPECT_EQ(board.status, text(world::STATUS_BLACK_TO_MOVE));
    play("e7", "e5");
    play("d1", "h5");
    play("b8", "c6");
    play("f1", "c4");
    play("g8", "f6");
    play("h5", "f7");
    EXPECT_TRUE(board.game_over);
    EXPECT_EQ(board.status, text("XEQUE-MATE! BRANCAS VENCEM"));
    // Each side's move counts separately: four by White and three by Black make 7.
    EXPECT_EQ(board.move_count, 7);
    // The queen's capture on f7 is the only one in the line, so the list holds a single black
    // pawn.
    ASSERT_EQ(board.captured_black.size(), 1u);
    EXPECT_EQ(board.captured_black[0].code(), "bP");
    // After the game only R is taken: a click selects nothing.
    board.click_cell(sq("a7"));
    EXPECT_EQ(board.selected, chess::EMPTY);
    // The restart also has to bring back the captured pawn, which is why 32 pieces are expected
    // below.
    board.handle_input(BoardInput::key_press(Qt::Key_R));
    EXPECT_FALSE(board.game_over);
    EXPECT_EQ(board.status, text("BRANCAS JOGAM"));
    EXPECT_EQ(board.pieces.size(), 32);
}

TEST_F(StandaloneBoard, CheckIsNamedInTheStatus)
{
    play("e2", "e4");
    play("f7", "f6");
    // Black's f-pawn has left f7, so the diagonal from h5 to e8 is open. It is check but not mate,
    // since g7 to g6 blocks it.
    play("d1", "h5");
    EXPECT_EQ(board.status, text("XEQUE! PRETAS JOGAM"));
    EXPECT_EQ(board.check_square(), sq("e8"));
    EXPECT_FALSE(board.game_over);
}

TEST_F(StandaloneBoard, StalemateIsADraw)
{
    board.pieces.clear();
    board.pieces.set(sq("a8"), chess::Piece::from_code("bK"));
    board.pieces.set(sq("c6"), chess::Piece::from_code("wK"));
    board.pieces.set(sq("b1"), chess::Piece::from_code("wQ"));
    // From b6 the queen covers a7, b7 and b8 but not a8 itself, so Black has no move and is not in
    // check.
    play("b1", "b6");
    EXPECT_TRUE(board.game_over);
    EXPECT_EQ(board.status, text("EMPATE — AFOGAMENTO"));
}

TEST_F(StandaloneBoard, SelectingAPieceWithoutMovesInCheckFlashesTheKing)
{
    board.pieces.clear();
    board.pieces.set(sq("h8"), chess::Piece::from_code("bK"));
    board.pieces.set(sq("a7"), chess::Piece::from_code("bP"));
    board.pieces.set(sq("a2"), chess::Piece::from_code("wP"));
    // The rook checks along the eighth rank. The a7 pawn can reach only a6 or a5, neither of which
    // blocks, so the pawn is selected with an empty list of targets.
    board.pieces.set(sq("e8"), chess::Piece::from_code("wR"));
    board.pieces.set(sq("e1"), chess::Piece::from_code("wK"));
    board.turn = chess::BLACK;
    board.click_cell(sq("a7"));
    EXPECT_EQ(board.selected, sq("a7"));
    EXPECT_TRUE(board.legal_moves.empty());
    EXPECT_DOUBLE_EQ(board.check_flash, 1.0);
    // The flash fades by 1.6 per second: half a second takes off 0.8 and leaves 0.2. The next half
    // second would go below zero, so it stops at 0.0.
    board.advance(0.5);
    EXPECT_NEAR(board.check_flash, 1.0 - 0.8, 1e-9);
    board.advance(0.5);
    EXPECT_DOUBLE_EQ(board.check_flash, 0.0);
}

TEST_F(StandaloneBoard, PromotionWaitsForTheChoice)
{
    board.pieces.clear();
    board.pieces.set(sq("b7"), chess::Piece::from_code("wP"));
    board.pieces.set(sq("h1"), chess::Piece::from_code("wK"));
    board.pieces.set(sq("e8"), chess::Piece::from_code("bK"));
    // The pawn reaches b8 at once, but the move is finished in two stages: the turn changes now,
    // while the status is renewed only after the piece is chosen.
    play("b7", "b8");
    EXPECT_TRUE(board.promotion_pending);
    EXPECT_EQ(board.promotion_cell, sq("b8"));
    EXPECT_EQ(board.promotion_color, chess::WHITE);
    // The turn has passed, but the status waits for the piece.
    EXPECT_EQ(board.turn, chess::BLACK);
    EXPECT_EQ(board.status, text("BRANCAS JOGAM"));
    // Presses on the board and other keys do nothing meanwhile.
    board.click_cell(sq("e8"));
    board.handle_input(BoardInput::key_press(Qt::Key_R));
    board.handle_input(BoardInput::key_press(Qt::Key_5));
    EXPECT_TRUE(board.promotion_pending);
    // Three pieces show that R did not restart the game, which would have put 32 on the board. Key
    // 5 has no matching choice.
    EXPECT_EQ(board.pieces.size(), 3);
    board.handle_input(BoardInput::key_press(Qt::Key_1));
    EXPECT_FALSE(board.promotion_pending);
    EXPECT_EQ(board.pieces.at(sq("b8")).code(), "wQ");
    // The check comes from the new queen, which sees e8 along the empty c8 and d8, so the status
    // has to be worked out after the choice.
    EXPECT_EQ(board.status, text("XEQUE! PRETAS JOGAM"));
}

struct PromotionCase {
    const char* name;
    bool by_click;
    int index;
    const char* code;
};

class PromotionPick : public ::testing::TestWithParam<PromotionCase> {};

// A parameterised test needs its own fixture, so the board is built here and not taken from
// StandaloneBoard. Black promotes on the first rank, which shows that the new piece takes the
// pawn's colour.
TEST_P(PromotionPick, KeysAndChoiceAreasPickThePiece)
{
    const PromotionCase& c = GetParam();
    BoardModel board;
    board.game_started = true;
    board.pieces.clear();
    board.pieces.set(sq("g2"), chess::Piece::from_code("bP"));
    board.pieces.set(sq("a8"), chess::Piece::from_code("bK"));
    board.pieces.set(sq("a1"), chess::Piece::from_code("wK"));
    board.turn = chess::BLACK;
    board.click_cell(sq("g2"));
    board.click_cell(sq("g1"));
    ASSERT_TRUE(board.promotion_pending);
    if (c.by_click)
        board.handle_input(BoardInput::press(BoardModel::promotion_choice_rect(c.index).center()));
    else
        board.handle_input(BoardInput::key_press(Qt::Key_1 + c.index));
    EXPECT_FALSE(board.promotion_pending);
    EXPECT_EQ(board.pieces.at(sq("g1")).code(), c.code);
}

INSTANTIATE_TEST_SUITE_P(Choices, PromotionPick,
                         ::testing::Values(PromotionCase{"KeyOneQueen", false, 0, "bQ"},
                                           PromotionCase{"KeyTwoRook", false, 1, "bR"},
                                           PromotionCase{"KeyThreeBishop", false, 2, "bB"},
                                           PromotionCase{"KeyFourKnight", false, 3, "bN"},
                                           PromotionCase{"ClickQueen", true, 0, "bQ"},
                                           PromotionCase{"ClickRook", true, 1, "bR"},
                                           PromotionCase{"ClickBishop", true, 2, "bB"},
                                           PromotionCase{"ClickKnight", true, 3, "bN"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandaloneBoard, PressBetweenChoiceAreasIsIgnored)
{
    board.pieces.clear();
    board.pieces.set(sq("a7"), chess::Piece::from_code("wP"));
    board.pieces.set(sq("h1"), chess::Piece::from_code("wK"));
    board.pieces.set(sq("h8"), chess::Piece::from_code("bK"));
    play("a7", "a8");
    const QRectF q = BoardModel::promotion_choice_rect(0);
    const QRectF r = BoardModel::promotion_choice_rect(1);
    // The point lies halfway between the queen's and the rook's areas and level with their
    // centres, so it misses both, and the choice must stay open.
    board.handle_input(BoardInput::press({(q.right() + r.left()) / 2.0, q.center().y()}));
    EXPECT_TRUE(board.promotion_pending);
}

// ------------------------------------------------------------------ drag and drop

TEST_F(StandaloneBoard, ShortDragActsAsAClick)
{
    const QPointF start = board.square_center(sq("e2"));
    board.handle_input(BoardInput::press(start));
    // 5.9 units is just short of the drag threshold, and the pointer is still well inside e2. The
    // release therefore leaves the pawn selected, as a click would, and plays nothing.
    board.handle_input(BoardInput::motion(start + QPointF(5.9, 0.0)));
    EXPECT_FALSE(board.dragging);
    board.handle_input(BoardInput::release(start + QPointF(5.9, 0.0)));
    EXPECT_EQ(board.selected, sq("e2"));
    EXPECT_EQ(board.move_count, 0);
}

TEST_F(StandaloneBoard, DragOfSixUnitsStartsDragging)
{
    const QPointF start = board.square_center(sq("e2"));
    board.handle_input(BoardInput::press(start));
    // Together with the 5.9 units of the test above this pins the threshold: 6.0 already counts as
    // a drag, in whichever direction the pointer goes.
    board.handle_input(BoardInput::motion(start + QPointF(0.0, -6.0)));
    EXPECT_TRUE(board.dragging);
    EXPECT_EQ(board.drag_origin, sq("e2"));
    // The drag position is the pointer's own position and is not snapped to the centre of a
    // square.
    EXPECT_EQ(board.drag_position, start + QPointF(0.0, -6.0));
}

TEST_F(StandaloneBoard, DropOnTargetSubmitsOnceWithoutAnimation)
{
    board.drag_cell(sq("e2"), sq("e4"));
    // A count of 1 shows that press, motion and release together submit the move once, not once
    // per event.
    EXPECT_EQ(board.move_count, 1);
    EXPECT_EQ(board.pieces.at(sq("e4")).code(), "wP");
    EXPECT_EQ(board.last_to, sq("e4"));
    // The piece was already carried to its square by the pointer, so a dropped move starts no
    // animation, unlike a clicked one.
    EXPECT_FALSE(board.animation.running());
    EXPECT_TRUE(board.animation.move_anim.empty());
    EXPECT_FALSE(board.dragging);
    EXPECT_EQ(board.drag_origin, chess::EMPTY);
}

TEST_F(StandaloneBoard, DropOffTargetLeavesThePosition)
{
    // A pawn cannot go from e2 to e5, so the drop is refused and the pawn is still on e2.
    board.drag_cell(sq("e2"), sq("e5"));
    EXPECT_EQ(board.move_count, 0);
    EXPECT_EQ(board.pieces.at(sq("e2")).code(), "wP");
}

TEST_F(StandaloneBoard, ReleasedButtonDuringMotionForgetsTheDrag)
{
    const QPointF start = board.square_center(sq("g1"));
    board.handle_input(BoardInput::press(start));
    // The false says that the button is no longer held. Although 20 units is past the threshold,
    // no drag starts and the remembered origin is cleared, so a later motion cannot pick the
    // knight up again.
    board.handle_input(BoardInput::motion(start + QPointF(20, 0), false));
    EXPECT_EQ(board.drag_origin, chess::EMPTY);
    EXPECT_FALSE(board.dragging);
}

TEST_F(StandaloneBoard, FocusLossForgetsTheDrag)
{
    const QPointF start = board.square_center(sq("g1"));
    board.handle_input(BoardInput::press(start));
    board.handle_input(BoardInput::motion(start + QPointF(20, 0)));
    ASSERT_TRUE(board.dragging);
    // Once the focus is gone the release may never arrive, so the drag has to end here or the
    // piece would stay stuck to the pointer.
    board.handle_input(BoardInput::focus_lost());
    EXPECT_FALSE(board.dragging);
}

TEST_F(StandaloneBoard, ClickedMoveIsAnimatedAsEmphasised)
{
    play("g1", "f3");
    EXPECT_TRUE(board.animation.running());
    // 0.585 is 0.55 + 0.035, the length that an opponent's move gets on a board with a driver; the
    // player's own clicked move there takes 0.32 + 0.035.
    EXPECT_NEAR(board.animation.move_anim_len, 0.585, 1e-9);
    EXPECT_TRUE(board.animation.last_move_emph);
    // The move is already in the position, so f3 is marked hidden for as long as the animation is
    // bringing the knight there.
    EXPECT_TRUE(board.animation.hidden(sq("f3")));
}

TEST_F(StandaloneBoard, CaptureFillsTheListAndThrowsSparks)
{
    play("e2", "e4");
    play("d7", "d5");
    // Of the three moves only this one captures, so the effects are checked right after it and
    // centred on d5, where the pawn was taken.
    play("e4", "d5");
    ASSERT_EQ(board.captured_black.size(), 1u);
    EXPECT_EQ(board.effects.particles.size(), 22u);
    EXPECT_DOUBLE_EQ(board.effects.flash, 1.0);
    EXPECT_EQ(board.effects.flash_pos, board.square_center(sq("d5")));
    EXPECT_EQ(board.effects.particles[0].rgb, world::SPARK_RED);
}

TEST_F(StandaloneBoard, ApplyMoveRefusesWhatTheRulesRefuse)
{
    EXPECT_FALSE(board.apply_move(sq("e2"), sq("e5")));
    EXPECT_FALSE(board.apply_move(sq("e7"), sq("e5")));  // not Black's turn
    // A cell off the board is refused with false and must not be used as an index.
    EXPECT_FALSE(board.apply_move({-1, 0}, sq("e4")));
    // This also shows that the three refused calls changed nothing: White is still to move and e2
    // to e4 is still possible.
    EXPECT_TRUE(board.apply_move(sq("e2"), sq("e4")));
    EXPECT_EQ(board.turn, chess::BLACK);
}

// The standalone board (local games and the room server) plays the complete rules: each row
// sets a position or plays a line and checks what must follow.
struct FullRulesCase {
    const char* name;
    // May be left null, in which case the row starts from the initial position. The test must look
    // before calling, because calling an empty std::function throws.
    std::function<void(BoardModel&)> setup;
    std::vector<std::pair<const char*, const char*>> moves;
    std::function<void(const BoardModel&)> check;
};

class FullRules : public ::testing::TestWithParam<FullRulesCase> {};

TEST_P(FullRules, StandaloneBoardPlaysRealChess)
{
    BoardModel board;
    board.game_started = true;
    if (GetParam().setup) GetParam().setup(board);
    for (const auto& [from, to] : GetParam().moves) {
        // The assertion ends the test at the first refused move and names it, so the row's check
        // does not run on a position that was never reached.
        ASSERT_TRUE(board.apply_move(sq(from), sq(to))) << from << to;
    }
    GetParam().check(board);
}

// Replaces the pieces and the castling rights and nothing else: the side to move, the move
// counters and the en passant cell stay as they were. On a new board that means White to move. The
// rights are empty by default because kings and rooks are usually not at home in such positions.
void bare(BoardModel& b, std::initializer_list<std::pair<const char*, const char*>> pieces,
          const char* rights = "")
{
    b.pieces.clear();
    for (const auto& [cell, code] : pieces) b.pieces.set(sq(cell), chess::Piece::from_code(code));
    b.rights = rights;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FullRules,
    ::testing::Values(
        FullRulesCase{"CastlingMovesTheRook",
                      nullptr,
                      {{"e2", "e4"}, {"e7", "e5"}, {"g1", "f3"}, {"b8", "c6"}, {"f1", "c4"},
                       {"g8", "f6"}, {"e1", "g1"}},
                      [](const BoardModel& b) {
                          EXPECT_EQ(b.pieces.at(sq("g1")).code(), "wK");
                          // The king's move from e1 to g1 also brings the rook from h1 to f1. Only
                          // White's letters leave the rights, so "KQkq" becomes "kq".
                          EXPECT_EQ(b.pieces.at(sq("f1")).code(), "wR");
                          EXPECT_TRUE(b.pieces.at(sq("h1")).empty());
                          EXPECT_EQ(b.rights, "kq");
                      }},
        FullRulesCase{"EnPassantTakesThePawnBeside",
                      nullptr,
                      {{"e2", "e4"}, {"a7", "a6"}, {"e4", "e5"}, {"d7", "d5"}, {"e5", "d6"}},
                      [](const BoardModel& b) {
                          // The captured pawn stood on d5, not on the target square d6. Black's a7
                          // to a6 earlier in the line passes the time, so that the double step
                          // comes directly before the capture, the one moment when it is allowed.
                          EXPECT_TRUE(b.pieces.at(sq("d5")).empty());
                          ASSERT_EQ(b.captured_black.size(), 1u);
                          EXPECT_EQ(b.captured_black[0].code(), "bP");
                          EXPECT_EQ(b.ep, chess::EMPTY);
                      }},
        FullRulesCase{"KingAndKnightAgainstKingIsADraw",
                      [](BoardModel& b) { bare(b, {{"e1", "wK"}, {"e8", "bK"}, {"b1", "wN"},
                                                   {"c3", "bB"}}); },
                      {{"b1", "c3"}},
                      [](const BoardModel& b) {
                          // The knight takes the bishop that was checking e1 from c3. That leaves
                          // king and knight against king, which cannot give mate.
                          EXPECT_TRUE(b.game_over);
                          EXPECT_EQ(b.status, text("EMPATE — MATERIAL INSUFICIENTE"));
                      }},
        FullRulesCase{"FiftyQuietMovesAreADraw",
                      [](BoardModel& b) {
                          bare(b, {{"a1", "wK"}, {"h8", "bK"}, {"d4", "wR"}, {"e5", "bR"}});
                          // The counter is in half-moves, so fifty moves by each side make 100.
                          // The rook's move is neither a capture nor a pawn move and takes it from
                          // 99 to 100.
                          b.halfmove = 99;
                      },
                      {{"d4", "d3"}},
                      [](const BoardModel& b) {
                          EXPECT_TRUE(b.game_over);
                          EXPECT_EQ(b.status, text("EMPATE — REGRA DOS 50 LANCES"));
                      }},
        FullRulesCase{"ThreefoldRepetitionIsADraw",
                      nullptr,
                      {{"g1", "f3"}, {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}, {"g1", "f3"},
                       {"g8", "f6"}, {"f3", "g1"}, {"f6", "g8"}},
                      [](const BoardModel& b) {
                          // The initial position counts as the first occurrence, the return after
                          // four half-moves as the second and the one after eight as the third. It
                          // must therefore be recorded before any move is played.
                          EXPECT_TRUE(b.game_over);
                          EXPECT_EQ(b.status, text("EMPATE — REPETIÇÃO"));
                      }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StandaloneBoard, UnderpromotionIsTheChosenPieceForTheRules)
{
    board.pieces.clear();
    board.rights = "";
    board.pieces.set(sq("b7"), chess::Piece::from_code("wP"));
    board.pieces.set(sq("h1"), chess::Piece::from_code("wK"));
    board.pieces.set(sq("a6"), chess::Piece::from_code("bK"));
    play("b7", "b8");
    ASSERT_TRUE(board.promotion_pending);
    // The material is judged after this key, not when the pawn arrives: a queen would leave enough
    // to win, a knight does not.
    board.handle_input(BoardInput::key_press(Qt::Key_4));
    EXPECT_EQ(board.pieces.at(sq("b8")).code(), "wN");
    // King and knight against king: the knight, not a queen, decides the draw.
    EXPECT_TRUE(board.game_over);
    EXPECT_EQ(board.status, text("EMPATE — MATERIAL INSUFICIENTE"));
}

TEST_F(StandaloneBoard, RestartForgetsRightsAndRepetitions)
{
    play("e2", "e4");
    // Emptied by hand, so that the full rights seen after R can only come from the restart.
    board.rights = "";
    board.handle_input(BoardInput::key_press(Qt::Key_R));
    EXPECT_EQ(board.rights, "KQkq");
    EXPECT_EQ(board.ep, chess::EMPTY);
    EXPECT_EQ(board.halfmove, 0);
}

TEST(ServerBoard, TakesAMoveFedAsAPressAtTheTargetCentre)
{
    BoardModel board;
    board.server_mode = true;
    board.game_started = true;
    // The piece is selected directly and only the target arrives as a press, so one input event is
    // enough to play the move.
    board._select(sq("b1"));
    // Adding half a square to column 2 and row 5 gives the centre of c3, since 8 - 5 = 3.
    const QPointF target = world::ORIGIN + (QPointF(2, 5) + QPointF(0.5, 0.5)) * world::TILE;
    board._handle_game_input(BoardInput::press(target));
    EXPECT_EQ(board.pieces.at(sq("c3")).code(), "wN");
    // Server boards do no per-frame work.
    const double t = board.animation.move_anim_t;
    // A standalone board would move its animation clock on by this step; in server mode the time
    // must stay where it was.
    board.advance(0.1);
    EXPECT_EQ(board.animation.move_anim_t, t);
}

// ------------------------------------------------------------------ input order

// One row of the input-order table: a board set up some way, one input, and what must hold.
struct InputCase {
    const char* name;
    // Unlike the setup of the rules table, this one is called without a check for null, so a row
    // with nothing to prepare passes the function nothing.
    std::function<void(BoardModel&, FakeDriver&)> setup;
    BoardInput input;
    std::function<void(const BoardModel&, const FakeDriver&, int fullscreen, int music)> check;
};

class InputOrder : public ::testing::TestWithParam<InputCase> {};

TEST_P(InputOrder, EventGoesWhereItBelongs)
{
    const InputCase& c = GetParam();
    BoardModel board;
    // The driver exists for every row but is attached only when the setup does so; otherwise the
    // board plays standalone.
    FakeDriver driver(board);
    // Set before the row's setup runs, so that a row can turn it off again to test the time before
    // the start.
    board.game_started = true;
    int fullscreen = 0;
    int music = 0;
    // Fullscreen and music are only asked for by signal, so the test counts the signals. They are
    // connected before the input is sent, or the request would be missed.
    QObject::connect(&board, &BoardModel::fullscreen_toggle_requested, [&] { ++fullscreen; });
    QObject::connect(&board, &BoardModel::music_toggle_requested, [&] { ++music; });
    c.setup(board, driver);
    board.handle_input(c.input);
    c.check(board, driver, fullscreen, music);
}

void attach(BoardModel& b, FakeDriver& d)
{
    b.attach_driver(&d);
}
void nothing(BoardModel&, FakeDriver&)
{
}

// Presses use canvas units. With the board's corner at (210, 186) and squares of 75, (510, 711) is
// column 300 / 75 = 4 and row 525 / 75 = 7, which is White's king on e1. Likewise (547.5, 223.5)
// is e8, and (100, 500) lies left of the board.
INSTANTIATE_TEST_SUITE_P(
    Table, InputOrder,
    ::testing::Values(
        InputCase{"AltEnterTogglesFullscreen", nothing,
                  BoardInput::key_press(Qt::Key_Return, Qt::AltModifier),
                  [](auto&, auto&, int fs, int) { EXPECT_EQ(fs, 1); }},
        InputCase{"RepeatedAltEnterIsSwallowed", nothing,
                  BoardInput::key_press(Qt::Key_Return, Qt::AltModifier, true),
                  [](auto&, auto&, int fs, int) { EXPECT_EQ(fs, 0); }},
        InputCase{"MKeyAsksForMusic", nothing, BoardInput::key_press(Qt::Key_M),
                  [](auto&, auto&, int, int m) { EXPECT_EQ(m, 1); }},
        InputCase{"GearTogglesSettingsInStandaloneRun", nothing, BoardInput::press({991, 35}),
                  [](auto& b, auto&, int, int) { EXPECT_TRUE(b.settings_open); }},
        InputCase{"GearIsInactiveWithExternalHud",
                  [](BoardModel& b, FakeDriver&) { b.external_hud = true; },
                  BoardInput::press({991, 35}),
                  [](auto& b, auto&, int, int) { EXPECT_FALSE(b.settings_open); }},
        InputCase{"GearIsInactiveOnThePhone",
                  [](BoardModel& b, FakeDriver&) { b.mobile_presentation = true; },
                  BoardInput::press({991, 35}),
                  [](auto& b, auto&, int, int) { EXPECT_FALSE(b.settings_open); }},
        InputCase{"PanelFullscreenButtonToggles",
                  [](BoardModel& b, FakeDriver&) { b.settings_open = true; },
                  BoardInput::press({800, 150}),
                  [](auto&, auto&, int fs, int) { EXPECT_EQ(fs, 1); }},
        InputCase{"BoardIgnoredWhileSettingsOpen",
                  [](BoardModel& b, FakeDriver& d) {
                      attach(b, d);
                      // The press would otherwise land on a piece of the side to move, so an empty
                      // selection shows that the open settings held it back.
                      b.settings_open = true;
                  },
                  BoardInput::press({510, 711}),
                  [](auto& b, auto&, int, int) { EXPECT_EQ(b.selected, chess::EMPTY); }},
        InputCase{"BeforeStartOnlyTheStartButton",
                  [](BoardModel& b, FakeDriver&) { b.game_started = false; },
                  BoardInput::press({510, 711}),
                  [](auto& b, auto&, int, int) {
                      EXPECT_EQ(b.selected, chess::EMPTY);
                      EXPECT_FALSE(b.game_started);
                  }},
        InputCase{"StartButtonStartsAGame",
                  [](BoardModel& b, FakeDriver&) { b.game_started = false; },
                  BoardInput::press({500, 930}),
                  [](auto& b, auto&, int, int) { EXPECT_TRUE(b.game_started); }},
        InputCase{"StartButtonBlockedWhileSettingsOpen",
                  [](BoardModel& b, FakeDriver&) {
                      b.game_started = false;
                      b.settings_open = true;
                  },
                  BoardInput::press({500, 930}),
                  [](auto& b, auto&, int, int) { EXPECT_FALSE(b.game_started); }},
        InputCase{"SpaceStartsAGame", [](BoardModel& b, FakeDriver&) { b.game_started = false; },
                  BoardInput::key_press(Qt::Key_Space),
                  [](auto& b, auto&, int, int) { EXPECT_TRUE(b.game_started); }},
        InputCase{"RestartButtonGoesToTheDriver", attach, BoardInput::press({900, 35}),
                  [](auto&, auto& d, int, int) { EXPECT_EQ(d.restarts, 1); }},
        InputCase{"RKeyRestartsThroughTheDriver", attach, BoardInput::key_press(Qt::Key_R),
                  [](auto&, auto& d, int, int) { EXPECT_EQ(d.restarts, 1); }},
        InputCase{"RKeyIgnoredWhilePromotionPending",
                  [](BoardModel& b, FakeDriver& d) {
                      attach(b, d);
                      // A pending promotion takes the keys 1 to 4 and swallows the rest, so R must
                      // not reach the driver.
                      b.promotion_pending = true;
                  },
                  BoardInput::key_press(Qt::Key_R),
                  [](auto&, auto& d, int, int) { EXPECT_EQ(d.restarts, 0); }},
        InputCase{"RKeyAfterGameOverRestarts",
                  [](BoardModel& b, FakeDriver& d) {
                      attach(b, d);
                      // A finished game still accepts R, while the next row shows that M is
                      // dropped in the same state.
                      b.game_over = true;
                  },
                  BoardInput::key_press(Qt::Key_R),
                  [](auto&, auto& d, int, int) { EXPECT_EQ(d.restarts, 1); }},
        InputCase{
            "MKeyIgnoredAfterGameOver", [](BoardModel& b, FakeDriver&) { b.game_over = true; },
            BoardInput::key_press(Qt::Key_M), [](auto&, auto&, int, int m) { EXPECT_EQ(m, 0); }},
        InputCase{"PressOutsideBoardIgnored", attach, BoardInput::press({100, 500}),
                  [](auto& b, auto&, int, int) { EXPECT_EQ(b.selected, chess::EMPTY); }},
        InputCase{"DriverRefusalSelectsNothing",
                  [](BoardModel& b, FakeDriver& d) {
                      attach(b, d);
                      // The driver refuses the input and premoves are off as well, so there is no
                      // ground left for selecting the pawn.
                      d.interact = false;
                      b.premove_enabled = false;
                  },
                  BoardInput::press({547.5, 673.5}),  // e2
                  [](auto& b, auto&, int, int) { EXPECT_EQ(b.selected, chess::EMPTY); }},
        InputCase{"DriverTargetsOffered", attach, BoardInput::press({547.5, 673.5}),
                  [](auto& b, auto&, int, int) {
                      EXPECT_EQ(b.selected, sq("e2"));
                      // A pawn on e2 has two targets at the start of a game, e3 and e4.
                      EXPECT_EQ(b.legal_moves.size(), 2u);
                  }},
        InputCase{"OpponentPieceSelectsNothing", attach, BoardInput::press({547.5, 223.5}),
                  [](auto& b, auto&, int, int) { EXPECT_EQ(b.selected, chess::EMPTY); }},
        InputCase{"RightClickWithoutPremoveDoesNothing",
                  [](BoardModel& b, FakeDriver& d) {
                      attach(b, d);
                      // The pawn is selected beforehand so that the right click has something to
                      // disturb. With no premove waiting it must neither clear the selection nor
                      // act as a left click.
                      b._select(sq("e2"));
                  },
                  BoardInput::press({547.5, 673.5}, Qt::RightButton),
                  [](auto& b, auto&, int, int) { EXPECT_EQ(b.selected, sq("e2")); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DriverBoard, ClickedMoveGoesToTheDriverAndIsAnimatedAsOwn)
{
    BoardModel board;
    FakeDriver driver(board);
    board.attach_driver(&driver);
    board.click_cell(sq("b1"));
    board.click_cell(sq("c3"));
    ASSERT_EQ(driver.requests.size(), 1u);
    // The knight is on c3 as soon as the request is made, so the fake driver plays what it is
    // asked for at once.
    EXPECT_EQ(board.pieces.at(sq("c3")).code(), "wN");
    // The player's own move gets the short animation of 0.355, against 0.585 for an opponent's
    // move.
    EXPECT_NEAR(board.animation.move_anim_len, 0.32 + 0.035, 1e-9);
}

TEST(DriverBoard, DroppedMoveIsNotAnimatedButTheOpponentsReplyIs)
{
    BoardModel board;
    FakeDriver driver(board);
    board.attach_driver(&driver);
    board.drag_cell(sq("e2"), sq("e4"));
    ASSERT_EQ(driver.requests.size(), 1u);
    EXPECT_FALSE(board.animation.running());
    // The drop affects only the move it made: the reply that the driver plays afterwards is
    // animated at full length.
    driver.play({sq("e7"), sq("e5"), 'Q'}, true);
    EXPECT_TRUE(board.animation.running());
    EXPECT_NEAR(board.animation.move_anim_len, 0.55 + 0.035, 1e-9);
}

TEST(DriverBoard, BlackSeatFlipsTheBoard)
{
    BoardModel board;
    FakeDriver driver(board);
    EXPECT_FALSE(board.board_flipped());
    // The colour is set before attaching, and the board turns only when the driver is attached.
    // With Black at the bottom the top-left square is h1.
    driver.human_color = chess::BLACK;
    board.attach_driver(&driver);
    EXPECT_TRUE(board.board_flipped());
    EXPECT_EQ(board.cell_at({211, 187}), sq("h1"));
    // Detaching gives up the seat too, so the board goes back to White at the bottom.
    board.detach_driver(&driver);
    EXPECT_FALSE(board.board_flipped());
}

TEST(DriverBoard, DriverDestroyedLeavesTheBoardStandalone)
{
    BoardModel board;
    {
        // The inner block destroys the driver while it is still attached. The board must drop its
        // pointer by then, or the click below would go through a dangling one.
        FakeDriver driver(board);
        board.attach_driver(&driver);
    }
    EXPECT_EQ(board.bot, nullptr);
    board.click_cell(sq("e2"));
    EXPECT_EQ(board.selected, sq("e2"));
}

// ------------------------------------------------------------------ room mode

class RoomBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        room.color = chess::BLACK;
        // The board keeps a plain pointer to the room, which the fixture owns; from here on moves,
        // votes and promotions go to it.
        board.online = &room;
        board.game_started = true;
    }
    BoardModel board;
    FakeRoom room;
};

TEST_F(RoomBoard, RKeySendsOneRematchVote)
{
    board.handle_input(BoardInput::key_press(Qt::Key_R));
    // The key only sends a vote. The board does not restart by itself, as a standalone one would.
    ASSERT_EQ(room.actions.size(), 1u);
    EXPECT_EQ(room.actions[0].first, "restart");
    EXPECT_EQ(board.pieces.size(), 32);
}

TEST_F(RoomBoard, MoveIsSentAsAnAction)
{
    // A new board has White to move, so the turn is given to the seat this player holds.
    board.turn = chess::BLACK;
    board.click_cell(sq("g8"));
    board.click_cell(sq("f6"));
    ASSERT_EQ(room.actions.size(), 1u);
    EXPECT_EQ(room.actions[0].first, "move");
    // Cells travel as [column, row] with row 0 at rank 8: g8 is [6, 0] and f6 is [5, 2].
    EXPECT_EQ(room.actions[0].second.value("from").toArray(), (QJsonArray{6, 0}));
    EXPECT_EQ(room.actions[0].second.value("to").toArray(), (QJsonArray{5, 2}));
    // The board waits for the server's state.
    EXPECT_EQ(board.pieces.at(sq("g8")).code(), "bN");
}

TEST_F(RoomBoard, BlackSeatSeesTheBoardFlipped)
{
    EXPECT_TRUE(board.board_flipped());
}

TEST_F(RoomBoard, OpponentsPromotionIsNeitherShownNorTaken)
{
    board.promotion_pending = true;
    board.promotion_color = chess::WHITE;
    // The choice belongs to the seat whose colour is promoting. While White promotes, this black
    // seat sees no panel, and a press where the queen would be sends nothing.
    EXPECT_FALSE(board.promotion_visible());
    board.handle_input(BoardInput::press(BoardModel::promotion_choice_rect(0).center()));
    EXPECT_TRUE(room.actions.empty());
    board.promotion_color = chess::BLACK;
    EXPECT_TRUE(board.promotion_visible());
    board.handle_input(BoardInput::press(BoardModel::promotion_choice_rect(3).center()));
    ASSERT_EQ(room.actions.size(), 1u);
    EXPECT_EQ(room.actions[0].first, "promote");
    // Index 3 is the knight, sent as the letter alone; the colour is not part of it.
    EXPECT_EQ(room.actions[0].second.value("kind").toString(), "N");
}

TEST_F(RoomBoard, NoSelectionWhileTheRoomRefusesInput)
{
    // The turn and the piece are both right, so the room's refusal alone keeps the knight from
    // being selected.
    room.interact = false;
    board.turn = chess::BLACK;
    board.click_cell(sq("g8"));
    EXPECT_EQ(board.selected, chess::EMPTY);
}

// ------------------------------------------------------------------ presentation

TEST(BoardPresentation, UpdatePresentationPlacesTheButtons)
{
    BoardModel board;
    board.update_presentation({100, 50, 800, 900});
    EXPECT_EQ(board.presentation_rect, QRectF(100, 50, 800, 900));
    // The buttons are placed from the right edge at 900: the gear ends 16 units before it, at 884,
    // and starts 18 below the top. The restart button ends at 840, 10 units left of the gear.
    EXPECT_EQ(board.gear_button, QRectF(850, 68, 34, 34));
    EXPECT_EQ(board.restart_button, QRectF(728, 68, 112, 34));
    // The panel shares the gear's right edge, 632 + 252 = 884, and opens 8 units under it, at 102
    // + 8 = 110. The fullscreen button sits 12 units in from both its sides.
    EXPECT_EQ(board.settings_panel, QRectF(632, 110, 252, 136));
    EXPECT_EQ(board.fullscreen_button, QRectF(644, 175, 228, 38));
}

TEST(BoardPresentation, UpdatePresentationCancelsADrag)
{
    BoardModel board;
    board.game_started = true;
    board.handle_input(BoardInput::press(board.square_center(sq("e2"))));
    // Two squares of travel is far past the threshold, so a drag is certainly under way when the
    // layout changes; the new layout must then end it.
    board.handle_input(BoardInput::motion(board.square_center(sq("e4"))));
    ASSERT_TRUE(board.dragging);
    board.update_presentation({0, 0, 1024, 1024});
    EXPECT_FALSE(board.dragging);
}

}  // namespace
