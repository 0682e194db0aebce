#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <functional>

#include "analysis/analysis_ui.h"
#include "analysis/match_history.h"
#include "hub/main_hub.h"
#include "console_lines.h"
#include "kept_picture.h"
#include "ranked/board_skin.h"
#include "margin_labels.h"
#include "render_dump.h"
#include "room_server/room_server.h"
#include "stage/material_hud.h"
#include "ui_kit/hud_button.h"
#include "rooms/room_player_card.h"
#include "rooms/room_screens.h"
#include "rooms/room_session.h"
#include "stage_fixture.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace {

using stage::testing::StageTest;

chess::Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

// Two programs, one room server: a person opens SALA PRIVADA, creates a room, a friend on
// another program joins by the code, they play, and the first leaves through the stage's
// confirmation.
class StageRooms : public StageTest {
protected:
    std::unique_ptr<room_server::RoomServer> server;
    std::unique_ptr<stage::Stage> friend_stage;

    void SetUp() override
    {
        room_server::RoomServerConfig c = room_server::RoomServerConfig::defaults();
        c.listen_address = QHostAddress::LocalHost;
        c.port = 0;
        server = std::make_unique<room_server::RoomServer>(c);
        ASSERT_TRUE(server->start());
        qputenv("VELDOR_ROOM_URL", server->url().toString().toUtf8());
        QFile::remove(platform::DataDir::file(QStringLiteral("online_session.cfg")));
        StageTest::SetUp();
        stage::StageOptions options;
        options.run_clock = false;
        options.home_ambience = false;
        options.threads = false;
        options.make_account = [](online::Session*) { return new stage::testing::FakeAccount; };
        friend_stage = std::make_unique<stage::Stage>(options);
        friend_stage->resize(1280, 720);
        friend_stage->show();
        friend_stage->start();
    }
    void TearDown() override
    {
        friend_stage.reset();
        StageTest::TearDown();
        qunsetenv("VELDOR_ROOM_URL");
        QFile::remove(platform::DataDir::file(QStringLiteral("online_session.cfg")));
    }

    static rooms::RoomSession& session(stage::Stage& s)
    {
        return *static_cast<rooms::RoomSession*>(s.online);
    }
    template <class T>
    static T* find(stage::Stage& s, const char* name)
    {
        return s.room_screens->findChild<T*>(QString::fromLatin1(name));
    }
    // From the open room menu: a new room, and the friend joins it by its code.
    void create_and_let_the_friend_join()
    {
        find<QPushButton>(*stage, "RoomCreateTabButton")->click();
        find<QPushButton>(*stage, "RoomCreateButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return stage->modes().mode() == "online"; }, 10000));
        friend_stage->_open_online();
        find<QLineEdit>(*friend_stage, "RoomCodeField")->setText(session(*stage).room);
        find<QPushButton>(*friend_stage, "RoomJoinButton")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return friend_stage->modes().mode() == "online"; }, 10000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return session(*stage).can_interact(); }, 10000));
    }
};

TEST_F(StageRooms, CreateShareJoinPlayAndLeave)
{
    // The desk home's SALA PRIVADA entry opens the room menu.
    auto* entry = stage->hub->findChild<QPushButton*>(QStringLiteral("PrivateRoomButton"));
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
    test_render::grab(stage.get(), "stage_home_with_private_room");
    entry->click();
    EXPECT_EQ(stage->modes().mode(), "online_menu");
    EXPECT_FALSE(stage->hub->isVisible() && stage->hub->is_home_visible());
    EXPECT_TRUE(stage->room_screens->menu()->isVisible());
    find<QPushButton>(*stage, "RoomCreateTabButton")->click();
    find<QPushButton>(*stage, "RoomCreateButton")->click();
    test_render::grab(stage.get(), "stage_room_menu");
    // The player's name shows whole in the title face, its last capital's end included.
    QLabel* name = stage->room_screens->menu_player()->name_label();
    EXPECT_GT(name->width(), QFontMetricsF(name->font()).horizontalAdvance(name->text()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->modes().mode() == "online"; }, 10000));
    EXPECT_TRUE(stage->game->isVisible());
    EXPECT_TRUE(stage->room_screens->hud()->isVisible());
    const QString code = session(*stage).room;
    ASSERT_EQ(code.size(), 6);

    friend_stage->_open_online();
    find<QLineEdit>(*friend_stage, "RoomCodeField")->setText(code.toLower());
    find<QPushButton>(*friend_stage, "RoomJoinButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return friend_stage->modes().mode() == "online"; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return session(*stage).can_interact(); }, 10000));

    world::BoardModel& mine = stage->game->model();
    world::BoardModel& theirs = friend_stage->game->model();
    EXPECT_TRUE(theirs.board_flipped());
    mine.click_cell(sq("e2"));
    mine.click_cell(sq("e4"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return theirs.move_count == 1; }, 10000));
    EXPECT_EQ(theirs.pieces.at(sq("e4")).code(), "wP");

    // Leaving asks first, then resigns the running game and goes home.
    stage->return_to_home();
    ASSERT_EQ(stage->modes().pending_navigation(), "home");
    stage->modes().confirm_navigation();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->modes().mode() == "home"; }, 10000));
    EXPECT_FALSE(session(*stage).joined());
    ASSERT_TRUE(QTest::qWaitFor([&] { return theirs.game_over; }, 10000));
    EXPECT_EQ(theirs.status, QString::fromUtf8("DESISTÊNCIA — PRETAS VENCEM"));
}

