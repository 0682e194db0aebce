#include "marcha_screen_fixture.h"

#include <QJsonArray>

#include "marcha/ai.h"
#include "marcha/move_key.h"

// The MARCHA REAL controller against the bots on a test frame clock: whole matches played
// through the move choice, the turn clock, the bots' delay, the result and the history, the
// menu and Escape, and the day's access from the lobby.
namespace marcha_test {
namespace {

using marcha::Move;
using marcha::MoveKind;

class Match : public MarchaScreen {
protected:
    // Makes the player's move `m` through the taps a player would make; false when the
    // selection did not end on exactly that move.
    bool drive(const Move& m)
    {
        if (m.kind == MoveKind::discard_all) {
            if (!ui->can_discard_all()) return false;
            ui->discard_all();
            return true;
        }
        ui->pick_card(m.card);
        if (ui->choice_open) {
            QString option;
            if (m.kind == MoveKind::exit) option = "exit";
            else if (m.kind == MoveKind::burn) option = "burn";
            else if (m.rank == marcha::Rank::A) option = m.steps == 11 ? "move11" : "move1";
            else option = "move";
            ui->choose_function(option);
        }
        const auto done = [&] { return !ui->my_turn() || ui->busy; };
        // A pick that completes the move plays it at once (an Ace's exit takes the first pawn
        // at home, as good as any other).
        if (done()) return ui->busy;
        switch (m.kind) {
        case MoveKind::exit:
        case MoveKind::move:
        case MoveKind::back: ui->pick_pawn(m.pawn); break;
        case MoveKind::swap:
            ui->pick_pawn(m.pawn);
            if (!done()) ui->pick_pawn(m.target);
            break;
        case MoveKind::split:
            ui->pick_pawn(m.parts[0].pawn);
            if (!done()) ui->pick_split(m.parts[0].steps);
            if (!done() && m.parts.size() == 2) ui->pick_pawn(m.parts[1].pawn);
            break;
        default: break;
        }
        if (done()) return true;
        if (!ui->pending || !marcha::same_move(*ui->pending, m)) return false;
        ui->confirm();
        if (!done()) ui->confirm();
        return done();
    }
    int before_plays = 0;

public:
    bool step_until_public(const std::function<bool()>& done, double limit)
    {
        return step_until(done, limit, 0.01);
    }
};

TEST_F(Match, WholeMatchesThroughTheMoveChoiceEndInAResultAndOneHistoryEntry)
{
    for (int game = 0; game < 3; ++game) {
        host.history.clear();
        ui->press("lobby_bots");
        ASSERT_EQ(ui->mode, "game") << game;
        EXPECT_TRUE(host.chat.calls.contains("bind_local:marcha:Você,ReiDoBlitz,Lady Torre,Cavalo_Louco"));
        int turns = 0, missed = 0;
        while (ui->mode == "game") {
            ASSERT_TRUE(step_until([this] { return player_may_act() || ui->mode != "game"; }, 120))
                << "stuck at play " << ui->plays << " turn " << ui->g->turn << " busy " << ui->busy
                << " hand " << ui->g->hands[ui->g->turn].size() << " flash " << ui->flash.toStdString();
            if (ui->mode != "game") break;
            const auto m = marcha::Ai::choose(*ui->g, 0);
            ASSERT_TRUE(m);
            before_plays = ui->plays;
            if (!drive(*m)) {
                ++missed;
                ADD_FAILURE() << "the taps did not make " << marcha::move_key(*m) << " (rank "
                              << marcha::rank_text(m->rank) << ")";
                // The match goes on with that move.
                ui->clear_selection();
                ui->pending = *m;
                ui->confirm();
            }
            ++turns;
            ASSERT_LT(turns, 2000);
        }
        EXPECT_EQ(missed, 0) << "moves the taps could not make";
        for (const QString& cue : ui->cues_played)
            EXPECT_TRUE(marcha::cue_of(cue)) << "a cue without its sound: " << cue.toStdString();
        ASSERT_EQ(ui->mode, "over");
        EXPECT_TRUE(host.calls.contains(ui->won ? "result:victory" : "result:defeat"));
        EXPECT_EQ(host.overlay_layer, marcha::MarchaUi::RESULT_LAYER);
        EXPECT_TRUE(ui->overlay_wait);
        EXPECT_FALSE(drawn("over_again"));  // the end panel waits for the stage's picture
        host.dismiss_result();
        EXPECT_TRUE(drawn("over_again"));
        ASSERT_EQ(host.history.size(), 1);
        const QJsonObject e = host.history[0];
        EXPECT_EQ(e["mode_id"].toString(), "marcha_real");
        EXPECT_EQ(e["ruleset_version"].toString(), "marcha-real-13");
        EXPECT_EQ(e["mode"].toString(), "marcha");
        EXPECT_EQ(e["result"].toString(), ui->won ? "win" : "loss");
        EXPECT_EQ(e["reason"].toString(), "coroação");
        EXPECT_EQ(e["opponent"].toString(), "ReiDoBlitz e Cavalo_Louco");
        EXPECT_EQ(e["ally"].toString(), "Lady Torre");
        EXPECT_EQ(e["plies"].toInt(), ui->plays);
        const QJsonObject data = e["data"].toObject();
        const QJsonArray crowned = data["crowned"].toArray();
        EXPECT_EQ(crowned[ui->won ? 0 : 1].toInt(), 8);
        EXPECT_LE(data["log"].toArray().size(), 8);
        EXPECT_TRUE(press_drawn("over_again"));
        EXPECT_EQ(ui->mode, "lobby");
        EXPECT_FALSE(ui->g);
    }
    // Three free matches a day: the fourth is refused with its words and the Club's button.
    EXPECT_EQ(ui->gate_info.label, "PARTIDAS GRÁTIS DE HOJE JÁ USADAS");
    EXPECT_TRUE(drawn("lobby_club"));
    // Tables online with other people are not counted: their button stays.
    EXPECT_TRUE(drawn("lobby_online"));
    EXPECT_FALSE(drawn("lobby_bots"));
    ui->press("lobby_bots");
    EXPECT_EQ(ui->mode, "lobby");
    EXPECT_EQ(ui->flash, "Você já jogou suas partidas grátis de hoje.");
    ui->press("lobby_club");
    EXPECT_TRUE(host.calls.contains("club"));
    EXPECT_FALSE(ui->is_open());
}

TEST_F(Match, TheClockPlaysForThePlayerAndStandsStillUnderTheMenu)
{
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    const int plays = ui->plays;
    step(5.0);
    EXPECT_NEAR(ui->turn_left_ms, 10000, 60);
    // The menu freezes the clock at its value; closing it resumes from there.
    ui->press("menu");
    EXPECT_TRUE(ui->menu_open);
    step(30.0);
    EXPECT_NEAR(ui->turn_left_ms, 10000, 60);
    EXPECT_EQ(ui->plays, plays);
    EXPECT_TRUE(ui->on_escape());
    EXPECT_FALSE(ui->menu_open);
    step(9.9);
    EXPECT_EQ(ui->plays, plays);
    EXPECT_TRUE(ui->my_turn());
    // At 0 the bots' choice is played for the player.
    const auto expected = marcha::Ai::choose(*ui->g, 0);
    ASSERT_TRUE(expected);
    const auto hand_before = ui->g->hands[0].size();
    step(0.2);
    ASSERT_TRUE(ui->busy);
    ASSERT_TRUE(step_until([&] { return ui->plays == plays + 1; }, 5));
    EXPECT_TRUE(ui->g->hands[0].size() < hand_before || ui->g->round_no > 1);
}

TEST_F(Match, ABotWaitsItsDelayAndQuittingMeanwhileWritesOneAbandonAndNoMove)
{
    ui->start_game();
    ASSERT_TRUE(step_until([this] { return player_may_act(); }, 60));
    const auto m = marcha::Ai::choose(*ui->g, 0);
    ASSERT_TRUE(m);
    ui->g->hands[0].size();
    // Play at once and wait for the bot of seat 3.
    ui->clear_selection();
    ui->pending = *m;
    ui->confirm();
    ASSERT_TRUE(step_until([this] { return ui->g->turn == 3; }, 10, 0.01));
    const int plays = ui->plays;
    const auto bot_hand = ui->g->hands[3];
    step(0.9, 0.01);
    EXPECT_EQ(ui->plays, plays);  // still thinking
    EXPECT_TRUE(ui->busy);
    ui->press("menu");
    ui->press("menu_quit");
    ui->press("quit_yes");
    EXPECT_EQ(ui->mode, "lobby");
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0]["result"].toString(), "abandon");
    EXPECT_EQ(host.history[0]["reason"].toString(), "abandono");
    step(3.0);
    EXPECT_EQ(host.history.size(), 1);
    EXPECT_FALSE(ui->g);
    // Escape in the lobby leaves the mode.
    EXPECT_TRUE(ui->on_escape());
    EXPECT_FALSE(ui->is_open());
}

