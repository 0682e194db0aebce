// MARCHA REAL tables on the stand-in: four linked clients race to the end, each choosing its
// plays on its own mirror of what it was sent, with one player leaving for a bot and one
// coming back on a new link; a turn whose time runs out is played with the bots' choice.
#include <QJsonArray>
#include <numeric>

#include "marcha/ai.h"
#include "party_marcha_test_support.h"
#include "protocol/party_marcha.h"

namespace standin_test {
namespace {

namespace wire = protocol::marcha_table;

// Turns a table seat into the viewer's frame, where the viewer is 0 and its partner 2. Adding 4
// keeps the remainder from going negative: seat 1 seen by viewer 3 is (1 - 3 + 4) % 4 = 2. Both
// arguments must lie in 0 to 3.
int rel(int seat, int viewer)
{
    return (seat - viewer + 4) % 4;
}

// Walks the table from the viewer's own seat, so entry k belongs to the seat that rel() maps to k.
// For mine = 2 the sizes come from table seats 2, 3, 0, 1.
QJsonArray counts_seen_by(const marcha::Rules& g, int mine)
{
    QJsonArray out;
    for (int k = 0; k < 4; ++k) out.append(int(g.hands[(mine + k) % 4].size()));
    return out;
}

// The burnt card's value is the server's draw, which a mirror with blank cards cannot know.
QJsonArray without_burnt_ranks(QJsonArray events)
{
    for (qsizetype i = 0; i < events.size(); ++i) {
        // toObject() hands back a copy, so the edited event has to be written into the array again
        // below.
        QJsonObject e = events[i].toObject();
        if (e.value("type").toString() == u"burn") e.remove("rank");
        events[i] = e;
    }
    return events;
}

// Card values may stand in a list only as the receiver's own hand.
void expect_no_foreign_hand(const QJsonValue& v, const QString& path, const QString& who)
{
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // The path grows by ".key" per level, so a hand inside a message's snapshot is reached as
        // ".snapshot.my_hand". The two banned keys fail at any depth, whatever they hold.
        for (auto it = o.begin(); it != o.end(); ++it) {
            EXPECT_NE(it.key(), u"hands") << who.toStdString();
            EXPECT_NE(it.key(), u"deck") << who.toStdString();
            expect_no_foreign_hand(it.value(), path + u'.' + it.key(), who);
        }
        return;
    }
    if (!v.isArray()) return;
    for (const QJsonValue& item : v.toArray()) {
        // The list's own path is compared here, before "[]" is added for the descent. A card named
        // as a plain field, such as a move's rank, is no list item and passes.
        if (item.isString() && marcha::rank_from_text(item.toString().toStdString()))
            EXPECT_EQ(path, u".snapshot.my_hand") << who.toStdString();
        expect_no_foreign_hand(item, path + QStringLiteral("[]"), who);
    }
}

class MarchaTable : public PartyFixture {};

TEST_F(MarchaTable, FourClientsRaceToTheEndWithALeaveAndAReconnect)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    const QList<Person*> people{&a, &b, &c, &d};
    QList<QJsonObject> starts;
    const QString id = seat(people, &starts, "marcha");
    standin::MarchaRoom& r = marcha_room(id);

