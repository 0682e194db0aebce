// The stage's start-up, modes, leave question, Escape order, bot theme guard and routing.
#include <QApplication>
#include <QDialog>
#include <QFontInfo>
#include <QFontMetrics>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "analysis/analysis_history.h"
#include "analysis/analysis_ui.h"
#include "analysis/engine_pool.h"
#include "bot/controller.h"
#include "bot/local_clock.h"
#include "cosmetics/theme_manager.h"
#include "account/account_ui.h"
#include "stage/match_plaque.h"
#include "stage/phone_bar.h"
#include "ranked/board_skin.h"
#include "ranked/ranked_controller.h"
#include "ui_kit/art_button.h"
#include "ranked/ranked_ui.h"
#include "telemetry/app_track.h"
#include "telemetry/screen_tracker.h"
#include "telemetry/web_track.h"
#include "stage_fixture.h"
#include "ui_kit/back_pulse.h"
#include "ui_kit/picture_node.h"
#include "ui_kit/hud_button.h"
#include "hub/main_hub.h"
#include "player/look.h"
#include "stage/home_fx.h"
#include "voice/veldor_voice.h"
#include "world/world.h"
#include "party/party_online_ui.h"
#include "platform/fonts.h"
#include "platform/layer_depths.h"
#include "render_dump.h"
#include "party/party_screen.h"
#include "stage/party_router.h"
#include "stage/table_services.h"

