#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "marcha/ai.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/frame_clock.h"
#include "../support/table_host.h"

namespace {

using BenchHost = bench_support::TableHost;

// The screen in a window of `size`, on the lobby.
struct Screen {
    BenchHost host;
    QWidget window;
    marcha::MarchaUi* ui = nullptr;
    QImage frame;

    explicit Screen(QSize size)
    {
        qputenv("VELDOR_COUNTDOWN", "0");
        host.phone = size.height() > size.width();
        window.resize(size);
        ui = new marcha::MarchaUi(&window);
        ui->tutorial_path = QStringLiteral("/dev/null/none");  // no file: the tutorial is skipped below
        ui->setup(&host, nullptr);
        window.show();
        ui->open();
        ui->tut_page = -1;
        frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
    }
    void draw(const QRegion& region = QRegion())
    {
        ui->view->render(&frame, QPoint(), region, QWidget::DrawChildren);
    }
    // A match on the player's turn.
    void table()
    {
        ui->start_game();
        for (int i = 0; i < 2000 && !(ui->my_turn() && !ui->busy); ++i) host.clock.step(0.05);
        // One position for every run: two pawns out, a hand with marks on it.
        auto& g = *ui->g;
        for (int s = 0; s < 4; ++s)
            for (int i = 0; i < 4; ++i) g.pawns[s][i] = marcha::Cell{marcha::Zone::home, i};
        g.pawns[0][2] = marcha::Cell{marcha::Zone::track, 3};
        g.pawns[1][0] = marcha::Cell{marcha::Zone::track, 12};
        g.pawns[2][0] = marcha::Cell{marcha::Zone::lane, 3};
        g.hands[0] = {marcha::Rank::A, marcha::Rank::R9, marcha::Rank::R10, marcha::Rank::Q};
        ui->clear_selection();
        ui->flash.clear();
        ui->_redraw();
        draw();
    }
    // A pawn of seat 1 hopping along twelve cells.
    void hop()
    {
        auto& g = *ui->g;
        g.pawns[1][0] = marcha::Cell{marcha::Zone::track, 21};
        marcha::Pawns before = g.pawns;
        before[1][0] = marcha::Cell{marcha::Zone::track, 9};
        std::vector<marcha::Cell> path;
        for (int i = 10; i <= 21; ++i) path.push_back({marcha::Zone::track, i});
        marcha::Event hop;
        hop.type = marcha::EventType::move;
        hop.pawn = {1, 0};
        hop.path = path;
        ui->anim.start({hop}, before, g.pawns, {});
    }
};

double thread_cpu_ms()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void print_load(benchmark::State& state)
{
    std::FILE* f = std::fopen("/proc/loadavg", "r");
    double a = 0;
    if (f && std::fscanf(f, "%lf", &a) == 1) state.counters["loadavg"] = a;
    if (f) std::fclose(f);
}

// One frame with a pawn hopping: the frame clock's step and the view drawn as the window
// draws it. Goal 4 ms.
void MarchaHopFrame(benchmark::State& state)
{
    Screen s(QSize(int(state.range(0)), int(state.range(1))));
    s.table();
    s.hop();
    for (auto _ : state) {
        if (!s.ui->anim.running()) s.hop();
        s.host.clock.step(1.0 / 60);
        s.draw();
        benchmark::DoNotOptimize(s.frame.constBits());
    }
    print_load(state);
}
BENCHMARK(MarchaHopFrame)->Args({1920, 1080})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A still table on the player's turn: what a frame repaints (the clock, the hand's marks).
// Goal 1 ms.
void MarchaStillPartial(benchmark::State& state)
{
    Screen s(QSize(int(state.range(0)), int(state.range(1))));
    s.table();
    s.ui->view->bats.clear();
    s.ui->view->bat_next = 1e9;
    s.draw();
    const QRegion changed = s.ui->view->still_region();
    if (changed.isEmpty()) state.SkipWithError("the table is not still");
    for (auto _ : state) {
        s.draw(changed);
        benchmark::DoNotOptimize(s.frame.constBits());
    }
    state.counters["share"] = double(changed.boundingRect().width()) * changed.boundingRect().height() /
                              (double(s.frame.width()) * s.frame.height());
    print_load(state);
}
BENCHMARK(MarchaStillPartial)->Args({1920, 1080})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The whole window repainted on a still table. Goal 8 ms.
void MarchaWholeRepaint(benchmark::State& state)
{
    Screen s(QSize(int(state.range(0)), int(state.range(1))));
    s.table();
    for (auto _ : state) {
        s.draw();
        benchmark::DoNotOptimize(s.frame.constBits());
    }
    print_load(state);
}
BENCHMARK(MarchaWholeRepaint)->Args({1920, 1080})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// From CONTRA BOTS on the lobby to the first table frame drawn. Goal 50 ms.
void MarchaFirstTableFrame(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Screen>(size);
        s->draw();
        // The player reads the lobby for two seconds before pressing: its frames prepare the
        // table's card art.
        for (int i = 0; i < 120; ++i) s->host.clock.step(1.0 / 60);
        s->draw();
        state.ResumeTiming();
        s->ui->press(QStringLiteral("lobby_bots"));
        s->host.clock.step(1.0 / 60);
        s->draw();
        benchmark::DoNotOptimize(s->frame.constBits());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    print_load(state);
}
BENCHMARK(MarchaFirstTableFrame)->Args({1920, 1080})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// A new match as the player meets it: CONTRA BOTS pressed on the lobby, the first table
// frame, then every frame until the first move of the match has played out (the player's,
// chosen at once as a quick click would; a bot's when a bot opens). The time of an iteration
// is its worst frame after the first; the first frame is a counter. Goals: the first frame
// within 50 ms, no frame of the first move over 8 ms.
void MarchaFirstMoveFrames(benchmark::State& state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    double first_sum = 0, first_max = 0, worst_cpu_sum = 0;
    int runs = 0;
    for (auto _ : state) {
        auto s = std::make_unique<Screen>(size);
        s->draw();
        for (int i = 0; i < 120; ++i) s->host.clock.step(1.0 / 60);
        s->draw();
        QElapsedTimer timer;
        timer.start();
        s->ui->press(QStringLiteral("lobby_bots"));
        s->host.clock.step(1.0 / 60);
        s->draw();
        const double first = timer.nsecsElapsed() / 1e6;
        first_sum += first;
        first_max = std::max(first_max, first);
        ++runs;
        double worst = 0, worst_cpu = 0;
        bool moved = false;
        for (int frame = 0; frame < 60 * 40; ++frame) {
            marcha::MarchaUi& ui = *s->ui;
            if (!ui.g) break;
            if (ui.plays > 0 && !ui.anim.running() && ui.flies.empty()) break;
            timer.restart();
            const double cpu0 = thread_cpu_ms();
            if (!moved && ui.my_turn() && !ui.busy) {
                if (const auto m = marcha::Ai::choose(*ui.g, 0)) {
                    ui.pending = *m;
                    ui.confirm();
                }
                moved = true;
            }
            s->host.clock.step(1.0 / 60);
            s->draw();
            worst = std::max(worst, timer.nsecsElapsed() / 1e6);
            const double cpu = thread_cpu_ms() - cpu0;
            worst_cpu = std::max(worst_cpu, cpu);
            if (std::getenv("MARCHA_BENCH_TRACE") && cpu > 4)
                std::fprintf(stderr, "frame %d cpu %.1f ms plays %d busy %d flies %zu anim %d turn %d\n", frame, cpu,
                             ui.plays, int(ui.busy), ui.flies.size(), int(ui.anim.running()), ui.g ? ui.g->turn : -1);
        }
        worst_cpu_sum += worst_cpu;
        state.SetIterationTime(worst / 1000);
    }
    state.counters["first_frame_ms"] = runs ? first_sum / runs : 0;
    state.counters["first_frame_max_ms"] = first_max;
    // The worst frame's time on this thread alone, the machine's other load left out.
    state.counters["worst_frame_cpu_ms"] = runs ? worst_cpu_sum / runs : 0;
    print_load(state);
}
BENCHMARK(MarchaFirstMoveFrames)
    ->Args({1920, 1080})
    ->Args({1080, 1920})
    ->UseManualTime()
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond);

// The window resized between a desktop and a phone-like shape: the layout and the next frame.
// Goal 30 ms.
void MarchaResize(benchmark::State& state)
{
    Screen s(QSize(int(state.range(0)), int(state.range(1))));
    s.table();
    const QSize a(int(state.range(0)), int(state.range(1)));
    const QSize b(a.width() * 9 / 10, a.height() * 11 / 10);
    bool flip = false;
    for (auto _ : state) {
        const QSize to = flip ? a : b;
        flip = !flip;
        s.window.resize(to);
        s.ui->resize(to);
        if (s.frame.size() != to) s.frame = QImage(to, QImage::Format_ARGB32_Premultiplied);
        s.draw();
        benchmark::DoNotOptimize(s.frame.constBits());
    }
    print_load(state);
}
BENCHMARK(MarchaResize)->Args({1920, 1080})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

}  // namespace
