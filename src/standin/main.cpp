#include <QCoreApplication>
#include <QLoggingCategory>
#include <cstdio>

#include "platform/quit_on_signals.h"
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
    platform::quit_on_signals(app);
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