namespace stage::testing {
namespace {

QString dialog_text(const Stage& s)
{
    return s.navigation_dialog->findChild<QLabel*>(QStringLiteral("LeaveText"))->text();
}

TEST_F(StageTest, StartUpBuildsEveryServiceInOrderAndOpensTheHome)
{
    // The player's services come with the home they are shown on, before the start steps.
    QStringList expected{
        "Entitlements",   "MonetizationState", "PaymentLink",      "BotProgress",       "PlayerStanding",
        "Wallet",         "SeasonPass",
        "CreatorLink",    "Tournaments",      "PlayerLook",
        "VeldorTooltips", "BotController",    "VeldorVoice",       "LeafBackdrop",
        "Navigation",     "ScreenMode",       "EscGuard",          "ThemeManager",
        "GameAudio",      "ConteudoExtra",    "Session",           "Account",           "AccountUI",
        "ScreenTracker",  "UpdateWatch",      "AdminChat",         "DirectChat",
        "ProfilePopup",
        "PartyChat",      "MatchRecorder",    "GameResultOverlay", "AnalysisEngine",
        "AnalysisAccess", "TrainingAccess",   "AnalysisHistory",   "MatchHistory",
        "BotRewardModal", "RankedController", "RankedUI",          "CasualController",
        "CasualUI",       "MatchChannel",     "MatchChat",        "MarchaAccess",
        "Friends",
        "SocialUI",       "DirectMessages",   "Invites",          "Referral",
        "InviteUI",
        "PartyOnlineUI",  "AmbientLife",      "BoardSkin",         "MobileMatchHud"};
    // App builds (a tracker platform) check for a newer app right after the voice.
    if (!telemetry::AppTrack::platform().isEmpty())
        expected.insert(expected.indexOf("VeldorVoice") + 1, "AppUpdate");
    EXPECT_EQ(stage->creation_order().join(' ').toStdString(), expected.join(' ').toStdString());
    EXPECT_EQ(stage->modes().mode(), "home");
    EXPECT_TRUE(stage->hub->is_home_visible());
    EXPECT_FALSE(stage->game->isVisible());
    EXPECT_FALSE(stage->home_button->isVisible());
    // The scene's own nodes, by name.
    for (const char* name : {"World", "ForestExtensions", "Online", "MainHub"}) {
        EXPECT_NE(stage->findChild<QObject*>(QString::fromLatin1(name)), nullptr) << name;
    }
    EXPECT_EQ(stage->hub->account_caption, QStringLiteral("CONVIDADO · ENTRAR / CRIAR CONTA"));
}

TEST_F(StageTest, ModesFollowTheRequests)
{
    struct Step {
        std::function<void(Stage&)> act;
        const char* mode;
        bool board;
    };
    const std::vector<Step> steps{
        {[](Stage& s) { emit s.hub->play_bot_requested("easy", "w"); }, "bot", true},
        {[](Stage& s) { s.open_home(); }, "home", false},
        {[](Stage& s) { emit s.hub->play_local_requested(); }, "local", true},
        {[](Stage& s) { s.return_to_home(); }, "home", false},  // no move: no question
        {[](Stage& s) { emit s.hub->play_online_requested(); }, "casual_lobby", false},
        {[](Stage& s) { emit s.casual_ui->back_requested(); }, "home", false},
        {[](Stage& s) { emit s.hub->ranked_requested(); }, "home", false},  // no profile
        {[](Stage& s) { s._open_online(); }, "online_menu", false},
        {[](Stage& s) { s.open_home(); }, "home", false},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i].act(*stage);
        frames();
        EXPECT_EQ(stage->modes().mode(), steps[i].mode) << "step " << i;
        EXPECT_EQ(stage->game->isVisible(), steps[i].board) << "step " << i;
        EXPECT_EQ(stage->hub->is_home_visible(), stage->modes().mode() == "home") << "step " << i;
        EXPECT_EQ(stage->home_button->isVisible(), stage->modes().mode() != "home") << "step " << i;
        // On the table the desk's tools stand on the painted ones and the panel steps aside.
        EXPECT_EQ(stage->desk()->isVisible() || stage->board_skin->on, steps[i].board)
            << "step " << i;
    }
    // The ranked request without a profile opened the account screen with the reason.
    const QString reason = QStringLiteral("Crie uma conta ou entre para jogar partidas ranqueadas.");
    bool reason_shown = false;
    for (const auto* line : stage->account_ui->findChildren<account::TextLine*>()) {
        reason_shown = reason_shown || line->text() == reason;
    }
    EXPECT_TRUE(reason_shown);
    EXPECT_TRUE(stage->account_ui->for_ranked());
    // The usage record names the login overlay's page (offline here: accounts unavailable).
    EXPECT_EQ(stage->screen_tracker->compute(), QStringLiteral("Contas indisponíveis"))
        << stage->account_ui->page().toStdString();
}

TEST_F(StageTest, RankedLobbyWithAProfileAndTheWayBack)
{
    fake->profile = true;
    fake->nick = QStringLiteral("Ana");
    emit fake->changed();
    EXPECT_EQ(stage->hub->account_caption, QStringLiteral("CONTA: Ana"));
    emit stage->hub->ranked_requested();
    EXPECT_EQ(stage->modes().mode(), "ranked_lobby");
    emit stage->ranked_ui->switch_requested("casual");
    EXPECT_EQ(stage->modes().mode(), "casual_lobby");
    emit stage->casual_ui->switch_requested("ranked");
    EXPECT_EQ(stage->modes().mode(), "ranked_lobby");
    emit stage->ranked_ui->switch_requested("xeque");
    EXPECT_EQ(stage->modes().mode(), "ranked_lobby");
}

struct AskCase {
    const char* name;
    const char* setup;  // "home", "bot", "bot_over", "local0", "local1"
    const char* destination;
    bool asks;
    const char* text;
    const char* confirm;
    const char* cancel;
};

class NavigationQuestion : public StageTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(NavigationQuestion, AsksWhatTheSituationNeeds)
{
    const AskCase& c = GetParam();
    const QString setup = QString::fromLatin1(c.setup);
    if (setup.startsWith("bot")) emit stage->hub->play_bot_requested("easy", "w");
    if (setup.startsWith("local")) emit stage->hub->play_local_requested();
    frames();
    world::BoardModel& b = stage->game->model();
    if (setup == "bot_over") {
        stage->bot_controller->resign();
        frames();
        ASSERT_TRUE(b.game_over);
    }
    if (setup == "local1") {
        b.click_cell({4, 6});
        b.click_cell({4, 4});
        ASSERT_EQ(b.move_count, 1);
    }
    EXPECT_EQ(stage->modes().navigation_needs_confirmation(c.destination), c.asks);
    if (QString::fromLatin1(c.destination) == "quit") {
        stage->request_quit();
    } else {
        stage->return_to_home();
    }
    if (!c.asks) {
        EXPECT_FALSE(stage->modes().leave_confirmation_visible());
        EXPECT_EQ(stage->modes().mode(), "home");
        return;
    }
    ASSERT_TRUE(stage->modes().leave_confirmation_visible());
    EXPECT_EQ(dialog_text(*stage), QString::fromUtf8(c.text));
    EXPECT_EQ(stage->navigation_dialog->findChild<QPushButton*>("LeaveConfirm")->text(),
              QString::fromUtf8(c.confirm));
    EXPECT_EQ(stage->navigation_dialog->findChild<QPushButton*>("LeaveCancel")->text(),
              QString::fromUtf8(c.cancel));
    // Staying is never drawn as a way out; leaving is.
    EXPECT_FALSE(ui_kit::BackPulse::is_exit(
        stage->navigation_dialog->findChild<QPushButton*>("LeaveCancel")));
    // While asked, the match is paused and the home button does nothing.
    if (setup.startsWith("bot")) {
        EXPECT_TRUE(stage->bot_controller->paused());
    }
    EXPECT_FALSE(stage->home_button->isEnabled() && stage->home_button->isVisible() &&
                 stage->modes().mode() != "home");
    stage->return_to_home();
    EXPECT_TRUE(stage->modes().leave_confirmation_visible());
    stage->modes().cancel_navigation();
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());
    EXPECT_TRUE(stage->modes().pending_navigation().isEmpty());
    if (setup.startsWith("bot")) {
        EXPECT_FALSE(stage->bot_controller->paused());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NavigationQuestion,
    ::testing::Values(AskCase{"HomeQuit", "home", "quit", true, "Sair do VELDOR Rivoru?",
                              "Confirmar", "Cancelar"},
                      AskCase{"BotHome", "bot", "home", true, "Deseja abandonar a partida?",
                              "Sair para Home", "Continuar partida"},
                      AskCase{"BotQuit", "bot", "quit", true, "Deseja abandonar a partida?",
                              "Sair do jogo", "Continuar partida"},
                      AskCase{"BotOverHome", "bot_over", "home", false, "", "", ""},
                      AskCase{"LocalNoMoveHome", "local0", "home", false, "", "", ""},
                      AskCase{"LocalMovedHome", "local1", "home", true,
                              "A partida local será encerrada. Voltar à tela inicial?", "Confirmar",
                              "Continuar jogando"},
                      AskCase{"LocalMovedQuit", "local1", "quit", true,
                              "A partida local será encerrada. Sair do jogo?", "Confirmar",
                              "Continuar jogando"},
                      AskCase{"LocalNoMoveQuit", "local0", "quit", true, "Sair do VELDOR Rivoru?",
                              "Confirmar", "Continuar jogando"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageTest, ConfirmingLeavesOrQuits)
{
    emit stage->hub->play_bot_requested("easy", "w");
    stage->return_to_home();
    stage->modes().confirm_navigation();
    EXPECT_EQ(stage->modes().mode(), "home");
    EXPECT_FALSE(stage->bot_controller->active);
    EXPECT_EQ(quits, 0);
    emit stage->hub->quit_requested();
    ASSERT_TRUE(stage->modes().leave_confirmation_visible());
    stage->modes().confirm_navigation();
    EXPECT_EQ(quits, 1);
}

TEST_F(StageTest, EscapeGoesThroughFullscreenTheStackAndThenTheStage)
{
    // Home: Escape goes back one hub page and, on the main page, does nothing.
    stage->hub->show_page("bot");
    EXPECT_TRUE(stage->handle_escape(false));
    EXPECT_EQ(stage->hub->page, "main");
    EXPECT_TRUE(stage->handle_escape(false));
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());
    EXPECT_EQ(stage->modes().mode(), "home");

    // A registered overlay closes before the stage's own Escape.
    emit stage->hub->play_bot_requested("easy", "w");
    stage->hub->show_notice("AVISO", "texto");
    ASSERT_TRUE(stage->hub->notice_widget()->isVisible());
    stage->handle_escape(false);
    EXPECT_FALSE(stage->hub->notice_widget()->isVisible());
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());

    // Native fullscreen: the first Escape leaves it, the second asks to leave the match.
    stage->toggle_fullscreen();
    ASSERT_TRUE(stage->window_fullscreen());
    stage->handle_escape(false);
    EXPECT_FALSE(stage->window_fullscreen());
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());
    stage->handle_escape(false);
    ASSERT_TRUE(stage->modes().leave_confirmation_visible());
    EXPECT_EQ(dialog_text(*stage), "Deseja abandonar a partida?");
    // A key repeat does nothing; a second press cancels and the match resumes.
    stage->handle_escape(true);
    EXPECT_TRUE(stage->modes().leave_confirmation_visible());
    stage->handle_escape(false);
    EXPECT_FALSE(stage->modes().leave_confirmation_visible());
    EXPECT_EQ(stage->modes().mode(), "bot");
    EXPECT_FALSE(stage->bot_controller->paused());

