/*
 * Plays the player's choices on the real screen and reads the result back from the game. Each test
 * sets a position, taps a card and checks what the screen prepared: a pending move, a choice box,
 * or pieces and divisions on offer. The move is then completed by a drawn control or a direct
 * call, and the test steps until the turn has left the player before it looks at the pawns. Some
 * cards wait for a confirm, while a card already laid on the table plays as soon as its last piece
 * is picked.
 */
#include "marcha_screen_fixture.h"

#include "marcha/move_key.h"

// The move choice: taps on cards, the choice box, pieces and divisions of the 7 turned into
// one legal move, on positions set up for each case at the player's turn.
namespace marcha_test {
namespace {

using marcha::Cell;
using marcha::MoveKind;
using marcha::PawnRef;
using marcha::Rank;
using marcha::Zone;

class Choice : public MarchaScreen {
protected:
    // The player's turn of a fresh match, with every pawn at home, the player's hand `hand`
    // and four cards in every other hand.
    void position(std::initializer_list<Rank> hand, std::initializer_list<std::pair<int, int>> on_track = {})
    {
        // Each call begins a new match, so one test can set up several positions in a row without
        // leftovers from the one before.
        ui->start_game();
        ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = Cell{Zone::home, i};
        // The pairs are the player's pawn index and its track cell. Lane cells and other seats'
        // pawns have to be written by the test after this call.
        for (auto [pawn, pos] : on_track) g.pawns[0][pawn] = Cell{Zone::track, pos};
        g.hands[0].clear();
        for (Rank r : hand) g.hands[0].push_back(r);
        // A 2 moves no pawn out of home, so with their pawns at home the other seats hold cards
        // that cannot disturb the position.
        for (int s = 1; s < 4; ++s) {
            g.hands[s].clear();
            for (int i = 0; i < 4; ++i) g.hands[s].push_back(Rank::R2);
        }
        // The selection refers to cards by their index in the hand, so it has to go once the hand
        // has been replaced.
        ui->clear_selection();
        // Gives the player the full turn time again, whatever part of it has already run.
        ui->turn_left_ms = marcha::MarchaUi::TURN_MS;
    }
    // Steps until the move has been played (the turn has left the player).
    bool played()
    {
        // A match that ends with the move also counts as played. The result is true at once if the
        // turn is already elsewhere, and false if the step limit runs out first.
        return step_until([this] { return !ui->my_turn() || ui->mode != "game"; }, 10);
    }
    const Cell& pawn(int seat, int i) const { return ui->g->pawns[seat][i]; }
};

TEST_F(Choice, AKingPreparesTheFirstHomePawnAndAnotherTapPicksTheOneThatLeaves)
{
    position({Rank::K, Rank::R2, Rank::R2, Rank::R2}, {{3, 20}});
    ui->pick_card(0);
    ASSERT_TRUE(ui->pending);
    EXPECT_EQ(ui->pending->kind, MoveKind::exit);
    EXPECT_EQ(ui->pending->pawn, (PawnRef{0, 0}));
    EXPECT_FALSE(ui->choice_open);
    EXPECT_TRUE(ui->can_play());
    const auto offered = ui->candidate_pawns();
    EXPECT_EQ(offered.size(), 3u);  // the three at home
    // Another tap just changes which pawn leaves. The move is not played until the button is
    // pressed.
    ui->pick_pawn({0, 2});
    EXPECT_EQ(ui->pending->pawn, (PawnRef{0, 2}));
    EXPECT_TRUE(press_drawn("play"));
    ASSERT_TRUE(played());
    EXPECT_EQ(pawn(0, 2), (Cell{Zone::track, 0}));
    EXPECT_EQ(pawn(0, 0).zone, Zone::home);
}

TEST_F(Choice, AnAceThatCanOnlyLeaveHomeOpensNoBox)
{
    // With no pawn on the track the ace cannot walk 1 or 11. One function is left, so the screen
    // takes it without asking.
    position({Rank::A, Rank::R2, Rank::R2, Rank::R2});
    ui->pick_card(0);
    EXPECT_FALSE(ui->choice_open);
    EXPECT_EQ(ui->card_mode, "exit");
    ASSERT_TRUE(ui->pending);
    EXPECT_EQ(ui->pending->kind, MoveKind::exit);
    EXPECT_FALSE(ui->needs_pieces());
    ui->confirm();
    ASSERT_TRUE(played());
    EXPECT_EQ(pawn(0, 0), (Cell{Zone::track, 0}));
}

TEST_F(Choice, AnAceWithThreeFunctionsAsksThenOffersOnlyThePawnsThatWalkEleven)
{
    // One pawn at least can do each of the three things: pawns 0 and 1 are at home, and pawns 2
    // and 3 can walk both 1 and 11.
    position({Rank::A, Rank::R2, Rank::R2, Rank::R2}, {{2, 3}, {3, 10}});
    ui->pick_card(0);
    ASSERT_TRUE(ui->choice_open);
    const auto entries = ui->two_choices();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].title, QStringLiteral("TIRAR UM PEÃO DA BASE"));
    EXPECT_EQ(entries[0].subtitle, "um peão sai da base para o Portão");
    EXPECT_EQ(entries[1].title, "ANDAR 11 CASAS");
    EXPECT_EQ(entries[2].title, "ANDAR 1 CASA");
    EXPECT_EQ(ui->choice_title(), "O QUE VOCÊ QUER FAZER?");
    // Pieces cannot be tapped while the box is up.
    ui->pick_pawn({0, 3});
    EXPECT_FALSE(ui->sel_pawn);
    EXPECT_TRUE(press_drawn("choice_move11"));
    // Answering the box lays the card on the table. That is why the later tap on a pawn plays the
    // move with no confirm between.
    EXPECT_TRUE(ui->card_played);
    EXPECT_FALSE(ui->pending);
    const auto offered = ui->candidate_pawns();
    EXPECT_EQ(offered, (std::vector<PawnRef>{{0, 2}, {0, 3}}));
    // A home pawn is no piece for a walk.
    ui->pick_pawn({0, 0});
    EXPECT_FALSE(ui->sel_pawn);
    ui->pick_pawn({0, 3});
    ASSERT_TRUE(played());
    // 10 + 11 = 21. The other walker stays on 3, which shows that the tapped pawn was the one
    // used.
    EXPECT_EQ(pawn(0, 3), (Cell{Zone::track, 21}));
    EXPECT_EQ(pawn(0, 2), (Cell{Zone::track, 3}));
}

