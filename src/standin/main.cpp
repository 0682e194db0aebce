#include <QCoreApplication>
#include <QLoggingCategory>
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

// SIGTERM and SIGINT end the event loop, so the store is closed like on any other exit.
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

#include "standin/standin_server.h"

// veldor-standin: the local game server and auth service. Prints the client settings with the
// ports actually bound, then a "ready" line, and serves until it is stopped.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("veldor-standin"));
    auto config = standin::StandinConfig::from_arguments(app.arguments());
    if (!config) {
        const bool help = app.arguments().contains(QStringLiteral("--help")) ||
                          app.arguments().contains(QStringLiteral("-h"));
        std::fprintf(help ? stdout : stderr, "%s\n", config.error().c_str());
        return help ? 0 : 2;
    }
#ifdef Q_OS_UNIX
    quit_on_signals(app);
#endif
    if (config->quiet) QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));

    standin::StandinServer server(std::move(config).value());
    if (auto started = server.start(); !started) {
        std::fprintf(stderr, "veldor-standin: %s\n", started.error().c_str());
        return 1;
    }
    std::printf("%sveldor-standin ready\n", server.client_settings().toUtf8().constData());
    std::fflush(stdout);
    const int status = app.exec();
    std::printf("veldor-standin stopped\n");
    return status;
}