    // A real key press reaches the guard before any widget.
    QTest::keyClick(stage->game, Qt::Key_Escape);
    EXPECT_TRUE(stage->modes().leave_confirmation_visible());
}

// Every way to the leave question of a bot match (Escape on the window, the home button, on
// the desk and on the phone) stops both clocks while it is open, on either side's turn.
TEST_F(StageTest, EveryLeaveQuestionOfABotMatchStopsBothClocks)
{
    const struct {
        const char* name;
        bool phone;
        bool escape;
        bool bot_to_move;
    } ways[] = {
        {"EscapeOnTheDesk", false, true, false},    {"EscapeWhileTheBotThinks", false, true, true},
        {"HomeButtonOnTheDesk", false, false, false}, {"EscapeOnThePhone", true, true, false},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        if (way.phone) make({"--mobile-test"}, {390, 844});
        else make({});
        emit stage->hub->play_bot_requested("medium", way.bot_to_move ? "b" : "w");
        frames(3);
        const bot::LocalClock& c = stage->bot_controller->clock();
        ASSERT_NE(c.active(), 0);
        if (way.escape) QTest::keyClick(stage->windowHandle(), Qt::Key_Escape);
        else stage->home_button->click();
        frames(2);
        ASSERT_TRUE(stage->modes().leave_confirmation_visible());
        const qint64 white = c.white_ms(), black = c.black_ms();
        frames(100, 0.05);
        EXPECT_EQ(c.white_ms(), white);
        EXPECT_EQ(c.black_ms(), black);
        // Staying in the match runs the clock of the side to move again.
        stage->modes().cancel_navigation();
        frames(10, 0.05);
        EXPECT_LT(c.white_ms() + c.black_ms(), white + black);
    }
}

