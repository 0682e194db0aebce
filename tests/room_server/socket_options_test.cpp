#include <QDir>
#include <QFileInfo>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include "room_fixture.h"

namespace {

using namespace room_test;

struct Connection {
    int fd = -1;
    bool server_side = false;
    bool no_delay = false;
};

// Every connected TCP socket of this process with one end on `port`: the server's accepted
// sockets and the clients' own, all of them here since the server runs in the test.
std::vector<Connection> connections_on(quint16 port)
{
    std::vector<Connection> found;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString& name : fds.entryList(QDir::Files | QDir::System)) {
        if (!QFileInfo(fds.filePath(name)).symLinkTarget().contains(QLatin1String("socket:")))
            continue;
        const int fd = name.toInt();
        sockaddr_in local{};
        sockaddr_in peer{};
        socklen_t local_size = sizeof local;
        socklen_t peer_size = sizeof peer;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &local_size) != 0 ||
            local.sin_family != AF_INET ||
            getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peer_size) != 0)
            continue;
        const bool server_side = ntohs(local.sin_port) == port;
        if (!server_side && ntohs(peer.sin_port) != port) continue;
        int flag = 0;
        socklen_t flag_size = sizeof flag;
        if (getsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &flag, &flag_size) != 0) continue;
        found.push_back({fd, server_side, flag != 0});
    }
    return found;
}

// A state is a few hundred bytes written while the previous one may still wait for its
// acknowledgement; with Nagle's algorithm on either end it would wait for a delayed ACK.
class RoomSockets : public RoomFixture {};

TEST_F(RoomSockets, BothEndsOfEverySeatSendWithoutWaitingForAnAck)
{
    Pair p = pair();
    play(p, *p.white, "e2", "e4");
    const std::vector<Connection> found = connections_on(server->port());
    ASSERT_EQ(found.size(), 4u);
    int server_side = 0;
    for (const Connection& c : found) {
        server_side += c.server_side;
        EXPECT_TRUE(c.no_delay) << (c.server_side ? "server" : "client") << " socket " << c.fd;
    }
    EXPECT_EQ(server_side, 2);
}

}  // namespace
