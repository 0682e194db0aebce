#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>

#include "hub/main_hub.h"
#include "ranked/mobile_hud_art.h"
#include "ranked/mobile_match_hud.h"
#include "stage/client_root.h"
#include "world/world.h"

namespace {

stage::StageOptions options()
{
    stage::StageOptions o;
    o.run_clock = false;
    o.quit = [] {};
    o.user_args = {QStringLiteral("--mobile-test")};
    return o;
}

// A phone bot match with the HUD on at a phone's pixel size, the first pawn on its way.
struct PhoneMatch {
    stage::ClientRoot client{options()};
    stage::Stage& stage = *client.stage();

    explicit PhoneMatch(QSize size)
    {
        stage.resize(size);
        stage.show();
        client.start();
        emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
        for (int i = 0; i < 3; ++i) stage.clock.step(1.0 / 60.0);
        world::BoardModel& b = stage.game->model();
        b.click_cell({4, 6});
        b.click_cell({4, 4});
    }
};

// Where a frame's time goes: each visible layer of the stage drawn on its own, printed once
// per size.
void print_breakdown(stage::Stage& stage, QImage& frame)
{
    std::printf("%dx%d:\n", stage.width(), stage.height());
    for (QObject* child : stage.children()) {
        auto* layer = qobject_cast<QWidget*>(child);
        if (!layer || layer->isWindow() || !layer->isVisible()) continue;
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 20; ++i) layer->render(&frame, layer->pos(), QRegion(), QWidget::DrawChildren);
        std::printf("  %-22s %6.2f ms\n", qPrintable(layer->objectName()), double(t.nsecsElapsed()) / 20e6);
    }
}

// One frame of a phone bot match with the HUD on and one piece held mid-slide: the frame
// clock's step (board, HUD upkeep, strips, material) and the whole stage drawn into an image
// at a phone's pixel size. Compared with the desktop table's goal of at most 5 ms.
void PhoneHudFrameMovingPiece(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    PhoneMatch m(size);
    stage::Stage& stage = m.stage;
    world::BoardModel& b = stage.game->model();
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    stage.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    static int printed = 0;
    if (printed++ < 2) print_breakdown(stage, frame);
    for (auto _ : state) {
        b.animation.move_anim_t = 0.4;  // the pawn stays on its way
        stage.clock.step(1.0 / 60.0);
        stage.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["hud_on"] = m.client.mobile_hud && m.client.mobile_hud->on;
}
BENCHMARK(PhoneHudFrameMovingPiece)
    ->Args({1080, 2340})
    ->Args({2340, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// The same frame as the window itself draws it: the frame clock steps and the window draws
// again only what that step asked for.
void PhoneHudFrameOnScreen(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    PhoneMatch m(size);
    stage::Stage& stage = m.stage;
    world::BoardModel& b = stage.game->model();
    for (int i = 0; i < 10; ++i) {
        stage.clock.step(1.0 / 60.0);
        QApplication::processEvents();
    }
    for (auto _ : state) {
        b.animation.move_anim_t = 0.4;
        stage.clock.step(1.0 / 60.0);
        QApplication::processEvents();
    }
    state.counters["hud_on"] = m.client.mobile_hud && m.client.mobile_hud->on;
}
BENCHMARK(PhoneHudFrameOnScreen)
    ->Args({1080, 2340})
    ->Args({2340, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

// Turning the phone during a match: the stage's layout pass with the HUD laid out again in
// the other orientation and its background composed for the new size. Compared with the
// 30 ms relayout goal of the desktop table.
void PhoneHudRotation(benchmark::State& state)
{
    stage::ClientRoot client(options());
    stage::Stage& stage = *client.stage();
    stage.resize(1080, 2340);
    stage.show();
    client.start();
    emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
    for (int i = 0; i < 3; ++i) stage.clock.step(1.0 / 60.0);
    bool portrait = true;
    for (auto _ : state) {
        portrait = !portrait;
        stage.resize(portrait ? QSize(1080, 2340) : QSize(2340, 1080));
        QApplication::sendPostedEvents();
        benchmark::DoNotOptimize(client.mobile_hud->art()->composed().constBits());
    }
    state.counters["hud_on"] = client.mobile_hud && client.mobile_hud->on;
}
BENCHMARK(PhoneHudRotation)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
