#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include "cosmetics/board_colors.h"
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

// The tinted frame: a board colour on the wood squares and a coloured piece set (the pictures
// with regions the board draws through its override). With `fill_each_frame` false the target
// is cleared once, so only the board's own drawing is timed (the pixels outside the board keep
// what the first frame left there).
void tinted_board_frame(benchmark::State& state, bool fill_each_frame)
{
    world::World board;
    board.resize(1920, 1080);
    board.show();
    const auto material = cosmetics::BoardColors::board_material(u"esmeralda");
    board.set_board_color_material(world::World::BoardColorMaterial{
        material->light_color(), material->dark_color(), material->tinted()});
    const auto pieces =
        cosmetics::BoardColors::pieces(u"fundador", cosmetics::BoardColors::original_pieces());
    for (auto it = pieces.constBegin(); it != pieces.constEnd(); ++it)
        board.piece_override.insert(it.key(), {it->texture, it->region});
    world::BoardModel& m = board.model();
    m.game_started = true;
    m.show_coordinates = true;
    m.apply_move(sq("g1"), sq("f3"));
    m.apply_move(sq("g8"), sq("f6"));
    m.apply_move(sq("f3"), sq("g1"));
    m.apply_move(sq("f6"), sq("g8"));
    m.click_cell(sq("e2"));
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    for (auto _ : state) {
        m.animation.move_anim_t = 0.5;
        board.advance(0.0);
        if (fill_each_frame) frame.fill(Qt::black);
        board.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["overrides"] = double(board.piece_override.size());
}

// The tinted frame with the target cleared each time. Goal: at most 4 ms.
void BoardFrameTintedWithColouredPieces(benchmark::State& state)
{
    tinted_board_frame(state, true);
}
BENCHMARK(BoardFrameTintedWithColouredPieces)->Unit(benchmark::kMillisecond);

// The board's own drawing of the tinted frame, without the benchmark's 8 MB fill. Goal: at
// most 1 ms.
void BoardFrameTintedBoardOnly(benchmark::State& state)
{
    tinted_board_frame(state, false);
}
BENCHMARK(BoardFrameTintedBoardOnly)->Unit(benchmark::kMillisecond);

// Switching the board colour: one tint of the whole wood squares art (what a new colour
// costs once; later switches reuse the cached material). Goal: at most 20 ms.
void BoardColourRetint(benchmark::State& state)
{
    const QImage& art = cosmetics::BoardColors::casas();
    const QColor light(0xe2, 0xef, 0xd9), dark(0x2f, 0x7a, 0x52);
    for (auto _ : state) {
        QImage tinted = cosmetics::BoardMaterial::tint(art, light, dark);
        benchmark::DoNotOptimize(tinted.constBits());
    }
    state.counters["pixels"] = double(art.width()) * art.height();
}
BENCHMARK(BoardColourRetint)->Unit(benchmark::kMillisecond);

}  // namespace
