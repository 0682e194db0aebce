// XEQUE tables on the stand-in: four people play one to the end, each seeing only its own
// hand; the turn's time runs out into a play or the last holder's accept; every refused
// action changes nothing and gives the seat its snapshot back.
#include <QJsonArray>
#include <algorithm>
#include <array>
#include <numeric>
#include <random>

#include "party_fixture.h"
#include "protocol/party_xeque.h"

namespace standin_test {
namespace {

namespace wire = protocol::xeque_table;

QStringList card_ids(const xeque::Cards& cards)
{
    QStringList out;
    for (xeque::Card c : cards) out << QString::fromLatin1(xeque::card_id(c).data());
    return out;
}
QStringList texts(const QJsonArray& a)
{
    QStringList out;
    for (const QJsonValue& v : a) out << v.toString();
    return out;
}
QStringList sorted(QStringList l)
{
    l.sort();
    return l;
}

// Where card ids may stand in a message: the receiver's own hand and what a challenge showed.
void expect_no_foreign_cards(const QJsonValue& v, const QString& path, const QString& who)
{
    static const QStringList CARD_IDS{"rei", "rainha", "cavalo", "peao"};
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it)
            expect_no_foreign_cards(it.value(), path + u'.' + it.key(), who);
        return;
    }
    if (v.isArray()) {
        for (const QJsonValue& item : v.toArray()) {
            if (item.isString() && CARD_IDS.contains(item.toString())) {
                const bool allowed = path == u".snapshot.my_hand" ||
                                     path == u".snapshot.reveals[].cards" ||
                                     path == u".result.cards" || path == u".result.false_cards";
                EXPECT_TRUE(allowed) << who.toStdString() << " saw cards at " << path.toStdString();
            }
            expect_no_foreign_cards(item, path + QStringLiteral("[]"), who);
        }
    }
}

class PartyTable : public PartyFixture {};

