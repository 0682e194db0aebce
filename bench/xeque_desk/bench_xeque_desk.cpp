#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>
#include <memory>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/frame_clock.h"
#include "ui_kit/crisp_tex.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"
#include "xeque/xeque_view_desk.h"
#include "../support/table_host.h"
#include "../support/xeque_table.h"

namespace {

// This thread's processor time in ms: frames are timed by the work they do, not by what a
// busy machine makes them wait.
double cpu_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

using Host = bench_support::TableHost;

constexpr QSize DESKTOP(1920, 1080);

// A desktop window with the screen open on its tutorial, or on a bot match at seed 7.
struct Table : bench_support::XequeTable {
    explicit Table(QSize size, bool start = true, bool countdown = false)
        : XequeTable(size, false, start, countdown)
    {
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            host.clock.step(1.0 / 60);
            draw();
        }
    }
    void to_still()
    {
        // Every picture in, as at a table played a while: these frames outrun the workers.
        ui->art.wait_idle();
        for (int i = 0; i < 60 * 120 && !still(); ++i) host.clock.step(1.0 / 60);
        // The panels are painted two a frame: enough frames for all of them.
        frames(40);
    }
};

// A frame with a card flying to the table, repainting what the view asks for; goal 4 ms.
void DeskCardFlying(benchmark::State& state)
{
    Table table(DESKTOP);
    table.to_still();
    table.ui->fly = {{1, 0.3, 2}};
    table.draw();
    double px = 0;
    for (auto _ : state) {
        table.ui->fly = {{1, 0.3 + 0.004 * double(state.iterations() % 100), 2}};
        const QRegion region = table.ui->view->frame_region();
        for (const QRect& r : region) px += double(r.width()) * r.height();
        table.draw(region);
        benchmark::DoNotOptimize(table.frame.constBits());
    }
    state.counters["region_px"] = px / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(DeskCardFlying)->Unit(benchmark::kMillisecond);

// A still frame: only what moves by itself is repainted; goal 1 ms.
void DeskStillPartial(benchmark::State& state)
{
    Table table(DESKTOP);
    table.to_still();
    const QRegion live = table.ui->view->still_region();
    double px = 0;
    for (const QRect& r : live) px += double(r.width()) * r.height();
    state.counters["live_px"] = px;
    for (auto _ : state) {
        table.draw(live.isEmpty() ? QRegion(0, 0, 1, 1) : live);
        benchmark::DoNotOptimize(table.frame.constBits());
    }
}
BENCHMARK(DeskStillPartial)->Unit(benchmark::kMillisecond);

// The whole window drawn again; goal 8 ms.
void DeskWholeRepaint(benchmark::State& state)
{
    Table table(DESKTOP);
    table.to_still();
    for (auto _ : state) {
        table.draw();
        benchmark::DoNotOptimize(table.frame.constBits());
    }
}
BENCHMARK(DeskWholeRepaint)->Unit(benchmark::kMillisecond);

// From the home opening XEQUE to its first frame, the tutorial page; goal 300 ms.
void DeskHomeToTutorial(benchmark::State& state)
{
    for (auto _ : state) {
        ui_kit::CrispTex::clear_cache();
        auto table = std::make_unique<Table>(DESKTOP, false);
        table->draw();
        benchmark::DoNotOptimize(table->frame.constBits());
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(DeskHomeToTutorial)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every frame of the countdown and the intro while the art warms one copy a frame; the
// slowest frame is the figure (goal: none over 8 ms), and the slowest single copy is named.
// The screen opens on its tutorial, whose first frame is drawn, and JOGAR is pressed at once:
// the earliest a player can start, while the table's pictures are still read on the workers.
void DeskCountdownAndIntro(benchmark::State& state)
{
    double worst_frame = 0, worst_job = 0, worst_intro = -1;
    int worst_at = -1;
    // The match's first frame builds the table scene once; it is reported on its own, also as
    // the time it took on the clock (it may wait for pictures read on other threads).
    double first_frame = 0, first_frame_wall = 0;
    QString worst_name;
    const bool trace = qEnvironmentVariableIsSet("XEQUE_BENCH_TRACE");
    for (auto _ : state) {
        ui_kit::CrispTex::clear_cache();
        Table table(DESKTOP, false, true);
        table.draw();
        xeque::DeskState& st = xeque::DeskState::of(*table.ui->view);
        table.ui->start_game();
        for (int i = 0; i < 60 * 8 && (table.ui->countdown_running() || table.ui->intro_anim >= 0 ||
                                       table.ui->deal_anim < 0); ++i) {
            const std::size_t job = st.warm_next;
            const auto wall0 = std::chrono::steady_clock::now();
            const double t0 = cpu_ms();
            table.host.clock.step(1.0 / 60);
            const double job_ms = cpu_ms() - t0;
            table.draw();
            const double frame_ms = cpu_ms() - t0;
            const double wall_ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
            if (trace && (i == 0 || frame_ms > 5))
                std::fprintf(stderr, "frame %d: %.1f ms (tick %.1f), %.1f ms on the clock, warm-up %s\n", i, frame_ms,
                             job_ms, wall_ms,
                             job < st.warm.size() ? qPrintable(st.warm[job].what + (st.warm_next > job ? QStringLiteral(" done") : QString())) : "list done");
            if (i == 0) {
                first_frame = std::max(first_frame, frame_ms);
                first_frame_wall = std::max(first_frame_wall, wall_ms);
            }
            else if (frame_ms > worst_frame) {
                worst_frame = frame_ms;
                worst_at = i;
                worst_intro = table.ui->intro_anim;
            }
            if (st.warm_next > job && job_ms > worst_job) {
                worst_job = job_ms;
                worst_name = st.warm[job].what;
            }
            if (!table.ui->countdown_running() && table.ui->intro_anim < 0 && table.ui->deal_anim >= 0) break;
        }
    }
    state.counters["worst_frame_ms"] = worst_frame;
    state.counters["worst_job_ms"] = worst_job;
    state.counters["worst_frame_no"] = worst_at;
    state.counters["first_frame_ms"] = first_frame;
    state.counters["first_frame_wall_ms"] = first_frame_wall;
    state.counters["worst_frame_intro_s"] = worst_intro;
    state.SetLabel(("slowest copy " + worst_name).toStdString());
}
BENCHMARK(DeskCountdownAndIntro)->Unit(benchmark::kMillisecond)->Iterations(3);

// A resize of the window and the frame after it; goal 30 ms.
void DeskResize(benchmark::State& state)
{
    Table table(DESKTOP);
    table.to_still();
    bool big = false;
    for (auto _ : state) {
        const QSize size = big ? DESKTOP : QSize(1600, 900);
        big = !big;
        table.window.resize(size);
        table.ui->resize(size);
        table.frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
        table.draw();
        benchmark::DoNotOptimize(table.frame.constBits());
    }
}
BENCHMARK(DeskResize)->Unit(benchmark::kMillisecond);

}  // namespace
