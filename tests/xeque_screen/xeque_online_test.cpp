// The online table: the screen mirrors scripted room messages as the server sends them.
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>

#include "kept_picture.h"
#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

using xeque::State;

// Each test calls make() itself or through seat(), then feeds the screen server messages by hand.
// Nothing answers what the screen sends, so a test that expects a reply has to deliver it.
class OnlineTable : public XequeScreen {
protected:
    // Seated at room r1 with the countdown off, stepped past the intro, deal and target.
    void seat(QJsonObject snap)
    {
        make();
        ui->start_online(start_msg("r1", snap));
        // 3.2 s of intro, 2.4 s of deal and 1.9 s of target, plus a margin: 7.55 s in all. The
        // clock tests below add 7550 ms to the server's time to make up for exactly this step, so
        // the two must change together.
        step(3.2 + 2.4 + 1.9 + 0.05);
    }
    void deliver(const QJsonObject& msg) { ui->on_party_message(msg); }
    // With nothing sent this gives an empty object, so a comparison fails in the test instead of
    // reading the last element of an empty list.
    QJsonObject last_action() const
    {
        return host.sent.isEmpty() ? QJsonObject{} : host.sent.last()["action"].toObject();
    }
};

// Fields left out take their defaults and short lists are never read past.
TEST_F(OnlineTable, SnapshotDefaultsAndShortLists)
{
    make();
    // Each field is broken in its own way: the turn, winner and time left are missing, lives and
    // hand counts stop short, one clock is above 6, one card name is unknown, the last play has no
    // count and the reveal no round.
    QJsonObject snap{{"state", "TURN_WAITING"},
                     {"round", 2},
                     {"target", "cavalo"},
                     {"lives", QJsonArray{1, 0}},
                     {"hand_counts", QJsonArray{3}},
                     {"clock_left", QJsonArray{4, 2, 9}},
                     {"my_hand", QJsonArray{"cavalo", "nada", "peao"}},
                     {"last_play", QJsonObject{{"seat", 7}}},
                     {"reveals", QJsonArray{QJsonObject{{"seat", 2}, {"cards", QJsonArray{"rei"}}}}},
                     {"names", QJsonArray{"A", "B", "C"}}};
    ui->start_online(start_msg("r1", snap));
    const xeque::Rules& g = *ui->g;
    EXPECT_EQ(g.state(), State::TURN_WAITING);
    EXPECT_EQ(g.round_no(), 2);
    EXPECT_EQ(g.target(), xeque::KNIGHT);
    EXPECT_EQ(g.turn(), -1);
    EXPECT_EQ(g.lives(), (xeque::PerSeat<int>{1, 0, 1, 1}));
    // The message says 3 cards, but seat 0 takes the size of the hand that could be read: "nada"
    // is dropped, leaving 2. The seats past the end of the list get 0.
    EXPECT_EQ(g.public_state().hand_counts, (xeque::PerSeat<int>{2, 0, 0, 0}));
    EXPECT_EQ(g.clock_left(0), 4);
    // Seat 2 was sent 9 and is held to the full clock of 6; seat 3 was not sent at all and starts
    // at 6.
    EXPECT_EQ(g.clock_left(2), 6);
    EXPECT_EQ(g.clock_left(3), 6);
    // "peao" is read as the joker, while the unknown name leaves no gap in the hand.
    EXPECT_EQ(g.private_hand(0), (xeque::Cards{xeque::KNIGHT, xeque::JOKER}));
    EXPECT_TRUE(g.plays().empty()) << "a last play without a count is left out";
    ASSERT_EQ(g.reveals().size(), 1u);
    EXPECT_EQ(g.reveals()[0].round, 0);
    EXPECT_EQ(g.winner(), -1);
    EXPECT_EQ(g.names()[1], "Dama de Ferro") << "three names keep the names";
    // Without turn_left_ms the turn is taken to have its full 30 s.
    EXPECT_EQ(ui->online_turn_ms, 30000);

    // A full snapshot after the poor one: its names replace the default ones, and turn 0 opens the
    // input and announces the turn once.
    ui->on_party_message(event("turn", snapshot(0, 2, {{"turn_left_ms", 12000}})));
    EXPECT_EQ(ui->g->names()[0], "Você");
    EXPECT_EQ(ui->g->names()[1], "Bia");
    EXPECT_EQ(ui->online_turn_ms, 12000);
    EXPECT_EQ(ui->turn_left_ms, 12000);
    EXPECT_FALSE(ui->input_locked);
    EXPECT_EQ(ui->cues_played.count("your_turn"), 1);
}

