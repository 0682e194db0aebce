// The end of a match through the stage: the end pause, the result overlay, the bot result
// modal, the ladder victory and its error, a new match started during the pause, and the first
// rival offered to a new profile.
#include "analysis/match_history.h"
#include "chess/notation.h"
#include "bot/bot_progress.h"
#include "bot/controller.h"
#include "bot/first_rival_modal.h"
#include "bot/reward_modal.h"
#include "stage/game_result_overlay.h"
#include "stage/match_end.h"
#include "stage/medieval_modal.h"
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include "stage_fixture.h"
#include "hub/main_hub.h"
#include "world/world.h"

namespace stage::testing {
namespace {

// White to move plays Qxf7 mate (h5 to f7).
constexpr char SCHOLAR[] = "r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4";

class EndOfMatch : public StageTest {
protected:
    MatchEnd* end() const { return stage->match_end(); }
    void mate_as_white()
    {
        auto position = chess::Notation::from_fen(SCHOLAR);
        ASSERT_TRUE(position.has_value());
        position->ply = 0;
        client->bot_controller->rules = *position;
        ASSERT_TRUE(client->bot_controller->request_move({7, 3}, {5, 1}));
        frames();
        ASSERT_TRUE(stage->game->model().game_over);
    }
    // Runs frames (and timers) until `done`, for at least two seconds of frames and five of
    // real time, so the wall-clock end pause is waited out on a busy machine too.
    template <class F>
    bool run_until(F done)
    {
        QElapsedTimer real;
        real.start();
        for (int i = 0; (i < 200 || real.elapsed() < 5000) && !done(); ++i) {
            frames(1, 0.02);
            wait_ms(2);
        }
        return done();
    }
    bool overlay_showing() const { return end()->result_overlay()->is_showing(); }
    void dismiss_overlay()
    {
        end()->result_overlay()->hide_result();
        run_until([this] { return !end()->result_overlay()->isVisible(); });
        frames(2);
    }
};

TEST_F(EndOfMatch, PauseThenOverlayThenTheDefeatFace)
{
    qputenv("VELDOR_END_PAUSE", "1.5");
    emit stage->hub->play_bot_requested("easy", "w");
    client->bot_controller->resign();
    frames();
    EXPECT_TRUE(end()->end_pause());
    EXPECT_FALSE(overlay_showing());
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    EXPECT_FALSE(end()->end_pause());
    EXPECT_EQ(end()->result_overlay()->result, "defeat");
    EXPECT_FALSE(end()->reward_modal()->is_open());  // waits for the overlay
    dismiss_overlay();
    EXPECT_TRUE(end()->reward_modal()->is_open());
    EXPECT_EQ(end()->shown_results, (QStringList{"overlay:defeat", "defeat:easy"}));
}

TEST_F(EndOfMatch, ANewMatchDuringThePauseShowsNothingOfTheOldOne)
{
    qputenv("VELDOR_END_PAUSE", "1.5");
    emit stage->hub->play_bot_requested("easy", "w");
    client->bot_controller->resign();
    frames();
    ASSERT_TRUE(end()->end_pause());
    stage->open_home();
    emit stage->hub->play_bot_requested("medium", "w");
    wait_ms(1700);  // past the old match's pause
    frames(3);
    EXPECT_FALSE(end()->end_pause());
    EXPECT_FALSE(overlay_showing());
    EXPECT_TRUE(end()->shown_results.isEmpty());
    EXPECT_EQ(stage->modes().mode(), "bot");
}

TEST_F(EndOfMatch, ASecondEndDuringThePauseSupersedesTheFirst)
{
    qputenv("VELDOR_END_PAUSE", "1.5");
    emit stage->hub->play_bot_requested("easy", "w");
    client->bot_controller->resign();
    frames();
    emit stage->hub->play_bot_requested("easy", "w");
    client->bot_controller->resign();
    frames();
    EXPECT_EQ(end()->end_sequence(), 2);
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    dismiss_overlay();
    EXPECT_EQ(end()->shown_results, (QStringList{"overlay:defeat", "defeat:easy"}));
}

// After the bot result panel's way home, quitting must still ask at once: the question shows
// centred over everything with its own title, takes every click, and is never left pending
// behind another screen.
TEST_F(EndOfMatch, TheQuitQuestionShowsAfterTheResultPanelsWayHome)
{
    emit stage->hub->play_bot_requested("easy", "w");
    client->bot_controller->resign();
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    dismiss_overlay();
    ASSERT_TRUE(end()->reward_modal()->is_open());
    QPushButton* home = end()->reward_modal()->findChild<QPushButton*>("DeskBotHome");
    ASSERT_NE(home, nullptr);
    home->click();
    frames(3);
    ASSERT_EQ(stage->modes().mode(), "home");

    struct Way {
        const char* name;
        std::function<void()> ask;
    };
    const QList<Way> ways{
        {"QuitEntry", [this] { emit stage->hub->quit_requested(); }},
        {"WindowClose", [this] { stage->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        way.ask();
        frames(2);
        ASSERT_EQ(stage->modes().pending_navigation(), "quit");
        MedievalModal* modal = stage->medieval_modal;
        ASSERT_TRUE(modal->isVisible()) << "the question is on screen";
        EXPECT_TRUE(stage->rect().contains(
            QRect(modal->mapTo(stage, QPoint(0, 0)), modal->size())))
            << "centred inside the window";
        EXPECT_EQ(modal->title(), QString::fromUtf8("SAIR DO JOGO?"));
        // Modal: a click anywhere on the window lands on the question's layer, not the hub.
        const QPoint centre = modal->mapTo(stage, modal->rect().center());
        for (const QPoint p : {centre, QPoint(30, 30),
                               QPoint(stage->width() - 30, stage->height() - 30)}) {
            QWidget* hit = stage->childAt(p);
            ASSERT_NE(hit, nullptr);
            EXPECT_TRUE(hit == stage->modal_layer || stage->modal_layer->isAncestorOf(hit))
                << "the hub stays clickable at " << p.x() << "," << p.y();
        }
        stage->modes().cancel_navigation();
        frames(2);
        EXPECT_FALSE(modal->isVisible());
    }
    EXPECT_EQ(quits, 0);

    // The close button works while another question is open: it becomes the quit question.
    emit stage->hub->play_bot_requested("easy", "w");
    frames(2);
    stage->return_to_home();
    ASSERT_EQ(stage->modes().pending_navigation(), "home");
    stage->close();
    frames(2);
    EXPECT_EQ(stage->modes().pending_navigation(), "quit");
    EXPECT_TRUE(stage->medieval_modal->isVisible());
    stage->medieval_modal->press_ok();
    EXPECT_EQ(quits, 1);
    stage->open_home();
    frames(2);

    // A question left open never comes back over the next match.
    emit stage->hub->quit_requested();
    frames(2);
    ASSERT_TRUE(stage->medieval_modal->isVisible());

    // Nothing is left pending: the next bot match shows no question.
    emit stage->hub->play_bot_requested("easy", "w");
    frames(3);
    EXPECT_TRUE(stage->modes().pending_navigation().isEmpty());
    EXPECT_FALSE(stage->medieval_modal->isVisible());
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());
}

TEST_F(EndOfMatch, LocalGamesAreStoredButShowNoEndScreen)
{
    emit stage->hub->play_local_requested();
    world::BoardModel& b = stage->game->model();
    for (auto [from, to] : {std::pair<chess::Cell, chess::Cell>{{5, 6}, {5, 5}},
                            {{4, 1}, {4, 3}},
                            {{6, 6}, {6, 4}},
                            {{3, 0}, {7, 4}}}) {
        b.click_cell(from);
        b.click_cell(to);
        frames();
    }
    ASSERT_TRUE(b.game_over);
    frames(3);
    EXPECT_FALSE(end()->end_pause());
    EXPECT_FALSE(overlay_showing());
    ASSERT_EQ(client->match_history->entries().size(), 1);
    const QJsonObject entry = client->match_history->entries().first().toObject();
    EXPECT_EQ(entry.value("result").toString(), "b");
    EXPECT_EQ(entry.value("plies").toInt(), 4);
}

TEST_F(EndOfMatch, MateOverTheFirstLadderBotShowsTheOverlayThenTheVictoryFace)
{
    emit stage->hub->play_bot_requested("madeira", "w");
    ASSERT_EQ(stage->modes().mode(), "bot");
    mate_as_white();
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    EXPECT_EQ(end()->result_overlay()->result, "victory");
    EXPECT_TRUE(client->bot_progress->is_defeated("madeira"));
    EXPECT_FALSE(end()->reward_modal()->is_open());
    dismiss_overlay();
    EXPECT_TRUE(end()->reward_modal()->is_open());
    EXPECT_EQ(end()->shown_results, (QStringList{"overlay:victory", "progress:madeira"}));
    EXPECT_EQ(end()->reward_modal()->shown_bot, "madeira");
}

TEST_F(EndOfMatch, ALateLadderVictoryIsNotShownOnceThePlayerLeftThatGame)
{
    emit stage->hub->play_bot_requested("madeira", "w");
    mate_as_white();
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    // The confirmation waits behind the overlay; the player goes home meanwhile.
    stage->open_home();
    dismiss_overlay();
    EXPECT_FALSE(end()->reward_modal()->is_open());
    // An answer arriving even later, over a new match, is not shown either.
    emit stage->hub->play_bot_requested("easy", "w");
    emit client->bot_progress->victory_confirmed("madeira", true, {});
    frames(2);
    EXPECT_FALSE(end()->reward_modal()->is_open());
    EXPECT_EQ(end()->shown_results, QStringList{"overlay:victory"});
}

TEST_F(EndOfMatch, AWinOnAFreeDifficultyShowsOnlyTheOverlay)
{
    emit stage->hub->play_bot_requested("easy", "w");
    mate_as_white();
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    dismiss_overlay();
    EXPECT_FALSE(end()->reward_modal()->is_open());
    EXPECT_EQ(end()->shown_results, QStringList{"overlay:victory"});
    EXPECT_EQ(client->match_history->entries().size(), 1);
}

// The ladder's error waits behind the overlay as the match's own face does, and comes after it.
TEST_F(EndOfMatch, TheLaddersErrorWaitsForTheOverlayThenFollowsTheFace)
{
    emit stage->hub->play_bot_requested("easy", "w");
    client->bot_controller->resign();
    ASSERT_TRUE(run_until([this] { return overlay_showing(); }));
    emit client->bot_progress->notice("Servidor fora do ar");
    frames(2);
    EXPECT_FALSE(end()->reward_modal()->is_open());
    dismiss_overlay();
    EXPECT_TRUE(end()->reward_modal()->is_open());
    EXPECT_EQ(end()->shown_results,
              (QStringList{"overlay:defeat", "defeat:easy", "error:Servidor fora do ar"}));
}

// A new profile is offered the first ladder bot after a short beat: a question over the desktop
// home, the rival's own modal on phones; never over a match, nor once that bot is beaten.
TEST_F(EndOfMatch, ANewProfileIsOfferedTheFirstRivalOnlyFromTheHome)
{
    enum class Then { Nothing, LeaveHome };
    struct Case {
        const char* name;
        bool phone;
        bool beaten;
        bool in_match;
        Then during_beat;
        bool offered;
    };
    const Case cases[] = {
        {"desktop home", false, false, false, Then::Nothing, true},
        {"phone home", true, false, false, Then::Nothing, true},
        // On phones, where the rival's modal would show over the match too.
        {"in a bot match", true, false, true, Then::Nothing, false},
        {"left the home during the beat", true, false, false, Then::LeaveHome, false},
        // Last: the beaten rival stays in the saved progress.
        {"rival already beaten", false, true, false, Then::Nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.phone) make({"--mobile-test"}, {390, 844});
        else make({});
        if (c.beaten) {
            emit stage->hub->play_bot_requested(MatchEnd::FIRST_RIVAL, "w");
            mate_as_white();
            ASSERT_TRUE(client->bot_progress->is_defeated(MatchEnd::FIRST_RIVAL));
            stage->open_home();
        }
        if (c.in_match) emit stage->hub->play_bot_requested("easy", "w");
        emit fake->profile_created();
        if (c.during_beat == Then::LeaveHome) emit stage->hub->play_bot_requested("easy", "w");
        // Past the beat, in frames as the running game has them.
        QElapsedTimer beat;
        beat.start();
        while (beat.elapsed() < 1000) {
            frames(1);
            wait_ms(5);
        }
        bot::FirstRivalModal* modal = end()->first_rival_modal();
        const bool asked = stage->hub->notice_title() == "SEU PRIMEIRO RIVAL";
        EXPECT_EQ(c.offered && !c.phone, asked);
        EXPECT_EQ(c.offered && c.phone, modal && modal->is_open());
    }
}

}  // namespace
}  // namespace stage::testing
