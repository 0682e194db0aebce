#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bot/controller.h"
#include "ranked/art_bg.h"
#include "ranked/board_skin.h"
#include "room_server/room_server.h"
#include "rooms/room_screens.h"
#include "stage/stage.h"
#include "hub/main_hub.h"
#include "world/world.h"

namespace {

stage::StageOptions options()
{
    stage::StageOptions o;
    o.run_clock = false;
    o.quit = [] {};
    return o;
}

// Where a frame's time goes: each visible layer of the stage (and each control of the
// navigation layer) drawn on its own, printed once.
void print_breakdown(stage::Stage& stage, QImage& frame)
{
    static bool printed = false;
    if (printed) return;
    printed = true;
    const auto time_of = [&frame](QWidget* w) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 20; ++i) w->render(&frame, w->pos(), QRegion(), QWidget::DrawChildren);
        return double(t.nsecsElapsed()) / 20e6;
    };
    for (QObject* child : stage.children()) {
        auto* layer = qobject_cast<QWidget*>(child);
        if (!layer || layer->isWindow() || !layer->isVisible()) continue;
        std::printf("  %-18s %6.2f ms\n", qPrintable(layer->objectName()), time_of(layer));
        if (layer != stage.navigation) continue;
        for (QObject* c : layer->children()) {
            auto* w = qobject_cast<QWidget*>(c);
            if (w && w->isVisible())
                std::printf("    %-16s %6.2f ms\n", qPrintable(w->objectName()), time_of(w));
        }
    }
}

// One frame of the whole match screen of a bot match at 1920 x 1080: the frame clock's step
// (board, forest scenery with its particles, material balance, controls) and the stage drawn
// with every child into a QImage. Goal: at most 8 ms.
void MatchScreenFrame(benchmark::State& state)
{
    stage::Stage stage(options());
    stage.resize(1920, 1080);
    stage.show();
    stage.start();
    emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
    world::BoardModel& b = stage.game->model();
    b.click_cell({4, 6});
    b.click_cell({4, 4});
    for (int i = 0; i < 30; ++i) stage.clock.step(1.0 / 60.0);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    print_breakdown(stage, frame);
    for (auto _ : state) {
        stage.clock.step(1.0 / 60.0);
        stage.render(&frame, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["mode_bot"] = stage.modes().mode() == QLatin1String("bot");
}
BENCHMARK(MatchScreenFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame with the wood table skin on (every desktop bot game wears it) and one piece
// held mid-slide, so each frame draws a moving piece over the table. Goal: at most 5 ms.
void SkinMatchFrameMovingPiece(benchmark::State& state)
{
    stage::Stage stage(options());
    stage.resize(1920, 1080);
    stage.show();
    stage.start();
    emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
    for (int i = 0; i < 3; ++i) stage.clock.step(1.0 / 60.0);
    world::BoardModel& b = stage.game->model();
    b.click_cell({4, 6});
    b.click_cell({4, 4});
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    stage.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    for (auto _ : state) {
        b.animation.move_anim_t = 0.4;  // the pawn stays on its way
        stage.clock.step(1.0 / 60.0);
        stage.render(&frame, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["skin_on"] = stage.board_skin && stage.board_skin->on;
}
BENCHMARK(SkinMatchFrameMovingPiece)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A window resize during a skinned match: the stage's layout pass with the skin applied at
// the new scale, and the table's margins composed once for the new size. Goal: at most 30 ms.
void SkinResizeRelayout(benchmark::State& state)
{
    stage::Stage stage(options());
    stage.resize(1920, 1080);
    stage.show();
    stage.start();
    emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
    for (int i = 0; i < 3; ++i) stage.clock.step(1.0 / 60.0);
    const QSize sizes[] = {{1920, 1080}, {1700, 1000}, {2200, 1000}, {1366, 768}};
    int n = 0;
    for (auto _ : state) {
        stage.resize(sizes[++n % 4]);
        QApplication::sendPostedEvents();
        if (stage.board_skin) benchmark::DoNotOptimize(stage.board_skin->art_bg()->composed().constBits());
    }
    state.counters["skin_on"] = stage.board_skin && stage.board_skin->on;
}
BENCHMARK(SkinResizeRelayout)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One frame of a private room's game at 1920 x 1080, the room made on an in-process room
// server and waiting for the friend: the board, the table and the room's panel, drawn with
// every child into a QImage. Goal: at most 8 ms.
void RoomMatchFrame(benchmark::State& state)
{
    room_server::RoomServerConfig config = room_server::RoomServerConfig::defaults();
    config.listen_address = QHostAddress::LocalHost;
    config.port = 0;
    room_server::RoomServer server(config);
    if (!server.start()) {
        state.SkipWithError("the room server did not start");
        return;
    }
    qputenv("VELDOR_ROOM_URL", server.url().toString().toUtf8());
    stage::Stage stage(options());
    stage.resize(1920, 1080);
    stage.show();
    stage.start();
    stage._open_online();
    stage.room_screens->findChild<QPushButton*>(QStringLiteral("RoomCreateTabButton"))->click();
    stage.room_screens->findChild<QPushButton*>(QStringLiteral("RoomCreateButton"))->click();
    QElapsedTimer wait;
    wait.start();
    while (stage.modes().mode() != QLatin1String("online") && wait.elapsed() < 10000) {
        stage.clock.step(1.0 / 60.0);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    qunsetenv("VELDOR_ROOM_URL");
    if (stage.modes().mode() != QLatin1String("online")) {
        state.SkipWithError("no room");
        return;
    }
    for (int i = 0; i < 30; ++i) stage.clock.step(1.0 / 60.0);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage.clock.step(1.0 / 60.0);
        stage.render(&frame, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["skin_on"] = stage.board_skin && stage.board_skin->on;
}
BENCHMARK(RoomMatchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Building the stage and drawing its home once, inside a running process.
void StageToFirstHomeFrame(benchmark::State& state)
{
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        stage::Stage stage(options());
        stage.resize(1920, 1080);
        stage.show();
        stage.start();
        stage.clock.step(1.0 / 60.0);
        stage.render(&frame, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(StageToFirstHomeFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

// The program from its launch to the end of its first frame of the home, as a fresh process
// each time (it quits there when VELDOR_QUIT_AFTER_FIRST_FRAME is set). Goal: at most 600 ms.
void print_cold_start()
{
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("VELDOR_QUIT_AFTER_FIRST_FRAME"), QStringLiteral("1"));
        p.setProcessEnvironment(env);
        QElapsedTimer t;
        t.start();
        p.start(QStringLiteral(VELDOR_EXE), {});
        if (!p.waitForFinished(20000) || p.exitCode() != 0) {
            std::printf("cold start: veldor did not finish cleanly\n");
            return;
        }
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "cold start of veldor to the first home frame: median %.0f ms (best %.0f, "
        "worst %.0f; goal 600 ms)\n",
        times[times.size() / 2], times.front(), times.back());
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    print_cold_start();
    return 0;
}
