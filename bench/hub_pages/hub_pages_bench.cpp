#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QPainter>

#include "audio/audio_buses.h"
#include "../../tests/support/player_services.h"
#include "hub/history_page.h"
#include "hub/main_hub.h"
#include "hub/news_feed.h"
#include "hub/news_ticker.h"
#include "ui_kit/outlined_text.h"

namespace {

QJsonArray sixty_games()
{
    QJsonArray entries;
    const char* modes[] = {"bot", "casual", "ranked", "local"};
    for (int i = 0; i < 60; ++i) {
        QJsonArray moves;
        for (int m = 0; m < 40; ++m) moves.append(m % 2 ? QStringLiteral("e7e5") : QStringLiteral("e2e4"));
        const double at = 1760000000.0 - 3600.0 * i;
        entries.append(QJsonObject{
            {"mode_id", "chess"}, {"mode", modes[i % 4]}, {"result", i % 3 ? "win" : "loss"},
            {"opponent", QStringLiteral("Adversário número %1 com um nome comprido").arg(i)},
            {"color", i % 2 ? "b" : "w"}, {"plies", 40}, {"started_at", at}, {"finished_at", at + 600},
            {"record", QJsonObject{{"mode", modes[i % 4]}, {"moves", moves}, {"started_at", at}}}});
    }
    return entries;
}

// Opening the history page on the desk at 1920 x 1080 with 60 games: the rows are built,
// laid out and the page drawn once, as a player sees it appear. Argument 1: the first opening
// of a run, with no outlined text drawn before; 0: a later opening. Goal: at most 100 ms.
void HistoryPageOpen(benchmark::State& state)
{
    test_support::PlayerServices player{{}, nullptr};
    QWidget window;
    window.resize(1920, 1080);
    audio::AudioBuses buses;
    auto* hub = new hub::MainHub(&window);
    hub->setGeometry(window.rect());
    hub->start(&buses, player.services(), QStringLiteral("/dev/null"));
    const QJsonArray entries = sixty_games();
    hub->history_links.entries = [&] { return entries; };
    hub->history_links.summary_for = [](const analysis::MatchRecord& r) {
        return QJsonObject{{"accuracy", 80.0 + r.started_at % 20}};
    };
    hub->history_links.has_report = [](const QJsonObject&) { return true; };
    window.show();
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    double build_ms = 0, draw_ms = 0;
    const qint64 texts_before = ui_kit::OutlinedText::drawn();
    QElapsedTimer t;
    if (state.range(0)) ui_kit::OutlinedText::clear();
    for (auto _ : state) {
        t.start();
        hub->show_page(QStringLiteral("history"));
        build_ms += t.nsecsElapsed() / 1e6;
        t.start();
        window.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
        draw_ms += t.nsecsElapsed() / 1e6;
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        hub->back();
        QApplication::processEvents();
        if (state.range(0)) ui_kit::OutlinedText::clear();
        state.ResumeTiming();
    }
    // Where the time goes: building the rows, and drawing the window once.
    state.counters["build_ms"] = build_ms / double(state.iterations());
    state.counters["draw_ms"] = draw_ms / double(state.iterations());
    // Outlined texts drawn afresh per opening (the rest were copied from the cache).
    state.counters["texts_drawn"] =
        double(ui_kit::OutlinedText::drawn() - texts_before) / double(state.iterations());
}
BENCHMARK(HistoryPageOpen)->Unit(benchmark::kMillisecond)->Arg(1)->Arg(0);

// One frame of the desk's news ticker (390 x 29 at the desk's own scale, doubled for a
// 1080p screen): the step of its clock and its drawing, with a line that scrolls. Goal: at
// most 2 ms.
void TickerFrame(benchmark::State& state)
{
    QWidget window;
    window.resize(800, 100);
    hub::NewsFeed feed;
    feed.apply(QJsonObject{{"banners", QJsonArray{QStringLiteral("ESTRATÉGIA PARA IR MAIS LONGE — "
                                                                  "ONZE LIGAS DO MADEIRA AO CHALLENGER"),
                                                   QStringLiteral("ANALISE AS SUAS PARTIDAS")}}});
    auto* ticker = new hub::NewsTicker(&window);
    ticker->setup(&feed, 19, QColor(0x16, 0x24, 0x40), QColor(0x0a, 0x12, 0x24));
    ticker->setGeometry(0, 0, 780, 58);
    window.show();
    QImage frame(780, 58, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        ticker->tick(1.0 / 60.0);
        QPainter p(&frame);
        ticker->render(p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(TickerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
