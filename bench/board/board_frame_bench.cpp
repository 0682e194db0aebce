#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "platform/fonts.h"
#include "world/world.h"

namespace {

chess::Cell sq(const char* name)
{
    return {name[0] - 'a', 8 - (name[1] - '0')};
}

// One full frame at 1920 x 1080 into a QImage: the packaged art when the build painted it,
// all 32 pieces on the board and one piece in flight (its animation held at mid-flight, so
// every iteration draws the same frame). Goal: at most 4 ms.
void BoardFrameWithOneSlidingPiece(benchmark::State& state)
{
    world::World board;
    board.resize(1920, 1080);
    board.show();
    world::BoardModel& m = board.model();
    m.game_started = true;
    m.show_coordinates = true;
    // A knight hop and back keeps 32 pieces on the board; the last hop is in flight.
    m.apply_move(sq("g1"), sq("f3"));
    m.apply_move(sq("g8"), sq("f6"));
    m.apply_move(sq("f3"), sq("g1"));
    m.apply_move(sq("f6"), sq("g8"));
    m.click_cell(sq("e2"));
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        m.animation.move_anim_t = 0.5;
        board.advance(0.0);
        frame.fill(Qt::black);
        board.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["pieces"] = m.pieces.size();
}
BENCHMARK(BoardFrameWithOneSlidingPiece)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::Fonts::apply();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
