#include <benchmark/benchmark.h>

#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/frame_clock.h"
#include "ui_kit/home_modal.h"

namespace {

// A modal with a little content, like the smaller hub modals.
class DemoModal : public ui_kit::HomeModal {
public:
    DemoModal(QWidget* root, platform::FrameClock* clock) : HomeModal(root)
    {
        build(nullptr, QStringLiteral("NOVIDADES"), clock);
        for (int i = 0; i < 6; ++i) {
            body_layout()->addWidget(
                label(QStringLiteral("Linha de conteúdo %1").arg(i), 18, QColor(CREAM)));
        }
    }
};

// Close and reopen a kept modal, then draw the frame that shows it (fade finished). Goal: the
// whole reopen fits in one frame (16 ms) at each size; the first open builds and composes the
// frame picture, every later one only lays out.
void ReopenKeptModal(benchmark::State& state)
{
    const QSize view(int(state.range(0)), int(state.range(1)));
    QWidget root;
    root.resize(view);
    root.show();
    platform::FrameClock clock;
    auto* modal = new DemoModal(&root, &clock);
    modal->open();
    clock.step(1.0);
    QImage frame(view, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        modal->close();
        modal->open();
        clock.step(1.0);
        frame.fill(Qt::black);
        root.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(ReopenKeptModal)
    ->Args({1920, 1080})
    ->Args({1280, 720})
    ->Args({390, 844})
    ->Unit(benchmark::kMillisecond);

// The same reopen without drawing: the modal's own share of the frame.
void ReopenKeptModalNoDraw(benchmark::State& state)
{
    QWidget root;
    root.resize(1920, 1080);
    root.show();
    platform::FrameClock clock;
    auto* modal = new DemoModal(&root, &clock);
    modal->open();
    clock.step(1.0);
    for (auto _ : state) {
        modal->close();
        modal->open();
        clock.step(0.016);
    }
}
BENCHMARK(ReopenKeptModalNoDraw)->Unit(benchmark::kMicrosecond);

// For comparison: the first open, which builds the modal and draws everything once.
void FirstOpen(benchmark::State& state)
{
    QWidget root;
    root.resize(1920, 1080);
    root.show();
    platform::FrameClock clock;
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* modal = new DemoModal(&root, &clock);
        modal->open();
        clock.step(1.0);
        frame.fill(Qt::black);
        root.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        delete modal;
        state.ResumeTiming();
    }
}
BENCHMARK(FirstOpen)->Unit(benchmark::kMillisecond);

}  // namespace
