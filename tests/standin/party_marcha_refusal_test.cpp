// A MARCHA REAL table refuses every play the rules do not list for the seat now, and every
// play out of turn, for another room or sent before the answer to the last: the seat gets
// `party_error` with its snapshot and nothing at the table changes.
#include <QJsonArray>

#include "party_marcha_test_support.h"

namespace standin_test {
namespace {

using marcha::Rank;
using marcha::Zone;

class MarchaRefusals : public PartyFixture {
protected:
    // A position told from the player's chair: `mine` is its seat at the table, so seat k and
    // track cell c of its frame are the table's seat mine + k and cell c + 19 * mine.
    static void place(marcha::Rules& g, int mine)
    {
        const auto at = [&](int k, int pawn, Zone zone, int pos) {
            if (zone == Zone::track) pos = (pos + 19 * mine) % 76;
            g.pawns[(mine + k) % 4][pawn] = {zone, pos};
        };
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = {Zone::home, i};
        at(0, 0, Zone::track, 5);   // on the way
        at(0, 1, Zone::track, 0);   // on its own gate
        at(0, 2, Zone::lane, 1);    // crowned
        at(2, 0, Zone::track, 30);  // the partner's, on the track
        at(2, 1, Zone::lane, 0);    // the partner's, crowned
        at(1, 0, Zone::track, 19);  // an opponent on its own gate
        at(1, 1, Zone::track, 50);  // an opponent on the way
        for (auto& h : g.hands) h.clear();
        for (Rank r : {Rank::J, Rank::R7, Rank::R10, Rank::R3}) g.hands[mine].push_back(r);
        for (int k = 1; k < 4; ++k)
            for (Rank r : {Rank::R2, Rank::R5}) g.hands[(mine + k) % 4].push_back(r);
        g.turn = mine;
    }
    static QJsonArray pawn(int seat, int i) { return {seat, i}; }
};

TEST_F(MarchaRefusals, EveryRefusedPlayChangesNothing)
{
    Person a = player("Ana"), b = player("Bia");
    const QString id = seat({&a, &b}, nullptr, "marcha");
    standin::MarchaRoom& r = marcha_room(id);
    const int mine = r.seat_of(a.id);

    struct Row {
        const char* name;
        QJsonObject message;
        // The position changed for this row alone.
        std::function<void(marcha::Rules&)> tweak = {};
    };
    const auto play = [&](const QJsonObject& a) { return action(id, a); };
    const QList<Row> rows{
        {"not an object", {{"type", "party_action"}, {"room_id", id}, {"action", "move"}}},
        {"an unknown kind", play({{"kind", "fly"}, {"card", 3}})},
        {"a pawn of three numbers",
         play({{"kind", "move"}, {"card", 3}, {"pawn", QJsonArray{0, 0, 0}}, {"steps", 3}})},
        {"a seat off the table",
         play({{"kind", "move"}, {"card", 3}, {"pawn", pawn(4, 0)}, {"steps", 3}})},
        {"half a step",
         play({{"kind", "move"}, {"card", 3}, {"pawn", pawn(0, 0)}, {"steps", 2.5}})},
        {"a card past the hand",
         play({{"kind", "move"}, {"card", 4}, {"pawn", pawn(0, 0)}, {"steps", 3}})},
        {"a card before the hand",
         play({{"kind", "move"}, {"card", -1}, {"pawn", pawn(0, 0)}, {"steps", 3}})},
        {"the wrong steps",
         play({{"kind", "move"}, {"card", 3}, {"pawn", pawn(0, 0)}, {"steps", 4}})},
        {"a pawn at home",
         play({{"kind", "move"}, {"card", 3}, {"pawn", pawn(0, 3)}, {"steps", 3}})},
        {"another seat's pawn",
         play({{"kind", "move"}, {"card", 3}, {"pawn", pawn(1, 1)}, {"steps", 3}})},
        {"a split of six",
         play({{"kind", "split"},
               {"card", 1},
               {"parts", QJsonArray{QJsonObject{{"pawn", pawn(0, 0)}, {"steps", 3}},
                                    QJsonObject{{"pawn", pawn(0, 1)}, {"steps", 3}}}}})},
        {"a split of eight",
         play({{"kind", "split"},
               {"card", 1},
               {"parts", QJsonArray{QJsonObject{{"pawn", pawn(0, 0)}, {"steps", 4}},
                                    QJsonObject{{"pawn", pawn(0, 1)}, {"steps", 4}}}}})},
        {"a split of three parts",
         play({{"kind", "split"},
               {"card", 1},
               {"parts", QJsonArray{QJsonObject{{"pawn", pawn(0, 0)}, {"steps", 3}},
                                    QJsonObject{{"pawn", pawn(0, 1)}, {"steps", 2}},
                                    QJsonObject{{"pawn", pawn(0, 0)}, {"steps", 2}}}}})},
        {"a swap with an own pawn",
         play({{"kind", "swap"}, {"card", 0}, {"pawn", pawn(0, 0)}, {"target", pawn(0, 1)}})},
        {"a swap with a pawn at home",
         play({{"kind", "swap"}, {"card", 0}, {"pawn", pawn(0, 0)}, {"target", pawn(3, 0)}})},
        {"a swap with a crowned pawn",
         play({{"kind", "swap"}, {"card", 0}, {"pawn", pawn(0, 0)}, {"target", pawn(2, 1)}})},
        {"a swap with a pawn on its own gate",
         play({{"kind", "swap"}, {"card", 0}, {"pawn", pawn(0, 0)}, {"target", pawn(1, 0)}})},
        {"a swap of a crowned pawn",
         play({{"kind", "swap"}, {"card", 0}, {"pawn", pawn(0, 2)}, {"target", pawn(1, 1)}})},
        {"a burn of the partner while the opponent holds cards",
         play({{"kind", "burn"}, {"card", 2}, {"target_seat", 2}})},
        {"a burn with no target", play({{"kind", "burn"}, {"card", 2}, {"target_seat", 3}}),
         [mine](marcha::Rules& g) {
             for (int k = 1; k < 4; ++k) g.hands[(mine + k) % 4].clear();
         }},
        {"a burn without a seat", play({{"kind", "burn"}, {"card", 2}})},
        {"a discard while a move exists", play({{"kind", "discard"}, {"card", 3}})},
        {"a whole discard while a move exists", play({{"kind", "discard_all"}, {"card", 0}})},
        {"a whole discard of one card", play({{"kind", "discard_all"}, {"card", 0}}),
         [mine](marcha::Rules& g) {
             // Only a 3 left, and nothing it can walk.
             g.hands[mine].clear();
             g.hands[mine].push_back(Rank::R3);
             for (int i = 0; i < 4; ++i) g.pawns[mine][i] = {Zone::home, i};
         }},
        {"out of turn", play({{"kind", "move"}, {"card", 3}, {"pawn", pawn(0, 0)}, {"steps", 3}}),
         [mine](marcha::Rules& g) { g.turn = (mine + 3) % 4; }},
        {"for another room",
         {{"type", "party_action"},
          {"room_id", "feedbeef"},
          {"action",
           QJsonObject{{"kind", "move"}, {"card", 3}, {"pawn", pawn(0, 0)}, {"steps", 3}}}}},
        {"with no room",
         {{"type", "party_action"},
          {"action",
           QJsonObject{{"kind", "move"}, {"card", 3}, {"pawn", pawn(0, 0)}, {"steps", 3}}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        place(r.rules(), mine);
        if (row.tweak) row.tweak(r.rules());
        const QString before = marcha_state_of(r);
        room_messages(*b.ws);
        a.ws->send(row.message);
        const QJsonObject refused = next(*a.ws, "party_error");
        ASSERT_FALSE(refused.isEmpty());
        EXPECT_EQ(text(refused, "room_id"), id);
        EXPECT_FALSE(text(refused, "message").isEmpty());
        const QJsonObject s = snapshot(refused);
        EXPECT_EQ(texts_of(s.value("my_hand").toArray()), rank_texts(r.rules().hands[mine]));
        EXPECT_EQ(s.value("pawns").toArray(), pawns_seen_by(r.rules(), mine));
        EXPECT_EQ(marcha_state_of(r), before);
        settle(*a.ws);
        EXPECT_EQ(a.ws->count("party_event"), 0);
        EXPECT_TRUE(room_messages(*b.ws).isEmpty());
        room_messages(*a.ws);
    }

    // What the rules do list is played: a swap with the partner's pawn. A second play sent
    // before its answer is refused, and the table moved once.
    place(r.rules(), mine);
    const QJsonObject swap{
        {"kind", "swap"}, {"card", 0}, {"pawn", pawn(0, 0)}, {"target", pawn(2, 0)}};
    const QJsonObject walk{{"kind", "move"}, {"card", 2}, {"pawn", pawn(0, 0)}, {"steps", 3}};
    a.ws->send(action(id, swap));
    a.ws->send(action(id, walk));
    const QJsonObject moved = next(*a.ws, "party_event", "move");
    ASSERT_FALSE(moved.isEmpty());
    QJsonObject named = moved.value("move").toObject();
    EXPECT_EQ(named.take("rank").toString(), "J");
    EXPECT_EQ(named, swap);
    EXPECT_FALSE(next(*a.ws, "party_error").isEmpty());
    EXPECT_EQ(rank_texts(r.rules().hands[mine]), (QStringList{"7", "10", "3"}));
    const auto& me = r.rules().pawns[mine][0];
    EXPECT_EQ(me, (marcha::Cell{Zone::track, (30 + 19 * mine) % 76}));
    EXPECT_EQ(r.rules().pawns[(mine + 2) % 4][0],
              (marcha::Cell{Zone::track, (5 + 19 * mine) % 76}));
    // The partner's client sees the same swap from its own chair.
    const QJsonObject seen_by_b = next(*b.ws, "party_event", "move");
    ASSERT_FALSE(seen_by_b.isEmpty());
    const int theirs = r.seat_of(b.id);
    const int me_for_b = (mine - theirs + 4) % 4;
    EXPECT_EQ(seen_by_b.value("seat").toInt(), me_for_b);
    EXPECT_EQ(seen_by_b.value("move").toObject().value("pawn").toArray(), pawn(me_for_b, 0));
    EXPECT_EQ(seen_by_b.value("move").toObject().value("target").toArray(),
              pawn((me_for_b + 2) % 4, 0));
}

}  // namespace
}  // namespace standin_test