TEST_F(StageTest, BotMatchesArePlayedOnWoodAndLeaveTheThemeAsTheyFoundIt)
{
    cosmetics::ThemeManager& tm = *stage->theme_manager;
    tm.review_all = true;  // every theme open, nothing saved
    ASSERT_TRUE(tm.apply_theme("iron", false));
    emit stage->hub->play_bot_requested("easy", "w");
    EXPECT_EQ(tm.active_theme, "wood");
    EXPECT_EQ(stage->game->visual_theme, "wood");
    stage->open_home();
    EXPECT_EQ(tm.active_theme, "iron");

    // Another theme chosen during the match stays.
    emit stage->hub->play_bot_requested("easy", "w");
    ASSERT_TRUE(tm.apply_theme("gold", false));
    stage->open_home();
    EXPECT_EQ(tm.active_theme, "gold");
    EXPECT_TRUE(stage->_bot_forced_wood.isEmpty());
}

// A four-seat table the hub would hold.
class FakeTable : public party::PartyScreen {
public:
    bool open_flag = false;
    QStringList calls;
    bool is_open() const override { return open_flag; }
    void close_screen() override
    {
        open_flag = false;
        calls << "close";
    }
    void start_online(const QJsonObject&) override
    {
        online = true;
        open_flag = true;
        calls << "start_online";
    }
    void on_party_message(const QJsonObject& m) override { calls << m.value("type").toString(); }
    void online_lost(const QString&) override
    {
        online = false;
        calls << "lost";
    }
    void start_game() override { calls << "bots"; }
    void _flash(const QString& t) override { calls << "flash:" + t; }
};

TEST_F(StageTest, PartyMessagesReachTheOpenTableAndVoiceFollowsTheHumans)
{
    auto* marcha = new FakeTable;
    auto* xeque_table = new FakeTable;
    marcha->setParent(stage.get());
    xeque_table->setParent(stage.get());
    stage->hub->marcha = marcha;
    stage->hub->xeque = xeque_table;
    xeque_table->open_flag = true;

    stage->session->deliver({{"type", "party_start"}, {"game", "checkers"}});
    EXPECT_TRUE(marcha->calls.isEmpty());
    EXPECT_TRUE(xeque_table->calls.isEmpty());
    stage->session->deliver({{"type", "party_none"}});  // nobody online: nothing
    EXPECT_TRUE(xeque_table->calls.isEmpty());

    stage->session->deliver({{"type", "party_start"}, {"game", "marcha"}});
    EXPECT_EQ(xeque_table->calls, QStringList{"close"});
    EXPECT_EQ(marcha->calls, QStringList{"start_online"});
    stage->session->deliver({{"type", "party_event"}});
    EXPECT_EQ(marcha->calls.last(), "party_event");

    // One human and three bots: no voice; two humans: voice; one leaves: none again.
    marcha->mode = "game";
    marcha->room_id = "sala1";
    marcha->players = {QVariantMap{{"user_id", "u1"}}, QVariantMap{{"user_id", ""}},
                       QVariantMap{{"user_id", ""}}, QVariantMap{{"user_id", ""}}};
    EXPECT_TRUE(stage->party_router().voice_context().isEmpty());
    EXPECT_TRUE(stage->party_router().party_in_match());
    marcha->players[1] = QVariantMap{{"user_id", "u2"}};
    EXPECT_EQ(stage->party_router().voice_context().value("kind"), "marcha");
    frames(16);  // a quarter of a second
    EXPECT_EQ(stage->voice->match_id(), "sala1");
    marcha->players[1] = QVariantMap{{"user_id", "u2"}, {"left", true}};
    frames(16);
    EXPECT_FALSE(stage->voice->in_match());

    // The same voice error twice is flashed once.
    stage->voice->state = "ERROR";
    stage->voice->message = "Microfone negado";
    emit stage->voice->changed();
    emit stage->voice->changed();
    EXPECT_EQ(marcha->calls.count("flash:Microfone negado"), 1);

    stage->session->deliver({{"type", "party_none"}});
    EXPECT_EQ(marcha->calls.last(), "lost");

    emit fake->account_suspended(QString());
    EXPECT_EQ(stage->hub->notice_title(), "CONTA SUSPENSA");
    EXPECT_EQ(stage->hub->notice_text(), "Sua conta está suspensa.");
    stage->session->deliver({{"type", "ref_reward"}});
    EXPECT_EQ(stage->hub->notice_text(), "Você ganhou dias de Club VELDOR!");
    EXPECT_EQ(stage->table_services().table_queue("marcha"),
              "Entre na sua conta para jogar online.");
}

