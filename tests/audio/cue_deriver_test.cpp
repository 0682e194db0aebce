/*
 * Feeds sequences of board snapshots to the cue deriver and compares the sounds it asks for. The
 * deriver keeps state between frames: it compares a snapshot with the one before, so a cue follows
 * from a change in ply count, pieces or game end and not from one frame alone. Small helpers build
 * a position, play a ply on a copy or mark a game as over. Most situations are rows of one table;
 * the return of the end cue in a new game has its own test.
 */
#include "audio/cue_deriver.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <utility>

namespace audio {
namespace {

using chess::Cell;

// Files count up from a and rows count down from rank 8, so "e4" becomes {4, 4} and "a8" becomes
// {0, 0}. The name must have both characters, as nothing is checked.
Cell sq(const char* name)
{
    return Cell{name[0] - 'a', 8 - (name[1] - '0')};
}

// A running game with the given pieces ("wKe1", ...).
BoardSnapshot board(std::initializer_list<const char*> pieces, int move_count = 0)
{
    BoardSnapshot b;
    b.game_started = true;
    b.status = QStringLiteral("BRANCAS JOGAM");
    b.move_count = move_count;
    for (const char* p : pieces) {
        // The first two characters are the piece code and the rest is its square: "wKe1" is "wK"
        // on e1.
        b.pieces.set(sq(p + 2), chess::Piece::from_code(std::string(p, 2)));
    }
    return b;
}

// The board after moving the piece on `from` to `to` as one ply.
BoardSnapshot moved(BoardSnapshot b, const char* from, const char* to)
{
    const chess::Piece p = b.pieces.at(sq(from));
    // The victim has to be recorded before set() overwrites its square. An en passant target is
    // empty, so that capture is not noticed here and the case has to add it itself.
    if (!b.pieces.at(sq(to)).empty()) {
        (p.color == 'w' ? b.captured_black : b.captured_white)
            .append(QString::fromStdString(b.pieces.at(sq(to)).code()));
    }
    b.pieces.erase(sq(from));
    b.pieces.set(sq(to), p);
    b.last_from = sq(from);
    b.last_to = sq(to);
    // Exactly one ply is added, which is what makes the frame count as a single move. The snapshot
    // came in by value, so the caller's position stays as it was.
    b.move_count += 1;
    return b;
}

// Pieces and ply count stay untouched, so over(START, ...) is an end without a move, such as a
// resignation, while over(moved(...), ...) is a move that ends the game.
BoardSnapshot over(BoardSnapshot b, const char* status)
{
    b.game_over = true;
    b.status = QString::fromUtf8(status);
    return b;
}

// One row of the table: the frames are built when the test runs, and the expected cues are those
// of the whole sequence joined together, not per frame.
struct CueCase {
    const char* name;
    std::function<std::vector<BoardSnapshot>()> frames;
    std::vector<CueEvent> expected;  // over all frames, in order
};

// A cue that belongs to a counted ply carries the flag true; now() makes those without it, such as
// the end of the game or a late promotion choice.
CueEvent move(const char* id)
{
    return {QString::fromLatin1(id), true};
}

CueEvent now(const char* id)
{
    return {QString::fromLatin1(id), false};
}

// The theme is left at its default, for which the rows expect "wood". The h file is free above the
// rook, so h1 to h8 is an ordinary move without a capture.
const BoardSnapshot START = board({"wKe1", "wRh1", "wPe2", "bKe8", "bPd7"});

std::vector<CueCase> cases()
{
    return {
        {"OrdinaryMoveOnWood",
         [] {
             return std::vector{START, moved(START, "e2", "e4")};
         },
         {move("wood")}},
        {"OrdinaryMoveOnOtherThemesIsMetal",
         [] {
             BoardSnapshot b = START;
             b.visual_theme = QStringLiteral("iron");
             return std::vector{b, moved(b, "e2", "e4")};
         },
         {move("metal")}},
        {"Capture",
         [] {
             const BoardSnapshot b = board({"wKe1", "wRh1", "bKe8", "bNh5"});
             return std::vector{b, moved(b, "h1", "h5")};
         },
         {move("capture")}},
        {"CaptureWithPromotionSoundsAsPromotion",
         [] {
             const BoardSnapshot b = board({"wKe1", "wPb7", "bKe8", "bRa8"});
             BoardSnapshot after = moved(b, "b7", "a8");
             // Pawn capture and queen arrive in one frame. Both cues would fit, and the promotion
             // alone must sound.
             after.pieces.set(sq("a8"), chess::Piece::from_code("wQ"));
             return std::vector{b, after};
         },
         {move("promotion")}},
        {"CastlingMovesTheKingTwoFiles",
         [] {
             // moved() shifts the king, and the rook is moved by hand within the same ply. The
             // king going from e to g, two files, is what sets this apart from the next row.
             BoardSnapshot after = moved(START, "e1", "g1");
             after.pieces.erase(sq("h1"));
             after.pieces.set(sq("f1"), chess::Piece::from_code("wR"));
             return std::vector{START, after};
         },
         {move("roque")}},
        {"KingOneFileIsAPlainMove",
         [] {
             return std::vector{START, moved(START, "e1", "f1")};
         },
         {move("wood")}},
        {"EnPassantCountsAsCapture",
         [] {
             const BoardSnapshot b = board({"wKe1", "wPe5", "bKe8", "bPd5"});
             BoardSnapshot after = moved(b, "e5", "d6");
             // The target d6 was empty, so moved() saw no capture; the pawn beside it is taken off
             // by hand.
             after.pieces.erase(sq("d5"));
             after.captured_white.append(QStringLiteral("bP"));
             return std::vector{b, after};
         },
         {move("capture")}},
        {"TwoPlyJumpIsSilent",
         [] {
             // The ply count goes from 0 to 2 in one frame, as when a position is caught up with;
             // no single move can be named, so nothing sounds.
             return std::vector{START, moved(moved(START, "e2", "e4"), "d7", "d5")};
         },
         {}},
        {"UndoIsSilent",
         [] {
             // The count falls from 1 to 0. The pieces differ as they do after a move, but a lower
             // count must not be heard as one.
             return std::vector{moved(START, "e2", "e4"), START};
         },
         {}},
        {"FirstFrameOfAGameIsSilent", [] { return std::vector{moved(START, "e2", "e4")}; }, {}},
        {"NothingBeforeTheGameStarts",
         [] {
             BoardSnapshot idle = START;
             // The first frame is not yet a game, so the second is the first frame of one and has
             // no earlier position to be compared with.
             idle.game_started = false;
             return std::vector{idle, moved(START, "e2", "e4")};
         },
         {}},
        {"CheckIsAPlainMove",
         [] {
             BoardSnapshot after = moved(START, "h1", "h8");
             // The text announces a check but game_over stays false, so neither a special cue nor
             // the end cue may follow.
             after.status = QString::fromUtf8("XEQUE! PRETAS JOGAM");
             return std::vector{START, after};
         },
         {move("wood")}},
        {"MateSoundsTheMoveThenTheEnd",
         [] {
             // Move and end arrive in the same frame, and the move has to come first in the
             // result.
             return std::vector{START,
                                over(moved(START, "h1", "h8"), "XEQUE-MATE! BRANCAS VENCEM")};
         },
         {move("wood"), now("fim")}},
        {"StalemateSoundsEmpate",
         [] {
             return std::vector{START, over(moved(START, "e2", "e3"), "EMPATE — AFOGAMENTO")};
         },
         {move("wood"), now("empate")}},
        {"EndCueFiresOnce",
         [] {
             const BoardSnapshot end = over(START, "EMPATE — REPETIÇÃO");
             // The end stays on the board for several frames; the cue belongs to the first of them
             // and the repeats are silent.
             return std::vector{START, end, end, end};
         },
         {now("empate")}},
        {"BotFlagIsAVictory",
         [] {
             return std::vector{START, over(START, "VITÓRIA — TEMPO DO BOT ESGOTOU")};
         },
         {now("fim")}},
        {"ResignationIsADefeat",
         [] {
             return std::vector{START, over(START, "DERROTA — VOCÊ DESISTIU")};
         },
         {now("fim")}},
        {"RoomResignationNamesTheWinner",
         [] {
             // The word for resignation appears together with a winner, and the result is the cue
             // for a decided game, not the one for a draw.
             return std::vector{START, over(START, "DESISTÊNCIA — PRETAS VENCEM")};
         },
         {now("fim")}},
        {"PartidaEncerradaIsSilentAndDisarms",
         [] {
             // This status is taken as an end without a sound, and it uses up the end cue: the
             // mate text in the following frame is silent as well.
             return std::vector{START, over(START, "PARTIDA ENCERRADA"),
                                over(START, "XEQUE-MATE! BRANCAS VENCEM")};
         },
         {}},
        {"UnclearStatusStaysArmedForTheNextFrame",
         [] {
             // Unlike the row before, this text settles nothing, so the deriver keeps waiting
             // through both frames and sounds when a clear result appears.
             return std::vector{START, over(START, "FIM DE JOGO"), over(START, "FIM DE JOGO"),
                                over(START, "XEQUE-MATE! PRETAS VENCEM")};
         },
         {now("fim")}},
        {"GameSeenOnlyWhenOverIsSilent",
         [] { return std::vector{over(START, "XEQUE-MATE! BRANCAS VENCEM")}; },
         {}},
        {"PromotionChoiceAfterTheCountedPly",
         [] {
             // The board counts the ply with the pawn on the last rank, then swaps it.
             const BoardSnapshot b = board({"wKe1", "wPa7", "bKe8"});
             // The ply is counted with a pawn on a8 and heard as a plain move. In the next frame
             // the count is unchanged and only the piece on a8 differs, which gives the promotion
             // without the move flag.
             BoardSnapshot pending = moved(b, "a7", "a8");
             pending.promotion_pending = true;
             BoardSnapshot chosen = pending;
             chosen.promotion_pending = false;
             chosen.pieces.set(sq("a8"), chess::Piece::from_code("wN"));
             return std::vector{b, pending, chosen};
         },
         {move("wood"), now("promotion")}},
        {"PromotionAppliedAfterTheChoiceSoundsOnce",
         [] {
             // The driver waits for the choice and then applies the whole move.
             const BoardSnapshot b = board({"wKe1", "wPa7", "bKe8"});
             // Here the count and the pieces stay as they were while the choice is open. The ply
             // then arrives with the queen already in place, so one cue covers both.
             BoardSnapshot pending = b;
             pending.promotion_pending = true;
             BoardSnapshot after = moved(b, "a7", "a8");
             after.pieces.set(sq("a8"), chess::Piece::from_code("wQ"));
             return std::vector{b, pending, after};
         },
         {move("promotion")}},
    };
}

class CueTable : public ::testing::TestWithParam<CueCase> {};

TEST_P(CueTable, DerivesTheCuesOfEachFrame)
{
    // One deriver serves the whole sequence, because its memory of earlier frames is what the rows
    // test.
    CueDeriver deriver;
    std::vector<CueEvent> got;
    for (const BoardSnapshot& frame : GetParam().frames()) {
        for (CueEvent& e : deriver.step(frame)) got.push_back(std::move(e));
    }
    // A differing length ends the test here, so the loop below never indexes past the expected
    // list.
    ASSERT_EQ(got.size(), GetParam().expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].id.toStdString(), GetParam().expected[i].id.toStdString()) << i;
        EXPECT_EQ(got[i].move, GetParam().expected[i].move) << i;
    }
}

// The row names become test names and so must be unique and purely alphanumeric.
INSTANTIATE_TEST_SUITE_P(Moves, CueTable, ::testing::ValuesIn(cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CueDeriver, ANewGameRearmsTheEndCue)
{
    CueDeriver d;
    d.step(START);
    EXPECT_EQ(d.step(over(START, "XEQUE-MATE! BRANCAS VENCEM")).size(), 1u);
    // A frame without a started game stands between the two games; it is what lets the end cue
    // sound a second time.
    BoardSnapshot idle = START;
    idle.game_started = false;
    d.step(idle);
    // The new game must be seen running first, since a game first seen when already over stays
    // silent.
    d.step(START);
    const auto cues = d.step(over(START, "EMPATE — AFOGAMENTO"));
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].id, QStringLiteral("empate"));
}

}  // namespace
}  // namespace audio
