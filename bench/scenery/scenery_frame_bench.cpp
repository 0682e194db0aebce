#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <random>

#include "platform/asset_locator.h"
#include "stage/ambient_life.h"
#include "ui_kit/picture_node.h"

namespace {

// The forest sprite at 1920 x 1080 with the scenery on it, run for a while first so embers,
// glints, fireflies and a flock are all on screen.
struct Scene {
    QWidget window;
    ui_kit::PictureNode* forest = nullptr;
    stage::AmbientLife* life = nullptr;

    Scene()
    {
        window.resize(1920, 1080);
        forest = new ui_kit::PictureNode(&window);
        forest->set_fit(ui_kit::PictureNode::Fit::Cover);
        const QString path = platform::AssetLocator().path("presentation_v019/forest_wide.png");
        QImage art(path);
        if (art.isNull()) {
            art = QImage(1672, 941, QImage::Format_RGB32);
            art.fill(QColor(0x1b, 0x2a, 0x22));
        }
        forest->set_image_from(art, path.isEmpty() ? "presentation_v019/forest_wide.png" : path);
        forest->setGeometry(0, 0, 1920, 1080);
        life = new stage::AmbientLife(forest);
        life->seed(1920);
        window.show();
        for (int i = 0; i < 60 * 8; ++i) life->advance(1.0 / 60);  // birds are up at 6 s
    }
};

// A whole frame: the scenery's update and a full repaint of the forest with it.
void SceneryFullFrame(benchmark::State& state)
{
    Scene scene;
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.life->advance(1.0 / 60);
        scene.window.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["embers"] = double(scene.life->embers().size());
    state.counters["glints"] = double(scene.life->glints().size());
    state.counters["birds"] = double(scene.life->birds().size());
}
BENCHMARK(SceneryFullFrame)->Unit(benchmark::kMillisecond);

// What a running frame costs on top of the still forest: the update and the scenery's own
// drawing into the frame (the widget repaints only the small regions that moved).
void SceneryOwnDrawing(benchmark::State& state)
{
    Scene scene;
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    for (auto _ : state) {
        scene.life->advance(1.0 / 60);
        scene.life->render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(SceneryOwnDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
