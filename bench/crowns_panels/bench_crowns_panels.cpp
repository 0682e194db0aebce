#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "audio/audio_buses.h"
#include "hub/crowns_entry.h"
#include "hub/main_hub.h"
#include "platform/frame_clock.h"
#include "player_services.h"
#include "premium/crowns_doors.h"
#include "premium/crowns_ui.h"
#include "premium/missions_ui.h"
#include "premium/pass_home_card.h"
#include "premium/season_pass_ui.h"

namespace {

// The home in a full-HD window with its services, its crowns state and a season of 40 levels.
struct Rig {
    QTemporaryDir dir;
    platform::FrameClock clock;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<audio::AudioBuses> buses;
    std::unique_ptr<test_support::PlayerServices> player;
    hub::MainHub* hub = nullptr;
    QImage frame;

    Rig()
    {
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        buses = std::make_unique<audio::AudioBuses>();
        player = std::make_unique<test_support::PlayerServices>(dir.filePath("sync.cfg"), &clock);
        hub = new hub::MainHub(window.get());
        hub->setGeometry(window->rect());
        hub->start(buses.get(), player->services(), dir.filePath("home_preferences.cfg"), &clock);
        window->show();
        QApplication::processEvents();
        QJsonArray missions;
        for (int i = 0; i < 3; ++i)
            missions.append(QJsonObject{{"id", QString::number(i)}, {"title", "Vença 2 partidas online"},
                                        {"reward", 25}, {"progress", 1}, {"target", 2}});
        QJsonArray recent;
        for (int i = 0; i < 8; ++i)
            recent.append(QJsonObject{{"label", "Vitória online"}, {"at", "2027-01-31T02:30:00Z"}, {"delta", 10}});
        player->wallet.receive(QJsonObject{{"type", "crowns_state"}, {"available", true}, {"balance", 12500},
                                           {"streak", 4}, {"missions", missions}, {"recent", recent}});
        QJsonArray rows;
        for (int l = 1; l <= 40; ++l)
            rows.append(QJsonObject{{"level", l},
                                    {"free", QJsonObject{{"crowns", 25 * l}}},
                                    {"club", QJsonObject{{"item", "pt_escudeiro"}, {"kind", "title"}, {"name", "Escudeiro"}}},
                                    {"bonus", l > 35}});
        player->pass.receive(QJsonObject{{"type", "pass_state"}, {"available", true}, {"name", "Temporada"},
                                         {"level", 12}, {"levels", 40}, {"main_levels", 35}, {"xp", 1900},
                                         {"ends_in_s", 800000}, {"rewards", rows}});
        frame = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
    }
    premium::CrownsDoors& doors() { return hub::crowns_doors(*hub); }
    void draw()
    {
        QApplication::processEvents();
        window->render(&frame);
    }
};

Rig& rig()
{
    static Rig r;
    return r;
}

template <typename Open, typename Close>
void opening(benchmark::State& state, Open open, Close close)
{
    Rig& r = rig();
    open(r);
    r.draw();
    close(r);
    for (auto _ : state) {
        open(r);
        r.draw();
        state.PauseTiming();
        close(r);
        QApplication::processEvents();
        state.ResumeTiming();
    }
}

// Goal: each panel opens to its first frame in 100 ms or less.
void BM_OpenCrownsPanel(benchmark::State& state)
{
    opening(state, [](Rig& r) { r.doors().open_panel(); }, [](Rig& r) { r.doors().panel()->close(); });
}
BENCHMARK(BM_OpenCrownsPanel)->Unit(benchmark::kMillisecond);

void BM_OpenMissionsPanel(benchmark::State& state)
{
    opening(state, [](Rig& r) { r.doors().open_missions(); }, [](Rig& r) { r.doors().missions_panel()->close(); });
}
BENCHMARK(BM_OpenMissionsPanel)->Unit(benchmark::kMillisecond);

// Goal: the pass panel with 40 level rows opens in 150 ms or less.
void BM_OpenPassPanel40Rows(benchmark::State& state)
{
    opening(state, [](Rig& r) { r.doors().open_pass(); }, [](Rig& r) { r.doors().pass_panel()->close(); });
}
BENCHMARK(BM_OpenPassPanel40Rows)->Unit(benchmark::kMillisecond);

// Counts the paint events a widget gets.
struct Paints : QObject {
    qint64 count = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// Goal: a frame of the home with the pass card's glint moving in 4 ms or less. The desk home's
// own card, its bar filled, drawn as the window draws it: the frame clock steps 1/60 s (the
// card moves its glint and asks to be drawn, the home runs its own frame) and the window
// repaints what was asked for.
void BM_HomeFrameWithPassCard(benchmark::State& state)
{
    Rig r;
    auto* card = r.window->findChild<premium::PassHomeCard*>(QStringLiteral("PassHomeCard"));
    if (!card || !card->isVisible() || card->fraction() <= 0) {
        state.SkipWithError("the home shows no pass card with a filled bar");
        return;
    }
    Paints paints;
    card->installEventFilter(&paints);
    for (int i = 0; i < 10; ++i) {
        r.clock.step(1.0 / 60);
        QApplication::processEvents();
    }
    paints.count = 0;
    for (auto _ : state) {
        r.clock.step(1.0 / 60);
        QApplication::processEvents();
    }
    card->removeEventFilter(&paints);
    // One paint of the card a frame shows the glint was drawn every frame.
    state.counters["card_paints_per_frame"] = double(paints.count) / double(state.iterations());
}
BENCHMARK(BM_HomeFrameWithPassCard)->Unit(benchmark::kMillisecond);

}  // namespace
