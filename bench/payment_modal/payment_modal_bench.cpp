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
#include "monetization/entitlements.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium/payment_real_ui.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

// The home as the payment modal reads it, with a real link to the stand-in.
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
        account->sign_up(QStringLiteral("bench.pix@veldor.test"), QStringLiteral("segredo123"),
                         QStringLiteral("Bench_Pix"));
        pump_until([&] { return account->signed_in(); });
        if (!account->has_profile() && account->needs_nickname())
            account->create_profile(QStringLiteral("Bench_Pix"));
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
    premium::PaymentRealUi* modal() const
    {
        return hub->findChild<premium::PaymentRealUi*>(premium::PaymentRealUi::NODE_NAME);
    }
    QPushButton* button(const char* name) const
    {
        for (QPushButton* b : hub->findChildren<QPushButton*>(QString::fromLatin1(name)))
            if (b->isVisibleTo(window.get())) return b;
        return nullptr;
    }
    // The plan button to the PIX step drawn: the modal, PAGAR COM PIX, the charge.
    bool open_to_pix()
    {
        button("SubscribeClub")->click();
        QCoreApplication::processEvents();
        QPushButton* pix = button("ChoosePix");
        if (!pix) return false;
        pix->click();
        return pump_until(
            [&] { return modal() && modal()->step() == u"pix" && button("PixCopy"); });
    }
};

// From the plan button to the PIX step shown, the charge made by the stand-in (its QR image
// encoded) and the step drawn once. Goal: 200 ms.
void OpenToPix(benchmark::State& state)
{
    Rig rig;
    if (!rig.start()) {
        state.SkipWithError("the stand-in did not start or the player could not sign up");
        return;
    }
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    int failed = 0;
    for (auto _ : state) {
        if (!rig.open_to_pix()) ++failed;
        rig.window->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        rig.hub->close_modal();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["failed"] = failed;
}
BENCHMARK(OpenToPix)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame of the PIX step in which the countdown is rewritten, the whole window drawn.
// Goal: 2 ms.
void CountdownFrame(benchmark::State& state)
{
    Rig rig;
    if (!rig.start() || !rig.open_to_pix()) {
        state.SkipWithError("no PIX step against the stand-in");
        return;
    }
    QDateTime now = QDateTime::currentDateTimeUtc();
    rig.modal()->now = [&now] { return now; };
    // The step's controls are shown and laid out on the next turns of the loop.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QLabel* line = nullptr;
    for (QLabel* l : rig.hub->findChildren<QLabel*>(QStringLiteral("PaymentCountdown")))
        if (l->isVisibleTo(rig.window.get())) line = l;
    if (!line || line->height() == 0) {
        state.SkipWithError("no countdown line");
        return;
    }
    // The window redraws only what changed: the line's place, through everything under it.
    const QRect dirty(line->mapTo(rig.window.get(), QPoint(0, 0)), line->size());
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        state.PauseTiming();
        now = now.addSecs(1);
        for (int i = 1; i < premium::PaymentRealUi::COUNTDOWN_FRAMES; ++i)
            rig.modal()->frame_tick();
        state.ResumeTiming();
        // The 30th frame rewrites the line, then the window draws it.
        rig.modal()->frame_tick();
        rig.window->render(&frame, dirty.topLeft(), QRegion(dirty));
        benchmark::DoNotOptimize(frame.constBits());
    }
}
BENCHMARK(CountdownFrame)->Unit(benchmark::kMillisecond);

}  // namespace
