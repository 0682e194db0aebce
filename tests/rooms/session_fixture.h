#pragma once

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <memory>

#include "room_server/room_server.h"
#include "rooms/room_session.h"
#include "world/board_model.h"

namespace rooms_test {

inline chess::Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// One player's program as far as rooms go: a board and the room client driving it, with
// the saved seat in a folder of the test's own.
struct Player {
    world::BoardModel board;
    std::unique_ptr<rooms::RoomSession> session;
    QString seat_path;

    Player(const QString& endpoint, const QString& seat_file) : seat_path(seat_file)
    {
        session = std::make_unique<rooms::RoomSession>();
        session->setup(&board, endpoint, rooms::SeatFile(seat_file));
    }
    // The player clicks a move on the board.
    void play(const char* from, const char* to)
    {
        board.click_cell(sq(from));
        board.click_cell(sq(to));
    }
};

// A real room server on a free loopback port and two players' programs.
class SessionFixture : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::unique_ptr<room_server::RoomServer> server;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        room_server::RoomServerConfig c = room_server::RoomServerConfig::defaults();
        c.listen_address = QHostAddress::LocalHost;
        c.port = 0;
        c.max_connections_per_address = 1000;
        c.max_rooms_per_address = 1000;
        c.max_failed_joins_per_address = 1000;
        server = std::make_unique<room_server::RoomServer>(c);
        ASSERT_TRUE(server->start());
    }

    QString endpoint() const { return server->url().toString(); }
    // A named widget of one player's screens.
    template <class T>
    static T* find(QWidget& root, const char* name)
    {
        return root.findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<Player> player(const char* name)
    {
        return std::make_unique<Player>(endpoint(),
                                        dir.filePath(QString::fromLatin1(name) + ".cfg"));
    }

    // White opens a room, Black joins it by the code; both see the started game.
    void seat_both(Player& white, Player& black)
    {
        white.session->create_room();
        ASSERT_TRUE(QTest::qWaitFor([&] { return white.session->joined(); }, 10000));
        black.session->join_room(white.session->room.toLower());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return black.session->joined() && white.session->can_interact() &&
                       black.session->both_connected;
            },
            10000));
    }

    static bool wait_moves(Player& p, int count)
    {
        return QTest::qWaitFor([&] { return p.board.move_count == count && !p.session->pending; },
                               10000);
    }
};

}  // namespace rooms_test
