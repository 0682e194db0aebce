// The online screens on the raster painter at 1920 x 1080: one frame of the lobby, of the
// search screen and of a result card (goal: at most 4 ms each), and opening the lobby from
// the home (goal: at most 100 ms). The lobby only opens with a game server: the bench starts
// its own stand-in on free loopback ports, unless VELDOR_SERVER_URL names one.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QStandardPaths>
#include <cstdio>

#include "../support/standin_child.h"
#include "hub/main_hub.h"
#include "platform/fonts.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "stage/game_result_overlay.h"
#include "stage/client_root.h"
#include "stage/match_end.h"

namespace {

stage::StageOptions options()
{
    stage::StageOptions o;
    o.run_clock = false;
    o.home_ambience = false;
    o.quit = [] {};
    return o;
}

struct Screen {
    stage::ClientRoot client{options()};
    stage::Stage& stage = *client.stage();
    QImage frame{1920, 1080, QImage::Format_ARGB32_Premultiplied};
    Screen()
    {
        stage.resize(1920, 1080);
        stage.show();
        client.start();
        for (int i = 0; i < 3; ++i) stage.clock.step(1.0 / 60.0);
    }
    void draw()
    {
        stage.clock.step(1.0 / 60.0);
        stage.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    void open_lobby() { emit stage.hub->play_online_requested(); }
};

void run(benchmark::State& state, Screen& s, const char* want)
{
    for (int i = 0; i < 10; ++i) s.draw();
    for (auto _ : state) s.draw();
    state.counters["on_screen"] = s.client.casual_ui->screen == QLatin1String(want);
}

void LobbyFrame(benchmark::State& state)
{
    Screen s;
    s.open_lobby();
    run(state, s, "modes");
}
BENCHMARK(LobbyFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SearchFrame(benchmark::State& state)
{
    Screen s;
    s.open_lobby();
    emit s.client.casual->queued({});
    run(state, s, "searching");
}
BENCHMARK(SearchFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The lobby and the search screen as the window itself draws them: the frame clock steps and
// the window draws again only what that step asked for.
void run_on_screen(benchmark::State& state, Screen& s, const char* want)
{
    for (int i = 0; i < 30; ++i) {
        s.stage.clock.step(1.0 / 60.0);
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        s.stage.clock.step(1.0 / 60.0);
        QCoreApplication::processEvents();
    }
    state.counters["on_screen"] = s.client.casual_ui->screen == QLatin1String(want);
}

void LobbyFrameOnScreen(benchmark::State& state)
{
    Screen s;
    s.open_lobby();
    run_on_screen(state, s, "modes");
}
BENCHMARK(LobbyFrameOnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void SearchFrameOnScreen(benchmark::State& state)
{
    Screen s;
    s.open_lobby();
    emit s.client.casual->queued({});
    run_on_screen(state, s, "searching");
}
BENCHMARK(SearchFrameOnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void ResultFrame(benchmark::State& state)
{
    qputenv("VELDOR_END_PAUSE", "0");
    Screen s;
    s.open_lobby();
    ranked::RankedController* c = s.client.casual;
    c->match_id = QStringLiteral("m1");
    c->status = QStringLiteral("finished");
    c->opponent = {{QStringLiteral("nickname"), QStringLiteral("Ana")}};
    c->last_result = {{QStringLiteral("match_id"), QStringLiteral("m1")},
                      {QStringLiteral("mode"), QStringLiteral("casual_5min")},
                      {QStringLiteral("mode_name"), QStringLiteral("Rápida")},
                      {QStringLiteral("outcome"), QStringLiteral("win")},
                      {QStringLiteral("reason_text"), QStringLiteral("Xeque-mate")}};
    emit c->finished(c->last_result);
    // The card waits one turn of the event loop, for the match record to close.
    for (int i = 0; i < 100 && s.client.casual_ui->screen != QLatin1String("result"); ++i)
        QCoreApplication::processEvents();
    // The stage's own outcome moment would cover the card; the player dismisses it first.
    if (auto* overlay = s.stage.match_end()->result_overlay()) overlay->hide();
    run(state, s, "result");
}
BENCHMARK(ResultFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// From the home's online entry to the end of the lobby's first frame.
void OpenLobbyFromHub(benchmark::State& state)
{
    Screen s;
    for (auto _ : state) {
        state.PauseTiming();
        s.stage.open_home();
        s.draw();
        state.ResumeTiming();
        s.open_lobby();
        s.draw();
    }
    state.counters["on_screen"] = s.client.casual_ui->screen == QLatin1String("modes");
}
BENCHMARK(OpenLobbyFromHub)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    platform::Fonts::apply();
    bench_support::StandinChild standin(QStringLiteral(VELDOR_STANDIN_EXE));
    if (!qEnvironmentVariableIsSet("VELDOR_SERVER_URL") && !standin.start()) {
        std::fprintf(stderr, "no game server: the stand-in did not start (set VELDOR_SERVER_URL)\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
