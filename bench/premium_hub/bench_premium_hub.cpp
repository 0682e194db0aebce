#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QPaintEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "../support/premium_rig.h"
#include "account/account_service.h"
#include "monetization/club_frame.h"
#include "monetization/club_home_entry.h"
#include "monetization/entitlements.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "profile/player_portrait.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

using Rig = bench_support::PremiumRig;

// Drawn as the window draws it: only the region that changed, through everything under it.
void draw(QWidget* window, QImage& frame, const QRegion& dirty)
{
    window->render(&frame, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(frame.constBits());
}

// What the window repaints: the area of each of its paint events.
struct PaintedArea : QObject {
    qint64 area = 0;
    qint64 frames = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            for (const QRect& r : static_cast<QPaintEvent*>(e)->region())
                area += qint64(r.width()) * r.height();
            ++frames;
        }
        return false;
    }
};

// From a closed overlay to its hub page built, asked for the offer and drawn whole. Goal:
// 150 ms.
void OpenHubToFirstFrame(benchmark::State& state)
{
    Rig rig;
    if (!rig.start(QStringLiteral("bench.hub@veldor.test"), QStringLiteral("Bench_Hub"))) {
        state.SkipWithError("the stand-in did not start or the player could not sign up");
        return;
    }
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer part;
    double built = 0, drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.hub->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        part.start();
        rig.hub->open(QStringLiteral("hub"));
        QCoreApplication::processEvents();
        built += part.nsecsElapsed() / 1e6;
        part.start();
        draw(rig.window.get(), frame, QRegion(rig.window->rect()));
        drawn += part.nsecsElapsed() / 1e6;
    }
    // Where the time goes: building the page, drawing the window.
    state.counters["build_ms"] = benchmark::Counter(built, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(OpenHubToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// From the hub page to the Club page and back, each built and drawn whole. Goal: 50 ms per
// change.
void ChangePage(benchmark::State& state)
{
    Rig rig;
    if (!rig.start(QStringLiteral("bench.hub@veldor.test"), QStringLiteral("Bench_Hub"))) {
        state.SkipWithError("the stand-in did not start or the player could not sign up");
        return;
    }
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    bool club = false;
    for (auto _ : state) {
        club = !club;
        rig.hub->show_page(club ? QStringLiteral("club") : QStringLiteral("hub"));
        QCoreApplication::processEvents();
        draw(rig.window.get(), frame, QRegion(rig.window->rect()));
    }
}
BENCHMARK(ChangePage)->Unit(benchmark::kMillisecond)->Iterations(30);

// A full-HD home with the member's Club entry in its plate look: one frame of its shine,
// halo, glow and sparks, the entry's place drawn. Goal: 2 ms.
void ClubEntryFrame(benchmark::State& state)
{
    QWidget window;
    window.resize(1920, 1080);
    window.setStyleSheet(QStringLiteral("background:#14181e;"));
    platform::FrameClock clock;
    auto* entry = new monetization::ClubHomeEntry(&window);
    entry->setGeometry(40, 30, 380, 62);
    entry->bind_clock(&clock);
    window.show();
    entry->set_active(true);
    QCoreApplication::processEvents();
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    const QRegion dirty(entry->geometry().adjusted(-10, -10, 10, 12));
    for (auto _ : state) {
        clock.step(1.0 / 60.0);
        draw(&window, frame, dirty);
    }
}
BENCHMARK(ClubEntryFrame)->Unit(benchmark::kMicrosecond);

// The animated Club frame on a 128 px player portrait in a full-HD window: one tick of the
// clock, then the window's own repaint of what the tick made dirty, into its backing store.
// Goal: 1 ms. `painted_px` is the area repainted per frame, the portrait's rect alone.
void ClubFrameOnPortrait(benchmark::State& state)
{
    QWidget window;
    window.resize(1920, 1080);
    window.setStyleSheet(QStringLiteral("background:#14181e;"));
    platform::FrameClock clock;
    auto* portrait = profile::PlayerPortrait::make(
        nullptr, {{QStringLiteral("frame"), QStringLiteral("club")}}, 128, false, &window);
    portrait->move(200, 200);
    monetization::ClubFrame* frame_widget = portrait->frame_node();
    frame_widget->round_shape = state.range(0) != 0;
    frame_widget->bind_clock(&clock);
    window.show();
    QCoreApplication::processEvents();
    PaintedArea painted;
    window.installEventFilter(&painted);
    for (auto _ : state) {
        clock.step(1.0 / 60.0);
        QCoreApplication::processEvents();
    }
    state.counters["painted_px"] =
        benchmark::Counter(double(painted.area) / double(std::max<qint64>(1, painted.frames)));
}
BENCHMARK(ClubFrameOnPortrait)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