TEST_F(PartyTable, FourPlayersPlayToTheEndEachSeeingOnlyItsOwnHand)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    const QList<Person*> people{&a, &b, &c, &d};
    QList<QJsonObject> starts;
    const QString id = seat(people, &starts);
    standin::XequeRoom& r = room(id);

    // Each is seat 0 of its own table, the others following in turn order, its hand its own.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(people[i]->nickname.toStdString());
        const int mine = r.seat_of(people[i]->id);
        const QJsonArray players = starts[i].value("players").toArray();
        ASSERT_EQ(players.size(), 4);
        for (int k = 0; k < 4; ++k) {
            const QJsonObject p = players[k].toObject();
            EXPECT_EQ(text(p, "user_id"), r.seats()[(mine + k) % 4].user_id);
            EXPECT_FALSE(p.value("bot").toBool());
            EXPECT_TRUE(p.value("connected").toBool());
        }
        const QJsonObject s = snapshot(starts[i]);
        EXPECT_EQ(texts(s.value("my_hand").toArray()), card_ids(r.rules().private_hand(mine)));
        EXPECT_EQ(s.value("names").toArray()[0].toString(), people[i]->nickname);
        EXPECT_EQ(s.value("turn").toInt(), wire::relative(r.rules().turn(), mine));
        EXPECT_EQ(s.value("my_turn").toBool(), r.rules().turn() == mine);
        EXPECT_FALSE(starts[i].value("resumed").toBool());
    }

    // Each drives its own seat from what it was told, one action per answer.
    struct Drive {
        QJsonObject latest;
        bool waiting = false;
        bool ended = false;
        QStringList played;  // the cards of its last play
        int events = 0;
    };
    std::map<Person*, Drive> drive;
    for (int i = 0; i < 4; ++i) drive[people[i]].latest = snapshot(starts[i]);
    std::mt19937 pick(20270101);
    int actions = 0, checked_reveals = 0;
    const auto all_ended = [&] {
        return std::all_of(people.begin(), people.end(), [&](Person* p) { return drive[p].ended; });
    };
    while (!all_ended() && actions < 3000) {
        for (Person* p : people) {
            Drive& dv = drive[p];
            for (qsizetype i = 0; i < p->ws->inbox.size();) {
                const QJsonObject m = p->ws->inbox[i];
                const QString type = text(m, "type");
                p->ws->inbox.removeAt(i);
                if (!type.startsWith(u"party_")) continue;
                ASSERT_NE(type, u"party_error") << text(m, "message").toStdString();
                ASSERT_EQ(type, u"party_event");
                EXPECT_EQ(text(m, "room_id"), id);
                ++dv.events;
                dv.latest = snapshot(m);
                dv.waiting = false;
                if (text(m, "ev") == u"end") dv.ended = true;
                const QJsonObject res = m.value("result").toObject();
                if (text(m, "ev") == u"challenge" && !res.value("accept").toBool() &&
                    res.value("accused").toInt() == 0) {
                    // What the table shows of my play is what I chose from my own hand.
                    EXPECT_EQ(sorted(texts(res.value("cards").toArray())), sorted(dv.played));
                    ++checked_reveals;
                }
            }
            const QJsonObject s = dv.latest;
            if (dv.waiting || dv.ended || !s.value("my_turn").toBool() ||
                text(s, "state") != u"TURN_WAITING")
                continue;
            const QStringList hand = texts(s.value("my_hand").toArray());
            const QJsonArray counts = s.value("hand_counts").toArray();
            const QJsonArray lives = s.value("lives").toArray();
            bool others = false;
            for (int k = 1; k < 4; ++k)
                others |= lives[k].toInt() > 0 && counts[k].toInt() > 0;
            const QJsonObject last = s.value("last_play").toObject();
            const bool can_challenge = !last.isEmpty() && last.value("seat").toInt() != 0;
            QJsonObject act;
            if (can_challenge && (!others || pick() % 5 < 2)) {
                act = {{"kind", "challenge"}};
            } else if (!others) {
                act = {{"kind", "accept"}};
            } else {
                std::vector<int> idx(hand.size());
                for (int k = 0; k < int(idx.size()); ++k) idx[k] = k;
                std::shuffle(idx.begin(), idx.end(), pick);
                idx.resize(std::min<std::size_t>(1 + pick() % 3, idx.size()));
                QJsonArray list;
                dv.played.clear();
                for (int k : idx) {
                    list.append(k);
                    dv.played << hand[k];
                }
                act = {{"kind", "play"}, {"idx", list}};
            }
            p->ws->send(action(id, act));
            dv.waiting = true;
            ++actions;
        }
        spin_until([&] {
            return std::any_of(people.begin(), people.end(),
                               [](Person* p) { return !p->ws->inbox.isEmpty(); });
        }, 2000);
    }
    ASSERT_TRUE(all_ended()) << actions << " actions";
    EXPECT_GT(checked_reveals, 0);
    EXPECT_TRUE(r.ended());

    // Every event reached every seat once; exactly one of them sees itself as the winner.
    int winners = 0;
    for (Person* p : people) {
        EXPECT_EQ(drive[p].events, drive[&a].events) << p->nickname.toStdString();
        winners += drive[p].latest.value("winner").toInt() == 0;
    }
    EXPECT_EQ(winners, 1);

    // No message ever carried another seat's cards, and every hand it held was as long as
    // its count.
    for (Person* p : people) {
        for (const QJsonObject& m : seen[p->id]) {
            expect_no_foreign_cards(m, QString(), p->nickname);
            const QJsonObject s = snapshot(m);
            if (s.isEmpty()) continue;
            EXPECT_EQ(s.value("my_hand").toArray().size(),
                      s.value("hand_counts").toArray()[0].toInt());
            EXPECT_EQ(s.value("lives").toArray().size(), 4);
            EXPECT_EQ(s.value("clock_left").toArray().size(), 4);
            EXPECT_EQ(s.value("eliminated_round").toArray().size(), 4);
            EXPECT_EQ(s.value("players_connected").toArray().size(), 4);
            EXPECT_EQ(s.value("names").toArray().size(), 4);
        }
    }

    // The places are kept, and the card tells each one's XEQUE score.
    for (Person* p : people) {
        const int place = r.placement(r.seat_of(p->id));
        const auto places = server->game().party_records().places(p->id, "xeque");
        EXPECT_EQ(std::accumulate(places.begin(), places.end(), 0), 1);
        EXPECT_EQ(places[std::size_t(place - 1)], 1);
        const QJsonObject card =
            a.ws->ask({{"type", "social_card"}, {"user_id", p->id}, {"mode", "xeque"}}, "social_card")
                .value("card")
                .toObject();
        EXPECT_TRUE(card.value("stats_ready").toBool());
        EXPECT_EQ(card.value("stats").toObject(),
                  (QJsonObject{{"wins", place == 1 ? 1 : 0},
                               {"losses", place == 1 ? 0 : 1},
                               {"draws", 0}}));
    }
    // A finished table is shown again, ended, to a player who comes back.
    auto again = device(a);
    const QJsonObject resumed = next(*again, "party_start");
    EXPECT_TRUE(resumed.value("resumed").toBool());
    EXPECT_TRUE(resumed.value("ended").toBool());
    EXPECT_EQ(text(snapshot(resumed), "state"), "MATCH_END");
}