// The room board carries the letters and digits around its square, each side's turned with
// its board: the friend who joins plays Black and reads h to a, 1 to 8 from the top.
TEST_F(StageRooms, EachSidesBoardShowsItsOwnCoordinates)
{
    test_support::ConsoleLines console;
    stage->_open_online();
    ASSERT_NO_FATAL_FAILURE(create_and_let_the_friend_join());
    ASSERT_TRUE(QTest::qWaitFor([&] { return friend_stage->game->board_flipped(); }, 10000));
    // Each program tells its console once that it joined the room.
    const QString joined = QStringLiteral("SALA = ") + session(*stage).room;
    EXPECT_EQ(console.starting(QStringLiteral("SALA = ")), (QStringList{joined, joined}));

    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES), QSize(360, 360)};
    std::vector<stage::testing::MarginLabels> sides;
    for (int black = 0; black < 2; ++black) {
        stage::Stage& s = black ? *friend_stage : *stage;
        world::World* w = s.game;
        ASSERT_TRUE(w->shows_margin_coordinates());
        const QImage shot = test_render::grab(&s, black ? "room_black" : "room_white");
        // The square with its band of labels, as the window shows it.
        const QRectF band = world::BoardGeometry::board_rect().adjusted(-30, -30, 30, 30);
        const QRect on_window(w->mapTo(&s, w->to_widget(band.topLeft()).toPoint()),
                              w->mapTo(&s, w->to_widget(band.bottomRight()).toPoint()));
        EXPECT_TRUE(kept.matches(shot.copy(on_window), black ? QStringLiteral("room_board_black")
                                                             : QStringLiteral("room_board_white")));
        sides.push_back({shot, &s, w});
    }
    stage::testing::expect_turned(sides[0], sides[1]);
}

// The room's HUD keeps beside the board at every window size: it covers no square nor the
// labels around them, stays inside the window, and every button shows its whole caption.
TEST_F(StageRooms, TheRoomHudStaysBesideTheBoardAndInsideTheWindow)
{
    stage->_open_online();
    ASSERT_NO_FATAL_FAILURE(create_and_let_the_friend_join());
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES)};
    for (const QSize size : {QSize(1920, 1080), QSize(1360, 1105), QSize(1280, 720)}) {
        SCOPED_TRACE(size.width());
        stage->resize(size);
        for (int i = 0; i < 6; ++i) {
            stage->clock.step(1.0 / 60.0);
            QCoreApplication::processEvents();
        }
        const QString name = QStringLiteral("room_game_%1x%2").arg(size.width()).arg(size.height());
        const QImage shot = test_render::grab(stage.get(), name.toLatin1().constData());
        world::World* w = stage->game;
        const QRectF band = world::BoardGeometry::board_rect().adjusted(-30, -30, 30, 30);
        const QRect board(w->mapTo(stage.get(), w->to_widget(band.topLeft()).toPoint()),
                          w->mapTo(stage.get(), w->to_widget(band.bottomRight()).toPoint()));
        const QRect window = stage->rect();
        EXPECT_TRUE(window.contains(board)) << board.x() << "," << board.y();
        QFrame* hud = stage->room_screens->hud();
        ASSERT_TRUE(hud->isVisible());
        const QRect on_window(hud->mapTo(stage.get(), QPoint(0, 0)), hud->size());
        EXPECT_FALSE(on_window.intersects(board))
            << on_window.x() << "," << on_window.y() << " " << on_window.width() << "x"
            << on_window.height();
        EXPECT_TRUE(window.contains(on_window));
        // Nor the home button or the two material rows.
        EXPECT_FALSE(on_window.intersects(stage->home_button->geometry()));
        for (const QRectF& row : {stage->material_hud->top_rect, stage->material_hud->bottom_rect})
            EXPECT_FALSE(QRectF(on_window).intersects(row));
        for (QPushButton* b : hud->findChildren<QPushButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            const QRect r(b->mapTo(stage.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(window.contains(r));
            EXPECT_FALSE(r.intersects(board));
            EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), r.width() - 12);
        }
        // The room's code is new at every run: its line is left out of the comparison.
        QImage compared = shot;
        if (auto* summary =
                stage->room_screens->findChild<QLabel*>(QStringLiteral("RoomSummary"))) {
            QPainter p(&compared);
            p.fillRect(QRect(summary->mapTo(stage.get(), QPoint(0, 0)), summary->size()),
                       Qt::black);
        }
        EXPECT_TRUE(kept.matches(compared, name));
    }
}

