// Whole games of four bots through the checked rules, as the local table plays them: the
// invariants hold after every play, every listed move can be played, and a seed replays a
// game exactly.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "marcha/ai.h"
#include "table.h"

namespace marcha {
namespace {

using testing::snapshot;

// Game numbers run from 0 to 299 and each is seeded with its number plus one, so the same games
// are played on each run.
constexpr int GAMES = 300;
// Games whose every listed move is also tried on a copy before each play.
constexpr int PROBED_GAMES = 30;
// Counts plays, not turns: a seat passed over with an empty hand adds nothing. A game that reaches
// the cap is no fault; it ends without a winner and is counted as capped.
constexpr int TURN_CAP = 3000;

// Why the table breaks an invariant; empty when it holds.
std::string broken(const Rules& g)
{
    // The ring is shared, so one array serves the four seats and catches two pawns of different
    // seats on one cell. Home and lane places belong to a seat, so their arrays start afresh
    // inside the loop.
    std::array<bool, Rules::TRACK> track{};
    for (int s = 0; s < SEATS; ++s) {
        std::array<bool, PAWNS> home{};
        std::array<bool, LANE_CELLS> lane{};
        for (const Cell& c : g.pawns[s]) {
            // Lane and home share the limit PAWNS, so PAWNS must not exceed LANE_CELLS, or the
            // lane index below could leave its array. The range check has to come before the
            // lookup for the same reason.
            const int limit = c.zone == Zone::track ? Rules::TRACK : PAWNS;
            if (c.pos < 0 || c.pos >= limit) {
                return "a pawn off its zone at seat " + std::to_string(s);
            }
            bool& taken = c.zone == Zone::track  ? track[c.pos]
                          : c.zone == Zone::lane ? lane[c.pos]
                                                 : home[c.pos];
            if (taken) {
                return "two pawns on one place, seat " + std::to_string(s);
            }
            taken = true;
        }
    }
    // Cards are counted by rank over deck, discard pile and hands together. A total alone would
    // miss one card lost while another was doubled; here each rank must come to exactly COPIES.
    std::array<int, RANK_COUNT> counts{};
    const auto add = [&](const Cards& cards) {
        for (Rank r : cards) {
            ++counts[rank_index(r)];
        }
    };
    add(g.deck);
    add(g.discard);
    for (const Cards& hand : g.hands) {
        add(hand);
    }
    for (int n : counts) {
        if (n != COPIES) {
            return "cards not conserved";
        }
    }
    // Checked in both directions: eight crowned pawns in a team require a winner, and a winner
    // must be the team that has the eight.
    const bool eight = g.team_crowned(0) == 8 || g.team_crowned(1) == 8;
    if (eight != (g.winner != -1) || (g.winner != -1 && g.team_crowned(g.winner) != 8)) {
        return "a winner without its eight crowned pawns, or eight without a winner";
    }
    if (g.log.size() > Rules::LOG_SIZE) {
        return "log too long";
    }
    return {};
}

// What the events claim must be where the pawns now stand.
std::string events_disagree(const Rules& g, const Events& events)
{
    // Events are compared with the position after the whole play, not with the moment they
    // happened. An exit, for example, must leave its pawn still standing on the gate when the play
    // is over.
    for (const Event& e : events) {
        // Null for an event that names no pawn. The capture, crown and exit branches dereference
        // it, so those events must carry a valid pawn.
        const Cell* c = e.pawn.valid() ? &g.pawns[e.pawn.seat][e.pawn.pawn] : nullptr;
        switch (e.type) {
            case EventType::capture:
                if (c->zone != Zone::home) {
                    return "a captured pawn is not at home";
                }
                break;
            case EventType::crown:
                if (c->zone != Zone::lane) {
                    return "a crowned pawn is not in its lane";
                }
                break;
            case EventType::exit:
                if (*c != Cell{Zone::track, BoardLayout::gate_index(e.pawn.seat)}) {
                    return "an exit not on the gate";
                }
                break;
            case EventType::move:
                if (e.path.empty()) {
                    return "a move without a path";
                }
                break;
            default:
                break;
        }
    }
    return {};
}

// Before a play: every card's moves are legal and change the table when played on a copy;
// has_any_move agrees with the lists; the original is left untouched.
std::string probe(const Rules& g, int seat)
{
    // Taken before the queries and trial plays, and compared at the end, to catch a clone that
    // shares state with the original.
    const auto before = snapshot(g);
    bool any = false;
    for (int c = 0; c < int(g.hands[seat].size()); ++c) {
        for (const Move& m : g.legal_moves(seat, c)) {
            any = true;
            if (!g.is_legal(seat, m)) {
                return "a listed move is not legal: " + move_key(m);
            }
            // A fresh clone for each move, so that each one is tried from the same position.
            Rules copy = g.clone();
            const Events events = copy.apply(seat, m);
            if (events.empty()) {
                return "a listed move did nothing: " + move_key(m);
            }
            // Exactly one card must leave the hand. Adding one on the left avoids subtracting from
            // an unsigned size.
            if (copy.hands[seat].size() + 1 != g.hands[seat].size()) {
                return "a play that did not take its card";
            }
            std::string why = broken(copy);
            if (why.empty()) {
                why = events_disagree(copy, events);
            }
            if (!why.empty()) {
                return why + " after " + move_key(m);
            }
        }
    }
    if (any != g.has_any_move(seat)) {
        return "has_any_move disagrees with the lists";
    }
    if (snapshot(g) != before) {
        return "trying the moves changed the game";
    }
    return {};
}

// An empty fault means that no check failed. trace holds the key of each move played, followed by
// the lines of the game's log.
struct GameOutcome {
    int plays = 0;
    std::string fault;
    std::vector<std::string> trace;
};

// Plays g from its seed until a team wins, the cap is reached or a check fails, and leaves the
// final position in g for the caller to read. With a null jitter, the bots choose without a random
// source of the caller's.
GameOutcome play_game(Rules& g, std::uint64_t seed, bool probed, Random* jitter = nullptr)
{
    GameOutcome out;
    g.setup(seed);
    std::array<int, 2> crowned{};
    int deal = g.round_no;
    while (g.winner == -1 && out.plays < TURN_CAP && out.fault.empty()) {
        const int seat = g.turn;
        // A seat without cards is passed over. This doesn't count towards TURN_CAP, so the loop
        // relies on next_turn coming to a seat with cards.
        if (g.hands[seat].empty()) {
            g.next_turn();
            continue;
        }
        // A fault found here doesn't stop the pass at once: the move is still chosen and applied,
        // and the loop condition ends the game afterwards.
        if (probed) {
            out.fault = probe(g, seat);
        }
        const auto move = Ai::choose(g, seat, jitter);
        if (!move) {
            out.fault = "no choice for a seat holding cards";
            break;
        }
        // Discarding is allowed just when the seat has no other move, so has_any_move must be
        // asked before the play changes the table.
        if (move->kind == MoveKind::discard && g.has_any_move(seat)) {
            out.fault = "a discard while a move exists";
            break;
        }
        const std::size_t cards = g.hands[seat].size();
        const Events events = g.apply(seat, *move);
        if (events.empty()) {
            out.fault = "the bot's move was refused: " + move_key(*move);
            break;
        }
        ++out.plays;
        out.trace.push_back(move_key(*move));
        if (g.hands[seat].size() >= cards) {
            out.fault = "a play that kept its card";
        }
        if (out.fault.empty()) {
            // Run only while no fault is set, so the first message is kept and not replaced by one
            // that follows from it.
            out.fault = broken(g);
        }
        if (out.fault.empty()) {
            out.fault = events_disagree(g, events);
        }
        for (int team = 0; team < 2; ++team) {
            // The crowned count of a team may stay or grow but never fall between plays; crowned
            // keeps the count after the previous play.
            if (g.team_crowned(team) < crowned[team]) {
                out.fault = "a crowned pawn left its lane";
            }
            crowned[team] = g.team_crowned(team);
        }
        if (g.winner == -1) {
            g.next_turn();
            // A changed round number means next_turn has just dealt. Hand sizes are checked here
            // because the next play already takes a card away.
            if (g.round_no != deal) {
                deal = g.round_no;
                for (const Cards& hand : g.hands) {
                    if (int(hand.size()) != Rules::hand_size_for(deal)) {
                        out.fault = "a deal of the wrong size";
                    }
                }
            }
        }
    }
    // Adding the log makes the comparison of two traces cover its texts as well as the moves.
    out.trace.insert(out.trace.end(), g.log.begin(), g.log.end());
    return out;
}

TEST(MarchaSimulation, BotGamesKeepEveryInvariant)
{
    std::array<int, 2> wins{};
    int capped = 0;
    long plays = 0;
    for (int game = 0; game < GAMES; ++game) {
        Rules g;
        const GameOutcome out = play_game(g, std::uint64_t(game) + 1, game < PROBED_GAMES);
        // Stops at the first faulty game. The seed that replays it is the printed game number plus
        // one.
        ASSERT_EQ(out.fault, "") << "game " << game << " after " << out.plays << " plays";
        plays += out.plays;
        if (g.winner == -1) {
            ++capped;
        } else {
            ++wins[g.winner];
        }
    }
    std::printf(
        "[ marcha ] %d games: team 0 won %d, team 1 won %d, %d capped at %d plays; "
        "%.1f plays a game\n",
        GAMES, wins[0], wins[1], capped, TURN_CAP, double(plays) / GAMES);
    // Both teams win games: a rule that stranded a side (a lane that never opens, a seat
    // never dealt a starter) would show here.
    EXPECT_GT(wins[0], GAMES / 5);
    // With 300 games each team must win more than 60, and the next check lets at most 14 be
    // capped.
    EXPECT_GT(wins[1], GAMES / 5);
    EXPECT_LT(capped, GAMES / 20);
}

TEST(MarchaSimulation, ASeedReplaysTheGameWithOrWithoutJitter)
{
    for (const bool jittered : {false, true}) {
        Rules a;
        Rules b;
        // Two generators with the same seed, one for each game. A single shared one would already
        // have advanced when the second game began, and the traces could differ.
        Random ja(5);
        Random jb(5);
        const GameOutcome first = play_game(a, 1234, false, jittered ? &ja : nullptr);
        const GameOutcome second = play_game(b, 1234, false, jittered ? &jb : nullptr);
        ASSERT_EQ(first.fault, "");
        EXPECT_EQ(first.trace, second.trace);
        EXPECT_EQ(snapshot(a), snapshot(b));
        Rules c;
        // ja has been drawn from by now, which doesn't matter here: this game has another seed and
        // need only differ from the first.
        const GameOutcome other = play_game(c, 4321, false, jittered ? &ja : nullptr);
        EXPECT_NE(first.trace, other.trace);
    }
}

}  // namespace
}  // namespace marcha