// A table offered while a chess match is being played is declined with party_leave, so the
// other three seats are not left waiting and the match's clock is not left running unseen.
TEST_F(StageTest, PartyStartDuringAChessMatchLeavesTheTableInsteadOfOpeningIt)
{
    auto* marcha = new FakeTable;
    marcha->setParent(stage.get());
    stage->hub->marcha = marcha;
    struct Case {
        const char* name;
        std::function<void(Stage&)> enter;
        bool declined;
    };
    const QList<Case> cases{
        {"BotMatch", [](Stage& s) { emit s.hub->play_bot_requested("easy", "w"); }, true},
        {"LocalMatch", [](Stage& s) { emit s.hub->play_local_requested(); }, true},
        {"FinishedBotMatch",
         [](Stage& s) {
             emit s.hub->play_bot_requested("easy", "w");
             s.bot_controller->resign();
         },
         false},
        {"Home", [](Stage& s) { s.open_home(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stage->open_home();
        marcha->calls.clear();
        marcha->open_flag = false;
        c.enter(*stage);
        frames(2);
        fake->sent.clear();
        stage->session->deliver(
            {{"type", "party_start"}, {"game", "marcha"}, {"room_id", "mesa7"}});
        if (c.declined) {
            ASSERT_EQ(fake->sent.size(), 1);
            EXPECT_EQ(fake->sent.front().value("type").toString(), "party_leave");
            EXPECT_EQ(fake->sent.front().value("room_id").toString(), "mesa7");
            EXPECT_TRUE(marcha->calls.isEmpty()) << "no table over the match";
            EXPECT_TRUE(stage->game->isVisible());
        } else {
            EXPECT_FALSE(fake->sent_types().contains("party_leave"));
            EXPECT_TRUE(marcha->calls.contains("start_online"));
        }
    }
}

// The queue screen hears the party family through the stage: the player's choice of bots
// starts the mode's match, the server's queue shows the wait, a table's start closes it and a
// lost link ends the search.
TEST_F(StageTest, TheQueueScreenBetweenTheModesAndTheServer)
{
    auto* xeque_table = new FakeTable;
    xeque_table->setParent(stage.get());
    stage->hub->xeque = xeque_table;
    xeque_table->open_flag = true;  // the mode's own screen lies beneath
    party::PartyOnlineUi* queue = stage->party_online;
    ASSERT_NE(queue, nullptr);
    EXPECT_EQ(queue->objectName(), "PartyOnlineUI");
    EXPECT_EQ(queue->layer(), platform::LAYER_PARTY_QUEUE_SCREEN);
    EXPECT_FALSE(queue->is_open());

    // Its presses are reported by node name, under its own screen name.
    struct Page : telemetry::PageTracker {
        QList<QJsonObject> clicks;
        void push(const QString& json) override
        {
            const QJsonObject r = QJsonDocument::fromJson(json.toUtf8()).object();
            if (r.value("k") == QLatin1String("click")) clicks << r;
        }
    };
    auto page = std::make_shared<Page>();
    telemetry::AppTrack::set_platform(QString());  // records go to the page, not the app
    telemetry::WebTrack::set_web(true, page);
    stage->table_services().table_choice("xeque");
    frames(90);  // long enough to be the screen reported
    EXPECT_EQ(queue->screen, "choose");
    EXPECT_EQ(stage->screen_tracker->compute(), QStringLiteral("Mesa online"));
    auto* bots = queue->findChild<QAbstractButton*>("PartyChoiceBots");
    ASSERT_NE(bots, nullptr);
    bots->click();
    frames(1);
    telemetry::WebTrack::set_web(false);
    telemetry::AppTrack::reset_platform();
    EXPECT_FALSE(queue->is_open());
    EXPECT_EQ(xeque_table->calls, QStringList{"bots"});
    ASSERT_EQ(page->clicks.size(), 1);
    EXPECT_EQ(page->clicks[0].value("id").toString(), "PartyChoiceBots");
    EXPECT_EQ(page->clicks[0].value("n").toString(), "CONTRA BOTS");
    EXPECT_EQ(page->clicks[0].value("s").toString(), "Mesa online");

    // Queued from the mode's own control: a text to flash, or the search.
    EXPECT_EQ(stage->table_services().table_queue("xeque"),
              "Entre na sua conta para jogar online.");
    fake->profile = true;
    fake->link = true;
    fake->sent.clear();
    EXPECT_EQ(stage->table_services().table_queue("xeque"), "");
    EXPECT_EQ(fake->sent_types(), QStringList{"party_queue"});
    EXPECT_EQ(queue->screen, "search");

    // The server's count reaches it; a table's start closes it and opens the table.
    stage->session->deliver({{"type", "party_queue_status"}, {"game", "xeque"}, {"waiting", 3}});
    EXPECT_EQ(queue->waiting, 3);
    stage->session->deliver({{"type", "party_start"}, {"game", "xeque"}, {"room_id", "m1"}});
    EXPECT_FALSE(queue->is_open());
    EXPECT_TRUE(xeque_table->calls.contains("start_online"));

    // A friend's accepted invitation queues the pair unasked; the link drops mid-search.
    stage->session->deliver({{"type", "party_queued"}, {"game", "xeque"}, {"group", 2}});
    EXPECT_EQ(queue->screen, "search");
    EXPECT_EQ(queue->group, 2);
    stage->session->announce_link_lost();
    EXPECT_EQ(queue->screen, "choose");
    EXPECT_EQ(queue->error_text(), "Sem conexão com o servidor. Tente de novo em instantes.");
}

// From the home: XEQUE opens, the player asks for a game on the queue screen's choice and
// picks the bots; the match starts on the XEQUE screen, under no queue screen.
TEST_F(StageTest, BotsChosenOnTheQueueScreenStartAXequeMatch)
{
    qputenv("VELDOR_COUNTDOWN", "0");
    stage->hub->open_xeque();
    auto* xeque_screen = qobject_cast<party::PartyScreen*>(stage->hub->xeque.data());
    ASSERT_NE(xeque_screen, nullptr);
    ASSERT_TRUE(xeque_screen->is_open());
    stage->table_services().table_choice("xeque");
    frames(2);
    auto* bots = stage->party_online->findChild<QAbstractButton*>("PartyChoiceBots");
    ASSERT_NE(bots, nullptr);
    const QPoint at = bots->mapTo(stage.get(), bots->rect().center());
    EXPECT_EQ(stage->childAt(at), bots) << "the choice lies over the XEQUE screen";
    QTest::mouseClick(stage->windowHandle(), Qt::LeftButton, {}, at);
    frames(2);
    EXPECT_FALSE(stage->party_online->is_open());
    EXPECT_TRUE(xeque_screen->is_open());
    EXPECT_EQ(xeque_screen->mode, "game");
    EXPECT_FALSE(xeque_screen->online);
    qunsetenv("VELDOR_COUNTDOWN");
}

TEST_F(StageTest, TheHomeForestLivesOnlyBehindTheDesktopHome)
{
    // The ambience lies over the hub's own desk artwork, so it shows exactly while the home
    // does and moves with the desk's fit.
    home_ambience = true;
    make(args);
    auto* desk = stage->hub->findChild<QWidget*>(QStringLiteral("ReferenceComposition"));
    ASSERT_NE(desk, nullptr);
    auto* fx = desk->findChild<HomeFx*>(QStringLiteral("HomeFx"));
    auto* spirit = desk->findChild<QWidget*>(QStringLiteral("WaterSpirit"));
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(spirit, nullptr);
    auto* art = desk->findChild<QWidget*>(QStringLiteral("ForestArtwork"));
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(fx->geometry(), art->geometry());
    EXPECT_TRUE(fx->isVisible());
    EXPECT_TRUE(spirit->isVisible());
    EXPECT_EQ(stage->findChild<QWidget*>(QStringLiteral("HomeForest")), nullptr);
    emit stage->hub->play_local_requested();
    frames();
    EXPECT_FALSE(fx->isVisible());
    stage->open_home();
    frames();
    EXPECT_TRUE(fx->isVisible());

    // The phone layout keeps the effects unbuilt until the hub wakes them.
    make({QStringLiteral("--mobile-test")});
    fx = stage->hub->findChild<HomeFx*>(QStringLiteral("HomeFx"));
    ASSERT_NE(fx, nullptr);
    EXPECT_FALSE(fx->built());
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

TEST_F(StageTest, AServerSlowToAnswerIsSaidToBeWakingOnce)
{
    QSignalSpy notices(fake, &account::AccountService::notice);
    fake->is_signed_in = true;
    emit fake->changed();
    EXPECT_EQ(stage->hub->account_caption, QStringLiteral("CONTA: conectando…"));
    frames(5, 1.0);  // five seconds: not yet
    EXPECT_FALSE(stage->modes().waking_server());
    frames(2, 1.0);
    EXPECT_TRUE(stage->modes().waking_server());
    EXPECT_EQ(stage->hub->account_caption, QStringLiteral("CONTA: acordando o servidor…"));
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(),
              QStringLiteral("Acordando o servidor… Na primeira conexão do dia isso pode levar "
                             "até 1 minuto."));
    fake->set_server_ready(true);
    frames();
    EXPECT_FALSE(stage->modes().waking_server());
    fake->set_server_ready(false);
    frames(8, 1.0);
    EXPECT_TRUE(stage->modes().waking_server());
    EXPECT_EQ(notices.size(), 1);  // once per run
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

TEST(PhoneStatusText, ShortensTheBoardStatus)
{
    EXPECT_EQ(PhoneBar::status_text("SUA VEZ · BRANCAS"), "SUA VEZ");
    EXPECT_EQ(PhoneBar::status_text("XEQUE! SUA VEZ · BRANCAS"), "XEQUE! SUA VEZ");
    EXPECT_EQ(PhoneBar::status_text("BOT FÁCIL PENSANDO…"), "BOT PENSANDO…");
    EXPECT_EQ(PhoneBar::status_text("EMPATE — AFOGAMENTO"), "EMPATE — AFOGAMENTO");
}

TEST_F(StageTest, TheMatchCardFollowsALookChangedDuringTheGame)
{
    emit stage->hub->play_local_requested();
    frames(2);
    const QImage before = stage->desk()->player_portrait->pixmap().toImage();
    ASSERT_FALSE(before.isNull());
    const QString other = stage->look->avatar() == QLatin1String("archer") ? QStringLiteral("warrior")
                                                                           : QStringLiteral("archer");
    stage->hub->choose_avatar(other);
    ASSERT_EQ(stage->look->avatar(), other);
    EXPECT_NE(stage->desk()->player_portrait->pixmap().toImage(), before);
}

TEST_F(StageTest, PhoneControlsUnderMobileTest)
{
    make({"--mobile-test"}, {390, 844});
    ASSERT_TRUE(stage->mobile_layout.active());
    emit stage->hub->play_bot_requested("easy", "b");
    frames(2);
    // A bot game wears the phone match HUD: the stage's own phone controls step aside.
    ASSERT_TRUE(stage->mobile_hud_on());
    EXPECT_FALSE(stage->desk()->bot_info->isVisible());
    EXPECT_EQ(stage->desk()->bot_info->text(), "BOT · FÁCIL");
    EXPECT_FALSE(stage->phone_bar()->status->isVisible());
    EXPECT_FALSE(stage->phone_bar()->isVisible());
    EXPECT_FALSE(stage->desk()->isVisible());
    EXPECT_FALSE(stage->match_plaque->isVisible());
    EXPECT_FALSE(stage->forest->isVisible());
    EXPECT_EQ(stage->desk()->player_caption->text(), "Jogador\nVocê: Pretas");
    // The board keeps to the layout's rectangle, and no control lies over it.
    const QRectF board = stage->last_layout().board;
    EXPECT_GE(board.width(), 160);
    for (QWidget* w :
         {static_cast<QWidget*>(stage->phone_bar()), stage->desk()->player_card,
          static_cast<QWidget*>(stage->desk()->bot_info),
          static_cast<QWidget*>(stage->home_button)}) {
        EXPECT_FALSE(QRectF(w->geometry()).intersects(board)) << qPrintable(w->objectName());
    }
    emit stage->hub->play_local_requested();
    frames(2);
    // A local game has no HUD: the stage's phone controls are back.
    EXPECT_FALSE(stage->mobile_hud_on());
    EXPECT_TRUE(stage->desk()->bot_info->isVisible());
    EXPECT_TRUE(stage->phone_bar()->isVisible());
    EXPECT_EQ(stage->desk()->bot_info->text(), "PARTIDA LOCAL");
    EXPECT_EQ(stage->desk()->player_caption->text(), "Jogador\nLocal · 2 jogadores");
}

// The phone's leave question is written in the game's faces, as the desktop's painted one is.
TEST_F(StageTest, ThePhonesLeaveQuestionSpeaksInTheGamesFaces)
{
    platform::Fonts::apply();
    make({"--mobile-test"}, {390, 844});
    ASSERT_TRUE(stage->mobile_layout.active());
    emit stage->hub->play_bot_requested("easy", "w");
    frames(2);
    stage->return_to_home();
    ASSERT_TRUE(stage->modes().leave_confirmation_visible());
    QApplication::processEvents();
    const QString title_face = QFontInfo(platform::Fonts::title_font(20)).family();
    const QString body_face = QFontInfo(platform::Fonts::body_font(20)).family();
    const std::pair<const char*, QString> faces[] = {
        {"LeaveTitle", title_face}, {"LeaveText", body_face}, {"LeaveConfirm", title_face}, {"LeaveCancel", title_face}};
    for (const auto& [name, face] : faces) {
        auto* w = stage->navigation_dialog->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(w, nullptr) << name;
        EXPECT_EQ(QFontInfo(w->font()).family(), face) << name;
        // Each caption whole inside its button.
        if (auto* b = qobject_cast<QPushButton*>(w))
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), b->width() - 2 * 16 - 2 * 2) << name;
    }
    test_render::grab(stage->window(), QStringLiteral("phone_leave_question"));
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

// A finished bot game goes to its report: the analyse button opens the analysis screen,
// which asks the quota, analyses the game with the installed Stockfish and shows the report.
TEST_F(StageTest, AnalyseButtonsAreNeverDead)
{
    emit stage->hub->play_bot_requested("easy", "w");
    frames();
    world::BoardModel& b = stage->game->model();
    b.click_cell({4, 6});
    b.click_cell({4, 4});
    for (int i = 0; i < 400 && b.move_count < 2; ++i) frames(1, 0.05);
    ASSERT_GE(b.move_count, 2);
    stage->bot_controller->resign();
    frames(3);
    ASSERT_TRUE(stage->analysis_available());
    // On the table the after-game "ANALISAR" stands for the desk's analyse button.
    QAbstractButton* analyse = stage->desk()->analyze;
    if (stage->board_skin->on) analyse = stage->board_skin->after_button("analyze");
    ASSERT_NE(analyse, nullptr);
    ASSERT_TRUE(analyse->isVisible());
    analyse->click();
    frames();
    ASSERT_NE(stage->analysis_ui, nullptr);
    EXPECT_TRUE(stage->analysis_ui->isVisible());
    EXPECT_FALSE(stage->hub->notice_widget() && stage->hub->notice_widget()->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        frames(1, 0.016);
        return stage->analysis_ui->page() == u"report";
    }, 120000)) << stage->analysis_ui->page().toStdString();
    EXPECT_GE(stage->analysis_ui->report.moves.size(), 2);
    // The set-up installs Stockfish: the report comes from it, never from the built-in search.
    ASSERT_NE(stage->analysis_ui->pool(), nullptr);
    EXPECT_EQ(stage->analysis_ui->pool()->transport(), "process");
    EXPECT_TRUE(stage->analysis_ui->pool()->engine_name().contains("Stockfish"))
        << stage->analysis_ui->pool()->engine_name().toStdString();
    EXPECT_NE(stage->analysis_ui->findChild<QWidget*>(QStringLiteral("SummaryPanel")), nullptr);
    // The finished analysis is stored in the analysis history.
    EXPECT_FALSE(stage->analysis_history->entries.isEmpty());
}

}  // namespace
}  // namespace stage::testing