// The player's turn with seven of the team's pawns crowned and the eighth two cells from
// its crown, a 2 in hand.
void one_move_from_winning(Match* t, marcha::MarchaUi* ui)
{
    ui->start_game();
    ASSERT_TRUE(t->step_until_public([ui] { return ui->my_turn() && !ui->busy; }, 60));
    auto& g = *ui->g;
    for (int s : {0, 2})
        for (int i = 0; i < 4; ++i) g.pawns[s][i] = marcha::Cell{marcha::Zone::lane, 3};
    g.pawns[0][3] = marcha::Cell{marcha::Zone::lane, 1};
    g.hands[0].clear();
    g.hands[0].push_back(marcha::Rank::R2);
    ui->clear_selection();
    ui->pick_card(0);
    ASSERT_TRUE(ui->pending);
    ui->confirm();
    ASSERT_TRUE(t->step_until_public([ui] { return ui->mode == "over"; }, 10));
}

TEST_F(Match, TheEndsCuesComeAtTheirTimesAndNotAfterLeaving)
{
    host.overlay = false;  // no stage picture: the panel at once
    one_move_from_winning(this, ui);
    EXPECT_TRUE(ui->won);
    EXPECT_EQ(ui->cues_played.last(), "mate_boom");
    EXPECT_TRUE(drawn("over_again"));
    step(0.4, 0.01);
    EXPECT_FALSE(ui->cues_played.contains("voice_mate_lost"));
    step(0.1, 0.01);
    EXPECT_TRUE(ui->cues_played.contains("voice_mate_lost"));
    step(4.8, 0.01);
    EXPECT_FALSE(ui->cues_played.contains("victory_final"));
    step(0.2, 0.01);
    EXPECT_TRUE(ui->cues_played.contains("victory_final"));
    ASSERT_EQ(host.history.size(), 1);
    EXPECT_EQ(host.history[0]["result"].toString(), "win");
    EXPECT_EQ(host.history[0]["data"].toObject()["crowned"].toArray()[0].toInt(), 8);

    // Back to the lobby before 5.4 s: no final sound.
    ui->press("over_again");
    ui->cues_played.clear();
    one_move_from_winning(this, ui);
    step(1.0);
    ui->press("over_again");
    step(6.0);
    EXPECT_FALSE(ui->cues_played.contains("victory_final"));
    EXPECT_EQ(host.history.size(), 2);
}

