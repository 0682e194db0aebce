#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "audio/audio_buses.h"
#include "../../tests/support/player_services.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "platform/asset_locator.h"
#include "stage/home_fx.h"
#include "stage/home_fx_regions.h"
#include "stage/water_spirit.h"

namespace {

using R = stage::HomeFxRegions;

// One frame of the home: the painting (scaled once, as the hub keeps it), then every frame
// the ambience layer and the water spirit step 1/60 s and are drawn over it.
void HubAmbienceFrame(benchmark::State& state)
{
    QWidget root;
    root.resize(1920, 1080);
    stage::HomeFx fx(&root);
    stage::HomeFx::Options o;
    o.seed = 1;
    o.seeded = true;
    fx.setup(o);
    stage::WaterSpirit spirit(&root);
    spirit.setGeometry(R::SPIRIT_BOX.toRect());
    spirit.setup(nullptr, 1);
    root.show();
    const QImage painting(
        platform::AssetLocator().path(QString::fromLatin1(stage::HomeFx::PAINTING)));
    const QImage background = painting.scaled(1920, 1080, Qt::IgnoreAspectRatio,
                                              Qt::SmoothTransformation)
                                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    const double k = 1920.0 / R::WIDTH;
    for (auto _ : state) {
        fx.update_frame(1.0 / 60.0);
        spirit.update_frame(1.0 / 60.0);
        QPainter p(&frame);
        p.drawImage(0, 0, background);
        p.scale(k, 1080.0 / R::HEIGHT);
        fx.paint_layer(p);
        p.translate(R::SPIRIT_BOX.topLeft());
        spirit.paint_spirit(p);
        p.end();
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(HubAmbienceFrame)->Unit(benchmark::kMillisecond);

// The desk home at 1920 x 1080 with its ambience and water spirit, seeded, shown offscreen.
struct DeskHome {
    test_support::PlayerServices player{{}, nullptr};
    QWidget window;
    audio::AudioBuses buses;
    hub::MainHub* hub = new hub::MainHub(&window);
    stage::HomeFx* fx = nullptr;
    stage::WaterSpirit* spirit = nullptr;

    DeskHome()
    {
        window.resize(1920, 1080);
        hub->setGeometry(window.rect());
        hub->start(&buses, player.services(), QStringLiteral("/dev/null"));
        fx = new stage::HomeFx(hub->canvas_widget());
        stage::HomeFx::Options o;
        o.seed = 1;
        o.seeded = true;
        fx->setup(o);
        spirit = new stage::WaterSpirit(hub->canvas_widget());
        spirit->setup(nullptr, 1);
        hub->adopt_ambience(fx, spirit, R::SPIRIT_BOX);
        window.show();
    }
};

// One frame of the whole desk home at 1920 x 1080: the hub's artwork, the ambience and the
// water spirit over it, the menu with one entry lit, the plate and the chrome, drawn through
// the widgets' own painting as the window draws them. Goal: at most 4 ms.
void DeskHomeFrame(benchmark::State& state)
{
    DeskHome home;
    QWidget& window = home.window;
    hub::MainHub* hub = home.hub;
    stage::HomeFx* fx = home.fx;
    stage::WaterSpirit* spirit = home.spirit;
    hub->menu_buttons().first()->setFocus();  // one glow lit
    QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // The first frame, then the main loop's turn in which the captions' drawings are kept.
    window.render(&frame, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    QApplication::processEvents();
    for (auto _ : state) {
        fx->update_frame(1.0 / 60.0);
        spirit->update_frame(1.0 / 60.0);
        window.render(&frame, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(DeskHomeFrame)->Unit(benchmark::kMillisecond);

// The same home as the window itself draws a frame: the hub, the ambience and the spirit step
// 1/60 s and the window draws again only the parts they asked for.
void DeskHomeFrameOnScreen(benchmark::State& state)
{
    DeskHome home;
    hub::MainHub* hub = home.hub;
    stage::HomeFx* fx = home.fx;
    stage::WaterSpirit* spirit = home.spirit;
    hub->menu_buttons().first()->setFocus();
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    for (auto _ : state) {
        hub->tick(1.0 / 60.0);
        fx->update_frame(1.0 / 60.0);
        spirit->update_frame(1.0 / 60.0);
        QApplication::processEvents();
    }
}
BENCHMARK(DeskHomeFrameOnScreen)->Unit(benchmark::kMillisecond);

}  // namespace