TEST_F(OnlineTable, PlayersConnectedFollowTheSnapshotAsFarAsBothListsGo)
{
    seat(snapshot(1));
    deliver(event("presence", snapshot(1, 1, {{"players_connected", QJsonArray{true, false}}})));
    EXPECT_FALSE(ui->players[1].toMap()["connected"].toBool());
    EXPECT_TRUE(ui->players[0].toMap()["connected"].toBool());
    // The list sent covers seats 0 and 1. A seat beyond it gets no "connected" key at all, which
    // is different from being marked as disconnected.
    EXPECT_FALSE(ui->players[3].toMap().contains("connected"));
}

// The second start names second_room and carries the resumed flag. closed_between shuts the screen
// before it, and fresh is the outcome expected.
struct StartCase {
    const char* name;
    QString second_room;
    bool resumed;
    bool closed_between;
    bool fresh;
};

class Restart : public OnlineTable, public ::testing::WithParamInterface<StartCase> {};

// A resume of the room shown keeps the match and its deal; another room, or a start after the
// screen was closed, makes a fresh mirror with the countdown.
TEST_P(Restart, ResumedKeepsTheMatchElseFresh)
{
    const StartCase c = GetParam();
    qputenv("VELDOR_COUNTDOWN", "1");
    make();
    ui->start_online(start_msg("r1", snapshot(1, 2)));
    // Countdown, deal and target without the 3.2 s intro, since the match is joined in round 2.
    // The round's deal has to be over here, or the check that it is not shown again would prove
    // nothing.
    step(3.8 + 2.4 + 1.9 + 0.1);
    // The roll lives in the mirror object and no message sent here sets it. Reading 0.5 later
    // means the object was kept; a new one starts with a negative roll.
    ui->g->set_forced_roll(0.5);  // marks this mirror
    ASSERT_EQ(ui->mesa_round, 2);
    if (c.closed_between) ui->close_screen();
    ui->start_online(start_msg(c.second_room, snapshot(1, 2), c.resumed));
    if (c.fresh) {
        EXPECT_LT(ui->g->forced_roll(), 0) << "a new mirror";
        EXPECT_TRUE(ui->countdown_running());
        // 0.0 is an animation at its start, held there while the countdown runs; a negative value
        // means that it is not showing.
        EXPECT_EQ(ui->deal_anim, 0.0) << "a fresh mirror deals its round";
    } else {
        EXPECT_EQ(ui->g->forced_roll(), 0.5) << "the same mirror";
        EXPECT_FALSE(ui->countdown_running());
        EXPECT_LT(ui->deal_anim, 0) << "the round's deal is not shown again";
        EXPECT_LT(ui->intro_anim, 0);
    }
    EXPECT_EQ(ui->mode, "game");
}

