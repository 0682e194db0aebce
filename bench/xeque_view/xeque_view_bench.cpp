#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/frame_clock.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "../support/table_host.h"
#include "../support/xeque_table.h"

namespace {

// Every window here is a phone's, upright or on its side.
struct Host : bench_support::TableHost {
    Host() { phone = true; }
};

QSize window_size(const benchmark::State& state)
{
    return state.range(0) == 0 ? QSize(1080, 1920) : QSize(1950, 900);
}

// A phone's window with the screen open on a bot match at seed 7.
struct Table : bench_support::XequeTable {
    explicit Table(QSize size, bool start = true) : XequeTable(size, true, start, false) {}
    void step(double seconds)
    {
        for (double t = 0; t < seconds; t += 1.0 / 60) host.clock.step(1.0 / 60);
    }
    // Nothing moves: another seat thinks, no cards fly.
    bool waiting() const
    {
        return ui->phase.isEmpty() && ui->deal_anim < 0 && ui->mesa_anim < 0 && ui->fly.empty() &&
               ui->g->state() == xeque::State::TURN_WAITING && ui->g->turn() != 0 && ui->particles.empty();
    }
    void to_still()
    {
        // Every picture in, as at a table played a while: these frames outrun the workers.
        ui->art.wait_idle();
        for (int i = 0; i < 60 * 120 && !still(); ++i) host.clock.step(1.0 / 60);
        step(0.5);
    }
};

// A frame while the cards are dealt; goal 4 ms.
void XequeDealFrame(benchmark::State& state)
{
    Table table(window_size(state));
    for (int i = 0; i < 600 && !(table.ui->deal_anim >= 0 && table.ui->intro_anim < 0); ++i) {
        table.host.clock.step(1.0 / 60);
    }
    table.draw();
    for (auto _ : state) {
        // Held mid-deal, so every iteration draws cards in flight.
        table.ui->deal_anim = 1.0 + 0.001 * double(state.iterations() % 100);
        table.draw();
        benchmark::DoNotOptimize(table.frame.constBits());
    }
    state.counters["scene_builds"] = table.ui->view->scene_builds();
}

// A still frame while a bot thinks: the region the frame asks for (the pulses of the panel
// and of the calling XEQUE button); goal 1 ms.
void XequeStillPartial(benchmark::State& state)
{
    Table table(window_size(state));
    table.to_still();
    for (int i = 0; i < 60 * 60 && !table.waiting(); ++i) table.host.clock.step(1.0 / 60);
    table.draw();
    table.draw();
    const QRegion dirty = table.ui->view->still_region();
    state.counters["region_px"] = double(dirty.boundingRect().width()) * dirty.boundingRect().height();
    for (auto _ : state) {
        table.draw(dirty);
        benchmark::DoNotOptimize(table.frame.constBits());
    }
}

// The whole window at the player's turn; goal 8 ms.
void XequeWholeRepaint(benchmark::State& state)
{
    Table table(window_size(state));
    table.to_still();
    table.draw();
    for (auto _ : state) {
        table.draw();
        benchmark::DoNotOptimize(table.frame.constBits());
    }
}

// Opening the screen and drawing its first frame (the tutorial page); goal 50 ms.
void XequeFirstFrame(benchmark::State& state)
{
    qputenv("VELDOR_COUNTDOWN", "0");
    for (auto _ : state) {
        state.PauseTiming();
        auto host = std::make_unique<Host>();
        auto window = std::make_unique<QWidget>();
        window->resize(window_size(state));
        QImage frame(window_size(state), QImage::Format_ARGB32_Premultiplied);
        state.ResumeTiming();
        auto* ui = new xeque::XequeUi(window.get());
        ui->setup(host.get());
        window->show();
        ui->open();
        QPainter p(&frame);
        ui->view->render(&p, QPoint(), QRegion(ui->view->rect()), QWidget::DrawChildren);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        window.reset();
        state.ResumeTiming();
    }
}

// The first frame of a match against the bots, from the press on the tutorial.
void XequeFirstMatchFrame(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto table = std::make_unique<Table>(window_size(state), false);
        state.ResumeTiming();
        table->ui->start_game();
        table->draw();
        benchmark::DoNotOptimize(table->frame.constBits());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}

// A resize of the window and the frame after it; goal 30 ms.
void XequeResize(benchmark::State& state)
{
    const QSize a = window_size(state);
    const QSize b = a.width() < a.height() ? QSize(1080, 2340) : QSize(2400, 900);
    Table table(a);
    table.to_still();
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        const QSize to = flip ? b : a;
        table.window.resize(to);
        table.frame = QImage(to, QImage::Format_ARGB32_Premultiplied);
        table.draw();
        benchmark::DoNotOptimize(table.frame.constBits());
    }
}

}  // namespace

BENCHMARK(XequeDealFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(XequeStillPartial)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(XequeWholeRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(XequeFirstFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(XequeFirstMatchFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(XequeResize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
