#pragma once

#include <gtest/gtest.h>

#include <QJsonArray>
#include <memory>

#include "room_server/room_server.h"
#include "room_ws.h"

namespace room_test {

inline QJsonArray sq(const char* name)
{
    return QJsonArray{name[0] - 'a', 8 - (name[1] - '0')};
}

inline QString text(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The piece code on a cell of a state message, "" when empty.
inline QString piece_at(const QJsonObject& state, const char* cell)
{
    const QJsonArray at = sq(cell);
    for (const QJsonValue& v : state.value("board").toArray()) {
        const QJsonArray e = v.toArray();
        if (e.at(0) == at.at(0) && e.at(1) == at.at(1)) return e.at(2).toString();
    }
    return {};
}

// A room server in this process on a free loopback port, on clocks the test moves, with the
// per-address limits opened wide (every test client comes from 127.0.0.1) unless a test
// narrows them before start().
class RoomFixture : public ::testing::Test {
protected:
    qint64 now_ms = 1'000'000;
    qint64 now_s = 1'800'000'000;
    room_server::RoomServerConfig config;
    std::unique_ptr<room_server::RoomServer> server;

    void SetUp() override
    {
        config = room_server::RoomServerConfig::defaults();
        config.listen_address = QHostAddress::LocalHost;
        config.port = 0;
        config.max_connections_per_address = 1000;
        config.max_rooms_per_address = 1000;
        config.max_failed_joins_per_address = 1000;
        config.monotonic_ms = [this] { return now_ms; };
        config.unix_s = [this] { return now_s; };
        // The tests call step() themselves.
        config.step_interval_ms = 3'600'000;
    }

    void start()
    {
        server = std::make_unique<room_server::RoomServer>(config);
        const auto started = server->start();
        ASSERT_TRUE(started) << started.error();
    }

    // Where clients connect: the server of this process, started on first use.
    virtual QUrl server_url()
    {
        if (!server) start();
        return server->url();
    }

    std::unique_ptr<Ws> client()
    {
        auto ws = std::make_unique<Ws>();
        EXPECT_TRUE(ws->open(server_url()));
        return ws;
    }

    // Moves both clocks on (the rate window too) and runs the timed checks.
    void pass_ms(qint64 ms)
    {
        now_ms += ms;
        now_s += ms / 1000;
        server->step();
    }

    // A started room: White created it, Black joined; both have read their welcome and the
    // state after the join.
    struct Pair {
        std::unique_ptr<Ws> white;
        std::unique_ptr<Ws> black;
        QString code;
        QString white_token;
        QString black_token;
        int revision = 0;
    };
    Pair pair()
    {
        Pair p;
        p.white = client();
        const QJsonObject welcome = p.white->ask({{"type", "create"}}, "welcome");
        p.code = welcome.value("room").toString();
        p.white_token = welcome.value("token").toString();
        p.white->wait("state");
        p.black = client();
        const QJsonObject joined = p.black->ask({{"type", "join"}, {"room", p.code}}, "welcome");
        p.black_token = joined.value("token").toString();
        p.black->wait("state");
        p.white->wait("state");
        return p;
    }

    // Plays a move for the colour that sends it and returns the state both seats receive.
    QJsonObject play(Pair& p, Ws& mover, const char* from, const char* to)
    {
        mover.send({{"type", "move"}, {"revision", p.revision}, {"from", sq(from)}, {"to", sq(to)}});
        const QJsonObject state = mover.wait("state");
        Ws& other = &mover == p.white.get() ? *p.black : *p.white;
        const QJsonObject echoed = other.wait("state");
        EXPECT_EQ(state, echoed);
        p.revision = state.value("revision").toInt();
        return state;
    }
};

}  // namespace room_test
