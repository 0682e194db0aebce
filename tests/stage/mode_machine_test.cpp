// The mode machine on its own: what asks before leaving, the answers, the waking notice.
#include <gtest/gtest.h>

#include "stage/mode_machine.h"

namespace stage::testing {
namespace {

// A machine with hooks that record what it told and answer from plain fields.
struct Harness {
    // Each test drives this machine directly. The fields below are its whole outside world: the
    // tests set the inputs, and the hooks write the records.
    ModeMachine machine;
    bool running = false;
    bool joined = false;
    bool trying = false;
    bool visible = false;
    // One ordered log shared by several hooks, so a test can compare the order of the calls and
    // not just that they happened.
    QStringList said;
    QStringList shown;
    QStringList notices;
    int changed = 0;
    int waking_changes = 0;

    // The hooks capture this, so a Harness has to stay where it was built; a copy or a move would
    // leave them writing to the old object.
    explicit Harness(bool web = false)
    {
        ModeMachine::Hooks h;
        h.match_running = [this](const QString&) { return running; };
        h.room_joined = [this] { return joined; };
        h.server_trying = [this] { return trying; };
        h.before_navigation = [this] { said << QStringLiteral("before"); };
        // Logs the destination as the machine holds it at the moment of the call: "changed:home"
        // after a request, a bare "changed:" once it has been forgotten.
        h.navigation_changed = [this] {
            ++changed;
            said << QStringLiteral("changed:") + machine.pending_navigation();
        };
        // The question is only a flag here: up from show to hide, and question_visible hands it
        // back to the machine.
        h.show_question = [this](const QStringList& texts) {
            shown = texts;
            visible = true;
            said << QStringLiteral("show");
        };
        h.hide_question = [this] {
            visible = false;
            said << QStringLiteral("hide");
        };
        h.question_visible = [this] { return visible; };
        h.sync_question = [this] { said << QStringLiteral("sync"); };
        // The "!" marks a navigation already confirmed when the leave runs, so "leave:quit!"
        // checks the destination and the confirmation in one entry.
        h.leave = [this] {
            said << QStringLiteral("leave:") + machine.pending_navigation() +
                        (machine.navigation_confirmed() ? QStringLiteral("!") : QString());
        };
        h.waking_changed = [this] { ++waking_changes; };
        h.notice = [this](const QString& text) { notices << text; };
        machine.setup(std::move(h), web, QStringLiteral("veldor.com.br"));
    }
};

// One row of the table: where to go, from which mode and in what state, then what is expected. The
// three texts are expected even where asks is false, since navigation_texts words a question
// whether or not it gets shown.
struct AskCase {
    const char* destination;
    const char* mode;
    bool running;
    bool joined;
    bool asks;
    const char* question;
    const char* confirm;
    const char* cancel;
};

class ModeMachineAsks : public ::testing::TestWithParam<AskCase> {};

TEST_P(ModeMachineAsks, AsksOnlyWhereLeavingLosesSomething)
{
    const AskCase& c = GetParam();
    Harness t;
    t.machine.set_mode(QString::fromLatin1(c.mode));
    // The hooks read these fields when they are called, so setting them after set_mode still
    // counts for everything below.
    t.running = c.running;
    t.joined = c.joined;
    const QString destination = QString::fromLatin1(c.destination);
    // The verdict and the texts are checked before the request, while nothing is pending, so both
    // must follow from the destination and the state alone.
    EXPECT_EQ(t.machine.navigation_needs_confirmation(destination), c.asks);
    const QStringList texts{QString::fromUtf8(c.question), QString::fromUtf8(c.confirm),
                            QString::fromUtf8(c.cancel)};
    EXPECT_EQ(t.machine.navigation_texts(destination), texts);
    t.machine.request_navigation(destination);
    if (c.asks) {
        EXPECT_TRUE(t.machine.leave_confirmation_visible());
        EXPECT_EQ(t.shown, texts);
        EXPECT_EQ(t.machine.pending_navigation(), destination);
        EXPECT_FALSE(t.machine.navigation_confirmed());
        // The destination is already pending when the question comes up, and the log ends there:
        // no leave until an answer is given.
        EXPECT_EQ(t.said, (QStringList{"before", "changed:" + destination, "show"}));
    } else {
        // Nothing to lose: the leave runs at once, without a question.
        EXPECT_TRUE(t.shown.isEmpty());
        // Hide and sync run here too, though no question was up, and the navigation counts as
        // confirmed before the leave hook is called.
        EXPECT_EQ(t.said, (QStringList{"before", "changed:" + destination, "hide", "sync",
                                       "leave:" + destination + "!"}));
    }
}

// The wording shared by the rows where no match or room is at stake; it serves both destinations.
const char* const QUIT = "Sair do VELDOR Rivoru?";
const char* const RANKED = "Sair agora conta como DESISTÊNCIA (derrota) nesta modalidade Ranked.";
const char* const CASUAL = "Sair agora conta como DESISTÊNCIA nesta partida Casual (sem alterar PL).";
const char* const ROOM = "Sair da sala encerra sua participação nesta partida. Continuar?";

// The destination matters as much as the mode: an idle local game lets the player go home at once
// but still asks before quitting. A running match counts only in a match mode, so ranked_lobby
// does not ask even with running set. The online mode asks with neither a match nor a room
// reported. The cancel caption follows the mode, not the question: QUIT comes with "Continuar
// jogando" in local and "Cancelar" in ranked.
INSTANTIATE_TEST_SUITE_P(
    Table, ModeMachineAsks,
    ::testing::Values(
        AskCase{"home", "bot", true, false, true, "Deseja abandonar a partida?", "Sair para Home",
                "Continuar partida"},
        AskCase{"quit", "bot", true, false, true, "Deseja abandonar a partida?", "Sair do jogo",
                "Continuar partida"},
        // An ended bot match leaves at once, but still words its question as the bot's.
        AskCase{"home", "bot", false, false, false, "Deseja abandonar a partida?",
                "Sair para Home", "Continuar partida"},
        AskCase{"home", "local", true, false, true,
                "A partida local será encerrada. Voltar à tela inicial?", "Confirmar",
                "Continuar jogando"},
        AskCase{"quit", "local", true, false, true,
                "A partida local será encerrada. Sair do jogo?", "Confirmar", "Continuar jogando"},
        AskCase{"home", "local", false, false, false, QUIT, "Confirmar", "Continuar jogando"},
        AskCase{"quit", "local", false, false, true, QUIT, "Confirmar", "Continuar jogando"},
        AskCase{"home", "ranked", true, false, true, RANKED, "Desistir e sair", "Cancelar"},
        AskCase{"quit", "ranked", true, false, true, RANKED, "Desistir e sair", "Cancelar"},
        AskCase{"home", "ranked", false, false, false, QUIT, "Confirmar", "Cancelar"},
        AskCase{"home", "casual", true, false, true, CASUAL, "Desistir e sair", "Cancelar"},
        AskCase{"home", "casual", false, false, false, QUIT, "Confirmar", "Cancelar"},
        AskCase{"home", "online", false, false, true, ROOM, "Confirmar", "Continuar jogando"},
        // Sitting in a room asks from any mode (the menu before the board opens).
        AskCase{"home", "online_menu", false, true, true, ROOM, "Confirmar", "Continuar jogando"},
        AskCase{"home", "ranked_lobby", true, false, false, QUIT, "Confirmar", "Cancelar"},
        AskCase{"home", "home", false, false, false, QUIT, "Confirmar", "Cancelar"},
        AskCase{"quit", "home", false, false, true, QUIT, "Confirmar", "Cancelar"}));

TEST(ModeMachine, TheWebQuitQuestionNamesTheSite)
{
    // The web flag and the site name both go in through setup; the first of the three texts is the
    // question.
    Harness t(true);
    EXPECT_EQ(t.machine.navigation_texts(QStringLiteral("quit")).at(0),
              QStringLiteral("Voltar para o site veldor.com.br?"));
}

TEST(ModeMachine, CancelForgetsAndConfirmLeavesOnce)
{
    Harness t;
    t.machine.set_mode(QStringLiteral("bot"));
    t.running = true;
    t.machine.request_navigation(QStringLiteral("home"));
    // Drops the request's own entries, so the log below holds only what the cancel did.
    t.said.clear();
    t.machine.cancel_navigation();
    EXPECT_FALSE(t.machine.leave_confirmation_visible());
    EXPECT_TRUE(t.machine.pending_navigation().isEmpty());
    // The bare "changed:" shows that the destination is emptied before the hook hears of it.
    EXPECT_EQ(t.said, (QStringList{"hide", "sync", "changed:"}));

    t.machine.request_navigation(QStringLiteral("quit"));
    t.said.clear();
    t.machine.confirm_navigation();
    EXPECT_FALSE(t.machine.leave_confirmation_visible());
    EXPECT_TRUE(t.machine.navigation_confirmed());
    // Confirming announces no new destination: neither "before" nor "changed" comes again, and the
    // leave runs once.
    EXPECT_EQ(t.said, (QStringList{"hide", "sync", "leave:quit!"}));

    // The destination and the confirmation outlive the leave; this call is what drops both.
    t.machine.clear_navigation();
    EXPECT_TRUE(t.machine.pending_navigation().isEmpty());
    EXPECT_FALSE(t.machine.navigation_confirmed());
}

TEST(ModeMachine, MatchModesTakeTheBoard)
{
    // No setup here: the mode and its match test are used without any hooks.
    ModeMachine m;
    for (const char* mode : {"local", "online", "bot", "ranked", "casual"}) {
        m.set_mode(QString::fromLatin1(mode));
        EXPECT_TRUE(m.in_match_mode()) << mode;
    }
    // The same machine goes on from "casual", so these also show that a match mode does not stick.
    for (const char* mode : {"home", "ranked_lobby", "casual_lobby", "online_menu"}) {
        m.set_mode(QString::fromLatin1(mode));
        EXPECT_FALSE(m.in_match_mode()) << mode;
    }
}

TEST(ModeMachine, ASlowServerIsSaidToBeWakingOncePerRun)
{
    Harness t;
    t.machine.check_server_waking(100);  // not trying: nothing
    EXPECT_FALSE(t.machine.waking_server());
    t.trying = true;
    // The first check that finds the server trying starts the wait. The time is passed in, so the
    // test never has to sleep.
    t.machine.check_server_waking(1000);
    t.machine.check_server_waking(1000 + ModeMachine::WAKING_MS);  // exactly the wait: not yet
    EXPECT_FALSE(t.machine.waking_server());
    EXPECT_EQ(t.waking_changes, 0);
    // The wait has to be exceeded, not just reached: 1001 + WAKING_MS is one past it, counted from
    // 1000.
    t.machine.check_server_waking(1001 + ModeMachine::WAKING_MS);
    EXPECT_TRUE(t.machine.waking_server());
    EXPECT_EQ(t.waking_changes, 1);
    // An ASSERT, because at(0) on an empty list would be out of range.
    ASSERT_EQ(t.notices.size(), 1);
    EXPECT_EQ(t.notices.at(0),
              QStringLiteral("Acordando o servidor… Na primeira conexão do dia isso pode levar "
                             "até 1 minuto."));
    t.machine.check_server_waking(20000);  // still waking: told once
    EXPECT_EQ(t.waking_changes, 1);

    t.trying = false;  // the server answered
    t.machine.check_server_waking(21000);
    EXPECT_FALSE(t.machine.waking_server());
    // The end of the waking is a change as well, so the count goes from 1 to 2.
    EXPECT_EQ(t.waking_changes, 2);

    // Trying again starts a new wait; waking again changes the caption but says nothing.
    t.trying = true;
    t.machine.check_server_waking(30000);
    // Had the old start at 1000 been kept, this check would already be far past the wait; staying
    // quiet shows that it restarted at 30000.
    t.machine.check_server_waking(30000 + ModeMachine::WAKING_MS);
    EXPECT_FALSE(t.machine.waking_server());
    t.machine.check_server_waking(30001 + ModeMachine::WAKING_MS);
    EXPECT_TRUE(t.machine.waking_server());
    EXPECT_EQ(t.waking_changes, 3);
    // Three changes by now (on, off, on), but still the single notice from the first waking.
    EXPECT_EQ(t.notices.size(), 1);
}

}  // namespace
}  // namespace stage::testing