TEST_F(Choice, TheAcesBoxSaysWhyItCannotLeaveHome)
{
    // Nobody at home.
    position({Rank::A, Rank::R2}, {{0, 3}, {1, 10}, {2, 30}, {3, 40}});
    ui->pick_card(0);
    auto entries = ui->two_choices();
    ASSERT_EQ(entries.size(), 3u);
    // The exit stays in the list as a disabled entry with its reason, so the box still has three
    // entries.
    EXPECT_FALSE(entries[0].enabled);
    EXPECT_EQ(entries[0].subtitle, "nenhum peão na base");
    // The own gate taken by an own pawn.
    position({Rank::A, Rank::R2}, {{0, 0}});
    ui->pick_card(0);
    entries = ui->two_choices();
    ASSERT_EQ(entries.size(), 3u);
    // Three pawns are at home here, so the reason must be the gate: the player's own pawn on cell
    // 0 blocks the exit.
    EXPECT_EQ(entries[0].subtitle, "o seu Portão está ocupado");
    EXPECT_TRUE(ui->choice_open);  // 11 and 1 are both possible
}

TEST_F(Choice, AQueenWithOnePawnAbleIsPreparedAtOnce)
{
    position({Rank::Q, Rank::R2, Rank::R2, Rank::R2}, {{1, 4}});
    ui->pick_card(0);
    ASSERT_TRUE(ui->pending);
    EXPECT_EQ(ui->pending->pawn, (PawnRef{0, 1}));
    // The one pawn able to walk is selected without a tap, so the button can be pressed straight
    // away. It goes from 4 to 4 + 12 = 16.
    EXPECT_EQ(ui->sel_pawn, (PawnRef{0, 1}));
    EXPECT_FALSE(ui->needs_pieces());
    EXPECT_TRUE(press_drawn("play"));
    ASSERT_TRUE(played());
    EXPECT_EQ(pawn(0, 1), (Cell{Zone::track, 16}));
}

