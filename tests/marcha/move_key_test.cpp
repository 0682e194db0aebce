// Move identity keys are the compact JSON text, byte for byte, and leave the rank out.
#include "marcha/move_key.h"

#include <gtest/gtest.h>

#include <ostream>

namespace marcha {
namespace {

// A move and the exact text its key must have.
struct KeyCase {
    const char* name;
    Move move;
    const char* key;
};

// Shows the row's name in failures; it must share the namespace of KeyCase to be found.
void PrintTo(const KeyCase& c, std::ostream* os)
{
    *os << c.name;
}

// The defaults are the values a key shows for unused fields: an unset pawn or target prints as []
// and an unset target seat as -1.
Move make(MoveKind kind, int card, PawnRef pawn = {}, int steps = 0, PawnRef target = {},
          int target_seat = -1)
{
    Move m;
    m.kind = kind;
    m.card = card;
    m.pawn = pawn;
    m.steps = steps;
    m.target = target;
    m.target_seat = target_seat;
    return m;
}

// The pawns are named in the parts alone, so the third element of a split's key stays [].
Move split(int card, std::initializer_list<MovePart> parts)
{
    Move m = make(MoveKind::split, card);
    for (const MovePart& p : parts) {
        m.parts.push_back(p);
    }
    return m;
}

class MoveKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MoveKeys, AreTheCompactJsonOfTheIdentity)
{
    EXPECT_EQ(move_key(GetParam().move), GetParam().key);
}

// Each part is written as its pawn followed by its steps: pawn 1 of seat 0 going 4 and pawn 0 of
// seat 2 going 3 give [[[0,1],4],[[2,0],3]]. A missing card is not left out but written as -1.
const KeyCase KEY_CASES[] = {
    {"Exit", make(MoveKind::exit, 2, {0, 3}), R"(["exit",2,[0,3],0,[],[],-1])"},
    {"Walk", make(MoveKind::move, 0, {1, 2}, 11), R"(["move",0,[1,2],11,[],[],-1])"},
    {"Back", make(MoveKind::back, 4, {3, 0}, 4), R"(["back",4,[3,0],4,[],[],-1])"},
    {"Burn", make(MoveKind::burn, 1, {}, 0, {}, 3), R"(["burn",1,[],0,[],[],3])"},
    {"Swap", make(MoveKind::swap, 0, {0, 1}, 0, {2, 3}), R"(["swap",0,[0,1],0,[2,3],[],-1])"},
    {"SplitOfOnePart", split(3, {{{0, 1}, 7}}), R"(["split",3,[],0,[],[[[0,1],7]],-1])"},
    {"SplitOfTwoParts", split(3, {{{0, 1}, 4}, {{2, 0}, 3}}),
     R"(["split",3,[],0,[],[[[0,1],4],[[2,0],3]],-1])"},
    {"Discard", make(MoveKind::discard, 1), R"(["discard",1,[],0,[],[],-1])"},
    {"DiscardAll", make(MoveKind::discard_all, 0), R"(["discard_all",0,[],0,[],[],-1])"},
    {"MissingCard", make(MoveKind::move, -1, {0, 0}, 2), R"(["move",-1,[0,0],2,[],[],-1])"},
};

INSTANTIATE_TEST_SUITE_P(MarchaRules, MoveKeys, ::testing::ValuesIn(KEY_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// The steps are changed last as a counter-check: the two moves compare equal while only the rank
// differs, and stop doing so once a field of the identity does.
TEST(MarchaMoveIdentity, TheRankIsNotPartOfIt)
{
    Move a = make(MoveKind::move, 1, {0, 2}, 5);
    a.rank = Rank::R5;
    Move b = a;
    b.rank = Rank::R9;
    EXPECT_EQ(move_key(a), move_key(b));
    EXPECT_TRUE(same_move(a, b));
    b.steps = 6;
    EXPECT_FALSE(same_move(a, b));
}

// Neighbouring rows differ in as little as one field, and two of the splits hold the same parts in
// opposite order, which makes them different moves.
TEST(MarchaMoveIdentity, SameMoveAgreesWithTheKeys)
{
    const Move moves[] = {
        make(MoveKind::move, 1, {0, 2}, 5),
        make(MoveKind::move, 1, {0, 3}, 5),
        make(MoveKind::move, 2, {0, 2}, 5),
        make(MoveKind::back, 1, {0, 2}, 5),
        make(MoveKind::swap, 1, {0, 2}, 0, {1, 1}),
        make(MoveKind::swap, 1, {0, 2}, 0, {1, 2}),
        make(MoveKind::burn, 1, {}, 0, {}, 1),
        make(MoveKind::burn, 1, {}, 0, {}, 3),
        split(1, {{{0, 2}, 5}}),
        split(1, {{{0, 2}, 5}, {{0, 1}, 2}}),
        split(1, {{{0, 1}, 2}, {{0, 2}, 5}}),
        make(MoveKind::discard, 1),
        make(MoveKind::discard_all, 1),
    };
    // Pairs run in both orders and include each move with itself, 13 * 13 = 169 comparisons, so a
    // lopsided same_move would show. A field added to the identity needs a row here that differs
    // in it alone.
    for (const Move& a : moves) {
        for (const Move& b : moves) {
            EXPECT_EQ(same_move(a, b), move_key(a) == move_key(b))
                << move_key(a) << " / " << move_key(b);
        }
    }
}

}  // namespace
}  // namespace marcha