// A private-room game played to mate reaches both players' match history as a room game
// (the other seat as the opponent, no match id) and opens in the analysis from the history.
TEST_F(StageRooms, ARoomGameToMateIsInBothHistoriesAndOpensInTheAnalysis)
{
    stage->hub->findChild<QPushButton*>(QStringLiteral("PrivateRoomButton"))->click();
    ASSERT_NO_FATAL_FAILURE(create_and_let_the_friend_join());

    // Both programs run frames, as they would on screen.
    const auto frames_until = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor([&] {
            stage->clock.step(1.0 / 60.0);
            friend_stage->clock.step(1.0 / 60.0);
            return done();
        }, 10000);
    };
    const QStringList line{"f2f3", "e7e5", "g2g4", "d8h4"};
    for (int i = 0; i < line.size(); ++i) {
        stage::Stage& mover = i % 2 == 0 ? *stage : *friend_stage;
        world::BoardModel& b = mover.game->model();
        ASSERT_TRUE(frames_until([&] { return session(mover).can_interact(); })) << i;
        b.click_cell(sq(line[i].left(2).toLatin1().constData()));
        b.click_cell(sq(line[i].mid(2).toLatin1().constData()));
        ASSERT_TRUE(frames_until([&] {
            return stage->game->model().move_count == i + 1 && friend_stage->game->model().move_count == i + 1;
        })) << i;
    }
    ASSERT_TRUE(frames_until([&] {
        return stage->match_history->entries().size() == 1 && friend_stage->match_history->entries().size() == 1;
    }));
    const struct {
        stage::Stage* who;
        const char* colour;
        const char* opponent;
        const char* result;
    } sides[] = {{stage.get(), "w", "Pretas", "loss"}, {friend_stage.get(), "b", "Brancas", "win"}};
    for (const auto& side : sides) {
        SCOPED_TRACE(side.colour);
        const QJsonObject entry = side.who->match_history->entries().first().toObject();
        EXPECT_EQ(entry.value("mode").toString(), "room");
        EXPECT_EQ(entry.value("color").toString(), side.colour);
        EXPECT_EQ(entry.value("opponent").toString(), side.opponent);
        EXPECT_EQ(entry.value("result").toString(), side.result);
        EXPECT_EQ(entry.value("match_id").toString(), "");
        const auto record = analysis::MatchHistory::record_of(entry);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->moves, line);
        EXPECT_EQ(analysis::MatchHistory::mode_name("room"), "Sala privada");
    }
    // The winner leaves the room and opens the game from the history page.
    friend_stage->return_to_home();
    if (friend_stage->modes().leave_confirmation_visible()) friend_stage->modes().confirm_navigation();
    ASSERT_TRUE(frames_until([&] { return friend_stage->modes().mode() == "home"; }));
    friend_stage->hub->findChild<QPushButton*>(QStringLiteral("MainAction9"))->click();
    QPushButton* analyse = nullptr;
    ASSERT_TRUE(frames_until([&] {
        for (auto* b : friend_stage->hub->findChildren<QPushButton*>(QStringLiteral("HistoryAnalyze")))
            if (b->isVisible() && b->isEnabled()) analyse = b;
        return analyse != nullptr;
    }));
    // The picture waits for the page to fade in.
    QTest::qWait(1500);
    friend_stage->clock.step(0.5);
    test_render::grab(friend_stage.get(), "stage_history_with_a_room_game");
    analyse->click();
    ASSERT_TRUE(friend_stage->analysis_ui && friend_stage->analysis_ui->isVisible());
    EXPECT_EQ(friend_stage->analysis_ui->record.mode, "room");
}

