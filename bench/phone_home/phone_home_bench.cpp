#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>

#include "audio/audio_buses.h"
#include "../../tests/support/player_services.h"
#include "hub/main_hub.h"
#include "hub/mobile_home.h"
#include "platform/frame_clock.h"
#include "ui_kit/mobile_layout.h"
#include "ui_kit/platform_tags.h"

namespace {

struct PhoneHome {
    ui_kit::MobileLayout layout;
    platform::FrameClock clock;
    audio::AudioBuses buses;
    test_support::PlayerServices player{{}, &clock};
    QWidget window;
    hub::MainHub* hub = nullptr;
    QImage frame{1080, 1920, QImage::Format_ARGB32_Premultiplied};

    PhoneHome()
    {
        layout.setup({QStringLiteral("--mobile-test")}, ui_kit::PlatformTags{}, nullptr);
        window.resize(1080, 1920);
        hub = new hub::MainHub(&window);
        hub->mobile_layout = &layout;
        hub->setGeometry(window.rect());
        hub->start(&buses, player.services(), QStringLiteral("/dev/null"), &clock);
        window.show();
        for (int i = 0; i < 3; ++i) QApplication::processEvents();
    }
    void draw()
    {
        window.render(&frame, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
        benchmark::DoNotOptimize(frame.constBits());
    }
};

// One frame of the portrait art home at 1080 x 1920: a clock step (the shield glow pulses,
// the card's key is checked), then the whole window drawn through its widgets. Goal: at
// most 6 ms.
void PhoneHomeFrame(benchmark::State& state)
{
    PhoneHome home;
    home.draw();
    QApplication::processEvents();
    for (auto _ : state) {
        emit home.clock.ticked(1.0 / 60.0);
        home.draw();
    }
}
BENCHMARK(PhoneHomeFrame)->Unit(benchmark::kMillisecond);

// One frame of the bot ladder art page (eleven cards, scrolled to the top) at 1080 x 1920.
void PhoneBotPageFrame(benchmark::State& state)
{
    PhoneHome home;
    home.hub->show_page(QStringLiteral("bot"));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    home.draw();
    for (auto _ : state) {
        emit home.clock.ticked(1.0 / 60.0);
        home.draw();
    }
}
BENCHMARK(PhoneBotPageFrame)->Unit(benchmark::kMillisecond);

}  // namespace
