#include <QCoreApplication>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {

int signal_pipe[2] = {-1, -1};

void on_signal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signal_pipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so sockets are closed like on any other exit.
void quit_on_signals(QCoreApplication& app)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signal_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(signal_pipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    std::signal(SIGTERM, on_signal);
    std::signal(SIGINT, on_signal);
}

}  // namespace
#endif

#include "room_server/room_server.h"

// veldor-room-server: the headless private-room server. Plain WebSocket; a deployment puts a
// TLS terminator in front of it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veldor-room-server"));
    auto config = room_server::RoomServerConfig::from_arguments(app.arguments());
    if (!config) {
        const bool help = app.arguments().contains(QStringLiteral("--help")) ||
                          app.arguments().contains(QStringLiteral("-h"));
        std::fprintf(help ? stdout : stderr, "%s\n", config.error().c_str());
        return help ? 0 : 2;
    }
#ifdef Q_OS_UNIX
    quit_on_signals(app);
#endif
    const int wanted = config->port;
    room_server::RoomServer server(std::move(config).value());
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "Cannot listen on port %d: %s\n", wanted, started.error().c_str());
        return 1;
    }
    std::printf("VELDOR room server listening on %d\n", int(server.port()));
    std::fflush(stdout);
    return QCoreApplication::exec();
}
