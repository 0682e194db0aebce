/*
 * Drives a MatchRecorder from a bare BoardModel and checks the record it builds. The fixture tests
 * begin a record, change the board and call watch(), mostly through show(). The recorder finds a
 * move from the board's count and last cells, so the board must be complete before watch() runs.
 * Bot and local games end by the board's game_over and status, online ones by finish_online() or
 * abandon_online(). A separate table test covers the reading of status texts.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <string>

#include "analysis/match_recorder.h"
#include "chess/notation.h"
#include "world/board_model.h"

// The match recorder against a board driven by hand: moves read off the board, promotions,
// restarts, results from the status text, online ends and the abort.
namespace analysis {
namespace {

class RecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
        recorder.setup(board, nullptr);
        // The lambda reads now at each call, so a test moves time on by assigning the field.
        recorder.set_clock([this] { return now; });
    }
    // Sets pieces and side but leaves the count and last cells alone, so a test that wants a new
    // game resets move_count itself. The FEN must parse, since the result is dereferenced at once.
    void load(const char* fen)
    {
        const auto position = chess::Notation::from_fen(fen);
        board.pieces = position->board;
        board.turn = position->turn;
    }
    // Plays a move on the board as a driver shows it: pieces, side, count, last cells.
    void show(const char* uci, int count_step = 1)
    {
        const auto move = chess::Notation::uci_to_move(uci);
        chess::Rules position;
        position.board = board.pieces;
        position.turn = board.turn;
        // No castling rights are carried from move to move, so the move is applied without a
        // legality check: e8g8 in the first test is played with empty rights.
        position.rights = "";
        position.apply_unchecked(*move, false);
        board.pieces = position.board;
        board.turn = position.turn;
        board.last_from = move->from;
        board.last_to = move->to;
        // A step of 1 is an ordinary move; a larger one stands for moves the recorder did not see.
        board.move_count += count_step;
        recorder.watch();
    }
    world::BoardModel board;
    MatchRecorder recorder;
    qint64 now = 1000;
};

// The last cells give just from and to, so the promotion letter has to come from the piece now
// standing on b8. Castling is recorded as the king's own move.
TEST_F(RecorderTest, MovesPromotionsAndCastling)
{
    load("4k2r/1P6/8/8/8/8/8/4K3 w k - 0 1");
    recorder.begin(QStringLiteral("bot"), QStringLiteral("w"), QStringLiteral("Ana"), QStringLiteral("BOT"));
    EXPECT_TRUE(recorder.current()->start_fen.isEmpty());
    show("b7b8n");
    show("e8g8");
    recorder.mark_for_review();
    recorder.mark_for_review();
    EXPECT_EQ(recorder.current()->moves, (QStringList{QStringLiteral("b7b8n"), QStringLiteral("e8g8")}));
    // Marks are zero-based move indexes: e8g8 is 1, and marking it twice leaves one entry.
    EXPECT_EQ(recorder.current()->marked, QList<int>{1});
    // A count that rises without last-move cells adds nothing.
    board.last_from = chess::EMPTY;
    board.move_count += 1;
    recorder.watch();
    EXPECT_EQ(recorder.current()->moves.size(), 2);
}

// The pawn changes file as it promotes, taking the rook on d8, and the record must still hold one
// move with the knight's letter.
TEST_F(RecorderTest, CaptureIntoTheLastRowBecomingAKnight)
{
    load("3r3k/4P3/8/8/8/8/8/4K3 w - - 0 1");
    recorder.begin(QStringLiteral("local"), QString(), QStringLiteral("Ana"), QStringLiteral("Partida local"));
    show("e7d8n");
    EXPECT_EQ(recorder.current()->moves, QStringList{QStringLiteral("e7d8n")});
}

// One pair of last cells cannot account for two moves, so the recorder drops its moves and marks
// and takes the board as a new start. The FEN it builds has dashes for castling and en passant,
// and start_fen_approx flags it as inexact.
TEST_F(RecorderTest, AJumpInTheCountRestartsFromTheBoard)
{
    recorder.begin(QStringLiteral("bot"), QStringLiteral("w"), QStringLiteral("Ana"), QStringLiteral("BOT"));
    show("e2e4");
    recorder.mark_for_review();
    show("e7e5", 2);  // two moves in one frame
    EXPECT_TRUE(recorder.current()->moves.isEmpty());
    EXPECT_TRUE(recorder.current()->marked.isEmpty());
    EXPECT_TRUE(recorder.current()->start_fen.startsWith(QStringLiteral("rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w - - 0 2")))
        << recorder.current()->start_fen.toStdString();
    EXPECT_TRUE(recorder.current()->start_fen_approx);
    show("g1f3");
    EXPECT_EQ(recorder.current()->moves, QStringList{QStringLiteral("g1f3")});
    // Back to 0: even the ordinary start is taken as the record's start.
    load("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
    board.move_count = 0;
    recorder.watch();
    EXPECT_FALSE(recorder.current()->start_fen.isEmpty());
}

TEST_F(RecorderTest, RankedRecordBegunOnAnOldBoard)
{
    // The record begins while the board still shows another game at count 30, so its first
    // start_fen is provisional; the drop to 0 replaces it.
    board.move_count = 30;
    recorder.begin(QStringLiteral("ranked"), QStringLiteral("b"), QStringLiteral("Ana"), QStringLiteral("Bia"),
                   QStringLiteral("m1"));
    EXPECT_FALSE(recorder.current()->start_fen.isEmpty());
    board.move_count = 0;  // the server's first state of the new game
    recorder.watch();
    EXPECT_TRUE(recorder.current()->start_fen.startsWith(QStringLiteral("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w -")));
    board.game_over = true;
    board.status = QStringLiteral("XEQUE-MATE! BRANCAS VENCEM");
    recorder.watch();
    EXPECT_FALSE(recorder.current()->finished);  // online games end by the server only
    QSignalSpy finished(&recorder, &MatchRecorder::finished);
    // The id must equal the one given to begin(), and an empty id is refused. A result of
    // "abandon" is stored here as "draw", while abandon_online() stores "abandon". The first
    // accepted call closes the record, so the later "win" changes nothing.
    EXPECT_FALSE(recorder.finish_online(QStringLiteral("m2"), QStringLiteral("win")));
    EXPECT_FALSE(recorder.finish_online(QString(), QStringLiteral("win")));
    EXPECT_TRUE(recorder.finish_online(QStringLiteral("m1"), QStringLiteral("abandon"), QStringLiteral("saiu")));
    EXPECT_EQ(recorder.current()->result, QStringLiteral("draw"));
    EXPECT_EQ(recorder.current()->result_reason, QStringLiteral("saiu"));
    EXPECT_FALSE(recorder.finish_online(QStringLiteral("m1"), QStringLiteral("win")));
    EXPECT_EQ(finished.count(), 1);
}

// Closing keeps the moves played so far and follows the same id rule as finish_online().
TEST_F(RecorderTest, OnlineMatchClosedWithoutAResultIsAbandoned)
{
    recorder.begin(QStringLiteral("casual"), QStringLiteral("w"), QStringLiteral("Ana"), QStringLiteral("Bia"),
                   QStringLiteral("m1"));
    show("e2e4");
    show("e7e5");
    QSignalSpy finished(&recorder, &MatchRecorder::finished);
    EXPECT_FALSE(recorder.abandon_online(QStringLiteral("m2")));
    EXPECT_FALSE(recorder.abandon_online(QString()));
    EXPECT_TRUE(recorder.abandon_online(QStringLiteral("m1"), QStringLiteral("encerrada")));
    const auto record = recorder.current();
    EXPECT_TRUE(record->finished);
    EXPECT_EQ(record->result, QStringLiteral("abandon"));
    EXPECT_EQ(record->result_reason, QStringLiteral("encerrada"));
    EXPECT_EQ(record->moves, (QStringList{QStringLiteral("e2e4"), QStringLiteral("e7e5")}));
    // Closed once: neither a late result nor a second close changes it.
    EXPECT_FALSE(recorder.finish_online(QStringLiteral("m1"), QStringLiteral("win")));
    EXPECT_FALSE(recorder.abandon_online(QStringLiteral("m1")));
    EXPECT_EQ(finished.count(), 1);

    // A bot game is never closed this way.
    recorder.begin(QStringLiteral("bot"), QStringLiteral("w"), QStringLiteral("Ana"), QStringLiteral("Bot"),
                   QStringLiteral("m3"));
    EXPECT_FALSE(recorder.abandon_online(QStringLiteral("m3")));
}

// One status text with the result expected for a white player, a black player and a game without a
// player colour, where a decided game gives the winner's colour.
struct StatusCase {
    const char* status;
    char to_move;
    const char* white;
    const char* black;
    const char* local;
};

TEST(RecorderResults, FromTheStatusText)
{
    // Mate texts name the winning colour, so the white and black columns are opposite. VITÓRIA and
    // DERROTA speak to the player, so those two columns agree. An unknown text counts as a draw
    // for either player.
    const StatusCase cases[] = {
        {"XEQUE-MATE! BRANCAS VENCEM", 'b', "win", "loss", "w"},
        {"XEQUE-MATE! PRETAS VENCEM", 'w', "loss", "win", "b"},
        {"EMPATE — AFOGAMENTO", 'w', "draw", "draw", "draw"},
        {"EMPATE — REPETIÇÃO", 'b', "draw", "draw", "draw"},
        {"EMPATE — TEMPO ESGOTADO SEM MATERIAL", 'w', "draw", "draw", "draw"},
        {"VITÓRIA — TEMPO DO BOT ESGOTOU", 'w', "win", "win", "b"},
        {"DERROTA — VOCÊ DESISTIU", 'b', "loss", "loss", "b"},
        {"DERROTA — SEU TEMPO ESGOTOU", 'w', "loss", "loss", "b"},
        {"???", 'w', "draw", "draw", "b"},
    };
    for (const StatusCase& c : cases) {
        const QString s = QString::fromUtf8(c.status);
        EXPECT_EQ(MatchRecorder::result_from_status(s, QStringLiteral("w"), c.to_move), QString::fromLatin1(c.white)) << c.status;
        EXPECT_EQ(MatchRecorder::result_from_status(s, QStringLiteral("b"), c.to_move), QString::fromLatin1(c.black)) << c.status;
        EXPECT_EQ(MatchRecorder::result_from_status(s, QString(), c.to_move), QString::fromLatin1(c.local)) << c.status;
    }
}

TEST_F(RecorderTest, LocalMateFinishesWithTheWinnersColour)
{
    recorder.begin(QStringLiteral("local"), QString(), QStringLiteral("Ana"), QStringLiteral("Partida local"));
    QSignalSpy finished(&recorder, &MatchRecorder::finished);
    show("f2f3");
    show("e7e5");
    show("g2g4");
    now = 2000;
    // The end is set before show(), so a single watch() meets both the last move and the mate. The
    // move must be taken first, or d8h4 would be missing from the record.
    board.game_over = true;
    board.status = QStringLiteral("XEQUE-MATE! PRETAS VENCEM");
    show("d8h4");
    ASSERT_EQ(finished.count(), 1);
    const auto record = recorder.current();
    EXPECT_EQ(record->moves.size(), 4);  // the last move is in before the end
    EXPECT_EQ(record->result, QStringLiteral("b"));
    EXPECT_EQ(record->result_reason, QStringLiteral("XEQUE-MATE! PRETAS VENCEM"));
    EXPECT_EQ(record->finished_at, 2000);
    // A finished record is frozen: the mark is ignored, and another watch() with game_over still
    // set does not emit finished again.
    recorder.mark_for_review();
    EXPECT_TRUE(record->marked.isEmpty());
    recorder.watch();
    EXPECT_EQ(finished.count(), 1);
}

TEST_F(RecorderTest, AbortedRecordNeverTakesTheNextGame)
{
    recorder.begin(QStringLiteral("bot"), QStringLiteral("w"), QStringLiteral("Ana"), QStringLiteral("BOT"));
    show("e2e4");
    recorder.abort();
    EXPECT_EQ(recorder.current(), nullptr);
    QSignalSpy finished(&recorder, &MatchRecorder::finished);
    // A room game on the same board, which nobody began.
    board.move_count = 0;
    // A count that returns to 0 restarts a running record; after abort() there is none, and
    // neither this nor the mate below may create one.
    recorder.watch();
    show("d2d4");
    board.game_over = true;
    board.status = QStringLiteral("XEQUE-MATE! BRANCAS VENCEM");
    recorder.watch();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_EQ(recorder.current(), nullptr);

    // A finished record is kept by an abort.
    board.game_over = false;
    // game_over is cleared first so that the record begins on a running game; raising it again
    // ends the bot game at the next watch(), before abort() is called.
    recorder.begin(QStringLiteral("bot"), QStringLiteral("w"), QStringLiteral("Ana"), QStringLiteral("BOT"));
    board.game_over = true;
    recorder.watch();
    recorder.abort();
    ASSERT_NE(recorder.current(), nullptr);
    EXPECT_TRUE(recorder.current()->finished);
}

}  // namespace
}  // namespace analysis
