// Two programs in one private room on the real room server process; one leaves through the
// stage's confirmation ("SAIR DA SALA?"), on a good link or while its link is down, and the
// other is told the game is over and both histories keep the game.

#include <QDialog>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../room_server/room_server_process.h"
#include "analysis/match_history.h"
#include "fault_proxy/fault_proxy.h"
#include "rooms/room_farewell.h"
#include "rooms/room_screens.h"
#include "rooms/room_session.h"
#include "stage/medieval_modal.h"
#include "stage_fixture.h"
#include "world/board_model.h"
#include "world/world.h"

namespace {

using stage::testing::StageTest;

chess::Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

class StageRoomLeave : public StageTest {
protected:
    room_test::RoomServerProcess server;
    faultnet::FaultProxy proxy;
    std::unique_ptr<stage::Stage> friend_stage;

    void SetUp() override
    {
        ASSERT_TRUE(server.start(QStringLiteral(VELDOR_ROOM_SERVER_EXE)));
        ASSERT_TRUE(proxy.listen(QStringLiteral("127.0.0.1"), quint16(server.url().port())));
        QFile::remove(platform::DataDir::file(QStringLiteral("online_session.cfg")));
        // The one who leaves reaches the server through the proxy, the friend directly.
        qputenv("VELDOR_ROOM_URL", QStringLiteral("ws://127.0.0.1:%1").arg(proxy.port()).toUtf8());
        StageTest::SetUp();
        qputenv("VELDOR_ROOM_URL", server.url().toString().toUtf8());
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
    // Both programs' frames at the pace of real time until `done`.
    bool frames_until(const std::function<bool()>& done, int timeout_ms = 15000)
    {
        QElapsedTimer t;
        t.start();
        qint64 last = 0;
        while (t.elapsed() < timeout_ms) {
            if (done()) return true;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            QThread::msleep(2);
            const qint64 now = t.elapsed();
            const double delta = double(std::max<qint64>(1, now - last)) / 1000.0;
            stage->clock.step(delta);
            friend_stage->clock.step(delta);
            last = now;
        }
        return done();
    }
    // The room games in one program's history, newest first.
    static QList<QJsonObject> room_games(stage::Stage& s)
    {
        QList<QJsonObject> out;
        for (const QJsonValue& v : s.match_history->entries())
            if (v.toObject().value("mode").toString() == QLatin1String("room")) out << v.toObject();
        return out;
    }
};

TEST_F(StageRoomLeave, ALeaveConfirmedInTheGameEndsItForTheOtherAndReachesBothHistories)
{
    struct Case {
        const char* name;
        bool link_down;  // the leaver's link is cut when the player confirms
    };
    for (const Case c : {Case{"on a good link", false}, Case{"while the link is down", true}}) {
        SCOPED_TRACE(c.name);
        stage->_open_online();
        find<QPushButton>(*stage, "RoomCreateTabButton")->click();
        find<QPushButton>(*stage, "RoomCreateButton")->click();
        ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == "online"; }));
        friend_stage->_open_online();
        find<QLineEdit>(*friend_stage, "RoomCodeField")->setText(session(*stage).room);
        find<QPushButton>(*friend_stage, "RoomJoinButton")->click();
        ASSERT_TRUE(frames_until([&] { return session(*stage).can_interact(); }));

        world::BoardModel& mine = stage->game->model();
        world::BoardModel& theirs = friend_stage->game->model();
        mine.click_cell(sq("e2"));
        mine.click_cell(sq("e4"));
        ASSERT_TRUE(frames_until([&] { return theirs.move_count == 1 && mine.move_count == 1; }));
        theirs.click_cell(sq("e7"));
        theirs.click_cell(sq("e5"));
        ASSERT_TRUE(frames_until([&] { return theirs.move_count == 2 && mine.move_count == 2; }));
        const int mine_before = int(room_games(*stage).size());
        const int theirs_before = int(room_games(*friend_stage).size());

        if (c.link_down) {
            proxy.cut(5000);
            ASSERT_TRUE(frames_until([&] { return !session(*stage).connected; }));
        }
        // The player leaves through the room's exit and the confirmation's red button.
        find<QPushButton>(*stage, "RoomTableExitButton")->click();
        frames_until([] { return false; }, 50);
        ASSERT_TRUE(stage->navigation_dialog->isVisible());
        ASSERT_TRUE(stage->medieval_modal->isVisible());
        EXPECT_EQ(stage->medieval_modal->title(), text("SAIR DA SALA?"));
        QTest::mouseClick(stage->medieval_modal->ok_btn, Qt::LeftButton);
        ASSERT_TRUE(frames_until([&] { return stage->modes().mode() == "home"; }));

        // The friend is told the game is over and who won, not asked to wait.
        ASSERT_TRUE(frames_until([&] { return theirs.game_over; }, 20000));
        EXPECT_EQ(theirs.status, text("DESISTÊNCIA — PRETAS VENCEM"));
        ASSERT_TRUE(frames_until([&] { return !session(*friend_stage).both_connected; }));
        const QString hud = session(*friend_stage).hud_text();
        EXPECT_TRUE(hud.endsWith(text("DESISTÊNCIA — PRETAS VENCEM"))) << hud.toStdString();
        ASSERT_NE(session(*stage).farewell(), nullptr);
        EXPECT_TRUE(frames_until([&] { return session(*stage).farewell()->delivered(); }));

        // Both programs keep the game: a loss for the one who left, a win for the other.
        ASSERT_TRUE(frames_until([&] {
            return int(room_games(*friend_stage).size()) == theirs_before + 1;
        }));
        ASSERT_EQ(int(room_games(*stage).size()), mine_before + 1);
        const QJsonObject left = room_games(*stage).front();
        const QJsonObject stayed = room_games(*friend_stage).front();
        EXPECT_EQ(left.value("result").toString(), QStringLiteral("loss"));
        EXPECT_EQ(stayed.value("result").toString(), QStringLiteral("win"));
        for (const QJsonObject& e : {left, stayed}) {
            const QJsonArray moves = e.value("record").toObject().value("moves").toArray();
            EXPECT_EQ(moves.size(), 2);
        }

        // The friend goes home too, for the next case.
        friend_stage->return_to_home();
        frames_until([] { return false; }, 50);
        if (friend_stage->navigation_dialog->isVisible()) friend_stage->modes().confirm_navigation();
        ASSERT_TRUE(frames_until([&] { return friend_stage->modes().mode() == "home"; }));
        ASSERT_TRUE(frames_until([&] { return !proxy.cutting(); }, 10000));
        // The history keeps one game per start second and mode: the next starts a second on.
        frames_until([] { return false; }, 1100);
    }
}

}  // namespace