// The turn's time runs out: the rules play one card for the seat, and for the last holder
// they accept; the last holder may not play.
TEST_F(PartyTable, TimeRunningOutPlaysForTheSeatAndTheLastHolderAccepts)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    const QList<Person*> people{&a, &b, &c, &d};
    const QString id = seat(people);
    standin::XequeRoom& r = room(id);
    const auto person_at = [&](int seat) {
        for (Person* p : people)
            if (r.seat_of(p->id) == seat) return p;
        return static_cast<Person*>(nullptr);
    };

    const int first = r.rules().turn();
    advance(TURN_MS - 1);
    for (Person* p : people) EXPECT_TRUE(room_messages(*p->ws).isEmpty());
    // The seat is told what is left of its time.
    person_at(first)->ws->send(play(id, {9}));
    const QJsonObject late = snapshot(next(*person_at(first)->ws, "party_error"));
    EXPECT_TRUE(late.value("my_turn").toBool());
    EXPECT_EQ(late.value("turn_left_ms").toInteger(), 1);
    advance(1);
    for (Person* p : people) {
        SCOPED_TRACE(p->nickname.toStdString());
        const int mine = r.seat_of(p->id);
        const QJsonObject played = next(*p->ws, "party_event", "play");
        EXPECT_EQ(text(played, "reason"), "timeout");
        EXPECT_EQ(played.value("play").toObject(),
                  (QJsonObject{{"seat", wire::relative(first, mine)}, {"count", 1}}));
        EXPECT_EQ(snapshot(played).value("hand_counts").toArray()[wire::relative(first, mine)].toInt(), 4);
        EXPECT_FALSE(next(*p->ws, "party_event", "turn").isEmpty());
    }

    // Everyone lays as many cards as allowed until one seat alone holds cards.
    while (!r.rules().last_holder(r.rules().turn())) {
        Person* p = person_at(r.rules().turn());
        ASSERT_NE(p, nullptr);
        const int n = std::min<int>(3, int(r.rules().hands()[r.rules().turn()].size()));
        QJsonArray idx;
        for (int k = 0; k < n; ++k) idx.append(k);
        p->ws->send(play(id, idx));
        ASSERT_FALSE(next(*p->ws, "party_event", "turn").isEmpty());
    }
    const int last = r.rules().turn();
    Person* holder = person_at(last);
    for (Person* p : people) room_messages(*p->ws);
    const QString before = state_of(r);
    holder->ws->send(play(id, {0}));
    const QJsonObject refused = next(*holder->ws, "party_error");
    EXPECT_TRUE(snapshot(refused).value("my_turn").toBool());
    EXPECT_EQ(state_of(r), before);

    advance(TURN_MS);
    for (Person* p : people) {
        SCOPED_TRACE(p->nickname.toStdString());
        const int mine = r.seat_of(p->id);
        const QJsonObject ch = next(*p->ws, "party_event", "challenge");
        const QJsonObject res = ch.value("result").toObject();
        EXPECT_TRUE(res.value("accept").toBool());
        EXPECT_EQ(res.value("caller").toInt(), wire::relative(last, mine));
        EXPECT_EQ(res.value("loser").toInt(), wire::relative(last, mine));
        EXPECT_TRUE(res.value("cards").toArray().isEmpty());
    }
}

