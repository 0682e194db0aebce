/*
 * Checks moves chosen while the other side is thinking: how they are picked by click or drag, when
 * they are fired, and what drops them. The fixture joins a board to a driver with real rules;
 * playing a move changes the position, the interact flag opens or closes input, and the board's
 * advance is the step that fires, converts or discards a waiting choice. A move held for the
 * driver uses the same from and to fields as a premove, but its own flag keeps it from being fired
 * or cleared like one.
 */
#include <gtest/gtest.h>

#include "fakes.h"
#include "world/board_model.h"

namespace {

using chess::Cell;
using world::BoardInput;
using world::BoardModel;
using world_test::FakeDriver;

// Row 0 is the eighth rank, so "d5" gives {3, 3}.
Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

// The person has White; the bot (Black) is thinking, so the board is in premove mode.
class Premoves : public ::testing::Test {
protected:
    void SetUp() override
    {
        board.attach_driver(&driver);
        // play does not ask can_interact, so the flag below matters only for what the board itself
        // tries to do. After this move it is Black's turn.
        driver.play({sq("e2"), sq("e4"), 'Q'}, false);
        driver.interact = false;
    }

    // The bot answers; the person may move again.
    void bot_plays(const char* from, const char* to)
    {
        driver.play({sq(from), sq(to), 'Q'}, true);
        // Nothing fires yet: the premove waits for the next advance, so a test can still alter the
        // position in between.
        driver.interact = true;
    }