TEST_F(Choice, ASevenOnTheTableOffersItsDivisionsAndPlaysOnTheTapThatCompletesIt)
{
    position({Rank::R7, Rank::R2, Rank::R2, Rank::R2}, {{0, 2}, {1, 30}});
    ui->pick_card(0);
    // Both pawns could take the 7, so the tap on the card prepares nothing and the screen waits
    // for the card to be laid down.
    EXPECT_FALSE(ui->pending);
    EXPECT_TRUE(ui->awaiting_play());
    EXPECT_TRUE(ui->candidate_pawns().empty());  // nothing offered before "JOGAR CARTA"
    EXPECT_TRUE(press_drawn("play"));
    EXPECT_TRUE(ui->card_played);
    EXPECT_EQ(ui->candidate_pawns().size(), 2u);
    ui->pick_pawn({0, 0});
    // The whole 7 is prepared but the divisions are still open: nothing is played.
    ASSERT_TRUE(ui->pending);
    // Picking the first piece gives it all seven steps until a division is chosen.
    EXPECT_EQ(ui->split_first, 7);
    EXPECT_TRUE(ui->my_turn());
    const auto divisions = ui->split_options();
    ASSERT_GE(divisions.size(), 2u);
    EXPECT_EQ(divisions.front(), 7);
    EXPECT_TRUE(drawn("split_5"));
    EXPECT_TRUE(press_drawn("split_5"));
    // Choosing 5 drops the prepared whole 7, since two steps still need a pawn. Just the other
    // pawn is then offered.
    EXPECT_FALSE(ui->pending);
    EXPECT_EQ(ui->candidate_pawns(), (std::vector<PawnRef>{{0, 1}}));
    ui->pick_pawn({0, 1});
    ASSERT_TRUE(played());
    // The first pawn walks 2 + 5 = 7 and the second 30 + 2 = 32.
    EXPECT_EQ(pawn(0, 0), (Cell{Zone::track, 7}));
    EXPECT_EQ(pawn(0, 1), (Cell{Zone::track, 32}));
}

TEST_F(Choice, TheWholeSevenPlaysAtOnceFromItsDivision)
{
    position({Rank::R7, Rank::R2, Rank::R2, Rank::R2}, {{0, 2}, {1, 30}});
    ui->pick_card(0);
    ui->confirm();
    ui->pick_pawn({0, 1});
    // 7 is already the preselected share, yet the explicit tap is what plays it. The pick of the
    // pawn alone leaves the divisions open.
    ui->pick_split(7);
    ASSERT_TRUE(played());
    EXPECT_EQ(pawn(0, 1), (Cell{Zone::track, 37}));
    EXPECT_EQ(pawn(0, 0), (Cell{Zone::track, 2}));
}

TEST_F(Choice, ASevenWhoseFirstPieceHasOneTwoPieceDivisionOffersTheSecondPieces)
{
    position({Rank::R7, Rank::R2, Rank::R2, Rank::R2}, {{1, 20}});
    ui->g->pawns[0][0] = Cell{Zone::lane, 2};  // one cell from its crown: it walks 1 only
    ui->pick_card(0);
    ui->confirm();
    ASSERT_TRUE(ui->card_played);
    ui->pick_pawn({0, 0});
    // With a single division there is nothing to choose, so the screen goes on to the second piece
    // without a tap on a chip.
    EXPECT_EQ(ui->split_options(), (std::vector<int>{1}));
    EXPECT_FALSE(ui->pending);
    EXPECT_EQ(ui->candidate_pawns(), (std::vector<PawnRef>{{0, 1}}));
    ui->pick_pawn({0, 1});
    ASSERT_TRUE(played());
    EXPECT_EQ(pawn(0, 0), (Cell{Zone::lane, 3}));
    // The first pawn used one step, which leaves six: 20 + 6 = 26.
    EXPECT_EQ(pawn(0, 1), (Cell{Zone::track, 26}));
}

TEST_F(Choice, ATenAgainstThePartnerStillOffersTheBurnWithThePartnersName)
{
    position({Rank::R10, Rank::R2, Rank::R2, Rank::R2}, {{0, 5}});
    // Emptying seat 3's hand makes the search for a target go on to seat 2, as the check below
    // confirms before the card is tapped.
    ui->g->hands[3].clear();  // the next seat holds nothing: the burn goes to the partner
    ASSERT_EQ(ui->g->burn_target(0), 2);
    ui->pick_card(0);
    ASSERT_TRUE(ui->choice_open);
    const auto entries = ui->two_choices();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title, "ANDAR 10 CASAS");
    EXPECT_EQ(entries[1].title, "LADY TORRE PERDE A VEZ");
    EXPECT_EQ(entries[1].subtitle, "descarta 1 carta da mão (sorteada)");
    // Taken before the press, because playing the burn removes a card from this hand.
    const int before = int(ui->g->hands[2].size());
    EXPECT_TRUE(press_drawn("choice_burn"));
    ASSERT_TRUE(played());
    EXPECT_EQ(int(ui->g->hands[2].size()), before - 1);
    ASSERT_GE(ui->pile.size(), 2u);
    EXPECT_TRUE(ui->pile.back().dead);  // the burnt card after the 10
}