// Each refused action: a party_error to its sender alone, with the snapshot that gives the
// turn back when it is the sender's, and nothing changed at the table.
TEST_F(PartyTable, EveryRefusedActionChangesNothing)
{
    Person a = player("Ana"), b = player("Bia"), c = player("Caio"), d = player("Duda");
    Person stranger = player("Eva");
    const QList<Person*> people{&a, &b, &c, &d};
    const QString id = seat(people);
    standin::XequeRoom& r = room(id);
    const auto person_at = [&](int seat) {
        for (Person* p : people)
            if (r.seat_of(p->id) == seat) return p;
        return static_cast<Person*>(nullptr);
    };
    Person* turn = person_at(r.rules().turn());
    Person* after = person_at(r.rules().next_seat(r.rules().turn()));

    struct Row {
        const char* name;
        Person* who;
        QJsonObject message;
    };
    const auto play_of = [&](const QJsonValue& idx) {
        return action(id, {{"kind", "play"}, {"idx", idx}});
    };
    const QList<Row> at_start{
        {"out of turn", after, play_of(QJsonArray{0})},
        {"an index past the hand", turn, play_of(QJsonArray{5})},
        {"a negative index", turn, play_of(QJsonArray{-1})},
        {"a repeated index", turn, play_of(QJsonArray{1, 1})},
        {"a repeated index as a real", turn, play_of(QJsonArray{1, 1.5})},
        {"no cards", turn, play_of(QJsonArray{})},
        {"more than three cards", turn, play_of(QJsonArray{0, 1, 2, 3})},
        {"an index that is text", turn, play_of(QJsonArray{"0"})},
        {"an index too large for a number", turn, play_of(QJsonArray{1e300})},
        {"indexes that are no list", turn, play_of(0)},
        {"an unknown kind", turn, action(id, {{"kind", "pass"}})},
        {"no action", turn, {{"type", "party_action"}, {"room_id", id}}},
        {"a challenge with nothing to challenge", turn, action(id, {{"kind", "challenge"}})},
        {"an accept by one who is not the last holder", turn, action(id, {{"kind", "accept"}})},
        {"an action for another room", turn,
         {{"type", "party_action"}, {"room_id", "feedbeef"}, {"action", QJsonObject{{"kind", "challenge"}}}}},
        {"a leave for another room", turn, {{"type", "party_leave"}, {"room_id", "feedbeef"}}},
    };
    // The moves each seat made, which the crowns settlement weighs: a refusal adds none and
    // takes none away.
    const auto moves = [&] {
        std::array<int, 4> out{};
        for (int s = 0; s < 4; ++s) out[std::size_t(s)] = r.moves(s);
        return out;
    };
    const auto refused = [&](const Row& row) {
        SCOPED_TRACE(row.name);
        const QString before = state_of(r);
        const std::array<int, 4> moves_before = moves();
        row.who->ws->send(row.message);
        const QJsonObject error = next(*row.who->ws, "party_error");
        ASSERT_FALSE(error.isEmpty());
        EXPECT_EQ(text(error, "room_id"), id);
        EXPECT_FALSE(text(error, "message").isEmpty());
        const QJsonObject s = snapshot(error);
        ASSERT_FALSE(s.isEmpty());
        EXPECT_EQ(s.value("my_turn").toBool(), r.seat_of(row.who->id) == r.rules().turn());
        EXPECT_EQ(state_of(r), before);
        EXPECT_EQ(moves(), moves_before);
        for (Person* p : people) EXPECT_TRUE(room_messages(*p->ws).isEmpty()) << p->nickname.toStdString();
    };
    for (const Row& row : at_start) refused(row);

    // After a play: its author may not challenge it, and a second action sent before the
    // answer to the first is judged on the table the first left.
    turn->ws->send(play(id, {0}));
    turn->ws->send(play(id, {0}));
    const QJsonObject second = next(*turn->ws, "party_error");
    EXPECT_FALSE(snapshot(second).value("my_turn").toBool());
    for (Person* p : people) {
        const QList<QJsonObject> got = room_messages(*p->ws);
        QStringList evs;
        for (const QJsonObject& m : got) evs << text(m, "ev");
        EXPECT_EQ(evs, (QStringList{"play", "turn"})) << p->nickname.toStdString();
    }
    refused({"a challenge of one's own play", turn, action(id, {{"kind", "challenge"}})});

    // Who has no table is told the room is gone.
    stranger.ws->send(play(id, {0}));
    EXPECT_FALSE(next(*stranger.ws, "party_none").isEmpty());
    stranger.ws->send({{"type", "party_leave"}, {"room_id", id}});
    EXPECT_FALSE(next(*stranger.ws, "party_none").isEmpty());
}

}  // namespace
}  // namespace standin_test