    // Both arrays are indexed by table seat, not by the order of people, so a turn number from the
    // rules finds its link and its newest snapshot directly.
    std::array<Ws*, 4> link{};
    std::array<QJsonObject, 4> last{};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(people[i]->nickname.toStdString());
        const int mine = r.seat_of(people[i]->id);
        ASSERT_GE(mine, 0);
        link[mine] = people[i]->ws.get();
        last[mine] = snapshot(starts[i]);
        EXPECT_EQ(text(starts[i], "game"), "marcha");
        EXPECT_FALSE(starts[i].value("resumed").toBool());
        EXPECT_FALSE(starts[i].value("ended").toBool());
        const QJsonArray players = starts[i].value("players").toArray();
        ASSERT_EQ(players.size(), 4);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(text(players[k].toObject(), "user_id"), r.seats()[(mine + k) % 4].user_id);
        const QJsonObject& s = last[mine];
        EXPECT_EQ(s.value("view_seat").toInt(), mine);
        EXPECT_EQ(texts_of(s.value("my_hand").toArray()), rank_texts(r.rules().hands[mine]));
        EXPECT_EQ(s.value("hand_counts").toArray(), (QJsonArray{4, 4, 4, 4}));
        EXPECT_EQ(s.value("pawns").toArray(), pawns_seen_by(r.rules(), mine));
        EXPECT_EQ(s.value("turn").toInt(), rel(r.rules().turn, mine));
        EXPECT_EQ(s.value("my_turn").toBool(), r.rules().turn == mine);
        EXPECT_EQ(s.value("turn_left_ms").toInt(), 15000);
        EXPECT_EQ(s.value("winner").toInt(), -1);
    }

    const int leaver = r.seat_of(d.id), returner = r.seat_of(c.id);
    // Lives outside the loop because link[returner] keeps a bare pointer to it for the rest of the
    // game.
    std::unique_ptr<Ws> relinked;
    int moves = 0;
    // The cap stops a game that never finishes from looping forever; the assertion after the loop
    // then reports the number of moves.
    while (!r.ended() && moves < 5000) {
        SCOPED_TRACE(moves);
        // Read before the play, since the room's turn moves on with it. Below, t is who played,
        // while r.rules() is the state after the play.
        const int t = r.rules().turn;
        const bool person = r.seats()[t].person();
        QJsonObject sent;
        QJsonArray foreseen;
        if (person) {
            // The client plays what its own mirror offers; the server must agree with it.
            ASSERT_TRUE(last[t].value("my_turn").toBool());
            // The mirror has its owner at seat 0, so the turn, the choice and the events are all
            // asked for seat 0, whatever the table seat t is.
            marcha::Rules mirror = mirror_of(last[t]);
            ASSERT_EQ(mirror.turn, 0);
            const auto move = marcha::Ai::choose(mirror, 0);
            ASSERT_TRUE(move.has_value());
            sent = wire::write_action(*move);
            // apply() changes the mirror, and its events are the client's forecast, made before
            // the server has seen the play. They are compared with what the server reports to this
            // same seat.
            foreseen = without_burnt_ranks(wire::write_events(mirror.apply(0, *move), 0));
            link[t]->send(action(id, sent));
        } else {
            // No client acts for a bot's seat; moving the clock on by its think time is what makes
            // it play.
            advance(BOT_MS);
        }
        for (int s = 0; s < 4; ++s) {
            if (!r.seats()[s].person()) continue;
            SCOPED_TRACE(s);
            const QJsonObject mv = next(*link[s], "party_event", "move");
            ASSERT_FALSE(mv.isEmpty());
            EXPECT_EQ(mv.value("seat").toInt(), rel(t, s));
            EXPECT_FALSE(mv.contains("reason"));
            EXPECT_EQ(snapshot(mv).value("pawns").toArray(), pawns_seen_by(r.rules(), s));
            // The move message shows the pawns already moved but gives the turn to no receiver,
            // not even the seat that plays next. That comes with the turn message after it.
            EXPECT_FALSE(snapshot(mv).value("my_turn").toBool());
            if (s == t) {
                QJsonObject named = mv.value("move").toObject();
                // The server's report names the card's rank, which the client's action does not
                // carry, so it is dropped before the two are compared.
                named.remove("rank");
                EXPECT_EQ(named, sent);
                EXPECT_EQ(without_burnt_ranks(mv.value("events").toArray()), foreseen);
            }
            // The move has arrived, so the room has applied the play and ended() tells which
            // message must follow. Its snapshot replaces the older one, because the next mirror is
            // built from it.
            const QJsonObject after = next(*link[s], "party_event", r.ended() ? "end" : "turn");
            ASSERT_FALSE(after.isEmpty());
            last[s] = snapshot(after);
            EXPECT_EQ(texts_of(last[s].value("my_hand").toArray()), rank_texts(r.rules().hands[s]));
            EXPECT_EQ(last[s].value("hand_counts").toArray(), counts_seen_by(r.rules(), s));
            EXPECT_EQ(last[s].value("turn").toInt(), rel(r.rules().turn, s));
            EXPECT_EQ(last[s].value("round_no").toInt(), r.rules().round_no);
            EXPECT_EQ(link[s]->count("party_error"), 0);
        }
        ++moves;

        if (moves == 10) {
            // One walks away: a bot plays the seat, the others are told who left.
            link[leaver]->send({{"type", "party_leave"}, {"room_id", id}});
            for (int s = 0; s < 4; ++s) {
                if (s == leaver) continue;
                const QJsonObject left = next(*link[s], "party_event", "left");
                ASSERT_FALSE(left.isEmpty());
                EXPECT_EQ(left.value("who").toInt(), rel(leaver, s));
                // If this seat is on turn, its next mirror is built from this snapshot, so it must
                // still be marked as its turn.
                last[s] = snapshot(left);
            }
            EXPECT_TRUE(r.seats()[leaver].bot());
            // The seat now counts as a bot's, so the loops that test person() skip it and this
            // null link is not used again.
            link[leaver] = nullptr;
        }
        if (moves == 20) {
            // One's link drops and comes back: the seat is kept and the game resumed there.
            link[returner]->socket.close();
            for (int s = 0; s < 4; ++s) {
                // The dropped seat still counts as a person's, so it has to be left out by name.
                // Taking this presence message off the link also makes the one read after the
                // reconnect the news of the return.
                if (!r.seats()[s].person() || s == returner) continue;
                const QJsonObject gone = next(*link[s], "party_event", "presence");
                EXPECT_FALSE(
                    snapshot(gone).value("players_connected").toArray()[rel(returner, s)].toBool());
            }
            relinked = device(c);
            watch(c.id, *relinked);
            const QJsonObject back = next(*relinked, "party_start");
            ASSERT_FALSE(back.isEmpty());
            EXPECT_TRUE(back.value("resumed").toBool());
            EXPECT_EQ(text(back, "room_id"), id);
            EXPECT_EQ(text(back.value("players").toArray()[0].toObject(), "user_id"), c.id);
            const QJsonObject gone_one =
                back.value("players").toArray()[rel(leaver, returner)].toObject();
            EXPECT_TRUE(gone_one.value("left").toBool());
            EXPECT_TRUE(gone_one.value("bot").toBool());
            last[returner] = snapshot(back);
            EXPECT_EQ(last[returner].value("pawns").toArray(), pawns_seen_by(r.rules(), returner));
            EXPECT_EQ(texts_of(last[returner].value("my_hand").toArray()),
                      rank_texts(r.rules().hands[returner]));
            link[returner] = relinked.get();
            for (int s = 0; s < 4; ++s) {
                if (!r.seats()[s].person() || s == returner) continue;
                const QJsonObject seen_back = next(*link[s], "party_event", "presence");
                EXPECT_TRUE(snapshot(seen_back)
                                .value("players_connected")
                                .toArray()[rel(returner, s)]
                                .toBool());
                last[s] = snapshot(seen_back);
            }
        }
    }
    ASSERT_TRUE(r.ended()) << moves << " moves";
    const int won = r.rules().winner;
    // Eight is the whole team: four pawns for each of the two partners.
    EXPECT_EQ(r.rules().team_crowned(won), 8);

    // Each is told the winner from its own team's side; the places are kept.
    for (int s = 0; s < 4; ++s) {
        const QString user = r.seats()[s].user_id;
        const auto places = server->game().party_records().places(user, "marcha");
        // The counts over all places add up to 1, so the game was recorded exactly once for this
        // user.
        EXPECT_EQ(std::accumulate(places.begin(), places.end(), 0), 1);
        if (s == leaver) {
            // Leaving early costs the last place, even if the bot that took the seat over ends on
            // the winning team.
            EXPECT_EQ(places[3], 1);
            continue;
        }
        // Seats of equal parity are one team. With won = 1, seats 1 and 3 are told winner 0, their
        // own side, and seats 0 and 2 are told 1.
        const bool winner = s % 2 == won;
        EXPECT_EQ(last[s].value("winner").toInt(), winner ? 0 : 1);
        EXPECT_EQ(places[winner ? 0 : 1], 1);
        const QJsonObject card =
            link[s]
                ->ask({{"type", "social_card"}, {"user_id", user}, {"mode", "marcha"}},
                      "social_card")
                .value("card")
                .toObject();
        EXPECT_TRUE(card.value("stats_ready").toBool());
        EXPECT_EQ(
            card.value("stats").toObject(),
            (QJsonObject{{"wins", winner ? 1 : 0}, {"losses", winner ? 0 : 1}, {"draws", 0}}));
    }
    // One coming back after the end is shown the finished table.
    auto late = device(a);
    const QJsonObject shown = next(*late, "party_start");
    EXPECT_TRUE(shown.value("resumed").toBool());
    EXPECT_TRUE(shown.value("ended").toBool());
    EXPECT_EQ(snapshot(shown).value("winner").toInt(), r.seat_of(a.id) % 2 == won ? 0 : 1);
    for (const auto& [user, messages] : seen)
        for (const QJsonObject& m : messages) expect_no_foreign_hand(m, QString(), user);
}

