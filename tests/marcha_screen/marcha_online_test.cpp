/*
 * Feeds hand-built JSON messages to a live screen, moves time on by stepping the host's frame
 * clock, and then reads the screen's own fields and what the fake host wrote down. The builders
 * nest: a pawn table goes into a snapshot, a snapshot into an event, and a move adds its record
 * and its list of effects. A table has to be started before messages for it are sent, since the
 * screen drops messages that name another room. Handling begins inside the call that delivers a
 * message, but a move's snapshot reaches the rules only when its card has landed, so checks on the
 * board follow a step of the clock.
 */
#include "marcha_screen_fixture.h"

#include <QCoreApplication>
#include <QJsonArray>

#include "kept_picture.h"
#include "ui_kit/countdown.h"

// The MARCHA REAL screen at an online table, fed the server's messages as the stage hands
// them in: the start and its snapshot, the events played one at a time with their flights
// and animations, refusals, the player's plays and leaving, and the room lost.
namespace marcha_test {
namespace {

using marcha::MarchaUi;
using marcha::Rank;
using marcha::Zone;

// The room that start() opens by default and that event() writes into its messages. A test that
// opens a different room has to build its messages by hand, or they are dropped as another
// table's.
const QString ROOM = QStringLiteral("mesa-7");

QJsonObject cell(const char* zone, int pos)
{
    return {{"zone", zone}, {"pos", pos}};
}

// Every pawn at home but the ones listed ({seat, pawn, zone, pos}).
struct Placed {
    int seat, pawn;
    const char* zone;
    int pos;
};
// Builds the four rows of four cells that a snapshot carries, indexed by seat and then by pawn.
// With {{1, 0, "track", 19}}, row 1 becomes track 19, home 1, home 2, home 3 and the other rows
// stay at home. If a pawn is listed twice the later entry wins, because the inner loop runs on to
// the end.
QJsonArray pawns(std::initializer_list<Placed> placed = {})
{
    QJsonArray all;
    for (int s = 0; s < 4; ++s) {
        QJsonArray row;
        for (int i = 0; i < 4; ++i) {
            QJsonObject c = cell("home", i);
            for (const Placed& p : placed)
                if (p.seat == s && p.pawn == i) c = cell(p.zone, p.pos);
            row.append(c);
        }
        all.append(row);
    }
    return all;
}

// Only the turn and the player's hand are always written. Other fields stay absent unless given in
// `more`, so a test also exercises how the screen fills gaps, such as no winner being read as -1.
QJsonObject snap(int turn, QJsonArray hand, QJsonObject more = {})
{
    QJsonObject s{{"turn", turn}, {"my_hand", hand}};
    // Inserting replaces a key that is already there, so `more` can override the turn or the hand
    // as well as add fields.
    for (auto it = more.begin(); it != more.end(); ++it) s.insert(it.key(), it.value());
    return s;
}

// Wraps a snapshot in the envelope of a party event for ROOM. As in snap(), the extra fields go in
// last and win over the ones set here.
QJsonObject event(const char* ev, const QJsonObject& snapshot, QJsonObject more = {})
{
    QJsonObject m{{"type", "party_event"}, {"room_id", ROOM}, {"ev", ev}, {"snapshot", snapshot}};
    for (auto it = more.begin(); it != more.end(); ++it) m.insert(it.key(), it.value());
    return m;
}

// A "move" of `seat`: the move record, its events and the table after it.
QJsonObject move_event(int seat, QJsonObject move, QJsonArray events, const QJsonObject& after,
                       const char* reason = nullptr)
{
    QJsonObject more{{"seat", seat}, {"move", move}, {"events", events}};
    // Without a reason the key is left out altogether, not sent as null or empty. The time-out
    // test passes "timeout" here to get its message on screen.
    if (reason) more.insert("reason", reason);
    return event("move", after, more);
}

class Online : public MarchaScreen {
protected:
    // The fake host refuses to send by default, so these tests switch sending on; the one about a
    // lost connection switches it off again before it starts its table.
    void SetUp() override
    {
        MarchaScreen::SetUp();
        host.can_send = true;
    }

    // Four seats in server order. Seat 0 is the player, shown as "Você" in place of "Ana", and the
    // nameless bot at seat 2 gets a name from the screen, which the tests expect to be "Lady
    // Torre".
    QJsonArray table_players() const
    {
        return {QJsonObject{{"name", "Ana"}, {"user_id", "u0"}, {"bot", false}, {"connected", true}},
                QJsonObject{{"name", "Beto"}, {"user_id", "u1"}, {"bot", false}, {"connected", true}},
                QJsonObject{{"name", ""}, {"user_id", ""}, {"bot", true}},
                QJsonObject{{"name", "Caio"}, {"user_id", "u3"}, {"bot", false}, {"connected", true}}};
    }
    // Starts a table on the screen that is already there. Calling it twice in one test replaces
    // the first table, which is how the resume and new-room tests work. `resumed` keeps the pile
    // and the play count, and `ended` goes straight to the result.
    void start(const QJsonObject& snapshot, bool resumed = false, bool ended = false,
               const QString& room = ROOM)
    {
        ui->start_online({{"type", "party_start"},
                          {"game", "marcha"},
                          {"room_id", room},
                          {"resumed", resumed},
                          {"players", table_players()},
                          {"snapshot", snapshot},
                          {"ended", ended}});
    }
    void send(const QJsonObject& msg) { ui->on_party_message(msg); }
    // Gives an empty object when nothing was sent, so a comparison fails cleanly where last() on
    // an empty list would be an error. Attempts the host refused count as sent here too.
    QJsonObject last_sent() const { return host.sent.isEmpty() ? QJsonObject{} : host.sent.last(); }