// A room game lies on the same match table as the bot and online games: the table's picture,
// a plate for each seat (the other seat as the king of its colour, the player with their own
// portrait and name; a room's games have no clock), and the room's panel in the table's box.
// Waiting for the friend, playing and after the game, at a large, a tall and a small window,
// the panel stays clear of the board and every button shows its icon and whole caption.
TEST_F(StageRooms, TheRoomGameLiesOnTheMatchTableInEveryState)
{
    stage->_open_online();
    find<QPushButton>(*stage, "RoomCreateTabButton")->click();
    find<QPushButton>(*stage, "RoomCreateButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stage->modes().mode() == "online"; }, 10000));
    const auto frames_until = [&](const std::function<bool()>& done) {
        return QTest::qWaitFor([&] {
            stage->clock.step(1.0 / 60.0);
            friend_stage->clock.step(1.0 / 60.0);
            return done();
        }, 10000);
    };
    const auto play = [&](const QStringList& line) {
        for (const QString& move : line) {
            const int before = stage->game->model().move_count;
            stage::Stage& mover = before % 2 == 0 ? *stage : *friend_stage;
            ASSERT_TRUE(frames_until([&] { return session(mover).can_interact(); })) << before;
            mover.game->model().click_cell(sq(move.left(2).toLatin1().constData()));
            mover.game->model().click_cell(sq(move.mid(2).toLatin1().constData()));
            ASSERT_TRUE(frames_until([&] {
                return stage->game->model().move_count == before + 1 &&
                       friend_stage->game->model().move_count == before + 1;
            })) << before;
        }
    };
    const test_render::KeptPicture kept{QStringLiteral(VELDOR_STAGE_REFERENCES)};
    const QList<QSize> sizes{QSize(1920, 1080), QSize(1360, 1105), QSize(640, 400)};
    const struct {
        const char* name;
        std::function<void()> reach;
        bool rematch;
    } states[] = {
        {"waiting", [] {}, false},
        {"playing",
         [&] {
             friend_stage->_open_online();
             find<QLineEdit>(*friend_stage, "RoomCodeField")->setText(session(*stage).room);
             find<QPushButton>(*friend_stage, "RoomJoinButton")->click();
             ASSERT_TRUE(frames_until([&] { return session(*stage).can_interact(); }));
             play({"e2e4", "e7e5"});
         },
         true},
        {"over", [&] { play({"f1c4", "b8c6", "d1h5", "g8f6", "h5f7"}); }, true},
    };
    ranked::BoardSkin* skin = stage->board_skin;
    for (const auto& state : states) {
        SCOPED_TRACE(state.name);
        ASSERT_NO_FATAL_FAILURE(state.reach());
        for (const QSize size : sizes) {
            SCOPED_TRACE(size.width());
            stage->resize(size);
            ASSERT_TRUE(frames_until([&] { return skin->on && stage->room_screens->on_table(); }));
            // Past the last move's animation.
            for (int i = 0; i < 90; ++i) {
                stage->clock.step(1.0 / 60.0);
                QCoreApplication::processEvents();
            }
            const QString name =
                QStringLiteral("room_table_%1_%2x%3").arg(state.name).arg(size.width()).arg(size.height());
            const QImage shot = test_render::grab(stage.get(), name.toLatin1().constData());
            EXPECT_EQ(skin->art(), QString::fromLatin1(ranked::BoardSkin::ART_ROOM));

            // The two plates: the other seat above, the player below, with their portraits.
            // (A line too long for a small plate ends in an ellipsis.)
            const auto whole = [](QLabel* l) {
                return l->text() == l->property("skin_elided").toString()
                           ? l->property("skin_whole").toString()
                           : l->text();
            };
            ASSERT_EQ(skin->bot_labels().size(), 4);
            // Until someone joins the other seat has no name; then it is the name it gave.
            const QString other = QString::fromLatin1(state.name) == QLatin1String("waiting")
                                      ? QString::fromUtf8("ADVERSÁRIO")
                                      : friend_stage->hub->shown_name();
            EXPECT_EQ(whole(skin->bot_labels()[0]), other);
            EXPECT_EQ(whole(skin->bot_labels()[1]), QString::fromUtf8("Pretas · Sala privada"));
            EXPECT_EQ(whole(skin->bot_labels()[2]), stage->hub->shown_name());
            EXPECT_EQ(whole(skin->bot_labels()[3]), QString::fromUtf8("Você joga de Brancas"));
            for (QLabel* portrait : skin->bot_portraits()) {
                EXPECT_TRUE(portrait->isVisible());
                EXPECT_FALSE(portrait->pixmap().isNull());
            }

            const QRect window = stage->rect();
            world::World* w = stage->game;
            const QRectF band = world::BoardGeometry::board_rect().adjusted(-30, -30, 30, 30);
            const QRect board(w->mapTo(stage.get(), w->to_widget(band.topLeft()).toPoint()),
                              w->mapTo(stage.get(), w->to_widget(band.bottomRight()).toPoint()));
            QFrame* hud = stage->room_screens->hud();
            ASSERT_TRUE(hud->isVisible());
            const QRect panel(hud->mapTo(stage.get(), QPoint(0, 0)), hud->size());
            EXPECT_TRUE(window.contains(panel));
            EXPECT_FALSE(panel.intersects(board));
            EXPECT_FALSE(panel.intersects(stage->home_button->geometry()));
            for (bool bottom : {false, true})
                EXPECT_FALSE(QRectF(panel).intersects(skin->map(ranked::PcRegions::card(bottom))));
            int buttons = 0;
            for (auto* b : hud->findChildren<ui_kit::HudButton*>()) {
                if (!b->isVisible()) continue;
                SCOPED_TRACE(b->objectName().toStdString());
                ++buttons;
                const QRect r(b->mapTo(stage.get(), QPoint(0, 0)), b->size());
                EXPECT_TRUE(panel.contains(r));
                EXPECT_FALSE(b->glyph.isEmpty());
                // The caption at the size it is drawn, whole between the icon and the edge.
                EXPECT_GE(b->font().pixelSize(), 10);
                EXPECT_LE(QFontMetricsF(b->font()).horizontalAdvance(b->text()),
                          b->width() - b->margin_left() - b->margin_right());
            }
            EXPECT_EQ(buttons, 3);
            auto* rematch = hud->findChild<ui_kit::HudButton*>(QStringLiteral("RoomTableRematchButton"));
            ASSERT_NE(rematch, nullptr);
            EXPECT_EQ(rematch->isEnabled(), state.rematch);
            for (const char* plain : {"RoomCopyButton", "RoomRematchButton", "RoomExitButton"})
                EXPECT_FALSE(find<QPushButton>(*stage, plain)->isVisible()) << plain;

            // The room's code is new at every run: the summary is left out of the comparison.
            QImage compared = shot;
            auto* summary = hud->findChild<QLabel*>(QStringLiteral("RoomSummary"));
            ASSERT_NE(summary, nullptr);
            QPainter(&compared).fillRect(QRect(summary->mapTo(stage.get(), QPoint(0, 0)), summary->size()),
                                         Qt::black);
            EXPECT_TRUE(kept.matches(compared, name));
        }
    }
    EXPECT_TRUE(stage->game->model().game_over);

    // The table's buttons ask what the plain HUD's do: the code to the clipboard, and leaving
    // (through the stage's question); back home the table steps down.
    QFrame* hud = stage->room_screens->hud();
    hud->findChild<ui_kit::HudButton*>(QStringLiteral("RoomTableCopyButton"))->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), session(*stage).room);
    hud->findChild<ui_kit::HudButton*>(QStringLiteral("RoomTableExitButton"))->click();
    EXPECT_EQ(stage->modes().pending_navigation(), "home");
    if (stage->modes().leave_confirmation_visible()) stage->modes().confirm_navigation();
    ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == "home"; }));
    EXPECT_FALSE(skin->on);
    EXPECT_FALSE(stage->room_screens->on_table());
}

}  // namespace