    // The driver takes a reference to the board, so the board must be declared first.
    BoardModel board;
    FakeDriver driver{board};
};

TEST_F(Premoves, ClickingOwnPieceChoosesAPremove)
{
    ASSERT_TRUE(board._premove_mode());
    board.click_cell(sq("g1"));
    EXPECT_TRUE(board.premove_selecting);
    EXPECT_EQ(board.selected, sq("g1"));
    // Reach on an empty board, own pieces included.
    EXPECT_EQ(board.legal_moves.size(), 3u);
    // The second click on a target stores the move and ends the selection in one step.
    board.click_cell(sq("f3"));
    EXPECT_EQ(board.premove_from, sq("g1"));
    EXPECT_EQ(board.premove_to, sq("f3"));
    EXPECT_FALSE(board.premove_selecting);
    EXPECT_EQ(board.selected, chess::EMPTY);
}

TEST_F(Premoves, StoredPremoveFiresWhenTheDriverAcceptsInput)
{
    board.click_cell(sq("g1"));
    board.click_cell(sq("f3"));
    // A frame with input closed must neither send the premove nor lose it.
    board.advance(1.0 / 60.0);
    EXPECT_TRUE(driver.requests.empty());  // the bot is still thinking
    bot_plays("e7", "e5");
    board.advance(1.0 / 60.0);
    ASSERT_EQ(driver.requests.size(), 1u);
    EXPECT_EQ(driver.requests[0], std::pair(sq("g1"), sq("f3")));
    EXPECT_EQ(board.pieces.at(sq("f3")).code(), "wN");
    // Cleared once sent, so that it cannot fire again on a later frame.
    EXPECT_EQ(board.premove_from, chess::EMPTY);
}

TEST_F(Premoves, DropOnATargetStoresThePremove)
{
    // A drag leads to the same stored move as two clicks.
    board.drag_cell(sq("d2"), sq("d4"));
    EXPECT_EQ(board.premove_from, sq("d2"));
    EXPECT_EQ(board.premove_to, sq("d4"));
}

TEST_F(Premoves, PawnCaptureOntoAnEmptyCellIsRefusedAndVanishes)
{
    // The diagonal may be chosen although d5 is empty, since the reply could put a piece there.
    // Here e7 to e5 does not, so the capture is not legal, and the premove is dropped rather than
    // kept for a later turn.
    board.click_cell(sq("e4"));
    board.click_cell(sq("d5"));
    ASSERT_EQ(board.premove_to, sq("d5"));
    bot_plays("e7", "e5");
    board.advance(1.0 / 60.0);
    EXPECT_EQ(board.premove_from, chess::EMPTY);
    EXPECT_EQ(board.pieces.at(sq("e4")).code(), "wP");
    EXPECT_EQ(board.turn, chess::WHITE);
}

TEST_F(Premoves, PremoveOfAPieceNoLongerThereIsDropped)
{
    board.click_cell(sq("e4"));
    board.click_cell(sq("e5"));
    bot_plays("d7", "d5");
    // Only the board's copy changes; the rules still have the pawn and would accept e4 to e5. The
    // empty request list therefore shows that the board looks at its own pieces before asking the
    // driver.
    board.pieces.erase(sq("e4"));  // say the reply had taken it
    board.advance(1.0 / 60.0);
    EXPECT_TRUE(driver.requests.empty());
    EXPECT_EQ(board.premove_from, chess::EMPTY);
}

TEST_F(Premoves, RightClickClearsAStoredPremove)
{
    board.click_cell(sq("g1"));
    board.click_cell(sq("f3"));
    // The press lands on a4, which is no part of the premove: a right click elsewhere on the board
    // is enough.
    board.handle_input(BoardInput::press(board.square_center(sq("a4")), Qt::RightButton));
    EXPECT_EQ(board.premove_from, chess::EMPTY);
    EXPECT_EQ(board.premove_to, chess::EMPTY);
}

TEST_F(Premoves, RightClickClearsAPremoveBeingChosen)
{
    board.click_cell(sq("g1"));
    // The same press ends a choice that has only its first cell, and the selection goes with it.
    board.handle_input(BoardInput::press(board.square_center(sq("a4")), Qt::RightButton));
    EXPECT_FALSE(board.premove_selecting);
    EXPECT_EQ(board.selected, chess::EMPTY);
}

TEST_F(Premoves, ANewPremoveReplacesTheOld)
{
    board.click_cell(sq("g1"));
    board.click_cell(sq("f3"));
    board.click_cell(sq("b1"));  // clears the stored one and chooses anew
    EXPECT_EQ(board.premove_from, chess::EMPTY);
    EXPECT_TRUE(board.premove_selecting);
    board.click_cell(sq("c3"));
    EXPECT_EQ(board.premove_from, sq("b1"));
    EXPECT_EQ(board.premove_to, sq("c3"));
}

TEST_F(Premoves, ClickOnStoredCellElsewhereJustClears)
{
    board.click_cell(sq("g1"));
    board.click_cell(sq("f3"));
    board.click_cell(sq("a5"));  // an empty cell
    EXPECT_EQ(board.premove_from, chess::EMPTY);
    EXPECT_FALSE(board.premove_selecting);
}

TEST_F(Premoves, ChoiceInProgressBecomesARealSelection)
{
    // The bot has answered, but the driver is not taking input yet (say its move still
    // awaits a confirmation); the person starts choosing meanwhile.
    bot_plays("e7", "e5");
    driver.interact = false;
    board.click_cell(sq("g1"));
    ASSERT_TRUE(board.premove_selecting);
    driver.interact = true;
    // When input opens, the frame step keeps g1 selected but turns the choice into an ordinary
    // move, with targets the driver allows.
    board.advance(1.0 / 60.0);
    EXPECT_FALSE(board.premove_selecting);
    EXPECT_EQ(board.selected, sq("g1"));
    EXPECT_EQ(board.legal_moves.size(), 3u);  // f3, h3, e2: the real targets
}

TEST_F(Premoves, PremovedPromotionBecomesAQueen)
{
    // The position is built in the rules and copied over by write; pieces set only on the board
    // would be lost at the next play. Black is to move, which lets White choose a premove, and the
    // h7 pawn gives Black a reply that leaves b8 free.
    driver.rules.board.clear();
    driver.rules.board.set(sq("b7"), chess::Piece::from_code("wP"));
    driver.rules.board.set(sq("h1"), chess::Piece::from_code("wK"));
    driver.rules.board.set(sq("h8"), chess::Piece::from_code("bK"));
    driver.rules.board.set(sq("h7"), chess::Piece::from_code("bP"));
    driver.rules.turn = chess::BLACK;
    driver.write();
    board.click_cell(sq("b7"));
    board.click_cell(sq("b8"));
    bot_plays("h7", "h6");
    board.advance(1.0 / 60.0);
    // b7 to b8 matches several legal moves, so the driver waits for a piece. The board answers
    // with a queen within the same advance, and no question is left open for the player.
    ASSERT_EQ(driver.promotions.size(), 1u);
    EXPECT_EQ(driver.promotions[0], 'Q');
    EXPECT_EQ(board.pieces.at(sq("b8")).code(), "wQ");
    EXPECT_FALSE(board.promotion_pending);
}

struct NoPremoveCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and work only on the board and
    // driver they are given.
    void (*setup)(BoardModel&, FakeDriver&);
};

// Each case changes one setting after the driver is attached and refusing input. A colour of 0
// means that neither side may choose a premove.
class NoPremove : public ::testing::TestWithParam<NoPremoveCase> {};