    // Reads the rules' own table, not the drawn position. It needs a table in play, because `g` is
    // null after a room is lost.
    marcha::Cell pawn(int seat, int i) const { return ui->g->pawns[seat][i]; }

    // The event of an opponent's exit, its pawn put on its gate.
    QJsonObject exit_of(int seat, int round_no = 1)
    {
        // The gates lie 19 places apart: seat 1 comes out on 19, seat 2 on 38 and seat 3 on 57.
        // The snapshot leaves the turn with the seat that moved, so the player stays blocked until
        // a "turn" event follows. `round_no` serves as a marker that shows which snapshot has been
        // applied. The other fifteen pawns are at home in it, whatever earlier events did.
        return move_event(seat, {{"kind", "exit"}, {"card", 0}, {"rank", "A"}, {"pawn", QJsonArray{seat, 0}}},
                          {QJsonObject{{"type", "exit"}, {"pawn", QJsonArray{seat, 0}}}},
                          snap(seat, {"5", "9"}, {{"pawns", pawns({{seat, 0, "track", seat * 19}})},
                                                  {"round_no", round_no}}));
    }
};

TEST_F(Online, TheStartSeatsThePlayerAtSeatZeroAndFillsWhatTheSnapshotLeavesOut)
{
    // The snapshot holds nothing but a hand and a log, so the values checked below for turn, deal,
    // winner, pawns and the others' hands are the screen's defaults.
    start(QJsonObject{{"my_hand", QJsonArray{"A", "5", "K"}},
                      {"log", QJsonArray{"Ana jogou A de Copas", "Anabela jogou 5", "Ana", "Beto: Ana sai"}}});
    EXPECT_TRUE(ui->online);
    EXPECT_EQ(ui->room_id, ROOM);
    EXPECT_EQ(ui->mode, "game");
    EXPECT_EQ(ui->names, (QStringList{"Você", "Beto", "Lady Torre", "Caio"}));
    EXPECT_EQ(ui->seat_name(0), "Você");
    EXPECT_EQ(ui->seat_name(2), "Lady Torre");
    EXPECT_TRUE(host.chat.calls.contains("bind:" + ROOM + ":marcha"));
    // The defaults of everything missing.
    const marcha::Rules& g = *ui->g;
    EXPECT_EQ(g.turn, 0);
    EXPECT_EQ(g.round_no, 1);
    EXPECT_EQ(g.winner, -1);
    EXPECT_EQ(g.hands[0].size(), 3u);
    EXPECT_EQ(g.hands[0][1], Rank::R5);
    // Without hand counts each opponent is given four cards.
    for (int s = 1; s < 4; ++s) EXPECT_EQ(g.hands[s].size(), 4u) << s;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 4; ++i) EXPECT_EQ(pawn(s, i), (marcha::Cell{Zone::home, i}));
    // Only a line that begins with the player's own name and a blank speaks of "Você".
    EXPECT_EQ(g.log, (std::vector<std::string>{"Você jogou A de Copas", "Anabela jogou 5", "Ana",
                                               "Beto: Ana sai"}));
    // The player's turn: free to act, with the cue.
    EXPECT_FALSE(ui->busy);
    EXPECT_TRUE(player_may_act());
    EXPECT_TRUE(ui->cues_played.contains("your_turn"));
}

TEST_F(Online, TheSeatsInTheVoiceChannelCarryItsMarksOnTheirPortraits)
{
    start(snap(1, {"5", "9"}));
    // Two pictures are compared pixel by pixel, so the bats are cleared and the next one put off
    // to 1e9. The clock is not stepped between the pictures either, which leaves the voice state
    // as the difference.
    ui->view->bats.clear();
    ui->view->bat_next = 1e9;
    // Cuts one seat's portrait out of a picture, going from layout coordinates to window pixels.
    // The margin of 14 pixels takes in marks drawn around the portrait, and the rectangle is
    // rounded outwards so that no edge is lost.
    const auto portrait = [&](const QImage& shot, int seat) {
        const QRectF av = ui->layout.to_window(ui->layout.rr(ui->layout.r57_seat(seat).av));
        return shot.copy(av.adjusted(-14, -14, 14, 14).toAlignedRect());
    };
    const QImage before = ui->view->grab().toImage();
    // The view gets this state through the host's table_voice(), which returns a copy of `voice`,
    // so changing the fields is enough before the next paint. Seat 2 has no entry and serves as
    // the control: its portrait must come out identical.
    host.voice.ready = host.voice.active = true;
    host.voice.state = QStringLiteral("CONNECTED");
    host.voice.seats[1] = {true, true, false};   // talking
    host.voice.seats[3] = {true, false, true};   // silenced here
    ui->view->update();
    const QImage with = ui->view->grab().toImage();
    EXPECT_NE(portrait(before, 1), portrait(with, 1));
    EXPECT_EQ(portrait(before, 2), portrait(with, 2));  // not in the channel
    EXPECT_NE(portrait(before, 3), portrait(with, 3));
    EXPECT_NE(portrait(with, 1), portrait(with, 3));  // talking shows apart from silenced
    // A still frame repaints the portraits, so a voice starting to talk shows.
    const QRegion still = ui->view->still_region();
    // An empty region passes without a check. If there is one, it must take in the middle of the
    // portrait.
    if (!still.isEmpty()) {
        const QRectF av = ui->layout.to_window(ui->layout.rr(ui->layout.r57_seat(1).av));
        EXPECT_TRUE(still.contains(av.center().toPoint()));
    }
}

TEST_F(Online, ASnapshotSetsEachFieldOrLeavesItAsTheTableSays)
{
    start(snap(1, {"7"}));
    EXPECT_TRUE(ui->busy) << "not the player's turn";
    struct Case {
        const char* what;
        QJsonObject snapshot;
        std::function<void()> check;
    };
    // The cases run in this order on one table, with no new start between them, and some rest on
    // what an earlier one left behind. The view seat 3 (7 mod 4) must survive the second case, and
    // pawn 1 of seat 0 must still be on track 40 after the three-seat table is turned down. Moving
    // or removing a case can break the ones after it.
    const std::vector<Case> cases = {
        {"view seat, counted mod 4", QJsonObject{{"view_seat", 7}}, [&] { EXPECT_EQ(ui->view_seat, 3); }},
        {"a snapshot without a view seat keeps it", QJsonObject{{"turn", 2}},
         [&] { EXPECT_EQ(ui->view_seat, 3); EXPECT_EQ(ui->g->turn, 2); }},
        {"pawns: a missing zone is home, a missing place the pawn's number",
         QJsonObject{{"pawns", [] {
              // toArray() hands out a copy of the row, so the edited row has to be put back into
              // the table. Pawn 2 loses its zone and keeps place 3, giving home 3; pawn 3 has a
              // zone but no place and takes its own number, giving track 3.
              QJsonArray p = pawns({{0, 1, "track", 40}, {2, 3, "lane", 2}});
              QJsonArray row = p[1].toArray();
              row[2] = QJsonObject{{"pos", 3}};
              row[3] = QJsonObject{{"zone", "track"}};
              p[1] = row;
              return p;
          }()}},
         [&] {
             EXPECT_EQ(pawn(0, 1), (marcha::Cell{Zone::track, 40}));
             EXPECT_EQ(pawn(2, 3), (marcha::Cell{Zone::lane, 2}));
             EXPECT_EQ(pawn(1, 2), (marcha::Cell{Zone::home, 3}));
             EXPECT_EQ(pawn(1, 3), (marcha::Cell{Zone::track, 3}));
         }},
        {"pawns of three seats change nothing", QJsonObject{{"pawns", QJsonArray{pawns()[0], pawns()[1], pawns()[2]}}},
         [&] { EXPECT_EQ(pawn(0, 1), (marcha::Cell{Zone::track, 40})); }},
        {"a place off the board is the pawn at home",
         QJsonObject{{"pawns", pawns({{0, 2, "track", 76}, {3, 0, "lane", 9}, {3, 1, "nowhere", 5}})}},
         [&] {
             // Four gates 19 apart make a track of 76 places, counted from 0, so 76 is the first
             // one past its end. Each rejected pawn goes to the home cell of its own number, not
             // to home 0.
             EXPECT_EQ(pawn(0, 2), (marcha::Cell{Zone::home, 2}));
             EXPECT_EQ(pawn(3, 0), (marcha::Cell{Zone::home, 0}));
             EXPECT_EQ(pawn(3, 1), (marcha::Cell{Zone::home, 1}));
         }},
        {"hand counts give the others placeholder cards",
         QJsonObject{{"my_hand", QJsonArray{"Q", "X", "10"}}, {"hand_counts", QJsonArray{3, 0, 2, 5}}},
         [&] {
             // The count of 3 given for seat 0 is not used: the player's hand comes from
             // "my_hand", where "X" is dropped and Q and 10 remain. The other seats take their
             // sizes from the counts, zero included.
             EXPECT_EQ(ui->g->hands[0].size(), 2u) << "an unknown card is left out";
             EXPECT_EQ(ui->g->hands[1].size(), 0u);
             EXPECT_EQ(ui->g->hands[2].size(), 2u);
             EXPECT_EQ(ui->g->hands[3].size(), 5u);
         }},
        {"winner and deal", QJsonObject{{"winner", 1}, {"round_no", 4}, {"turn", 3}},
         [&] { EXPECT_EQ(ui->g->winner, 1); EXPECT_EQ(ui->g->round_no, 4); }},
        {"a missing winner is none, a missing turn the player's", QJsonObject{{"round_no", 4}},
         [&] { EXPECT_EQ(ui->g->winner, -1); EXPECT_EQ(ui->g->turn, 0); }},
        {"a bad turn is the player's", QJsonObject{{"turn", 9}}, [&] { EXPECT_EQ(ui->g->turn, 0); }},
        {"links down dim the seat", QJsonObject{{"turn", 1}, {"players_connected", QJsonArray{true, false, true, true}}},
         [&] {
             EXPECT_FALSE(ui->players[1].toMap().value("connected").toBool());
             EXPECT_TRUE(ui->seat_dimmed(1));
             EXPECT_FALSE(ui->seat_dimmed(3));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Applied directly, past the event queue, so the result can be checked without stepping
        // the clock.
        ui->_apply_snapshot(c.snapshot);
        c.check();
    }
    // Nothing is compared here. The point is that painting copes with an empty hand, placeholder
    // cards and a dimmed seat.
    ui->view->grab();  // the table draws with all of it
}

TEST_F(Online, TheTurnClockShowsTheServersTimeAndNeverPlaysByItself)
{
    start(snap(0, {"A", "5"}, {{"turn_left_ms", 9000}, {"my_turn", true}}));
    EXPECT_EQ(ui->turn_left_ms, 9000);
    step(1.0);
    // The clock moves in frames of 50 ms, so the tolerance of 60 allows for one frame more or
    // less.
    EXPECT_NEAR(ui->turn_left_ms, 8000, 60);
    // A menu stops nothing: the server's time runs on.
    ui->press("menu");
    ASSERT_TRUE(ui->menu_open);
    step(1.0);
    EXPECT_NEAR(ui->turn_left_ms, 7000, 60);
    ui->press("menu_close");
    // About 7 seconds are left and 8 go by, so this also shows that the time stops at zero and
    // does not go negative.
    step(8.0);
    EXPECT_EQ(ui->turn_left_ms, 0);
    // The fake host writes down refused sends as well, so an empty list means that the screen did
    // not even try.
    EXPECT_TRUE(host.sent.isEmpty()) << "the server plays on a time-out, not the screen";
    EXPECT_TRUE(player_may_act());
    // Not the player's turn: the full time, standing.
    ui->_apply_snapshot(snap(1, {"A"}, {{"turn_left_ms", 4000}, {"my_turn", false}}));
    // The 4000 ms in the snapshot belong to another seat's turn. With "my_turn" false the screen
    // shows TURN_MS instead and does not count it down.
    EXPECT_EQ(ui->turn_left_ms, MarchaUi::TURN_MS);
    step(1.0);
    EXPECT_EQ(ui->turn_left_ms, MarchaUi::TURN_MS);
}

TEST_F(Online, APlayGoesOutInThePlayersSeatsOneAtATime)
{
    // The player's pawn 0 stands on the track; the 5 walks it.
    start(snap(0, {"9", "5"}, {{"pawns", pawns({{0, 0, "track", 3}})}}));
    // The argument is a place in the hand, not a value: index 1 of {"9", "5"} is the 5. The same
    // index goes out as "card" in the message, while "steps" carries the 5.
    ui->pick_card(1);
    ASSERT_TRUE(ui->pending);
    ui->confirm();
    // Confirming may take one or two calls, and the second is made only if the first sent nothing.
    // The count of one below then holds either way.
    if (host.sent.isEmpty()) ui->confirm();
    ASSERT_EQ(host.sent.size(), 1);
    EXPECT_EQ(last_sent(), (QJsonObject{{"type", "party_action"},
                                        {"room_id", ROOM},
                                        {"action", QJsonObject{{"kind", "move"},
                                                               {"card", 1},
                                                               {"pawn", QJsonArray{0, 0}},
                                                               {"steps", 5}}}}));
    EXPECT_TRUE(ui->waiting_server);
    EXPECT_TRUE(ui->busy);
    EXPECT_EQ(pawn(0, 0), (marcha::Cell{Zone::track, 3})) << "the server moves it, not the screen";
    // A second confirm while the first waits sends nothing, even with the screen let loose.
    ui->busy = false;
    // With `busy` cleared by hand, the play still waiting for the server has to hold these calls
    // back. Picking, confirming twice and discarding the hand must together leave the single
    // message sent above.
    ui->pick_card(1);
    ui->confirm();
    ui->confirm();
    ui->discard_all();
    EXPECT_EQ(host.sent.size(), 1);
}

TEST_F(Online, APlayThatCannotGoOutLeavesEverythingToTryAgain)
{
    host.can_send = false;
    start(snap(0, {"9", "5"}, {{"pawns", pawns({{0, 0, "track", 3}})}}));
    ui->pick_card(1);
    ui->confirm();
    // Here too one or two confirms may be needed. The message on screen tells that the attempt to
    // send was made.
    if (!ui->flash.contains("Sem conexão")) ui->confirm();
    EXPECT_EQ(ui->flash, "Sem conexão com o servidor. Tentando de novo…");
    EXPECT_FALSE(ui->waiting_server);
    EXPECT_FALSE(ui->busy);
    EXPECT_TRUE(ui->pending) << "the choice stays";
    host.can_send = true;
    // The refused attempt was written down as well, so the list is emptied before the retry is
    // counted.
    host.sent.clear();
    // One call is enough and no card is picked again, because the failed attempt left the choice
    // standing.
    ui->confirm();
    ASSERT_EQ(host.sent.size(), 1);
    EXPECT_EQ(last_sent().value("action").toObject().value("kind"), "move");
}

TEST_F(Online, DiscardingTheWholeHandSendsCardZeroWithoutTheValue)
{
    // Pawns all at home and no starter: nothing can be played.
    start(snap(0, {"9", "5", "3"}));
    ASSERT_TRUE(ui->can_discard_all());
    ui->press("discard_all");
    ASSERT_EQ(host.sent.size(), 1);
    // The whole object is compared, so an extra key such as a rank would fail the test.
    EXPECT_EQ(last_sent().value("action").toObject(),
              (QJsonObject{{"kind", "discard_all"}, {"card", 0}}));
}

TEST_F(Online, EventsArePlayedInOrderEachWholeBeforeTheNext)
{
    start(snap(1, {"5", "9"}));
    // Two plays in quick succession: Beto's exit, then Caio's.
    send(exit_of(1, 1));
    send(exit_of(3, 2));
    EXPECT_TRUE(ui->ev_running);
    // The event being played has already left the queue, so one entry means one waiting behind it.
    EXPECT_EQ(ui->ev_queue.size(), 1) << "the second waits";
    ASSERT_EQ(ui->flies.size(), 1u);
    EXPECT_EQ(ui->flies[0].seat, 1);
    EXPECT_EQ(ui->flies[0].index, -1) << "from the seat's plate";
    EXPECT_EQ(pawn(1, 0).zone, Zone::home) << "the table changes once the card has landed";
    // The extra 0.05 is one more frame, which carries the clock past the end of the flight. Only
    // then are the snapshot applied, the play counted and the card laid on the pile.
    step(MarchaUi::CARD_FLY + 0.05);
    EXPECT_EQ(pawn(1, 0), (marcha::Cell{Zone::track, 19}));
    EXPECT_EQ(ui->plays, 1);
    EXPECT_TRUE(ui->flies.empty());
    EXPECT_EQ(ui->pile.size(), 1u);
    EXPECT_EQ(ui->anim_origin[1][0], (marcha::Cell{Zone::home, 0})) << "the hop starts at home";
    // While the first animates the second has neither flown nor changed the table.
    step(MarchaUi::EXIT_T / 2);
    EXPECT_EQ(ui->ev_queue.size(), 1);
    EXPECT_EQ(ui->g->round_no, 1);
    EXPECT_EQ(pawn(3, 0).zone, Zone::home);
    // The second half of the hop ends the first play, and the waiting one starts its flight in the
    // same run of frames, with no further message.
    step(MarchaUi::EXIT_T / 2 + 0.05);
    EXPECT_TRUE(ui->ev_queue.isEmpty());
    ASSERT_EQ(ui->flies.size(), 1u);
    EXPECT_EQ(ui->flies[0].seat, 3);
    step(MarchaUi::CARD_FLY + MarchaUi::EXIT_T + 0.1);
    EXPECT_EQ(pawn(3, 0), (marcha::Cell{Zone::track, 57}));
    EXPECT_EQ(ui->g->round_no, 2);
    EXPECT_EQ(ui->plays, 2);
    EXPECT_FALSE(ui->ev_running);
    EXPECT_TRUE(ui->busy) << "the player waits for a turn";
    // The turn comes back.
    send(event("turn", snap(0, {"5", "9"})));
    // No step is needed: with nothing playing, a "turn" event takes effect within the call that
    // delivers it.
    EXPECT_TRUE(player_may_act());
}

TEST_F(Online, EventsDuringTheCountdownWaitForItsEnd)
{
    // The fixture turns the countdown off for the other tests. It is switched on just around the
    // start and off again at once, and the countdown already begun runs on.
    qputenv("VELDOR_COUNTDOWN", "1");
    start(snap(1, {"5", "9"}));
    qputenv("VELDOR_COUNTDOWN", "0");
    ASSERT_TRUE(ui->countdown_running());
    send(exit_of(1));
    send(event("turn", snap(0, {"5", "9"}, {{"pawns", pawns({{1, 0, "track", 19}})}})));
    EXPECT_FALSE(ui->ev_running);
    // Both wait, the first included. Without a countdown the first would have left the queue at
    // once, leaving one.
    EXPECT_EQ(ui->ev_queue.size(), 2);
    EXPECT_TRUE(ui->flies.empty());
    ASSERT_TRUE(step_until([&] { return !ui->countdown_running(); }, 10));
    EXPECT_TRUE(ui->ev_running) << "played as soon as the countdown ends";
    ASSERT_TRUE(step_until([&] { return ui->ev_queue.isEmpty() && !ui->ev_running; }, 10));
    EXPECT_EQ(pawn(1, 0), (marcha::Cell{Zone::track, 19}));
    EXPECT_TRUE(player_may_act());
}

TEST_F(Online, AResumeKeepsThePileAndPlaysAndEndsTheRunnerOfTheTableBefore)
{
    start(snap(1, {"5", "9"}));
    send(exit_of(1));
    step(MarchaUi::CARD_FLY + 0.05);
    ASSERT_EQ(ui->plays, 1);
    // Caio's play is in flight when the link comes back and the table is sent again.
    send(exit_of(3, 2));
    // The first play's hop ends here and Caio's card takes off, so the table is sent again in the
    // middle of a flight.
    step(MarchaUi::EXIT_T + 0.05);
    ASSERT_EQ(ui->flies.size(), 1u);
    ASSERT_EQ(ui->flies[0].seat, 3);
    qputenv("VELDOR_COUNTDOWN", "1");
    start(snap(2, {"Q"}, {{"pawns", pawns({{1, 0, "track", 19}, {2, 0, "track", 38}})}, {"round_no", 5}}),
          true);
    qputenv("VELDOR_COUNTDOWN", "0");
    EXPECT_FALSE(ui->countdown_running()) << "a resume plays no countdown";
    EXPECT_EQ(ui->plays, 1);
    EXPECT_EQ(ui->pile.size(), 1u);
    EXPECT_FALSE(ui->ev_running);
    // The old play's flight ends: its table is no longer shown, nothing of it is applied.
    step(MarchaUi::CARD_FLY + MarchaUi::EXIT_T + 0.2);
    // Deal 5 comes from the resumed snapshot. Had the interrupted play still landed, its snapshot
    // would have set the deal to 2 and put Caio's pawn on 57.
    EXPECT_EQ(ui->g->round_no, 5);
    EXPECT_EQ(pawn(3, 0).zone, Zone::home);
    EXPECT_EQ(ui->plays, 1);
    // One runner plays what comes now, once.
    send(exit_of(3, 6));
    step(0.1);
    send(event("turn", snap(0, {"Q"}, {{"round_no", 7}})));
    ASSERT_TRUE(step_until([&] { return !ui->ev_running; }, 10));
    // One play kept over the resume plus Caio's new exit. The "turn" event changes the deal to 7
    // but does not count as a play.
    EXPECT_EQ(ui->plays, 2);
    EXPECT_EQ(ui->g->round_no, 7);
    EXPECT_TRUE(player_may_act());
}

TEST_F(Online, ANewRoomWhileAPlayAnimatesStartsAfreshAndTheOldPlayNeverLands)
{
    start(snap(1, {"5", "9"}));
    send(exit_of(1));
    step(0.1);
    // Another room id without `resumed` clears the pile and the count, whereas the resume above
    // kept both.
    start(snap(0, {"K"}), false, false, QStringLiteral("mesa-8"));
    EXPECT_EQ(ui->room_id, "mesa-8");
    EXPECT_EQ(ui->plays, 0);
    EXPECT_TRUE(ui->pile.empty());
    step(2.0);
    EXPECT_EQ(pawn(1, 0).zone, Zone::home);
    EXPECT_EQ(ui->plays, 0);
    EXPECT_TRUE(player_may_act());
    // The old room's messages are another room's now.
    send(exit_of(1));
    // exit_of() still names ROOM while the screen is at "mesa-8", so the message is dropped before
    // it reaches the queue.
    EXPECT_TRUE(ui->ev_queue.isEmpty());
    EXPECT_FALSE(ui->ev_running);
}

TEST_F(Online, TheFlyingCardsOfAPlay)
{
    struct Case {
        const char* what;
        int seat;
        bool staged;
        QJsonObject move;
        QJsonArray events;
        std::vector<int> indices;  // of the flying cards; empty: none fly
    };
    const QJsonArray three_discards{QJsonObject{{"type", "discard"}, {"rank", "9"}},
                                    QJsonObject{{"type", "discard"}, {"rank", "5"}},
                                    QJsonObject{{"type", "discard"}, {"rank", "3"}}};
    // The expected index is the card's place in the player's hand, or -1 for a flight from the
    // seat's plate. Card 7 is outside a hand of three and therefore flies from the plate even for
    // the player.
    const std::vector<Case> cases = {
        {"the player's whole discard flies every card from the hand", 0, false,
         {{"kind", "discard_all"}, {"card", 0}, {"rank", "9"}}, three_discards, {0, 1, 2}},
        {"an opponent's from its plate", 1, false, {{"kind", "discard_all"}, {"card", 0}, {"rank", "9"}},
         three_discards, {-1, -1, -1}},
        {"the player's card from its place in the hand", 0, false,
         {{"kind", "discard"}, {"card", 2}, {"rank", "3"}}, {QJsonObject{{"type", "discard"}, {"rank", "3"}}}, {2}},
        {"a card outside the hand from the plate", 0, false,
         {{"kind", "discard"}, {"card", 7}, {"rank", "3"}}, {QJsonObject{{"type", "discard"}, {"rank", "3"}}}, {-1}},
        {"a card already on the table does not fly", 0, true,
         {{"kind", "discard"}, {"card", 2}, {"rank", "3"}}, {QJsonObject{{"type", "discard"}, {"rank", "3"}}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Adding the case's name to the room id gives each case a table of its own, so the pile
        // starts empty and its size can be compared with this case's events. The message is
        // written out in full below because event() would name ROOM.
        start(snap(c.seat, {"9", "5", "3"}), false, false, ROOM + c.what);
        // Set after the start and before the message, as if the player's card already lay on the
        // table.
        ui->card_played = c.staged;
        ui->on_party_message({{"type", "party_event"}, {"room_id", ROOM + c.what}, {"ev", "move"},
                              {"seat", c.seat}, {"move", c.move}, {"events", c.events},
                              {"snapshot", snap(c.seat, {})}});
        std::vector<int> indices;
        for (const auto& f : ui->flies) indices.push_back(f.index);
        EXPECT_EQ(indices, c.indices);
        ASSERT_TRUE(step_until([&] { return !ui->ev_running; }, 10));
        EXPECT_EQ(ui->cues_played.last(), "discard");
        // The pile grows by one card for each discard event, also when nothing flew: three for a
        // whole hand, one for the staged card.
        EXPECT_EQ(ui->pile.size(), c.events.size());
        EXPECT_TRUE(ui->pile.back().dead);
    }
}

TEST_F(Online, ARefusalGivesTheTurnBackWithTheServersWordOrTheDefault)
{
    struct Case {
        QJsonObject error;
        const char* flash;
        bool may_act;
    };
    // The first refusal has neither text nor snapshot, so the default words appear and the turn
    // stays the player's. The second brings a snapshot with the turn at seat 2, which keeps the
    // player blocked. The third names no room and is still taken as this table's.
    const std::vector<Case> cases = {
        {{{"type", "party_error"}, {"room_id", ROOM}}, "Jogada recusada.", true},
        {{{"type", "party_error"}, {"room_id", ROOM}, {"message", "Não é a sua vez."},
          {"snapshot", snap(2, {"9", "5"})}},
         "Não é a sua vez.", false},
        {{{"type", "party_error"}, {"message", "Jogada recusada."}, {"snapshot", snap(0, {"5"})}},
         "Jogada recusada.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flash);
        host.sent.clear();
        start(snap(0, {"9", "5"}, {{"pawns", pawns({{0, 0, "track", 3}})}}));
        ui->pick_card(1);
        ui->confirm();
        if (host.sent.isEmpty()) ui->confirm();
        ASSERT_TRUE(ui->waiting_server);
        send(c.error);
        EXPECT_FALSE(ui->waiting_server);
        EXPECT_EQ(ui->flash, c.flash);
        // A refusal drops the chosen card and the pending play, unlike a failed send, which keeps
        // them for another try.
        EXPECT_EQ(ui->sel_card, -1);
        EXPECT_FALSE(ui->pending);
        EXPECT_EQ(player_may_act(), c.may_act);
    }
    // Another room's refusal is not this table's.
    send({{"type", "party_error"}, {"room_id", "outra"}, {"message", "x"}});
    EXPECT_NE(ui->flash, "x");
}

TEST_F(Online, TheTimeOutLeaverAndEndEvents)
{
    start(snap(0, {"9", "5"}));
    // The server played for the player.
    send(move_event(0, {{"kind", "discard"}, {"card", 0}, {"rank", "9"}},
                    {QJsonObject{{"type", "discard"}, {"rank", "9"}}}, snap(3, {"5"}), "timeout"));
    ASSERT_TRUE(step_until([&] { return !ui->ev_running; }, 10));
    EXPECT_EQ(ui->flash, "Tempo esgotado: o servidor jogou por você.");
    // Leaving seats: only seats 1 to 3.
    send(event("left", snap(3, {"5"}), {{"who", 0}}));
    // Seat 0 is the player, so this event must not mark it as left. The old time-out message still
    // showing confirms that no new one was set.
    EXPECT_FALSE(ui->players[0].toMap().value("left").toBool());
    EXPECT_EQ(ui->flash, "Tempo esgotado: o servidor jogou por você.");
    send(event("left", snap(3, {"5"}), {{"who", 4}}));
    send(event("left", snap(3, {"5"}), {{"who", 3}}));
    EXPECT_TRUE(ui->players[3].toMap().value("left").toBool());
    EXPECT_TRUE(ui->seat_dimmed(3));
    EXPECT_EQ(ui->flash, "Caio saiu da partida — um bot joga no lugar.");
    // The end: the result and one history entry of this room.
    send(event("end", snap(1, {}, {{"winner", 1}})));
    EXPECT_EQ(ui->mode, "over");
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0].value("result"), "loss");
    EXPECT_EQ(host.history[0].value("online"), true);
    EXPECT_EQ(host.history[0].value("room_id"), ROOM);
    // One ply, from the discard the server made. The seats leaving and the end of the game add
    // nothing.
    EXPECT_EQ(host.history[0].value("plies"), 1);
}

TEST_F(Online, AStartOfAnEndedTableShowsItsResultAtOnce)
{
    // No play was shown on this screen, yet the result still goes into the history, once.
    start(snap(0, {}, {{"winner", 0}}), false, true);
    EXPECT_EQ(ui->mode, "over");
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0].value("result"), "win");
}

TEST_F(Online, ATurnWithoutAMoveSaysSo)
{
    start(snap(1, {"9"}));
    send(event("turn", snap(0, {"9", "3"})));
    EXPECT_TRUE(player_may_act());
    // With every pawn at home and no starter in {"9", "3"}, the turn offers nothing but a discard,
    // and the screen says so.
    EXPECT_EQ(ui->flash, "Sem jogada possível: escolha uma carta para descartar.");
}

TEST_F(Online, ClosingOrQuittingLeavesTheRoomAndRecordsTheAbandon)
{
    // Both ways out run on the same screen and host, so the records are emptied for each round.
    // The screen is opened again as well, because the first way closes it.
    for (const char* how : {"close", "menu_quit"}) {
        SCOPED_TRACE(how);
        host.sent.clear();
        host.history.clear();
        host.chat.calls.clear();
        ui->open();
        start(snap(1, {"9"}));
        send(exit_of(1));
        // A play is in flight on purpose: leaving has to stop it as well as empty the queue.
        ASSERT_TRUE(ui->ev_running);
        if (QString(how) == "close") {
            ui->close_screen();
            EXPECT_FALSE(ui->is_open());
        } else {
            ui->press("menu");
            ui->press("menu_quit");
            ui->press("quit_yes");
            EXPECT_EQ(ui->mode, "lobby");
        }
        EXPECT_FALSE(ui->online);
        EXPECT_TRUE(ui->ev_queue.isEmpty());
        ASSERT_EQ(host.sent.size(), 1);
        EXPECT_EQ(last_sent(), (QJsonObject{{"type", "party_leave"}, {"room_id", ROOM}}));
        EXPECT_TRUE(host.chat.calls.contains("unbind"));
        ASSERT_EQ(host.history.size(), 1);
        EXPECT_EQ(host.history[0].value("result"), "abandon");
        EXPECT_EQ(host.history[0].value("online"), true);
        // Nothing of the table plays on, and later messages of the room are not taken.
        step(2.0);
        send(exit_of(3));
        EXPECT_FALSE(ui->ev_running);
    }
}

TEST_F(Online, ALostRoomEndsAGameWithoutARecordAndLeavesAResultOnScreen)
{
    start(snap(1, {"9"}));
    send(exit_of(1));
    ui->online_lost("A sala sumiu.");
    EXPECT_FALSE(ui->online);
    EXPECT_EQ(ui->mode, "lobby");
    // The rules are gone, so pawn() must not be called from here until another table starts.
    EXPECT_EQ(ui->g, nullptr);
    EXPECT_EQ(ui->flash, "A sala sumiu.");
    EXPECT_TRUE(host.history.isEmpty());
    EXPECT_TRUE(host.sent.isEmpty()) << "there is no room to leave";
    step(2.0);  // the play that was flying lands nowhere
    EXPECT_EQ(ui->mode, "lobby");
    // A finished game stays.
    start(snap(0, {}, {{"winner", 0}}), false, true);
    ASSERT_EQ(ui->mode, "over");
    ui->online_lost("A sala sumiu.");
    EXPECT_EQ(ui->mode, "over");
    EXPECT_NE(ui->g, nullptr);
    // Offline, nothing happens.
    ui->flash.clear();
    ui->online_lost("outra vez");
    // The text was cleared just before the call, so anything found here would have come from it.
    EXPECT_TRUE(ui->flash.isEmpty());
}

TEST_F(Online, ASeatsCardShowsThePlayerSittingThere)
{
    start(snap(1, {"9"}));
    struct Case {
        int seat;
        const char* name;
        bool bot;
        const char* user_id;
    };
    // Seat 0 is shown as "Você" but keeps its account id, while the bot carries its screen name
    // with an empty id.
    for (const Case& c : {Case{1, "Beto", false, "u1"}, Case{2, "Lady Torre", true, ""},
                          Case{0, "Você", false, "u0"}}) {
        SCOPED_TRACE(c.seat);
        ui->press(QStringLiteral("seat_%1").arg(c.seat));
        EXPECT_EQ(host.card.last_info.value("name").toString(), c.name);
        EXPECT_EQ(host.card.last_info.value("bot").toBool(), c.bot);
        EXPECT_EQ(host.card.last_info.value("user_id").toString(), c.user_id);
        EXPECT_EQ(host.card.last_info.value("mode").toString(), "marcha");
    }
}

TEST_F(Online, InvitingAFriendNeedsASignedInPlayer)
{
    // No table is started: the button belongs to the lobby, where the fixture leaves the screen.
    // The first press must stop at the message, without asking the host to open its picker.
    ui->press("lobby_invite");
    EXPECT_EQ(ui->flash, "Entre na sua conta para convidar amigos.");
    EXPECT_FALSE(host.calls.contains("invite:marcha"));
    host.profile = true;
    ui->press("lobby_invite");
    EXPECT_TRUE(host.calls.contains("invite:marcha"));
}

// The player's own move is shown with its flight and animation; the turn it passed on is
// named on the panel at once, with no clock of the player's own (kept picture of the window).
TEST_F(Online, ThePanelNamesTheNextSeatAsSoonAsThePlayersMoveIsShown)
{
    start(snap(0, {"A", "5"}, {{"turn_left_ms", 12000}, {"my_turn", true}}));
    ASSERT_TRUE(ui->shows_own_turn());
    // The server's answer: the move, and the turn passed on, together.
    send(move_event(0, {{"kind", "exit"}, {"card", 0}, {"rank", "A"}, {"pawn", QJsonArray{0, 0}}},
                    {QJsonObject{{"type", "exit"}, {"pawn", QJsonArray{0, 0}}}},
                    snap(0, {"5"}, {{"pawns", pawns({{0, 0, "track", 0}})}})));
    // This event waits behind the move. The screen takes the next seat from it ahead of time, so
    // `passing_to` is 3 while the exit is still being shown, and goes back to -1 once the turn has
    // been applied.
    send(event("turn", snap(3, {"5"}, {{"pawns", pawns({{0, 0, "track", 0}})}, {"my_turn", false}})));
    step(0.2);
    EXPECT_EQ(ui->passing_to, 3);
    EXPECT_FALSE(ui->shows_own_turn());
    ui->view->update();
    // Lets Qt handle the events still pending before the window is captured for the comparison.
    QCoreApplication::processEvents();
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_MARCHA_REFERENCES)};
    EXPECT_TRUE(kept.matches(window->grab().toImage(), "marcha_online_move_names_next_seat"));
    step(4.0);
    EXPECT_EQ(ui->g->turn, 3);
    EXPECT_EQ(ui->passing_to, -1);
}

}  // namespace
}  // namespace marcha_test