TEST_F(Choice, TwoCardsWithoutAMoveAreDiscardedTogether)
{
    position({Rank::R2, Rank::R3});
    EXPECT_TRUE(ui->can_discard_all());
    ui->pick_card(1);
    // The tap prepares the discard of one card. The separate button then drops the whole hand.
    ASSERT_TRUE(ui->pending);
    EXPECT_EQ(ui->pending->kind, MoveKind::discard);
    ui->view->grab();
    EXPECT_TRUE(press_drawn("discard_all"));
    ASSERT_TRUE(played());
    // The hand is empty unless a new round has begun meanwhile, in which case new cards may have
    // been dealt.
    EXPECT_TRUE(ui->g->hands[0].empty() || ui->g->round_no > 1);
    ASSERT_GE(ui->pile.size(), 2u);
    EXPECT_TRUE(ui->pile[ui->pile.size() - 1].dead && ui->pile[ui->pile.size() - 2].dead);
    EXPECT_TRUE(ui->cues_played.contains("discard"));
}

TEST_F(Choice, ACardWithoutAMoveWhileOthersHaveOneSaysSo)
{
    // All pawns are at home, so the 2 has no move while the king can bring one out. This is why
    // the 2 gives a message and not a discard.
    position({Rank::R2, Rank::K});
    ui->pick_card(0);
    EXPECT_EQ(ui->flash, "Esta carta não tem jogada agora.");
    EXPECT_FALSE(ui->pending);
    EXPECT_FALSE(ui->can_play());
    // Taps during a bot's turn do nothing.
    ui->pick_card(1);
    ui->confirm();
    ASSERT_TRUE(played());
    // played() is also true when the match has ended, so the test makes sure that the turn really
    // is another seat's.
    ASSERT_FALSE(ui->my_turn());
    ui->pick_card(0);
    // -1 stands for no selected card.
    EXPECT_EQ(ui->sel_card, -1);
    ui->pick_pawn({0, 1});
    EXPECT_FALSE(ui->sel_pawn);
}

TEST_F(Choice, TwoQuickPressesOnACardPlayItAndSlowOnesOnlySelect)
{
    position({Rank::Q, Rank::R2, Rank::R2, Rank::R2}, {{1, 4}});
    EXPECT_TRUE(press_drawn("card_0"));
    // The second press comes too late to form a pair but starts a new one. The third follows it by
    // 0.2 and plays the queen.
    step(0.5);  // too slow
    EXPECT_TRUE(press_drawn("card_0"));
    EXPECT_TRUE(ui->my_turn());
    EXPECT_EQ(ui->sel_card, 0);
    step(0.2);
    EXPECT_TRUE(press_drawn("card_0"));
    ASSERT_TRUE(played());
    EXPECT_EQ(pawn(0, 1), (Cell{Zone::track, 16}));
}

TEST_F(Choice, PreviewsMarkCapturesAndCrownsAndTheCacheStaysSmall)
{
    position({Rank::R3, Rank::R2}, {{0, 10}});
    // An enemy three cells ahead, a free lane cell for the 2? Place an opponent on 13.
    ui->g->pawns[1][0] = Cell{Zone::track, 13};
    // The 3 takes the pawn from 10 to 13, onto the rival. The 2 stops at 12 and captures nothing.
    EXPECT_TRUE(ui->card_can_capture(0));
    EXPECT_FALSE(ui->card_can_capture(1));
    marcha::Move m = ui->g->legal_moves(0, 0).front();
    const auto preview = ui->captures_of(m);
    ASSERT_EQ(preview.enemy.size(), 1u);
    EXPECT_EQ(preview.enemy[0], (PawnRef{1, 0}));
    // The cache is emptied before it grows past its bound.
    for (int pos = 0; pos < 76; ++pos) {
        // Runs through 76 × 10 positions. The second pawn is 20 to 29 cells ahead of the first, so
        // the two never share a cell, even across the wrap at 76.
        for (int p2 = 20; p2 < 30; ++p2) {
            ui->g->pawns[0][0] = Cell{Zone::track, pos};
            ui->g->pawns[0][1] = Cell{Zone::track, (p2 + pos) % 76};
            for (const auto& mv : ui->g->legal_moves(0, 1)) ui->captures_of(mv);
        }
    }
    EXPECT_LE(ui->preview_cache_size(), marcha::MarchaUi::PREVIEW_CACHE + 1);
}

}  // namespace
}  // namespace marcha_test
