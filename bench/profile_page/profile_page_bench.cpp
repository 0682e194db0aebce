#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "audio/audio_buses.h"
#include "../../tests/support/player_services.h"
#include "hub/main_hub.h"
#include "hub/profile_page.h"
#include "platform/frame_clock.h"
#include "profile/avatar_gallery.h"

namespace {

struct Home {
    Home()
    {
        window.resize(1920, 1080);
        hub = new hub::MainHub(&window);
        hub->setGeometry(window.rect());
        hub->start(&buses, player.services(), dir.filePath(QStringLiteral("home_preferences.cfg")), &clock);
        window.show();
        QApplication::processEvents();
    }
    QTemporaryDir dir;
    platform::FrameClock clock;
    test_support::PlayerServices player{dir.filePath(QStringLiteral("cosmetics_sync.cfg")), &clock};
    QWidget window;
    audio::AudioBuses buses;
    hub::MainHub* hub = nullptr;
};

// From the home to the first drawn frame of the profile page, every avatar card's picture
// loaded (they are let go when the page is left). Goal: 150 ms.
void OpenProfilePage(benchmark::State& state)
{
    Home home;
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    int cards = 0;
    for (auto _ : state) {
        home.hub->open_profile();
        home.clock.step(1.0);
        frame.fill(Qt::black);
        home.window.render(&frame);
        // The cards below the fold are drawn too, as a scroll would show them.
        profile::AvatarGallery* gallery = home.hub->profile_page()->avatar_gallery();
        for (const QString& id : gallery->card_ids()) gallery->card(id)->load_picture();
        cards = int(gallery->card_ids().size());
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        home.hub->show_page(QString::fromLatin1(hub::MainHub::PAGE_MAIN));
        home.clock.step(1.0);
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["cards"] = cards;
}
BENCHMARK(OpenProfilePage)->Unit(benchmark::kMillisecond);

// One frame of the avatar collection scrolling by 24 px, drawn as the window system asks for
// it: the collection's own area with everything under it. Goal: 8 ms.
void ScrollAvatarCards(benchmark::State& state)
{
    Home home;
    home.hub->open_profile();
    home.clock.step(1.0);
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    home.window.render(&frame);
    QScrollArea* area = home.hub->profile_page()->scroll(QStringLiteral("avatars"));
    QScrollBar* bar = area->verticalScrollBar();
    const QRegion dirty(QRect(area->viewport()->mapTo(&home.window, QPoint()), area->viewport()->size()));
    int step = 24;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
        bar->setValue(bar->value() + step);
        home.clock.step(0.016);
        home.window.render(&frame, dirty.boundingRect().topLeft(), dirty);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["range_px"] = bar->maximum();
}
BENCHMARK(ScrollAvatarCards)->Unit(benchmark::kMillisecond);

// The same scroll with the whole window drawn again each frame.
void ScrollAvatarCardsWholeWindow(benchmark::State& state)
{
    Home home;
    home.hub->open_profile();
    home.clock.step(1.0);
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    home.window.render(&frame);
    QScrollBar* bar = home.hub->profile_page()->scroll(QStringLiteral("avatars"))->verticalScrollBar();
    int step = 24;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
        bar->setValue(bar->value() + step);
        home.clock.step(0.016);
        home.window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["range_px"] = bar->maximum();
}
BENCHMARK(ScrollAvatarCardsWholeWindow)->Unit(benchmark::kMillisecond);

}  // namespace
