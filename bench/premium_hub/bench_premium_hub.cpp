#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "account/account_service.h"
#include "monetization/club_frame.h"
#include "monetization/club_home_entry.h"
#include "monetization/entitlements.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

// The home as the premium hub reads it, with a real link to the stand-in.
class BenchHome : public premium::PremiumHome {
public:
    monetization::Entitlements rights;
    premium_link::PaymentLink* link = nullptr;
    account::AccountService* acct = nullptr;
    platform::FrameClock* clock = nullptr;

    platform::FrameClock* frame_clock() const override { return clock; }
    const ui_kit::MobileLayout* phone_layout() const override { return nullptr; }
    monetization::Entitlements* entitlements() const override
    {
        return const_cast<monetization::Entitlements*>(&rights);
    }
    account::AccountService* account() const override { return acct; }
    player::Look* look() const override { return nullptr; }
    player::Standing* standing() const override { return nullptr; }
    cosmetics::ThemeManager* theme_manager() const override { return nullptr; }
    bool is_founder() const override { return false; }
    bool club_active() const override { return false; }
    bool crowns_store_offered() const override { return false; }
    void open_store(const QString&) override {}
    void open_board_colors() override {}
    QImage avatar_texture(const QString& = {}) const override { return {}; }
    QString effective_board_color() const override { return QStringLiteral("madeira"); }
    QString effective_piece_color() const override { return QStringLiteral("original"); }
    bool lab_coords() const override { return false; }
    bool lab_coordinates_on() const override { return false; }
    bool set_lab_coordinates(bool) override { return false; }
    premium_link::PaymentLink* payments() const override { return link; }
    QString server_url() const override { return acct ? acct->server_url() : QString(); }
};

// A signed-in player on an in-process stand-in, with the premium overlay in a full-HD window.
struct Rig {
    QTemporaryDir dir;
    std::unique_ptr<standin::StandinServer> server;
    platform::FrameClock clock;
    std::unique_ptr<account::AccountService> account;
    std::unique_ptr<premium_link::PaymentLink> link;
    BenchHome home;
    std::unique_ptr<QWidget> window;
    premium::PremiumHub* hub = nullptr;
    QElapsedTimer since;

    bool pump_until(const std::function<bool()>& done, int timeout_ms = 5000)
    {
        QElapsedTimer t;
        t.start();
        while (!done() && t.elapsed() < timeout_ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
            account->update(0.001);
        }
        return done();
    }

    bool start()
    {
        qputenv("VELDOR_PAYMENT_MODE", "real");
        QLoggingCategory::setFilterRules(QStringLiteral("standin.info=false"));
        for (const char* name : {"account_session.cfg", "guest_session.cfg"})
            QFile::remove(platform::DataDir::file(QString::fromLatin1(name)));
        server = std::make_unique<standin::StandinServer>(
            test_support::quick_standin_config(dir.path()));
        if (!server->start()) return false;
        account = std::make_unique<account::AccountService>();
        account->setup(test_support::standin_account_options(*server), &clock);
        link = std::make_unique<premium_link::PaymentLink>();
        link->setup(account->session(), account.get(), &clock);
        account->sign_up(QStringLiteral("bench.hub@veldor.test"), QStringLiteral("segredo123"),
                         QStringLiteral("Bench_Hub"));
        pump_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname())
            account->create_profile(QStringLiteral("Bench_Hub"));
        if (!pump_until([&] { return account->has_profile(); })) return false;
        home.acct = account.get();
        home.link = link.get();
        home.clock = &clock;
        window = std::make_unique<QWidget>();
        window->resize(1920, 1080);
        hub = new premium::PremiumHub(&home, window.get());
        hub->setGeometry(window->rect());
        window->show();
        hub->open(QStringLiteral("hub"));
        QCoreApplication::processEvents();
        return true;
    }
};

// Drawn as the window draws it: only the region that changed, through everything under it.
void draw(QWidget* window, QImage& frame, const QRegion& dirty)
{
    window->render(&frame, dirty.boundingRect().topLeft(), dirty);
    benchmark::DoNotOptimize(frame.constBits());
}

// From a closed overlay to its hub page built, asked for the offer and drawn whole. Goal:
// 150 ms.
void OpenHubToFirstFrame(benchmark::State& state)
{
    Rig rig;
    if (!rig.start()) {
        state.SkipWithError("the stand-in did not start or the player could not sign up");
        return;
    }
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    QElapsedTimer part;
    double built = 0, drawn = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rig.hub->close();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        part.start();
        rig.hub->open(QStringLiteral("hub"));
        QCoreApplication::processEvents();
        built += part.nsecsElapsed() / 1e6;
        part.start();
        draw(rig.window.get(), frame, QRegion(rig.window->rect()));
        drawn += part.nsecsElapsed() / 1e6;
    }
    // Where the time goes: building the page, drawing the window.
    state.counters["build_ms"] = benchmark::Counter(built, benchmark::Counter::kAvgIterations);
    state.counters["draw_ms"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
}
BENCHMARK(OpenHubToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

// From the hub page to the Club page and back, each built and drawn whole. Goal: 50 ms per
// change.
void ChangePage(benchmark::State& state)
{
    Rig rig;
    if (!rig.start()) {
        state.SkipWithError("the stand-in did not start or the player could not sign up");
        return;
    }
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    bool club = false;
    for (auto _ : state) {
        club = !club;
        rig.hub->show_page(club ? QStringLiteral("club") : QStringLiteral("hub"));
        QCoreApplication::processEvents();
        draw(rig.window.get(), frame, QRegion(rig.window->rect()));
    }
}
BENCHMARK(ChangePage)->Unit(benchmark::kMillisecond)->Iterations(30);

// A full-HD home with the member's Club entry in its plate look: one frame of its shine,
// halo, glow and sparks, the entry's place drawn. Goal: 2 ms.
void ClubEntryFrame(benchmark::State& state)
{
    QWidget window;
    window.resize(1920, 1080);
    window.setStyleSheet(QStringLiteral("background:#14181e;"));
    platform::FrameClock clock;
    auto* entry = new monetization::ClubHomeEntry(&window);
    entry->setGeometry(40, 30, 380, 62);
    entry->bind_clock(&clock);
    window.show();
    entry->set_active(true);
    QCoreApplication::processEvents();
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    const QRegion dirty(entry->geometry().adjusted(-10, -10, 10, 12));
    for (auto _ : state) {
        clock.step(1.0 / 60.0);
        draw(&window, frame, dirty);
    }
}
BENCHMARK(ClubEntryFrame)->Unit(benchmark::kMicrosecond);

// The animated Club frame around a 128 px portrait: one frame of its moving band, the
// portrait's place drawn. Goal: 1 ms.
void ClubFrameOnPortrait(benchmark::State& state)
{
    QWidget window;
    window.resize(1920, 1080);
    platform::FrameClock clock;
    auto* portrait = new QWidget(&window);
    portrait->setGeometry(200, 200, 128, 128);
    portrait->setStyleSheet(QStringLiteral("background:#3a4a5a;"));
    auto* frame_widget = new monetization::ClubFrame(portrait);
    frame_widget->set_style(QStringLiteral("club"));
    frame_widget->round_shape = state.range(0) != 0;
    frame_widget->bind_clock(&clock);
    window.show();
    QCoreApplication::processEvents();
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    const QRegion dirty(portrait->geometry().adjusted(-24, -24, 24, 24));
    for (auto _ : state) {
        clock.step(1.0 / 60.0);
        draw(&window, frame, dirty);
    }
}
BENCHMARK(ClubFrameOnPortrait)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