TEST(Cues, EachCueHasItsSoundAndVolume)
{
    struct Case {
        const char* name;
        const char* path;
        double db;
    } cases[] = {
        {"card", "marcha/audio/carta.wav", -8},
        {"discard", "marcha/audio/descarte.wav", -8},
        {"move", "audio_v025/padrao/movimento.mp3", -8},
        {"exit", "marcha/audio/r70/saida_do_peao.mp3", -6},
        {"capture", "audio_v025/padrao/captura.mp3", -6},
        {"swap", "audio_v025/padrao/captura.mp3", -8},
        {"arrive", "marcha/audio/r70/coroacao_do_peao.mp3", -5},
        {"your_turn", "xeque/audio/sua_vez.wav", -9},
        {"mate_boom", "xeque/audio/xeque_mate_boom.wav", 0},
        {"voice_mate_lost", "xeque/audio/voz_xeque_mate_derrota.mp3", -1},
        {"victory_final", "marcha/audio/vitoria_final.wav", -5},
        {"defeat", "xeque/audio/derrota.wav", -7},
    };
    for (const Case& c : cases) {
        const marcha::Cue* cue = marcha::cue_of(c.name);
        ASSERT_TRUE(cue) << c.name;
        EXPECT_STREQ(cue->path, c.path);
        EXPECT_EQ(cue->db, c.db) << c.name;
    }
    EXPECT_FALSE(marcha::cue_of("ui"));
    // A sound that is not packaged stays silent, and is asked for once.
    marcha::CueSounds sounds;
    const marcha::Cue missing{"x", "marcha/audio/nenhum.mp3", -8};
    EXPECT_FALSE(sounds.sample(missing));
    EXPECT_FALSE(sounds.sample(missing));
    EXPECT_EQ(sounds.loaded(), 1);
}

TEST_F(Match, EscapeClosesTheTutorialThenTheMenuThenOpensTheMenu)
{
    ui->press("lobby_tutorial");
    EXPECT_EQ(ui->tut_page, 0);
    for (int i = 0; i < 6; ++i) ui->press("tut_next");
    EXPECT_EQ(ui->tut_page, 6);
    EXPECT_TRUE(drawn("tut_next"));
    ui->press("tut_prev");
    EXPECT_EQ(ui->tut_page, 5);
    QFile::remove(dir.filePath("marcha.cfg"));
    EXPECT_TRUE(ui->on_escape());  // closed without marking it seen
    EXPECT_EQ(ui->tut_page, -1);
    EXPECT_FALSE(marcha::MarchaAccess::tutorial_seen(dir.filePath("marcha.cfg")));
    // Opened again, it shows the tutorial first; closing it marks it seen.
    ui->close_screen();
    ui->open();
    EXPECT_EQ(ui->tut_page, 0);
    ui->press("tut_close");
    EXPECT_TRUE(marcha::MarchaAccess::tutorial_seen(dir.filePath("marcha.cfg")));

    ui->start_game();
    EXPECT_EQ(ui->mode, "game");
    EXPECT_TRUE(ui->on_escape());
    EXPECT_TRUE(ui->menu_open);
    ui->press("menu_tutorial");
    EXPECT_FALSE(ui->menu_open);
    EXPECT_EQ(ui->tut_page, 0);
    EXPECT_TRUE(ui->on_escape());
    EXPECT_EQ(ui->tut_page, -1);
    EXPECT_TRUE(ui->is_open());
    // Closing during a match against the bots writes nothing.
    ui->close_screen();
    EXPECT_TRUE(host.history.isEmpty());
    EXPECT_TRUE(host.chat.calls.contains("unbind"));
}

}  // namespace
}  // namespace marcha_test
