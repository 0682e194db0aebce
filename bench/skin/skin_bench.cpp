#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <cstdio>
#include <functional>

#include "hub/main_hub.h"
#include "ranked/board_skin.h"
#include "stage/client_root.h"
#include "world/world.h"

namespace {

stage::StageOptions options()
{
    stage::StageOptions o;
    o.run_clock = false;
    o.quit = [] {};
    return o;
}

// A desktop bot game on the wood table at 1920 x 1080, the first pawn on its way.
struct SkinnedMatch {
    stage::ClientRoot client{options()};
    stage::Stage& stage = *client.stage();
    QImage frame{1920, 1080, QImage::Format_ARGB32_Premultiplied};

    SkinnedMatch()
    {
        stage.resize(1920, 1080);
        stage.show();
        client.start();
        emit stage.hub->play_bot_requested(QStringLiteral("easy"), QStringLiteral("w"));
        // The board takes moves once the match has started.
        world::BoardModel& b = stage.game->model();
        for (int i = 0; i < 600 && b.move_count == 0; ++i) {
            stage.clock.step(1.0 / 60.0);
            b.click_cell({4, 6});
            b.click_cell({4, 4});
        }
        if (b.move_count == 0) std::printf("the pawn did not move: no piece is moving\n");
        draw();
    }
    void step()
    {
        stage.game->model().animation.move_anim_t = 0.4;  // the pawn stays on its way
        stage.clock.step(1.0 / 60.0);
    }
    void draw()
    {
        stage.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
};

// Where a frame's drawing goes: every visible control drawn on its own (with what lies under
// it), deepest first, printed once for the ones that cost more than a tenth of a millisecond.
void print_breakdown(SkinnedMatch& m)
{
    static bool printed = false;
    if (printed) return;
    printed = true;
    QImage scratch(m.frame.size(), m.frame.format());
    const std::function<void(QWidget*, int)> walk = [&](QWidget* w, int depth) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < 10; ++i) w->render(&scratch, w->mapTo(&m.stage, QPoint()), QRegion(), QWidget::DrawChildren);
        const double ms = double(t.nsecsElapsed()) / 10e6;
        if (ms >= 0.1) {
            std::printf("%*s%-24s %-22s %7.2f ms  %dx%d\n", depth * 2, "", qPrintable(w->objectName()),
                        w->metaObject()->className(), ms, w->width(), w->height());
        }
        for (QObject* c : w->children()) {
            auto* child = qobject_cast<QWidget*>(c);
            if (child && !child->isWindow() && child->isVisible()) walk(child, depth + 1);
        }
    };
    for (QObject* c : m.stage.children()) {
        auto* w = qobject_cast<QWidget*>(c);
        if (w && !w->isWindow() && w->isVisible()) walk(w, 0);
    }
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < 20; ++i) m.step();
    std::printf("frame clock step %7.2f ms\n", double(t.nsecsElapsed()) / 20e6);
}

// One frame of a skinned bot match: the frame clock's step and the whole window drawn.
// Goal: at most 5 ms.
void SkinFrameMovingPiece(benchmark::State& state)
{
    SkinnedMatch m;
    print_breakdown(m);
    for (auto _ : state) {
        m.step();
        m.draw();
        benchmark::DoNotOptimize(m.frame.constBits());
    }
    state.counters["skin_on"] = m.client.board_skin && m.client.board_skin->on;
    // A look at the frame measured (SKIN_SHOT names the picture file).
    if (qEnvironmentVariableIsSet("SKIN_SHOT")) m.frame.save(qEnvironmentVariable("SKIN_SHOT"));
}
BENCHMARK(SkinFrameMovingPiece)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same frame as the window itself draws it: the frame clock steps and the window draws
// again only what that step asked for (the moving piece, the home button's pulse).
void SkinFrameOnScreen(benchmark::State& state)
{
    SkinnedMatch m;
    for (int i = 0; i < 10; ++i) {
        m.step();
        QCoreApplication::processEvents();
    }
    for (auto _ : state) {
        m.step();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SkinFrameOnScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