// Just the first case keeps the mirror: it needs the resumed flag, the same room and a screen that
// stayed open. Each other case breaks one of the three.
INSTANTIATE_TEST_SUITE_P(
    Starts, Restart,
    ::testing::Values(StartCase{"ResumedSameRoom", "r1", true, false, false},
                      StartCase{"ResumedOtherRoom", "r2", true, false, true},
                      StartCase{"ResumedAfterClose", "r1", true, true, true},
                      StartCase{"NotResumed", "r1", false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Joining in round 3 shows the countdown but no deck intro; round 1 has both.
TEST_F(OnlineTable, RoundThreeJoinShowsNoDeckIntro)
{
    qputenv("VELDOR_COUNTDOWN", "1");
    make();
    ui->start_online(start_msg("r1", snapshot(1, 3)));
    EXPECT_TRUE(ui->countdown_running());
    EXPECT_LT(ui->intro_anim, 0);
    // 4 s outlasts the countdown, so a deck intro that was merely waiting for it would have
    // sounded by now.
    step(4);
    EXPECT_FALSE(ui->cues_played.contains("deck_intro"));
    ui->close_screen();
    ui->start_online(start_msg("r2", snapshot(1, 1)));
    // The intro is set up at once but stays at 0.0 behind the countdown; its cue comes within the
    // next 4 s.
    EXPECT_EQ(ui->intro_anim, 0.0);
    step(4);
    EXPECT_EQ(ui->cues_played.count("deck_intro"), 1);
}

// A challenge against seat 3 as the server reports it. The target is "rainha", and of the two
// cards just "rei" is false, because "peao" is the joker. The mate flag sets the roll, the clock
// word, the lives left and the elimination together.
QJsonObject challenge_result(int caller, int loser, bool mate)
{
    return {{"caller", caller},   {"accused", 3},       {"cards", QJsonArray{"rei", "peao"}},
            {"target", "rainha"}, {"truthful", false},  {"false_cards", QJsonArray{"rei"}},
            {"loser", loser},     {"accept", false},    {"clock_left_before", 4},
            {"chance", 0.3},      {"roll", mate ? 0.1 : 0.9}, {"clock", mate ? "mate" : "safe"},
            {"mate", mate},       {"lives_after", mate ? 0 : 1}, {"eliminated", mate},
            {"winner", -1},       {"next_starter", loser}, {"round", 1}};
}

// A challenge holds back every later event for its phases; the next one runs after it.
TEST_F(OnlineTable, EventsWaitWhileAResolutionIsShown)
{
    // The first challenge ends safe and lasts 3.2 + 2.4 + 2.0 = 7.6 s. The two events delivered
    // behind it have to stay queued for all of that time.
    seat(snapshot(1));
    deliver(event("challenge", snapshot(1, 1, {{"state", "ROUND_END"}, {"clock_left", QJsonArray{6, 6, 6, 3}}}),
                  {{"result", challenge_result(1, 3, false)}}));
    EXPECT_EQ(ui->phase, "reveal");
    EXPECT_EQ(ui->result->loser, 3);
    // The result says 4 were left before the pull, so 6 - 4 = 2 are used, although the snapshot
    // that came with it already says 3 left.
    EXPECT_EQ(ui->clock_used(3), 2) << "the reveal shows the clock before the pull";
    deliver(event("challenge", snapshot(2, 1, {{"state", "ROUND_END"}}),
                  {{"result", challenge_result(2, 2, true)}}));
    deliver(event("round", snapshot(0, 2)));
    EXPECT_EQ(ui->ev_queue.size(), 2);
    EXPECT_EQ(ui->result->caller, 1);
    // This stops at 7.5 s, 0.1 s before the safe phase ends: the queue is still whole, but the
    // clock already shows the snapshot's value, 6 - 3 = 3 used.
    step(3.2 + 2.4 + 1.9);
    EXPECT_EQ(ui->ev_queue.size(), 2);
    EXPECT_EQ(ui->clock_used(3), 3) << "from the safe phase on, one slot fewer";
    // Now at 7.7 s, past the end. The second challenge leaves the queue and starts its own reveal,
    // which keeps the round event waiting.
    step(0.2);
    EXPECT_EQ(ui->ev_queue.size(), 1);
    EXPECT_EQ(ui->result->caller, 2);
    EXPECT_EQ(ui->phase, "reveal");
    // A mate lasts 3.2 + 2.4 + 3.8 = 9.4 s. When it is over the round event is applied, and the
    // mirror moves on to round 2.
    step(3.2 + 2.4 + 3.9);
    EXPECT_TRUE(ui->ev_queue.isEmpty());
    EXPECT_EQ(ui->g->round_no(), 2);
    EXPECT_TRUE(ui->cues_played.contains("elim"));
}

// One action in flight: input stays locked after a send until the server gives the turn
// back.
struct UnlockCase {
    const char* name;
    QString type;
    QString ev;
};

class InFlight : public OnlineTable, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(InFlight, InputLockedAfterSendUntilTheTurnComesBack)
{
    const UnlockCase c = GetParam();
    seat(snapshot(0));
    // Card 2 is chosen before card 0 on purpose: the indexes are sent in the order of choosing,
    // not sorted.
    ui->toggle_card(2);
    ui->toggle_card(0);
    ASSERT_TRUE(ui->can_human_play());
    ui->human_play();
    ASSERT_EQ(host.sent.size(), 1);
    EXPECT_EQ(host.sent[0]["type"].toString(), "party_action");
    EXPECT_EQ(host.sent[0]["room_id"].toString(), "r1");
    EXPECT_EQ(last_action()["kind"].toString(), "play");
    EXPECT_EQ(last_action()["idx"].toArray(), (QJsonArray{2, 0}));
    EXPECT_TRUE(ui->input_locked);
    EXPECT_TRUE(ui->selected.isEmpty());
    // All three calls must do nothing while locked. The selection was emptied by the send, so a
    // card is chosen again first to give human_play something it could send.
    ui->toggle_card(1);
    ui->human_play();
    ui->human_challenge();
    EXPECT_EQ(host.sent.size(), 1) << "no second action while one is waiting";
    // The server's echo of the play keeps the lock.
    deliver(event("play", snapshot(0), {{"play", QJsonObject{{"seat", 0}, {"count", 2}}}}));
    // The snapshot in the echo already says turn 0, so the turn alone does not unlock on a play
    // event; the kind of event counts too.
    EXPECT_TRUE(ui->input_locked);
    EXPECT_EQ(ui->bubble.count, 2);
    if (c.type == "party_error") {
        // An error carries its snapshot without an ev, and that snapshot giving turn 0 is what
        // returns the input.
        deliver({{"type", "party_error"}, {"room_id", "r1"}, {"snapshot", snapshot(0)}});
    } else {
        deliver(event(c.ev, snapshot(0)));
    }
    EXPECT_FALSE(ui->input_locked);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, InFlight,
    ::testing::Values(UnlockCase{"Turn", "party_event", "turn"},
                      UnlockCase{"Round", "party_event", "round"},
                      UnlockCase{"Presence", "party_event", "presence"},
                      UnlockCase{"Error", "party_error", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineTable, ChallengeAndAcceptAreSentAsTheirKinds)
{
    // A last play by another seat is what makes a challenge possible here.
    seat(snapshot(0, 1, {{"last_play", QJsonObject{{"seat", 3}, {"count", 1}}}}));
    ASSERT_TRUE(ui->can_human_challenge());
    ui->human_challenge();
    EXPECT_EQ(last_action(), (QJsonObject{{"kind", "challenge"}}));
    // The challenge locked the input, so a refusal is needed before the next action. Its snapshot
    // also leaves cards in the player's hand alone, which makes the player the last holder and
    // turns the choice into an accept.
    deliver({{"type", "party_error"}, {"room_id", "r1"},
             {"snapshot", snapshot(0, 1, {{"hand_counts", QJsonArray{5, 0, 0, 0}},
                                          {"last_play", QJsonObject{{"seat", 3}, {"count", 1}}}})}});
    ASSERT_TRUE(ui->can_human_accept());
    ui->human_accept();
    EXPECT_EQ(last_action(), (QJsonObject{{"kind", "accept"}}));
}

TEST_F(OnlineTable, FailedSendUnlocksAndTellsWhy)
{
    seat(snapshot(0));
    // The send itself fails, so no server answer will come to release the lock; the screen has to
    // do that on its own.
    host.send_ok = false;
    ui->toggle_card(1);
    ui->human_play();
    EXPECT_FALSE(ui->input_locked);
    EXPECT_TRUE(ui->selected.isEmpty()) << "the player chooses again";
    EXPECT_EQ(ui->flash, "Sem conexão com o servidor. Tente de novo.");
}

struct TimeoutCase {
    const char* name;
    int seat;
    bool message;
};

class ServerTimeout : public OnlineTable, public ::testing::WithParamInterface<TimeoutCase> {};

// The same timed-out play is delivered for the player and for seat 2. The bubble appears for both,
// but the text speaks to the player and must not show for another seat.
TEST_P(ServerTimeout, MessageOnlyForThePlayer)
{
    const TimeoutCase c = GetParam();
    seat(snapshot(c.seat));
    deliver(event("play", snapshot(1), {{"play", QJsonObject{{"seat", c.seat}, {"count", 1}}},
                                         {"reason", "timeout"}}));
    EXPECT_EQ(ui->flash == "Tempo esgotado: uma carta foi jogada por você.", c.message);
    EXPECT_EQ(ui->bubble.seat, c.seat);
}

INSTANTIATE_TEST_SUITE_P(Seats, ServerTimeout,
                         ::testing::Values(TimeoutCase{"Player", 0, true},
                                           TimeoutCase{"SeatTwo", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The player's clock counts down to the server's deadline and waits at 0. The server's time
// already holds the opening the screen shows first (its deck, deal and target).
TEST_F(OnlineTable, PlayersClockWaitsForTheServerAtZero)
{
    // The server counts from the moment of its message, so the 7550 ms pass during seat() and
    // about 6000 remain when the player can act.
    seat(snapshot(0, 1, {{"turn_left_ms", 6000 + 7550}}));
    EXPECT_GT(ui->turn_left_ms, 5800) << "counted from the server's time";
    EXPECT_LE(ui->turn_left_ms, 6000);
    // 6.5 s runs past the deadline. The ticks at 5 to 1 seconds have sounded, and the clock rests
    // at 0 instead of going negative or playing a card as it does against the bots.
    step(6.5);
    EXPECT_EQ(ui->turn_left_ms, 0);
    EXPECT_EQ(ui->cues_played.count("tick"), 5);
    EXPECT_EQ(ui->g->private_hand(0).size(), 5u) << "the server plays, not the client";
    EXPECT_TRUE(host.sent.isEmpty());
}

// At an online table the menu, the quit box and the tutorial cover the table while the
// server's time runs on: the clock keeps counting under each, and a line over it says so,
// with the time left (kept pictures of the whole window).
TEST_F(OnlineTable, TheClockRunsOnUnderTheMenuTheQuitBoxAndTheTutorial)
{
    // 20 s remain after the opening. The three covers use 2 s each, so about 14 s are left at the
    // end and no timeout gets into the test.
    seat(snapshot(0, 1, {{"turn_left_ms", 7550 + 20000}}));
    // One thing that covers the table. The close press has to bring the table back, because the
    // next cover is opened from there.
    struct Cover {
        const char* name;
        QStringList opening;  // the presses that open it
        const char* close;
    };
    const Cover covers[] = {{"menu", {"menu"}, "menu_continue"},
                            {"quit_box", {"menu", "menu_quit"}, "quit_no"},
                            {"tutorial", {"help"}, "tut_back"}};
    test_render::KeptPicture kept;
    kept.folder = QStringLiteral(VELDOR_XEQUE_REFERENCES);
    for (const Cover& c : covers) {
        SCOPED_TRACE(c.name);
        for (const QString& id : c.opening) ASSERT_TRUE(press(id));
        const int before = ui->turn_left_ms;
        step(2.0);
        EXPECT_NEAR(ui->turn_left_ms, before - 2000, 60) << "the server's time runs on";
        // Painted after the step, so that the picture holds the time left at that moment.
        paint();
        const QImage shot = window->grab().toImage();
        EXPECT_TRUE(kept.matches(shot, QStringLiteral("online_clock_under_%1").arg(c.name)));
        ASSERT_TRUE(press(QString::fromLatin1(c.close)));
    }
    EXPECT_TRUE(host.sent.isEmpty()) << "nothing was left or played";
}

// who is a raw JSON value so that a case can send something that is not a seat number.
struct LeftCase {
    const char* name;
    QJsonValue who;
    bool marked;
};

class Left : public OnlineTable, public ::testing::WithParamInterface<LeftCase> {};

TEST_P(Left, MarksOnlyAnotherSeatWithAnEntry)
{
    const LeftCase c = GetParam();
    seat(snapshot(1));
    // A copy of the whole list, so the cases that mark nobody also catch a change to any other
    // seat or field.
    const QVariantList before = ui->players;
    deliver(event("left", snapshot(1), {{"who", c.who}}));
    if (c.marked) {
        EXPECT_TRUE(ui->players[1].toMap()["left"].toBool());
        EXPECT_EQ(ui->flash, "Bia saiu da partida — um bot joga no lugar.");
        EXPECT_EQ(ui->seat_tag(1), "BOT");
    } else {
        EXPECT_EQ(ui->players, before);
        EXPECT_TRUE(ui->flash.isEmpty());
    }
}

// Seat 0 is the player, 4 is one past the last of the four entries, and "x" must not be taken for
// a seat.
INSTANTIATE_TEST_SUITE_P(Seats, Left,
                         ::testing::Values(LeftCase{"SeatOne", 1, true},
                                           LeftCase{"SeatZero", 0, false},
                                           LeftCase{"BeyondTheEntries", 4, false},
                                           LeftCase{"NotANumber", "x", false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    int turn;
    QString message;
    bool locked;
    QString shown;
};

class Refused : public OnlineTable, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(Refused, GivesTheTurnBackOnlyToThePlayer)
{
    const ErrorCase c = GetParam();
    seat(snapshot(c.turn));
    // The lock starts as the opposite of what is expected, so the test passes only if the refusal
    // sets it: it opens on the player's turn and closes on another's.
    ui->input_locked = !c.locked;
    QJsonObject msg{{"type", "party_error"}, {"room_id", "r1"}, {"snapshot", snapshot(c.turn)}};
    // With no message in the refusal the screen falls back to its own text, "Ação recusada."
    if (!c.message.isEmpty()) msg["message"] = c.message;
    deliver(msg);
    EXPECT_EQ(ui->input_locked, c.locked);
    EXPECT_EQ(ui->flash, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Turns, Refused,
    ::testing::Values(ErrorCase{"PlayersTurn", 0, "", false, "Ação recusada."},
                      ErrorCase{"AnotherSeat", 2, "Não é a sua vez.", true, "Não é a sua vez."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OnlineTable, MessagesOfAnotherRoomOrWhileOfflineAreIgnored)
{
    seat(snapshot(1));
    // The snapshot would move the turn to 0; the mirror staying at 1 shows that the whole message
    // was dropped.
    deliver(event("turn", snapshot(0), {}, "r2"));
    EXPECT_EQ(ui->g->turn(), 1);
    deliver(QJsonObject{{"type", "party_event"}, {"ev", "turn"}, {"snapshot", snapshot(2)}});
    EXPECT_EQ(ui->g->turn(), 2) << "without a room the message is the current room's";
    // Losing the table drops the mirror, and a late message for that room must not build a new
    // one.
    ui->online_lost("x");
    deliver(event("turn", snapshot(0)));
    EXPECT_FALSE(ui->g);
}

// The room gone: the tutorial with the text for 3 s, and nothing recorded.
TEST_F(OnlineTable, LostTableReturnsToTheTutorialWithoutRecord)
{
    seat(snapshot(1));
    ui->online_lost("A partida online foi encerrada.");
    EXPECT_EQ(ui->mode, "tutorial");
    EXPECT_FALSE(ui->online);
    EXPECT_FALSE(ui->g);
    EXPECT_EQ(ui->flash, "A partida online foi encerrada.");
    EXPECT_TRUE(host.chat.calls.endsWith("unbind"));
    // 2.9 s is just inside the 3 s of the text and the next 0.2 s passes its end.
    step(2.9);
    EXPECT_FALSE(ui->flash.isEmpty());
    step(0.2);
    EXPECT_TRUE(ui->flash.isEmpty());
    ui->close_screen();
    EXPECT_TRUE(host.history.isEmpty());
    // The room no longer exists, so closing sends no leave for it, unlike closing a table that is
    // running or has ended.
    for (const QJsonObject& m : host.sent) EXPECT_NE(m["type"].toString(), "party_leave");
}

// The end: the result screen, one record with the room and each seat's bot flag; closing
// afterwards leaves the room without a second record.
TEST_F(OnlineTable, EndRecordsTheTableOnceAndCloseLeaves)
{
    seat(snapshot(1));
    // Turn -1 is nobody's turn. The finish order lists the seats in the order they went out, 2, 1,
    // 3, and the winner is not in it.
    QJsonObject final_snap = snapshot(-1, 4, {{"state", "MATCH_END"}, {"winner", 0},
                                              {"lives", QJsonArray{1, 0, 0, 0}},
                                              {"finish_order", QJsonArray{2, 1, 3}}});
    deliver(event("end", final_snap));
    EXPECT_EQ(ui->mode, "over");
    ASSERT_EQ(host.history.size(), 1);
    const QJsonObject e = host.history[0];
    EXPECT_TRUE(e["online"].toBool());
    EXPECT_EQ(e["room_id"].toString(), "r1");
    EXPECT_EQ(e["result"].toString(), "win");
    EXPECT_EQ(e["opponent"].toString(), "Bia, Caio e Duda");
    QList<bool> bots;
    for (const QJsonValue& row : e["data"].toObject()["final"].toArray()) bots << row["bot"].toBool();
    // The flags follow the table's seats, where seat 2 is the bot. Against the three bots every
    // seat but 0 is one.
    EXPECT_EQ(bots, (QList<bool>{false, false, true, false}));
    EXPECT_TRUE(ui->online) << "the screen stays in the room until it closes";
    // A win rains confetti, about 90 a second at first.
    step(1.0);
    // About 90 pieces after one second, with wide bounds because the count comes from a rate and
    // not from a fixed burst.
    EXPECT_GT(ui->particles.size(), 60u);
    EXPECT_LT(ui->particles.size(), 120u);
    EXPECT_EQ(ui->particles.front().kind, "confetti");
    ui->close_screen();
    EXPECT_EQ(host.history.size(), 1);
    ASSERT_FALSE(host.sent.isEmpty());
    EXPECT_EQ(host.sent.last(), (QJsonObject{{"type", "party_leave"}, {"room_id", "r1"}}));
}

TEST_F(OnlineTable, ClosingARunningTableRecordsAnAbandonAndLeaves)
{
    // Seat 1 is already out and three seats are alive. Whoever leaves now ranks last among those
    // three, so the placement is 3.
    seat(snapshot(1, 2, {{"lives", QJsonArray{1, 0, 1, 1}}, {"finish_order", QJsonArray{1}}}));
    // Closing is enough to record an abandon at an online table, while closing a match against the
    // bots records nothing.
    ui->close_screen();
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0]["result"].toString(), "abandon");
    EXPECT_EQ(host.history[0]["placement"].toInt(), 3);
    EXPECT_EQ(host.sent.last()["type"].toString(), "party_leave");
    EXPECT_FALSE(ui->online);
}

// A player already out watches the rest with the clock that fired on them; leaving then is no
// abandon: the quit box says the place stays, and the loss is recorded with it.
TEST_F(OnlineTable, APlayerOutKeepsTheFiredClockAndLeavesWithTheLoss)
{
    // Seat 0 went out first, in round 2, which makes it fourth of four; -1 stands for a seat still
    // in. The match goes on in round 3 with the turn at seat 2.
    seat(snapshot(2, 3, {{"lives", QJsonArray{0, 1, 1, 1}}, {"finish_order", QJsonArray{0}},
                         {"eliminated_round", QJsonArray{2, -1, -1, -1}}}));
    paint();
    // Saves the window as a PNG beside the test program before returning it, so the picture can be
    // looked at whether or not the comparison passes.
    const auto shown = [this](const char* name) {
        const QImage img = window->grab().toImage();
        img.save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name) + ".png"));
        return img;
    };
    test_render::KeptPicture meter{QStringLiteral(VELDOR_XEQUE_REFERENCES)};
    // The meter's place in layout units, moved by the origin and scaled by k. toAlignedRect rounds
    // outwards so no edge is cut: with origin 0 and k 0.5, a top of 72.5 and bottom of 155.5
    // become 72 and 156, a height of 84.
    const QRect box = QRectF(ui->layout.origin + QPointF(1512, 145) * ui->layout.k, QSizeF(390, 166) * ui->layout.k)
                          .toAlignedRect();
    // Just this part is compared, so the expected size is that of the cut-out. The quit picture
    // below uses its own KeptPicture, as it covers the whole window.
    meter.size = box.size();
    EXPECT_TRUE(meter.matches(shown("xeque_out_table").copy(box), QStringLiteral("out_meter")));
    ASSERT_TRUE(press("menu"));
    ASSERT_TRUE(press("menu_quit"));
    paint();
    test_render::KeptPicture quit{QStringLiteral(VELDOR_XEQUE_REFERENCES)};
    EXPECT_TRUE(quit.matches(shown("xeque_out_quit"), QStringLiteral("out_quit")));
    ASSERT_TRUE(press("quit_yes"));
    ASSERT_EQ(host.history.size(), 1);
    const QJsonObject e = host.history[0];
    EXPECT_EQ(e["result"].toString(), "loss");
    EXPECT_EQ(e["reason"].toString(), "xeque-mate");
    // Fourth, from being first in the finish order; leaving while the others still play does not
    // change it.
    EXPECT_EQ(e["placement"].toInt(), 4);
    EXPECT_EQ(host.sent.last()["type"].toString(), "party_leave");
}

TEST_F(OnlineTable, InviteNeedsAProfile)
{
    make();
    ui->invite_friend();
    EXPECT_EQ(ui->flash, "Entre na sua conta para convidar amigos.");
    // The same call made again with a profile reaches the host, so the profile alone decides
    // between the text and the invitation.
    host.profile = true;
    ui->invite_friend();
    EXPECT_TRUE(host.calls.contains("invite:xeque"));
}

}  // namespace
}  // namespace xeque_test