namespace stage::testing {
namespace {

// The gear opens options the player can see, over the scenery; while they are open the board
// waits, and closing them gives the board back.
// The plain desk's options (a local game: bot and online games wear the table with its own
// settings card).
TEST_F(StageTest, TheGearShowsItsOptionsAndGivesTheBoardBack)
{
    emit stage->hub->play_local_requested();
    frames(2);
    world::BoardModel& b = stage->game->model();
    ASSERT_TRUE(stage->desk()->gear->isVisible());
    stage->desk()->gear->click();
    frames();
    ASSERT_TRUE(b.settings_open);
    QWidget* panel = stage->findChild<QWidget*>("MatchOptions");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible()) << "the gear opens a panel the player sees";
    const QRect on_stage(panel->mapTo(stage.get(), QPoint(0, 0)), panel->size());
    EXPECT_TRUE(stage->rect().contains(on_stage));
    EXPECT_FALSE(on_stage.intersects(stage->desk()->geometry()));
    // Drawn on top: the rendered window shows the panel's own dark green there.
    const QImage shot = stage->grab().toImage();
    const QColor c = shot.pixelColor(on_stage.topLeft() + QPoint(on_stage.width() / 2, 6));
    EXPECT_GT(c.green(), c.red()) << c.name().toStdString();
    EXPECT_LT(c.blue(), 90) << c.name().toStdString();
    // The board waits while it is open...
    b.click_cell({4, 6});
    b.click_cell({4, 4});
    EXPECT_EQ(b.move_count, 0);
    // ...and plays again once it is closed, by the gear or by the panel's own close.
    stage->desk()->gear->click();
    frames();
    EXPECT_FALSE(panel->isVisible());
    b.click_cell({4, 6});
    b.click_cell({4, 4});
    EXPECT_EQ(b.move_count, 1);
    stage->desk()->gear->click();
    frames();
    ASSERT_TRUE(panel->isVisible());
    QPushButton* close = panel->findChild<QPushButton*>("MatchSettingsClose");
    ASSERT_NE(close, nullptr);
    close->click();
    frames();
    EXPECT_FALSE(b.settings_open);
    EXPECT_FALSE(panel->isVisible());
    // Leaving the match never leaves a hidden panel holding the board.
    stage->desk()->gear->click();
    stage->open_home();
    frames();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(b.settings_open);
}

}  // namespace
}  // namespace stage::testing
