/*
 * Runs the room server as a console program: it reads the settings from the arguments, starts
 * listening and then leaves the work to the event loop.
 */
#include <QCoreApplication>
#include <cstdio>

#include "platform/quit_on_signals.h"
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
        // A request for help also arrives as a failed config, but goes to stdout with exit code 0.
        std::fprintf(help ? stdout : stderr, "%s\n", config.error().c_str());
        return help ? 0 : 2;
    }
    platform::quit_on_signals(app);
    // Kept for the error text, since the config is moved away next.
    const int wanted = config->port;
    room_server::RoomServer server(std::move(config).value());
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "Cannot listen on port %d: %s\n", wanted, started.error().c_str());
        return 1;
    }
    std::printf("VELDOR room server listening on %d\n", int(server.port()));
    // Piped output is buffered, so without this the line could wait.
    std::fflush(stdout);
    return QCoreApplication::exec();
}
