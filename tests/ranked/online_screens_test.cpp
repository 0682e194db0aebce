/*
 * Drives the online screens with no server: text helpers and plaque geometry are called directly,
 * while the screen tests build a RankedUi on a 1280 by 720 stage, fill the controller's fields by
 * hand and emit its signals. The ui reacts to those signals by changing its screen name and
 * showing the art panel, search art, desk modal, plain panel or match strips, which are then read
 * back. Time comes from a number the tests move, and tick() makes the ui read it. Controller
 * fields must be set before the signal that announces them, since the screens are built from those
 * fields.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "account/account_service.h"
#include "ranked/ai_badge.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_strips.h"
#include "ranked/online_art.h"
#include "ranked/online_art_panel.h"
#include "ranked/online_texts.h"
#include "ranked/player_plaque.h"
#include "ranked/promotion_modal.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/search_art.h"
#include "ui_kit/desk_art_modal.h"
#include "ui_kit/outline_label.h"

namespace {

using ranked::OnlineTexts;

TEST(OnlineTexts, LeagueLinesHintsTimesAndCountdown)
{
    // Leagues run from 0 to 10, and a number outside that range is held to the nearest end: 14
    // reads as the top league and -2 as the lowest.
    EXPECT_EQ(OnlineTexts::league_line(4, 45), "OURO — 45/100 PL");
    EXPECT_EQ(OnlineTexts::league_line(14, 3), "CHALLENGER — 3/100 PL");
    EXPECT_EQ(OnlineTexts::league_line(-2, 0), "MADEIRA — 0/100 PL");
    const QString base = "RÁPIDA · 5 min";
    // Seconds 0–11 the base, 12–15 the hint, 16–19 the base, 20–23 the hint.
    for (int s = 0; s < 32; ++s) {
        // From second 12 on the two texts swap every 4 seconds, a period of 8 that goes on without
        // end: (28 - 12) % 8 = 0 starts another hint, while second 24 gives 4 and falls back to
        // the base.
        const bool hint = (s >= 12 && s <= 15) || (s >= 20 && s <= 23) || (s >= 28 && s <= 31);
        EXPECT_EQ(OnlineTexts::search_hint(base, s), hint ? OnlineTexts::HINT : base) << s;
    }
    // Minutes never roll over into hours, so 3600 seconds read 60:00, and seconds are padded to
    // two digits.
    const struct { qint64 secs; const char* text; } times[] = {
        {0, "0:00"}, {9, "0:09"}, {75, "1:15"}, {3600, "60:00"}};
    for (const auto& t : times) EXPECT_EQ(OnlineTexts::elapsed(t.secs), t.text);
    // The time left is rounded up to whole seconds: after 1 ms, 2999 ms remain and still read 3;
    // after 2500 ms, 500 remain and read 1. At zero the line is empty, and it stays empty when the
    // clock has run past the start.
    const struct { qint64 elapsed; const char* text; } counts[] = {
        {0, "Começa em 3…"}, {1, "Começa em 3…"}, {1000, "Começa em 2…"}, {2500, "Começa em 1…"},
        {2999, "Começa em 1…"}, {3000, ""}, {9000, ""}};
    for (const auto& c : counts) EXPECT_EQ(OnlineTexts::countdown(3000, c.elapsed), c.text) << c.elapsed;
    // With an empty mode id the ranked kind falls back to its 5 minute rhythm. Casual lines carry
    // a CASUAL prefix, ranked lines have none.
    EXPECT_EQ(OnlineTexts::search_mode_line("ranked", OnlineTexts::mode_info("ranked", "")), "RÁPIDA · 5 min");
    EXPECT_EQ(OnlineTexts::search_mode_line("casual", OnlineTexts::mode_info("casual", "casual_20min")),
              "CASUAL · CONVENCIONAL · 20 min");
}

TEST(OnlineTexts, ProgressLineAndPlChange)
{
    // Below league 9 the line names the next league and what is missing to 100, so 40 leaves 60.
    // League 9 cannot simply rise: at 100 it waits for a place, below that it still plays for the
    // right to contend. League 10 has nothing above it and shows the number of places instead, or
    // a general wording when that number is 0.
    const struct { int league, pl, places; const char* text; } cases[] = {
        {0, 40, 0, "40 / 100 PL · faltam 60 para Ferro"},
        {8, 99, 0, "99 / 100 PL · faltam 1 para Grande Mestre"},
        {9, 100, 0, "100 / 100 PL · esperando vaga no Challenger"},
        {9, 70, 0, "70 / 100 PL · faltam 30 para disputar o Challenger"},
        {10, 12, 0, "12 / 100 PL · Challenger (os melhores)"},
        {10, 12, 50, "12 / 100 PL · Challenger (Top 50)"},
    };
    for (const auto& c : cases) {
        const QJsonObject r{{"league_after", c.league}, {"pl_after", c.pl}, {"challenger_slots", c.places}};
        EXPECT_EQ(OnlineTexts::progress_line(r, true), c.text);
    }
    // Only a gain gets an added plus sign; a loss brings its own minus and zero stays bare.
    EXPECT_EQ(OnlineTexts::pl_change(0), "0 PL");
    EXPECT_EQ(OnlineTexts::pl_change(12), "+12 PL");
    EXPECT_EQ(OnlineTexts::pl_change(-7), "-7 PL");
}

TEST(OnlineTexts, RematchRowFirstMatchingRowDecides)
{
    const QColor red(0xff, 0x9a, 0x82), gold(0xf7, 0xd2, 0x7a);
    // The rows stand in order of precedence. Closed beats every other flag, even with both
    // requests set, and there the server's message replaces the standard sentence. Next comes the
    // opponent's request alone, then the player's own, which wins when both are set and offers to
    // cancel. A refusal leaves the button enabled for another request, and without an id to refer
    // to the button is disabled.
    const struct {
        bool mine, theirs, closed, declined;
        const char* message;
        bool has_id;
        const char* caption;
        const char* info;
        bool enabled;
    } cases[] = {
        {false, false, true, false, "", true, "REVANCHE", "A revanche não está mais disponível.", false},
        {true, true, true, false, "Saiu.", true, "REVANCHE", "Saiu.", false},
        {false, true, false, false, "", true, "ACEITAR REVANCHE", "Ana quer revanche!", true},
        {true, true, false, false, "", true, "CANCELAR PEDIDO", "Aguardando Ana aceitar a revanche…", true},
        {false, false, false, true, "", true, "PEDIR REVANCHE", "Ana recusou a revanche.", true},
        {false, false, false, false, "", true, "PEDIR REVANCHE", "", true},
        {false, false, false, false, "", false, "PEDIR REVANCHE", "", false},
    };
    for (const auto& c : cases) {
        ranked::Rematch r;
        r.mine = c.mine;
        r.theirs = c.theirs;
        r.closed = c.closed;
        r.declined = c.declined;
        r.message = c.message;
        const auto row = OnlineTexts::rematch_row(r, "Ana", c.has_id);
        EXPECT_EQ(row.caption, c.caption);
        EXPECT_EQ(row.info, c.info);
        EXPECT_EQ(row.enabled, c.enabled) << c.caption;
    }
    // With no nickname the sentence falls back to a general word for the opponent. The colour
    // follows the same row as the text: red for a refusal, gold when nothing has happened.
    EXPECT_EQ(OnlineTexts::rematch_row({}, "", true).info, "");
    ranked::Rematch declined;
    declined.declined = true;
    EXPECT_EQ(OnlineTexts::rematch_row(declined, "", true).info, "o adversário recusou a revanche.");
    EXPECT_EQ(OnlineTexts::rematch_row(declined, "", true).colour, red);
    EXPECT_EQ(OnlineTexts::rematch_row({}, "", true).colour, gold);
}

// Fixture that holds one stage, one controller and the ui under test. The ui is a child of the
// stage, so it is destroyed with it; a test that needs several uis deletes the old one before
// calling make() again, or two uis would answer the same controller and share the stage.
class ScreensTest : public ::testing::Test {
protected:
    QWidget stage;
    ranked::RankedController controller;
    ranked::RankedUi* ui = nullptr;
    // The clock of both the ui and the controller, in milliseconds. It moves only when a test
    // assigns it; the step given to tick() does not advance it.
    qint64 now = 100000;
    // Read through a callback each time the ui asks, so a test can switch layout after make()
    // without building a new ui.
    bool on_phone = false;

    // Wires the ui to the fake clock and layout before setup(), then shows the stage, because Qt
    // reports a child as not visible until its ancestors are shown. Without an account there is no
    // link, so queue requests end in a problem. The kind is set on the controller and on the ui
    // alike.
    void make(const QString& kind, account::AccountService* account = nullptr)
    {
        // Takes away the pause between the end of a match and its result screen, so results come
        // up as soon as the event loop gets to them.
        qputenv("VELDOR_END_PAUSE", "0");
        stage.resize(1280, 720);
        controller.kind = kind;
        ui = new ranked::RankedUi(&stage);
        ui->kind = kind;
        ui->now_ms = [this] { return now; };
        ui->stage.phone = [this] { return on_phone; };
        ui->stage.mode = [] { return QStringLiteral("ranked"); };
        ui->setup(account, &controller);
        controller.clock.now_ms = [this] { return now; };
        stage.show();
        ui->resize(stage.size());
    }
    // The environment belongs to the whole process, so the pause setting is removed before another
    // test can inherit it.
    void TearDown() override { qunsetenv("VELDOR_END_PAUSE"); }
    // Collects button names at any depth below the widget. Unnamed buttons are skipped, and
    // sorting makes the comparison independent of layout order.
    QStringList names(QWidget* in) const
    {
        QStringList out;
        for (auto* b : in->findChildren<QPushButton*>())
            if (!b->objectName().isEmpty()) out << b->objectName();
        out.sort();
        return out;
    }
    // Puts the controller into a match by writing its fields and emits nothing; the caller emits
    // found or finished afterwards. The human has white, so the opponent is a copy of black taken
    // here, and a later change to black does not reach it.
    void start_match(const QString& status = "playing")
    {
        controller.match_id = "m1";
        controller.mode = controller.kind + "_5min";
        controller.mode_name = "RÁPIDA";
        controller.status = status;
        controller.human_color = 'w';
        controller.white = {{"nickname", "Eu"}, {"league", 2}, {"pl", 30}};
        controller.black = {{"nickname", "Ana"}, {"league", 4}, {"pl", 45}};
        controller.opponent = controller.black;
    }
};

TEST_F(ScreensTest, LobbyButtonsAndScreenGraph)
{
    for (const char* kind : {"ranked", "casual"}) {
        SCOPED_TRACE(kind);
        ScreensTest::TearDown();
        // On the first pass the pointer is null and this does nothing. On the second it removes
        // the previous kind's ui together with its connections to the controller.
        delete ui;
        make(kind);
        ui->open_modes();
        EXPECT_EQ(ui->screen, "modes");
        // Names sort as text, not by minutes, so 10min and 20min come before 3min.
        QStringList want{"Queue_" + QString(kind) + "_10min", "Queue_" + QString(kind) + "_20min",
                         "Queue_" + QString(kind) + "_3min", "Queue_" + QString(kind) + "_5min"};
        if (QString(kind) == "casual") want << "InviteFriendButton";
        want.sort();
        EXPECT_EQ(names(ui->box_widget()), want);
        EXPECT_EQ(names(ui->footer()), QStringList{"BackButton"});
        EXPECT_TRUE(ui->art_panel()->isVisible());
        EXPECT_FALSE(ui->panel()->isVisible());  // the art panel stands in front of it
        EXPECT_TRUE(ui->panel_open());
        // The queue hit presses the real button: the controller asks (no link: a problem).
        QSignalSpy problems(&controller, &ranked::RankedController::problem);
        // Hits count from 0 in rhythm order 3, 5, 10, 20, so queue_2 is the 10 minute card. The
        // chosen mode is remembered even though the request fails for want of a link.
        ui->art_panel()->hit("queue_2")->click();
        EXPECT_EQ(ui->last_mode, QString(kind) + "_10min");
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(ui->notice->text(), ranked::RankedController::NO_LINK_TEXT);
        // Search, then cancel back to the lobby.
        emit controller.queued({});
        // The controller's answer is emitted by hand, since no server will ever send one.
        EXPECT_EQ(ui->screen, "searching");
        EXPECT_TRUE(ui->search_art()->isVisible());
        EXPECT_TRUE(ui->search_art()->has_picture());
        EXPECT_FALSE(ui->art_panel()->isVisible());
        ui->search_art()->cancel()->click();
        EXPECT_EQ(ui->screen, "modes");
        // Leaving the search also lets go of its picture, which is loaded again at the next
        // search.
        EXPECT_FALSE(ui->search_art()->has_picture());
        // The tab of the kind already open does nothing; the other one asks to switch.
        QSignalSpy switches(ui, &ranked::RankedUi::switch_requested);
        // The right tab belongs to ranked and the left one to casual, so this presses the tab of
        // the kind already shown.
        ui->art_panel()->hit(QString(kind) == "ranked" ? "tab_r" : "tab_l")->click();
        EXPECT_EQ(switches.size(), 0);
        ui->art_panel()->hit(QString(kind) == "ranked" ? "tab_l" : "tab_r")->click();
        ASSERT_EQ(switches.size(), 1);
        EXPECT_EQ(switches[0][0].toString(), QString(kind) == "ranked" ? "casual" : "ranked");
        // Back closes and asks for home.
        QSignalSpy back(ui, &ranked::RankedUi::back_requested);
        ui->art_panel()->hit("back")->click();
        EXPECT_EQ(back.size(), 1);
        EXPECT_EQ(ui->screen, "");
        EXPECT_FALSE(ui->panel_open());
    }
}

// Where a problem is told depends on the state: on the lobby in its notice, during a search in the
// lobby that replaces it, during a match on the strip's link label. Outside these it goes nowhere.
TEST_F(ScreensTest, ProblemsGoToTheRightPlace)
{
    make("ranked");
    ui->open_modes();
    emit controller.problem("");
    EXPECT_EQ(ui->notice->text(), "");  // empty: ignored
    emit controller.queued({});
    emit controller.problem("Fila cheia.");
    EXPECT_EQ(ui->screen, "modes");  // the search gives way to the lobby
    EXPECT_EQ(ui->notice->text(), "Fila cheia.");
    EXPECT_EQ(ui->art_panel()->notice_text(), "Fila cheia.");
    // The match id must be set before found is emitted, because it is what marks the player as
    // being in a match; clearing it further down makes the next problem fall through although the
    // screen is still the found one.
    start_match();
    emit controller.found({});
    EXPECT_EQ(ui->screen, "found");
    emit controller.problem("RECONECTANDO…");
    EXPECT_EQ(ui->match_strips()->link_label()->text(), "RECONECTANDO…");
    EXPECT_EQ(ui->screen, "found");
    controller.match_id.clear();
    emit controller.problem("perdido");  // not in a match, not on the lobby: dropped
    EXPECT_EQ(ui->screen, "found");
}

// A guest whose link is open and ready.
class ReadyAccount : public account::AccountService {
public:
    // Sets the base class's own state flags directly, so the link counts as ready without a socket
    // or any message exchanged.
    ReadyAccount()
    {
        _guest_ready = true;
        _socket_open = true;
    }
};

TEST_F(ScreensTest, AMoveLostToTheFallStaysToldUntilThePlayerMovesAgain)
{
    ReadyAccount account;
    make("casual", &account);
    start_match();
    emit controller.found({});
    ui->hud->show();  // as the stage shows it for the match
    QLabel* link = ui->match_strips()->link_label();
    // The reconnecting line goes as soon as the match runs on a ready link again.
    emit controller.problem(ranked::RankedController::RECONNECTING_TEXT);
    // One tick is enough: the match is playing and the account is ready, so the reconnecting text
    // no longer holds.
    ui->tick(0.016);
    EXPECT_EQ(link->text(), "");
    // The lost move's notice stays while the player is still to move.
    emit controller.problem(OnlineTexts::MOVE_NOT_SENT);
    // Thirty ticks are about half a second. The link is ready all along, so if this notice were
    // cleared by the same rule as the reconnecting line it would be gone after the first of them.
    for (int i = 0; i < 30; ++i) ui->tick(0.016);
    EXPECT_EQ(link->text(), "Lance não enviado: a conexão caiu.");
    // The human plays white, so black to move means that the player's lost move has been replaced
    // by one that went through.
    controller.rules.turn = chess::BLACK;  // the next move was played
    ui->tick(0.016);
    EXPECT_EQ(link->text(), "");
}

TEST_F(ScreensTest, SearchLinesFollowTimeLinkAndLayout)
{
    make("casual");
    ui->last_mode = "casual_3min";
    ui->open_modes();
    emit controller.queued({});
    // At 13 seconds the desktop keeps the mode line while the phone alternates it with the hint,
    // whose first window is 12 to 15; at 17 the phone is back on the mode. A pending re-queue
    // overrides both, and the elapsed time keeps running under it.
    const struct { qint64 at; bool phone, requeue; const char* mode; const char* time; } frames[] = {
        {0, false, false, "CASUAL · RELÂMPAGO · 3 min", "0:00"},
        {13000, false, false, "CASUAL · RELÂMPAGO · 3 min", "0:13"},
        {13000, true, false, "Procurando adversário da sua liga…", "0:13"},
        {17000, true, false, "CASUAL · RELÂMPAGO · 3 min", "0:17"},
        {75000, false, true, "RECONECTANDO…", "1:15"},
    };
    // Queued was emitted at this instant, so each frame's offset is exactly the time spent
    // searching.
    const qint64 start = now;
    for (const auto& f : frames) {
        now = start + f.at;
        on_phone = f.phone;
        controller.requeue_pending = f.requeue;
        ui->tick(1.0 / 60);
        EXPECT_EQ(ui->search_art()->mode_text, f.mode) << f.at;
        EXPECT_EQ(ui->search_art()->time_text, f.time) << f.at;
    }
    on_phone = false;
    controller.requeue_pending = false;
    // A re-queue while shown: no new fade, the time starts again.
    for (int i = 0; i < 20; ++i) ui->tick(1.0 / 60);
    EXPECT_DOUBLE_EQ(ui->search_art()->opacity, 1.0);
    emit controller.queued({});
    // A step of zero with the clock untouched: the 75 seconds shown before can drop to 0:00 only
    // because queued restarted the count.
    ui->tick(0);
    EXPECT_DOUBLE_EQ(ui->search_art()->opacity, 1.0);
    EXPECT_EQ(ui->search_art()->time_text, "0:00");
    // The canvas: 92 % of the viewport, centred; the cancel plate over the painted one.
    const double k = std::min(0.92 * 1280 / 1448, 0.92 * 720 / 1086);
    // The height decides: 0.92 * 720 / 1086 is about 0.610, against 0.813 for the width. The art
    // is then about 883 wide and starts near x = 198, with the cancel button near y = 500 inside
    // it.
    EXPECT_NEAR(ui->search_art()->width(), 1448 * k, 1);
    EXPECT_NEAR(ui->search_art()->x(), (1280 - 1448 * k) / 2, 1);
    EXPECT_NEAR(ui->search_art()->cancel()->y(), 820 * k, 1);
}

TEST_F(ScreensTest, FoundCountsDownAndClosesWhenPlayStarts)
{
    make("ranked");
    start_match("starting");
    // The start lies 3000 ms after state_at, so both must be set together; the countdown is worked
    // out from now minus state_at.
    controller.starts_in_ms = 3000;
    controller.state_at = now;
    emit controller.found({});
    ASSERT_TRUE(ui->found_label);
    EXPECT_TRUE(ui->desk_modal()->is_open());
    // At 1200 ms, 1800 remain and round up to 2; at 2100, 900 remain and round up to 1. At 3000
    // the label is empty but the screen stays until the controller reports play.
    const struct { qint64 at; const char* text; } steps[] = {
        {0, "Começa em 3…"}, {1200, "Começa em 2…"}, {2100, "Começa em 1…"}, {3000, ""}};
    const qint64 start = now;
    for (const auto& s : steps) {
        now = start + s.at;
        ui->tick(1.0 / 60);
        EXPECT_EQ(ui->found_label->text(), s.text);
    }
    controller.status = "playing";
    // The status alone changes nothing on screen; this signal makes the ui look at it and close
    // the found screen.
    emit controller.state_changed();
    EXPECT_EQ(ui->screen, "");
    EXPECT_FALSE(ui->desk_modal()->is_open());
    // The phone form is the panel, with the portrait sized by the height.
    on_phone = true;
    controller.status = "starting";
    emit controller.found({});
    EXPECT_TRUE(ui->panel()->isVisible());
    auto* portrait = ui->box_widget()->findChild<QWidget*>("FoundPortrait");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width(), 96);
    stage.resize(400, 560);
    ui->resize(stage.size());
    // The portrait is 96 at a stage height of 720 and 48 at 560. Found is emitted again to build
    // the form for the new size, and the portrait is looked up afresh because the earlier pointer
    // need not outlive that.
    emit controller.found({});
    portrait = ui->box_widget()->findChild<QWidget*>("FoundPortrait");
    ASSERT_TRUE(portrait);
    EXPECT_EQ(portrait->width(), 48);
}

TEST_F(ScreensTest, ResultCardsBackAndRematch)
{
    // The last two columns go together: a loss by resignation leads home, and the other endings
    // lead to the lobby of their kind. A demotion is marked by its own flag, not by the points, so
    // it can come with a change of 0.
    const struct {
        const char* kind;
        const char* outcome;
        const char* reason;
        int change;
        bool demoted;
        const char* back;
        bool home;
    } cases[] = {
        {"ranked", "loss", "resign", -8, false, "VOLTAR AO INÍCIO", true},
        {"ranked", "loss", "timeout", 0, true, "VOLTAR AO RANKED", false},
        {"ranked", "win", "checkmate", 12, false, "VOLTAR AO RANKED", false},
        {"casual", "draw", "agreement", 0, false, "VOLTAR AO CASUAL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + c.outcome + c.reason);
        delete ui;
        make(c.kind);
        start_match();
        controller.status = "finished";
        controller.last_result = {{"match_id", "m1"}, {"mode", QString(c.kind) + "_5min"},
                                  {"mode_name", "Rápida"}, {"outcome", c.outcome}, {"reason", c.reason},
                                  {"reason_text", "Fim"}, {"pl_change", c.change}, {"pl_before", 40},
                                  {"pl_after", 40 + c.change}, {"league_after", 3}, {"demoted", c.demoted}};
        emit controller.finished(controller.last_result);
        // Even without a pause the result is not shown inside the signal, so the event loop has to
        // run before the screen changes.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui->screen == "result"; }, 2000));
        ui_kit::DeskArtModal* m = ui->desk_modal();
        ASSERT_TRUE(m->is_open());
        auto* caption = m->findChild<QLabel*>("DeskBackCaption");
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), c.back);
        EXPECT_FALSE(m->findChild<QPushButton*>("DeskAnalyze")->isEnabled());
        if (QString(c.kind) == "ranked") {
            EXPECT_EQ(m->findChild<QLabel*>("ResultPl")->text(), OnlineTexts::pl_change(c.change));
            EXPECT_EQ(m->findChild<QLabel*>("ResultLeague")->text().startsWith("REBAIXADO · "), c.demoted);
            // A demotion's bar starts full.
            EXPECT_DOUBLE_EQ(m->bar_value(), c.demoted ? 100.0 : 40.0);
            EXPECT_FALSE(m->findChild<QPushButton*>("DeskRematch"));
        } else {
            EXPECT_EQ(m->findChild<QLabel*>("ResultAgainst")->text(), "contra Ana");
            ranked::Rematch r;
            r.theirs = true;
            // The controller's field and the signal's argument are given the same state, so the
            // row reads alike whichever of them the ui uses.
            controller.rematch = r;
            emit controller.rematch_changed(r);
            EXPECT_EQ(ui->rematch_label()->text(), "Ana quer revanche!");
            auto* b = qobject_cast<ranked::PlateButton*>(ui->rematch_button());
            ASSERT_TRUE(b);
            EXPECT_EQ(b->caption->text(), "ACEITAR REVANCHE");
        }
        // The spies start once the result is up, so they count this click alone. play_requested
        // comes with both ways out, back_requested only with the way home.
        QSignalSpy play(ui, &ranked::RankedUi::play_requested);
        QSignalSpy home(ui, &ranked::RankedUi::back_requested);
        m->findChild<QPushButton*>("DeskBack")->click();
        EXPECT_EQ(play.size(), 1);
        EXPECT_EQ(home.size(), c.home ? 1 : 0);
        EXPECT_EQ(ui->screen, c.home ? "" : "modes");
    }
}

// A ranked result the server failed to store is no gain: no promotion, the points said to be
// unsaved, the league from before and a bar that stays where it stood. The same result
// stored opens the promotion.
TEST_F(ScreensTest, AnUnsavedRankedResultShowsTheStandingFromBefore)
{
    // Both passes use the same numbers and differ only in the saved flag, so that flag alone
    // decides between the promotion and the plain result card.
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "saved" : "unsaved");
        delete ui;
        make("ranked");
        start_match();
        controller.status = "finished";
        // A win from 90 PL in league 3 that promotes to league 4 with 10 PL.
        controller.last_result = {{"match_id", "m1"}, {"mode", "ranked_5min"}, {"mode_name", "Rápida"},
                                  {"outcome", "win"}, {"reason", "mate"}, {"reason_text", "Xeque-mate"},
                                  {"pl_change", 20}, {"pl_before", 90}, {"pl_after", 10},
                                  {"league_before", 3}, {"league_after", 4}, {"promoted", true},
                                  {"challenger_slots", 50}, {"saved", saved}};
        emit controller.finished(controller.last_result);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ui->screen == "result"; }, 2000));
        EXPECT_EQ(ui->promotion()->isVisible(), saved);
        if (saved) continue;
        ui_kit::DeskArtModal* m = ui->desk_modal();
        ASSERT_TRUE(m->is_open());
        EXPECT_EQ(m->findChild<QLabel*>("ResultPl")->text(), "PL não salvos");
        EXPECT_EQ(m->findChild<QLabel*>("ResultLeague")->text(), OnlineTexts::league_name(3).toUpper());
        // Built from the standing before the match: 90 points in league 3 leave 10 to league 4,
        // although the result carries league 4 with 10 points.
        EXPECT_EQ(m->findChild<QLabel*>("ResultProgress")->text(),
                  QString("90 / 100 PL · faltam 10 para %1").arg(OnlineTexts::league_name(4)));
        EXPECT_DOUBLE_EQ(m->bar_value(), 90.0);
        // Ten seconds of animation would carry a moving bar to its target; this one must still
        // stand at 90.
        m->advance(10.0);
        EXPECT_DOUBLE_EQ(m->bar_value(), 90.0);
    }
}

TEST_F(ScreensTest, UnknownEndAndANewMatchDuringThePause)
{
    make("ranked");
    start_match();
    controller.status = "finished";
    // An unknown end has no match id, outcome or points, only a reason. It is shown at once,
    // without the event loop, and on the plain panel with a single way back.
    controller.last_result = {{"unknown", true}, {"reason_text", ranked::RankedController::IDLE_TEXT}};
    emit controller.finished(controller.last_result);
    EXPECT_EQ(ui->screen, "result");
    EXPECT_TRUE(ui->panel()->isVisible());
    EXPECT_TRUE(ui->button("ClosedBack"));
    // A match found while the end pause runs: its result never shows.
    qputenv("VELDOR_END_PAUSE", "0.05");
    start_match();
    controller.status = "finished";
    controller.last_result = {{"match_id", "m1"}, {"outcome", "win"}, {"mode", "ranked_5min"}};
    emit controller.finished(controller.last_result);
    // The new match takes over the controller while the old result is still waiting for its pause.
    controller.match_id = "m2";
    controller.status = "starting";
    emit controller.found({});
    EXPECT_EQ(ui->screen, "found");
    // Runs the event loop well past the shortened pause, so a late result would have had its
    // chance to replace the found screen.
    QTest::qWait(120);
    EXPECT_EQ(ui->screen, "found");
}

TEST_F(ScreensTest, ConfirmResignForms)
{
    make("casual");
    // Without a match id the request is ignored and no screen opens.
    ui->_confirm_resign();
    EXPECT_EQ(ui->screen, "");  // nothing to resign
    start_match();
    ui->_confirm_resign();
    EXPECT_EQ(ui->screen, "confirm_resign");
    ui_kit::DeskArtModal* m = ui->desk_modal();
    ASSERT_TRUE(m->is_open());
    // value(0) gives null for an empty list instead of reading past its end, so a missing label
    // fails the assertion below and does not crash.
    auto* text = m->findChildren<ui_kit::OutlineLabel*>().value(0);
    ASSERT_TRUE(text);
    EXPECT_TRUE(text->text().contains("Casual: não altera PL"));
    m->findChild<QPushButton*>("DeskContinue")->click();
    EXPECT_EQ(ui->screen, "");
    on_phone = true;
    ui->_confirm_resign();
    EXPECT_TRUE(ui->panel()->isVisible());
    EXPECT_TRUE(ui->button("ConfirmResign"));
    EXPECT_TRUE(ui->button("ConfirmContinue"));
}

TEST_F(ScreensTest, StripTexts)
{
    // The server's name already carries the AI suffix. The desktop strip keeps it in the name,
    // while the phone strip cuts it off and shows a badge in its place. A lost connection is added
    // to the name, and casual strips show the kind where ranked ones show league and points.
    const struct {
        const char* kind;
        bool phone;
        bool ai;
        bool connected;
        const char* top_name;
        const char* top_sub;
        bool badge;
    } cases[] = {
        {"ranked", false, false, true, "Ana", "OURO · 45 PL", false},
        {"ranked", false, true, true, "Ana · IA", "OURO · 45 PL", false},
        {"ranked", true, true, true, "Ana", "OURO · 45 PL", true},
        {"casual", false, false, false, "Ana (reconectando…)", "CASUAL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.phone ? " phone" : "") + (c.ai ? " ai" : ""));
        delete ui;
        make(c.kind);
        on_phone = c.phone;
        start_match();
        // Replaces black after start_match() took its copy for the opponent, so the AI and
        // connection flags can reach the strip only through black.
        controller.black = {{"nickname", c.ai ? "Ana · IA" : "Ana"}, {"ai", c.ai}, {"league", 4},
                            {"pl", 45}, {"connected", c.connected}};
        ui->hud->show();
        if (c.phone) ui->layout_hud({}, true, true, QRectF(0, 0, 390, 800), QRectF(0, 0, 390, 60), QRectF(0, 700, 390, 60));
        else ui->layout_hud(QRectF(200, 40, 640, 640), false, false, QRectF(0, 0, 1280, 720), {}, {});
        ui->tick(0);
        ranked::MatchStrips* s = ui->match_strips();
        EXPECT_EQ(s->top.name->text(), c.top_name);
        EXPECT_EQ(s->bottom.name->text(), "Você");
        EXPECT_EQ(s->top.sub->toolTip(), c.top_sub);
        EXPECT_EQ(s->top.ai->isVisible(), c.badge);
        EXPECT_EQ(s->top.color, "b");
        EXPECT_EQ(s->resign_button()->isVisible(), !c.phone);
        EXPECT_EQ(s->top.plaque->accent, QString(c.kind) == "ranked" ? OnlineTexts::league_accent(4)
                                                                     : QColor(OnlineTexts::CASUAL_ACCENT));
    }
    // Desktop with no room right of the board: the column moves to its left.
    ui->stage.phone = [] { return false; };
    // The board ends at 1260 and leaves 20 on the right. The column is 460 wide with a gap of 28,
    // so it goes left to x = 700 - 28 - 460 = 212. Its lower strip ends level with the board at 40
    // + 560 = 600; the 1 is added because QRect::bottom() is inclusive.
    ui->layout_hud(QRectF(700, 40, 560, 560), false, false, QRectF(0, 0, 1280, 720), {}, {});
    EXPECT_EQ(ui->match_strips()->top.bg->geometry(), QRect(700 - 28 - 460, 40, 460, 98));
    EXPECT_EQ(ui->match_strips()->bottom.bg->geometry().bottom() + 1, 600);
    // Room for the full column on neither side: it narrows beside the board, never over it.
    for (const QRectF board : {QRectF(420, 150, 440, 440), QRectF(380, 150, 440, 440)}) {
        // A full column needs 460 + 28 + 8 = 496 beside the board. The first board leaves 420 on
        // both sides, the second 380 on the left and 460 on the right, so neither has room. The 8
        // is the margin kept to each screen edge, hence 1272 on the right.
        ui->layout_hud(board, false, false, QRectF(0, 0, 1280, 720), {}, {});
        for (QWidget* strip : {ui->match_strips()->top.bg, ui->match_strips()->bottom.bg}) {
            EXPECT_FALSE(QRectF(strip->geometry()).intersects(board)) << board.x();
            EXPECT_GE(strip->x(), 8);
            EXPECT_LE(strip->geometry().right(), 1272);
        }
    }
}

TEST(PlayerPlaque, RingsNeedAPortraitAndStayInside)
{
    QWidget strip;
    strip.resize(460, 98);
    ranked::PlayerPlaque front(true, &strip);
    front.resize(460, 98);
    front.speaking = true;
    // Speaking alone is not enough: with no portrait rectangle there is no circle to draw rings
    // around.
    EXPECT_TRUE(front.rings().isEmpty());
    front.portrait_rect = QRectF(12, 11, 76, 76);
    auto rings = front.rings();
    ASSERT_EQ(rings.size(), 3);
    // The portrait is 76 wide, so its radius is 38 and the first ring lies just outside it at
    // 38.684.
    EXPECT_NEAR(rings[0].radius, 38 + 3.42 * 0.2, 1e-6);
    EXPECT_DOUBLE_EQ(rings[0].opacity, 0.95);
    // Near the top the outer rings shrink to the inner edge.
    front.portrait_rect = QRectF(12, 2, 76, 76);
    for (const auto& r : front.rings()) EXPECT_LE(40 - r.radius - r.width / 2, 40 - 4 + 1e-9);
    // The portrait's centre is now at y = 40 and nothing may rise above y = 4, so radius plus half
    // the line width is at most 36, less than the portrait's own radius of 38.
    for (const auto& r : front.rings()) EXPECT_LE(r.radius + r.width / 2, 40 - 4 + 1e-9);
    front.speaking = false;
    EXPECT_TRUE(front.rings().isEmpty());
    // The back plate's frame: the accent while active, darkened otherwise.
    ranked::PlayerPlaque back(false, &strip);
    back.accent = QColor(200, 100, 40);
    back.active = true;
    EXPECT_EQ(back.frame_colour(), QColor(200, 100, 40));
    back.active = false;
    // Red drops from 200 to about 110; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(back.frame_colour().red(), 110, 1);
}

TEST(OnlineArtPanel, SlotsForFewerModes)
{
    using P = ranked::OnlineArt::Panel;
    // Four cards form a grid with steps of 512 and 230. Gaps are shared out by halves: the third
    // of three cards is centred at 512 / 2 = 256, and a single row moves down by 230 / 2 = 115.
    const struct { int i, n; QPointF at; } cases[] = {
        {3, 4, {512, 230}}, {0, 3, {0, 0}}, {1, 3, {512, 0}}, {2, 3, {256, 230}},
        {0, 2, {0, 115}},  {1, 2, {512, 115}}, {0, 1, {256, 115}},
    };
    for (const auto& c : cases) EXPECT_EQ(ranked::OnlineArtPanel::slot_offset(c.i, c.n), c.at) << c.i << c.n;
    // Every slot's card stays inside the card area.
    for (int n = 1; n <= 4; ++n)
        for (int i = 0; i < n; ++i)
            EXPECT_TRUE(P::CARD_AREA.contains(P::CARD.translated(ranked::OnlineArtPanel::slot_offset(i, n))));
}

TEST_F(ScreensTest, LobbyAndSearchDrawTheirArt)
{
    make("ranked");
    ui->open_modes();
    ui->tick(0);
    QImage img(stage.size(), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::black);
    stage.render(&img);
    // The panel art's gold band lies around its well; the middle of the screen is not the veil.
    const QRect panel(ui->art_panel()->origin.toPoint(), (ranked::OnlineArt::Panel::SIZE * ui->art_panel()->k).toSize());
    const QColor mid = img.pixelColor(panel.center());
    EXPECT_GT(mid.red() + mid.green() + mid.blue(), 40);
    EXPECT_NE(img.pixelColor(panel.left() + 6, panel.center().y()), img.pixelColor(5, 5));
    // Frames that change nothing copy the last drawing; a new notice draws it afresh.
    const int drawn = ui->art_panel()->redraws();
    // The count was taken after the first render, so the drawing that render needed is not
    // included.
    for (int i = 0; i < 3; ++i) {
        ui->tick(1.0 / 60);
        stage.render(&img);
    }
    EXPECT_EQ(ui->art_panel()->redraws(), drawn);
    emit controller.problem("Fila cheia.");
    // The art is drawn when painted, not when the notice arrives, so a render has to come before
    // the count is read.
    stage.render(&img);
    EXPECT_EQ(ui->art_panel()->redraws(), drawn + 1);
}

// The lobby and search art tell the layers under them where they need not draw. Whatever lies
// under that area must not show through: drawn over a black and over a white ground, the
// screen is the same there, and the art's own drawing is opaque there.
TEST_F(ScreensTest, PaintedArtCoversWhatItLeavesUndrawn)
{
    make("casual");
    ui->open_modes();
    ui->tick(0);
    // Renders the children without the stage's own background, which would otherwise paint over
    // the ground and make the black and white frames agree everywhere.
    auto frame_over = [this](const QColor& ground) {
        QImage img(stage.size(), QImage::Format_ARGB32_Premultiplied);
        img.fill(ground);
        stage.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        return img;
    };
    auto same_inside = [](const QImage& a, const QImage& b, const QRect& r) {
        // Looks at every third pixel in both directions to keep the comparison quick; the pixels
        // it visits must match exactly.
        for (int y = r.top(); y <= r.bottom(); y += 3)
            for (int x = r.left(); x <= r.right(); x += 3)
                if (a.pixel(x, y) != b.pixel(x, y)) return false;
        return true;
    };
    for (const char* screen : {"modes", "searching"}) {
        if (QLatin1String(screen) == QLatin1String("searching")) {
            emit controller.queued({});
            for (int i = 0; i < 30; ++i) ui->tick(1.0 / 60);  // past the fade-in
        }
        frame_over(Qt::black);  // the first frame draws the art for this size
        // Read after a frame has been rendered, because the area comes from the art as drawn for
        // the present size.
        const QRect covered = ui->covered_rect();
        ASSERT_FALSE(covered.isEmpty()) << screen;
        const QImage on_black = frame_over(Qt::black);
        const QImage on_white = frame_over(Qt::white);
        EXPECT_TRUE(same_inside(on_black, on_white, covered)) << screen;
        // Outside it the veil lets the ground through a little.
        EXPECT_NE(on_black.pixel(2, 2), on_white.pixel(2, 2)) << screen;
        // The covered area stays inside the art and short of its soft rim.
        QWidget* art = QLatin1String(screen) == QLatin1String("modes")
                           ? static_cast<QWidget*>(ui->art_panel())
                           : static_cast<QWidget*>(ui->search_art());
        EXPECT_TRUE(art->geometry().contains(covered)) << screen;
        // Sets a least size, since a tiny area would pass the checks above and spare the layers
        // below almost nothing.
        EXPECT_GT(covered.width() * covered.height(), 400 * 300) << screen;
    }
    // While the search art fades in it covers nothing.
    ui->open_modes();
    // The lobby was opened in between, so this search starts a new fade; queued during a running
    // search would keep full opacity.
    emit controller.queued({});
    ui->tick(0);
    EXPECT_LT(ui->search_art()->opacity, 1.0);
    // A half transparent picture still shows what lies below, so claiming any area now would leave
    // holes where the lower layers skipped drawing.
    EXPECT_TRUE(ui->search_art()->opaque_rect().isEmpty());
}

}  // namespace
