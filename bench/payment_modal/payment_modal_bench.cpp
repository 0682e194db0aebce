#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDateTime>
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

#include "../support/premium_rig.h"
#include "account/account_service.h"
#include "monetization/entitlements.h"
#include "platform/data_dir.h"
#include "platform/frame_clock.h"
#include "premium/payment_real_ui.h"
#include "premium/premium_home.h"
#include "premium/premium_hub.h"
#include "premium_link/payment_link.h"
#include "standin/payment_service.h"
#include "standin/standin_server.h"
#include "standin_account.h"

namespace {

// A signed-in player with the premium overlay, and the way to its PIX step.
struct Rig : bench_support::PremiumRig {
    bool start()
    {
        return PremiumRig::start(QStringLiteral("bench.pix@veldor.test"),
                                 QStringLiteral("Bench_Pix"));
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
    // Each round makes a new charge as a player's first order does: the last one is closed,
    // and the server's order limit (a few at once, then one a second) sees a second go by.
    standin::PaymentService& payments = rig.server->game().payments();
    qint64 skew_ms = 0;
    payments.now_ms = [&skew_ms] { return QDateTime::currentMSecsSinceEpoch() + skew_ms; };
    for (auto _ : state) {
        if (!rig.open_to_pix()) ++failed;
        rig.window->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        state.PauseTiming();
        payments.store().cancel(rig.link->charge().id, QStringLiteral("user"),
                                QDateTime::currentSecsSinceEpoch());
        skew_ms += 1000;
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