TEST_F(MarchaTable, TimeRunningOutPlaysTheBotsChoiceForTheSeat)
{
    Person a = player("Ana");
    const QString id = seat({&a}, nullptr, "marcha");
    standin::MarchaRoom& r = marcha_room(id);
    const int mine = r.seat_of(a.id);

    // Bots play after their think time, never before.
    while (r.rules().turn != mine) {
        // One millisecond short of the delay nothing may have arrived; the last millisecond brings
        // the play. Both messages are then taken out, so the count starts from zero for the next
        // bot.
        advance(BOT_MS - 1);
        settle(*a.ws);
        EXPECT_EQ(a.ws->count("party_event"), 0);
        advance(1);
        ASSERT_FALSE(next(*a.ws, "party_event", "move").isEmpty());
        ASSERT_FALSE(next(*a.ws, "party_event", "turn").isEmpty());
    }
    room_messages(*a.ws);

    // A refused play late in the turn tells the seat the time it has left.
    advance(9000);
    a.ws->send(
        action(id, {{"kind", "move"}, {"card", 99}, {"pawn", QJsonArray{0, 0}}, {"steps", 2}}));
    const QJsonObject refused = next(*a.ws, "party_error");
    ASSERT_FALSE(refused.isEmpty());
    EXPECT_TRUE(snapshot(refused).value("my_turn").toBool());
    EXPECT_EQ(snapshot(refused).value("turn_left_ms").toInt(), MARCHA_TURN_MS - 9000);

    // A copy taken while the turn is still open, for the choice has to be worked out on the state
    // the timeout will play from. The hand size is compared with it at the end.
    const marcha::Rules before = r.rules();
    auto expected = marcha::Ai::choose(before, mine);
    ASSERT_TRUE(expected.has_value());
    // The reported move names the card's rank, so the expected one takes it from the hand at the
    // chosen index.
    expected->rank = before.hands[mine][std::size_t(expected->card)];
    // With the 9000 already gone this stops one millisecond before the deadline, where no play may
    // have been made yet.
    advance(MARCHA_TURN_MS - 9000 - 1);
    settle(*a.ws);
    EXPECT_EQ(a.ws->count("party_event"), 0);
    advance(1);
    const QJsonObject played = next(*a.ws, "party_event", "move");
    ASSERT_FALSE(played.isEmpty());
    // Only the forced play is marked with a reason; the moves of the full game above are checked
    // to carry none.
    EXPECT_EQ(text(played, "reason"), "timeout");
    EXPECT_EQ(played.value("seat").toInt(), 0);
    // The expected move is in table seats, so it is written for the viewer `mine` to match the
    // frame the client receives.
    EXPECT_EQ(played.value("move").toObject(), wire::write_move(*expected, mine));
    const QJsonObject turn = next(*a.ws, "party_event", "turn");
    ASSERT_FALSE(turn.isEmpty());
    EXPECT_FALSE(snapshot(turn).value("my_turn").toBool());
    EXPECT_EQ(snapshot(turn).value("turn_left_ms").toInt(), 15000);
    EXPECT_EQ(int(r.rules().hands[mine].size()), int(before.hands[mine].size()) - 1);
}

}  // namespace
}  // namespace standin_test
