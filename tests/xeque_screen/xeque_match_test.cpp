// Matches against the three bots, driven by the frame clock alone.
#include <QJsonArray>

#include "xeque_screen_fixture.h"

namespace xeque_test {
namespace {

using xeque::State;

// The player plays as a cautious human would: challenge what can be challenged, accept as
// the last holder, else lay the first card.
void play_as_human(xeque::XequeUi* ui)
{
    if (ui->can_human_challenge()) {
        ui->human_challenge();
    } else if (ui->can_human_accept()) {
        ui->human_accept();
    } else {
        ui->toggle_card(0);
        ui->human_play();
    }
}

struct MatchRun {
    int winner = -1;
    int rounds = 0;
    QJsonObject entry;
    QString last_cue;
};

class BotMatch : public XequeScreen {
protected:
    MatchRun run(std::uint64_t seed)
    {
        ui->seed_override = seed;
        ui->start_game();
        const bool over = step_until([this] {
            if (player_may_act()) play_as_human(ui);
            return ui->mode == QLatin1String("over");
        }, 3600, 0.02);
        EXPECT_TRUE(over) << "seed " << seed;
        MatchRun r;
        r.winner = ui->g->winner();
        r.rounds = ui->g->round_no();
        if (!host.history.isEmpty()) r.entry = host.history.last();
        r.last_cue = ui->cues_played.last();
        return r;
    }
};

// A whole match to its end by the clock: one entry of the history, as the data model writes
// it, and the same seed plays the same match again.
TEST_F(BotMatch, WholeMatchEndsAndIsRecordedOnceAndReplaysFromItsSeed)
{
    make();
    const MatchRun first = run(11);
    ASSERT_EQ(host.history.size(), 1);
    const QJsonObject e = first.entry;
    EXPECT_EQ(e["mode_id"].toString(), "xeque");
    EXPECT_EQ(e["ruleset_version"].toString(), "3");
    EXPECT_EQ(e["mode"].toString(), "xeque");
    EXPECT_FALSE(e["online"].toBool());
    EXPECT_EQ(e["room_id"].toString(), "");
    EXPECT_EQ(e["result"].toString(), first.winner == 0 ? "win" : "loss");
    EXPECT_EQ(e["reason"].toString(), "xeque-mate");
    EXPECT_EQ(e["player"].toString(), "Você");
    EXPECT_EQ(e["opponent"].toString(), "Dama de Ferro, Sir Gambito e Torre Velha");
    EXPECT_EQ(e["players"].toInt(), 4);
    EXPECT_EQ(e["plies"].toInt(), first.rounds);
    EXPECT_GE(e["finished_at"].toInteger(), e["started_at"].toInteger());
    EXPECT_GT(e["duration_s"].toInteger(), 10);
    const QJsonObject data = e["data"].toObject();
    EXPECT_EQ(data["winner_player_id"].toInt(), first.winner);
    EXPECT_EQ(data["placement"].toInt(), e["placement"].toInt());
    EXPECT_EQ(data["placement"].toInt(), ui->g->placement(0));
    const QJsonArray final_rows = data["final"].toArray();
    ASSERT_EQ(final_rows.size(), 4);
    QList<int> places;
    for (int s = 0; s < 4; ++s) {
        const QJsonObject row = final_rows[s].toObject();
        EXPECT_EQ(row["seat"].toInt(), s);
        EXPECT_EQ(row["bot"].toBool(), s != 0);
        places << row["placement"].toInt();
    }
    std::sort(places.begin(), places.end());
    EXPECT_EQ(places, (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(first.last_cue, first.winner == 0 ? "victory_final" : "defeat_final");
    EXPECT_EQ(host.calls.count("track:xeque"), 1);
    EXPECT_TRUE(host.chat.calls.contains("bind_local:xeque"));

    // Closing from the result screen writes nothing new.
    ui->close_screen();
    EXPECT_EQ(host.history.size(), 1);

    ui->open();
    const MatchRun again = run(11);
    EXPECT_EQ(again.winner, first.winner);
    EXPECT_EQ(again.rounds, first.rounds);
}

// The player's clock: ticks at 5, 4, 3, 2 and 1 seconds left, once each, then the timeout
// plays one card for the player.
TEST_F(BotMatch, TurnClockTicksFiveToOneOnceAndTimeoutPlaysACard)
{
    make();
    std::uint64_t seed = 1;
    while (seed < 60 && !(start_to_player_turn(seed) && !ui->g->last_holder(0))) {
        ui->quit_match();
        ui->open();
        ++seed;
    }
    ASSERT_TRUE(player_may_act());
    const int hand = int(ui->g->private_hand(0).size());
    ui->cues_played.clear();
    step(24.9);
    EXPECT_EQ(count_cues("tick"), 0);
    step(5.05);
    EXPECT_EQ(ui->cues_played.filter("tick"), (QStringList{"tick", "tick", "tick", "tick", "tick"}));
    EXPECT_EQ(ui->g->private_hand(0).size(), std::size_t(hand)) << "still the player's";
    step(0.1);
    EXPECT_EQ(count_cues("tick"), 5);
    EXPECT_EQ(ui->flash, "Tempo esgotado: uma carta foi jogada por você.");
    EXPECT_EQ(int(ui->g->private_hand(0).size()), hand - 1);
    EXPECT_EQ(ui->bubble.seat, 0);
    EXPECT_EQ(ui->bubble.count, 1);
}

// The last holder's timeout is an accept with the player's own clock.
TEST_F(BotMatch, TimeoutOfTheLastHolderAccepts)
{
    make();
    ASSERT_TRUE(start_to_player_turn(3));
    xeque::Mirror m = ui->g->to_mirror();
    m.hand_counts = {2, 0, 0, 0};
    m.my_hand = {xeque::KING, xeque::QUEEN};
    m.plays = {{2, 1}};
    m.turn = 0;
    ui->g->load_mirror(m);
    ASSERT_TRUE(ui->g->last_holder(0));
    ui->cues_played.clear();
    step(30.1);
    EXPECT_EQ(ui->flash, "Tempo esgotado: você aceitou e ficou com as cartas.");
    EXPECT_EQ(ui->phase, "clock");
    ASSERT_TRUE(ui->result);
    EXPECT_TRUE(ui->result->accept);
    EXPECT_EQ(ui->result->loser, 0);
    EXPECT_EQ(ui->seat_status(0).text, "COM O RELÓGIO");
    EXPECT_FALSE(ui->cues_played.contains("xeque_hit"));
}

struct Timed {
    QString cue;
    double at;
};

struct PhaseCase {
    const char* name;
    double roll;  // the clock's draw: high is safe, 0 fires
    QStringList phases;
};

class ChallengePhases : public BotMatch, public ::testing::WithParamInterface<PhaseCase> {};

// A challenge: reveal 3.2 s, clock 2.4 s, then safe 2.0 s or mate 3.8 s, each cue at its
// time, and the flips one per revealed card.
TEST_P(ChallengePhases, RunTheirTimesWithTheirCues)
{
    const PhaseCase c = GetParam();
    make();
    std::uint64_t seed = 1;
    while (seed < 80 && !(start_to_player_turn(seed) && ui->can_human_challenge())) {
        ui->quit_match();
        ui->open();
        ++seed;
    }
    ASSERT_TRUE(ui->can_human_challenge());
    const int cards = ui->g->last_play()->count;
    ui->g->set_forced_roll(c.roll);
    ui->cues_played.clear();
    ui->human_challenge();
    EXPECT_EQ(ui->cues_played, QStringList{"xeque_hit"});
    EXPECT_EQ(ui->phase, "reveal");
    EXPECT_EQ(ui->slam.title, "XEQUE!");
    EXPECT_EQ(ui->slam.line, "DE VOCÊ");
    const int loser = ui->result->loser;
    const int before = ui->result->clock_left_before;
    EXPECT_EQ(ui->clock_used(loser), 6 - before) << "the reveal shows the clock before the pull";

    QStringList phases{ui->phase};
    std::vector<Timed> cues;
    int seen = 0;
    for (double t = 0.01; t < 12; t += 0.01) {
        step(0.01);
        if (ui->phase.isEmpty()) break;
        if (ui->phase != phases.last()) {
            phases << ui->phase;
            // The burst from the loser's clock: shards, smoke and sparks on a mate, sparks
            // when it stays safe.
            if (ui->phase == "mate") EXPECT_EQ(ui->particles.size(), 90u + 14u + 40u);
            if (ui->phase == "safe") EXPECT_EQ(ui->particles.size(), 36u);
        }
        for (; seen < ui->cues_played.size(); ++seen) cues.push_back({ui->cues_played[seen], t});
    }
    EXPECT_EQ(phases, c.phases);
    auto at = [&cues](const QString& cue) {
        QList<double> out;
        for (const Timed& x : cues)
            if (x.cue == cue) out << x.at;
        return out;
    };
    ASSERT_EQ(at("voice_xeque").size(), 1);
    EXPECT_NEAR(at("voice_xeque")[0], 0.12, 0.011);
    const QList<double> flips = at("flip");
    ASSERT_EQ(flips.size(), cards);
    for (int i = 0; i < cards; ++i) EXPECT_NEAR(flips[i], 0.7 + 0.45 * i, 0.011);
    ASSERT_EQ(at("clock_tension").size(), 1);
    EXPECT_NEAR(at("clock_tension")[0], 3.2, 0.011);
    if (c.phases.last() == "safe") {
        ASSERT_EQ(at("relief").size(), 1);
        EXPECT_NEAR(at("relief")[0], 5.6, 0.011);
        EXPECT_TRUE(at("mate_boom").isEmpty());
    } else {
        ASSERT_EQ(at("mate_boom").size(), 1);
        EXPECT_NEAR(at("mate_boom")[0], 5.6, 0.011);
        ASSERT_EQ(at("voice_mate_lost").size(), 1);
        EXPECT_NEAR(at("voice_mate_lost")[0], 6.05, 0.011);
    }
    EXPECT_TRUE(ui->phase.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Pulls, ChallengePhases,
    ::testing::Values(PhaseCase{"Safe", 0.99, {"reveal", "clock", "safe"}},
                      PhaseCase{"Mate", 0.0, {"reveal", "clock", "mate"}}),
    [](const auto& info) { return std::string(info.param.name); });

// An accept shows no reveal: the clock at once, then safe.
TEST_F(BotMatch, AcceptGoesStraightToTheClock)
{
    make();
    ASSERT_TRUE(start_to_player_turn(5));
    xeque::Mirror m = ui->g->to_mirror();
    m.hand_counts = {1, 0, 0, 0};
    m.my_hand = {xeque::KNIGHT};
    m.plays = {{1, 2}};
    m.turn = 0;
    ui->g->load_mirror(m);
    ui->g->set_forced_roll(0.99);
    ui->cues_played.clear();
    ASSERT_TRUE(ui->can_human_accept());
    ui->human_accept();
    EXPECT_EQ(ui->phase, "clock");
    EXPECT_EQ(ui->cues_played, QStringList{"clock_tension"});
    EXPECT_EQ(ui->slam.title, "ACEITOU");
    EXPECT_EQ(ui->slam.line, "VOCÊ FICOU COM AS CARTAS");
    EXPECT_EQ(ui->clock_visual(0), "pulsando");
    step(2.41);
    EXPECT_EQ(ui->phase, "safe");
    EXPECT_EQ(ui->cues_played, (QStringList{"clock_tension", "relief"}));
    EXPECT_EQ(ui->clock_used(0), 6 - ui->g->clock_left(0));
    EXPECT_EQ(ui->clock_used(0), 6 - (ui->result->clock_left_before - 1));
}

// The countdown, then the intro, the deal and the target: only then does a bot think, and
// nothing of the match moves before.
TEST_F(BotMatch, BotsThinkOnlyAfterTheTargetAnimation)
{
    qputenv("VELDOR_COUNTDOWN", "1");
    make();
    std::uint64_t seed = 1;
    for (;; ++seed) {
        ASSERT_LT(seed, 40u);
        ui->seed_override = seed;
        ui->start_game();
        if (ui->g->turn() != 0) break;
        ui->quit_match();
        ui->open();
    }
    EXPECT_FALSE(ui->cues_played.contains("deck_intro")) << "the intro waits for the countdown";
    const double wait = ui->bot_wait;
    EXPECT_GE(wait, 1.6);
    EXPECT_LT(wait, 3.0);
    step(3.75);  // the countdown
    EXPECT_EQ(ui->cues_played.count("deck_intro"), 1);
    step(3.2 + 2.4 + 1.7);  // intro, deal, most of the target
    EXPECT_EQ(ui->bot_wait, wait);
    EXPECT_EQ(ui->g->plays().size(), 0u);
    EXPECT_EQ(ui->cues_played.count("reveal"), 1);
    EXPECT_EQ(ui->cues_played.count("card_1"), 5) << "one knock per card of the player landing";
    step(0.3);
    EXPECT_LT(ui->bot_wait, wait);
    step(wait);
    EXPECT_EQ(ui->g->plays().size() + ui->g->reveals().size(), 1u);
}

// Closing during the countdown takes the countdown away with the screen.
TEST_F(BotMatch, ClosingDuringTheCountdownEndsIt)
{
    qputenv("VELDOR_COUNTDOWN", "1");
    make();
    ui->start_game();
    ASSERT_TRUE(ui->countdown_running());
    ui->close_screen();
    EXPECT_FALSE(ui->countdown_running());
    step(4);
    EXPECT_FALSE(ui->cues_played.contains("deck_intro"));
}

// Without a countdown the intro's sound comes at once, and when the player opens the round
// its turn is announced as the match begins.
TEST_F(BotMatch, WithoutCountdownTheIntroStartsAtOnce)
{
    make();
    std::uint64_t seed = 1;
    for (;; ++seed) {
        ASSERT_LT(seed, 40u);
        ui->seed_override = seed;
        ui->cues_played.clear();
        ui->start_game();
        if (ui->g->turn() == 0) break;
        ui->quit_match();
        ui->open();
    }
    EXPECT_EQ(ui->cues_played, (QStringList{"deck_intro", "your_turn"}));
    const int left = ui->turn_left_ms;
    step(3.2 + 2.4 + 1.8);
    EXPECT_EQ(ui->turn_left_ms, left) << "no time runs before the target is shown";
}

struct HintCase {
    const char* name;
    int challenge_in;  // the match in which the player calls XEQUE, 0 for never
    QList<bool> shown;
};

class Hint : public BotMatch, public ::testing::WithParamInterface<HintCase> {};

TEST_P(Hint, ShowsInTheFirstThreeMatchesUnlessXequeWasCalled)
{
    const HintCase c = GetParam();
    make();
    QList<bool> shown;
    for (int match = 1; match <= c.shown.size(); ++match) {
        ui->start_game();
        shown << ui->hint_on;
        if (match == c.challenge_in) ui->xeque_hint_used();
        ui->quit_match();
        ui->open();
    }
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Matches, Hint,
    ::testing::Values(HintCase{"Never", 0, {true, true, true, false, false}},
                      HintCase{"InTheFirst", 1, {true, false, false, false}},
                      HintCase{"InTheSecond", 2, {true, true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

struct AbandonCase {
    const char* name;
    xeque::PerSeat<int> lives;
    std::vector<int> finish_order;
    int placement;
    const char* result = "abandon";  // a player already out has nothing left to abandon
};

class Abandon : public BotMatch, public ::testing::WithParamInterface<AbandonCase> {};

// Quitting through the menu records an abandon with the placement of the edge cases, or the
// loss of a player already out.
TEST_P(Abandon, RecordsThePlacement)
{
    const AbandonCase c = GetParam();
    make();
    ASSERT_TRUE(start_to_player_turn(4));
    xeque::Mirror m = ui->g->to_mirror();
    m.lives = c.lives;
    m.finish_order = c.finish_order;
    ui->g->load_mirror(m);
    ASSERT_TRUE(press("menu"));
    ASSERT_TRUE(press("menu_quit"));
    ASSERT_TRUE(press("quit_yes"));
    ASSERT_EQ(host.history.size(), 1);
    const QJsonObject e = host.history[0];
    const bool abandon = QLatin1String(c.result) == QLatin1String("abandon");
    EXPECT_EQ(e["result"].toString(), c.result);
    EXPECT_EQ(e["reason"].toString(), abandon ? "abandono" : "xeque-mate");
    EXPECT_EQ(e["placement"].toInt(), c.placement);
    EXPECT_EQ(e["data"].toObject()["placement"].toInt(), c.placement);
    EXPECT_FALSE(ui->is_open());
}

INSTANTIATE_TEST_SUITE_P(
    Quits, Abandon,
    ::testing::Values(AbandonCase{"AllAlive", {1, 1, 1, 1}, {}, 4},
                      AbandonCase{"TwoBotsOut", {1, 0, 1, 0}, {1, 3}, 2},
                      AbandonCase{"PlayerOutFirst", {0, 1, 1, 1}, {0}, 4, "loss"}),
    [](const auto& info) { return std::string(info.param.name); });

// Closing a running bot match records nothing; a bot match after an online table records an
// empty room.
TEST_F(BotMatch, CloseRecordsNothingAndABotMatchAfterATableHasNoRoom)
{
    make();
    ui->start_game();
    step(1);
    ui->close_screen();
    EXPECT_TRUE(host.history.isEmpty());
    EXPECT_TRUE(host.chat.calls.endsWith("unbind"));

    ui->start_online(start_msg("r9", snapshot(2)));
    ui->online_lost("fim");
    ui->start_game();
    ui->quit_match();
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0]["room_id"].toString(), "");
    EXPECT_FALSE(host.history[0]["online"].toBool());
    EXPECT_EQ(ui->room_id, "r9") << "the last table's room is kept";
}

// The menu, the quit confirmation and a tutorial opened from the match stop the bots, the
// player's time and the phases.
TEST_F(BotMatch, MenuAndTutorialPauseTheMatch)
{
    make();
    ASSERT_TRUE(start_to_player_turn(2));
    const int left = ui->turn_left_ms;
    ASSERT_TRUE(press("menu"));
    step(5);
    EXPECT_EQ(ui->turn_left_ms, left);
    ASSERT_TRUE(press("menu_tutorial"));
    EXPECT_TRUE(ui->tutorial_from_game);
    step(5);
    EXPECT_EQ(ui->turn_left_ms, left);
    EXPECT_TRUE(ui->on_escape());
    EXPECT_EQ(ui->mode, "game");
    EXPECT_TRUE(ui->is_open()) << "Escape on a tutorial from the match never closes";
    step(1);
    EXPECT_LT(ui->turn_left_ms, left);
}

}  // namespace
}  // namespace xeque_test
