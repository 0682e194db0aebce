// The main of the benchmarks that draw widgets: an offscreen application with the game's own
// fonts, so text is laid out as the program lays it out, and a data folder of its own, so a
// benchmark never touches a player's files.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QStandardPaths>

#include "platform/fonts.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    platform::Fonts::apply();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