TEST_P(NoPremove, NothingIsChosen)
{
    BoardModel board;
    FakeDriver driver(board);
    board.attach_driver(&driver);
    driver.interact = false;
    GetParam().setup(board, driver);
    EXPECT_EQ(board._premove_color(), 0);
    board.click_cell(sq("g1"));
    EXPECT_FALSE(board.premove_selecting);
    EXPECT_EQ(board.selected, chess::EMPTY);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, NoPremove,
    ::testing::Values(
        NoPremoveCase{"LocalTwoPlayerGame",
                      [](BoardModel&, FakeDriver& d) { d.local_mode = true; }},
        NoPremoveCase{"GameOver", [](BoardModel& b, FakeDriver&) { b.game_over = true; }},
        NoPremoveCase{"SettingsOpen", [](BoardModel& b, FakeDriver&) { b.settings_open = true; }},
        NoPremoveCase{"PreferenceOff",
                      [](BoardModel& b, FakeDriver&) { b.premove_enabled = false; }},
        NoPremoveCase{"DriverInactive", [](BoardModel&, FakeDriver& d) { d.active = false; }},
        NoPremoveCase{"DriverFinished",
                      [](BoardModel&, FakeDriver& d) { d.status = QStringLiteral("finished"); }},
        NoPremoveCase{"GameNotStarted",
                      [](BoardModel& b, FakeDriver&) { b.game_started = false; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Premoves, StartingMatchAllowsPremoves)
{
    // A match that is still starting counts as live for premoves, just like one being played.
    driver.status = QStringLiteral("starting");
    EXPECT_EQ(board._premove_color(), chess::WHITE);
}

TEST_F(Premoves, SwitchingThePreferenceOffClearsAtOnce)
{
    board.click_cell(sq("g1"));
    board.click_cell(sq("f3"));
    // No advance follows, so the setter itself must do the clearing.
    board.set_premove_enabled(false);
    EXPECT_EQ(board.premove_from, chess::EMPTY);
}

TEST_F(Premoves, OpeningTheSettingsClearsThePremoveNextFrame)
{
    board.click_cell(sq("g1"));
    board.click_cell(sq("f3"));
    board.toggle_settings();
    // Opening the settings leaves the clearing to the frame step, so this advance is needed.
    board.advance(1.0 / 60.0);
    EXPECT_EQ(board.premove_from, chess::EMPTY);
}

TEST_F(Premoves, NoPremoveWhilePromotionIsPending)
{
    board.promotion_pending = true;
    EXPECT_FALSE(board._premove_mode());
}

// The driver's unsent move stands where a premove would, but the board never plays it, and
// neither the preference, a right click, the settings nor a new premove take it away.
TEST_F(Premoves, AHeldMoveIsTheDriversAndOnlyTheDriverLetsItGo)
{
    board.click_cell(sq("b1"));
    board.click_cell(sq("c3"));
    board.hold_move(sq("g1"), sq("f3"));
    EXPECT_EQ(board.premove_from, sq("g1"));  // it replaced the premove
    EXPECT_EQ(board.premove_to, sq("f3"));
    // The things that would clear an ordinary premove are tried in turn. The advance between the
    // two toggles gives the clearing done per frame its chance while the settings are open.
    board.set_premove_enabled(false);
    board.handle_input(BoardInput::press(board.square_center(sq("a3")), Qt::RightButton));
    board.toggle_settings();
    board.advance(1.0 / 60.0);
    board.toggle_settings();
    EXPECT_EQ(board.premove_from, sq("g1"));
    // Switched back on, so that the refusal below comes from the held move and not from the
    // preference.
    board.set_premove_enabled(true);
    // No premove is chosen over it; once the player may move, it is not fired either.
    EXPECT_FALSE(board._premove_mode());
    board.click_cell(sq("b1"));
    EXPECT_EQ(board.premove_from, sq("g1"));
    bot_plays("e7", "e5");
    // Emptied so that the check below sees only what the next advance sends.
    driver.requests.clear();
    board.advance(1.0 / 60.0);
    EXPECT_TRUE(driver.requests.empty());
    EXPECT_TRUE(board.premove_held);
    // The player's own moves still go to the driver as usual.
    board.click_cell(sq("d2"));
    board.click_cell(sq("d4"));
    ASSERT_EQ(driver.requests.size(), 1u);
    EXPECT_EQ(driver.requests[0], (std::pair{sq("d2"), sq("d4")}));
    // The held move survived the player's own d2 to d4; it takes this explicit release to empty
    // the fields and the flag.
    board.release_held_move();
    EXPECT_FALSE(board.premove_held);
    EXPECT_EQ(board.premove_from, chess::EMPTY);
    EXPECT_EQ(board.premove_to, chess::EMPTY);
    // Letting go of the board lets go of it too.
    board.hold_move(sq("g1"), sq("f3"));
    board.detach_driver(&driver);
    EXPECT_FALSE(board.premove_held);
    EXPECT_EQ(board.premove_from, chess::EMPTY);
}

}  // namespace
