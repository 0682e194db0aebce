#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QJsonArray>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "../support/signed_in_account.h"
#include "audio/audio_buses.h"
#include "hub/crowns_entry.h"
#include "hub/main_hub.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "player_services.h"
#include "premium/creator_ui.h"
#include "premium/crown_store_ui.h"
#include "premium/crowns_doors.h"
#include "premium/crowns_ui.h"
#include "premium/missions_ui.h"
#include "premium/pass_home_card.h"
#include "premium/season_pass_ui.h"
#include "premium/tournaments_ui.h"

namespace {

// One match of a bracket as the server sends it.
QJsonObject match(const QString& a, const QString& b, const QString& winner, bool mine)
{
    return QJsonObject{{"a", a}, {"b", b}, {"winner", winner}, {"mine", mine}};
}

// An organised tournament of 8 played to its champion, and a weekly XEQUE week of 32 lines.
void feed_tournaments(player::Tournaments& t)
{
    QStringList names;
    for (int i = 1; i <= 8; ++i) names << QStringLiteral("Jogador_%1").arg(i);
    QJsonArray levels;
    QStringList alive = names;
    while (alive.size() > 1) {
        QJsonArray level;
        QStringList next;
        for (int i = 0; i + 1 < alive.size(); i += 2) {
            level.append(match(alive[i], alive[i + 1], alive[i], alive[i] == names[0]));
            next << alive[i];
        }
        levels.append(level);
        alive = next;
    }
    t.receive(QJsonObject{
        {"type", "tev_state"},
        {"available", true},
        {"events", QJsonArray{QJsonObject{{"name", "Copa de Verão"}, {"status_text", "Encerrado"},
                                          {"mode_name", "Xadrez 5 min"}, {"players", 8}, {"max_players", 8},
                                          {"starts_at", "2027-01-16T20:00:00Z"},
                                          {"notes", "Partidas de 5 minutos, combinadas entre os jogadores."},
                                          {"champion", names[0]}, {"bracket", levels},
                                          {"entrants", QJsonArray::fromStringList(names)}}}}});
    QJsonArray top;
    for (int i = 1; i <= 32; ++i)
        top.append(QJsonObject{{"pos", i}, {"nickname", QStringLiteral("Jogador_%1").arg(i)},
                               {"points", 100 - 3 * i}, {"prize", i <= 10 ? 500 / i : 0},
                               {"user_id", i == 5 ? QStringLiteral("me") : QString::number(i)}});
    t.receive(QJsonObject{{"type", "tourn_state"}, {"game", "xeque"}, {"available", true},
                          {"prize_pct", 100}, {"players", 32}, {"ends_in_s", 2 * 86400 + 5 * 3600},
                          {"top", top},
                          {"me", QJsonObject{{"pos", 5}, {"points", 85}, {"wins", 25}, {"games", 30}, {"prize", 100}}}});
}

// The home in a full-HD window with its services, signed in, with its crowns and store states,
// a season of 40 levels, the tournaments and a creator link.
struct Rig {
    QTemporaryDir dir;
    platform::FrameClock clock;
    online::Session session;
    bench_support::SignedInAccount account;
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
        player->wallet.setup(session, &account);
        player->tournaments.setup(session, &account);
        player->creator.setup(session, &account);
        hub->start(buses.get(), player->services(), dir.filePath("home_preferences.cfg"), &clock);
        hub->bind_account(&account);
        account.ready();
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
        player->own({"estrategista", "av_cavalo_dourado", "emote_uau"});
        feed_tournaments(player->tournaments);
        player->creator.receive(QJsonObject{
            {"type", "creator_state"}, {"available", true},
            {"linked", QJsonObject{{"name", "Lia"}, {"code", "LIA10"}, {"expires_at", "2027-03-07"}}}});
        frame = QImage(window->size(), QImage::Format_ARGB32_Premultiplied);
    }
    premium::CrownsDoors& doors() { return hub::crowns_doors(*hub); }
    void draw()
    {
        QApplication::processEvents();
        window->render(&frame);
    }
};

// Each benchmark makes its own home, so the widgets are gone before the application.
template <typename Open, typename Close>
void opening(benchmark::State& state, Open open, Close close)
{
    Rig r;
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

void BM_OpenTournamentsWeekly32Rows(benchmark::State& state)
{
    opening(
        state, [](Rig& r) { r.doors().open_tournament(QStringLiteral("xeque")); },
        [](Rig& r) { r.doors().tournament_panel()->close(); });
}
BENCHMARK(BM_OpenTournamentsWeekly32Rows)->Unit(benchmark::kMillisecond);

void BM_OpenTournamentsBracketOf8(benchmark::State& state)
{
    opening(
        state, [](Rig& r) { r.doors().open_tournament(QStringLiteral("chess")); },
        [](Rig& r) { r.doors().tournament_panel()->close(); });
}
BENCHMARK(BM_OpenTournamentsBracketOf8)->Unit(benchmark::kMillisecond);

void BM_OpenCreatorPanel(benchmark::State& state)
{
    opening(state, [](Rig& r) { r.doors().open_creator(); }, [](Rig& r) { r.doors().creator_panel()->close(); });
}
BENCHMARK(BM_OpenCreatorPanel)->Unit(benchmark::kMillisecond);

// The titles tab, where the doors open the store, and the avatars tab with its 24 pictures.
void BM_OpenCrownStore(benchmark::State& state)
{
    const QString tab = state.range(0) ? QStringLiteral("avatar") : QStringLiteral("title");
    opening(
        state, [&](Rig& r) { r.doors().open_store(tab); }, [](Rig& r) { r.doors().store_panel()->close(); });
}
BENCHMARK(BM_OpenCrownStore)->ArgName("avatars")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
