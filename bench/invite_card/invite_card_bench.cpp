/*
 * Times the drawing of a full 1920 x 1080 window while an invite card counts down. A pending
 * invite reaches the service through the session, the card shows it, and each pass steps the clock
 * by hand and renders the window into an image.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QWidget>

#include "account/account_service.h"
#include "friends/invite_service.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "social/invite_ui.h"
#include "ui_kit/mobile_layout.h"

#include "../support/signed_in_account.h"

namespace {

using Account = bench_support::SignedInAccount;

QJsonObject person(const char* uid, const char* nick)
{
    return {{"user_id", uid}, {"nickname", nick}, {"avatar_id", "warrior"},
            {"avatar_url", QJsonValue()}, {"badge", "fundador"}, {"frame", "club"}};
}

// One frame with the card on show: the countdown steps and the whole window is drawn, the card
// and the dim over everything. Goal: 8 ms.
void InviteCardFrame(benchmark::State& state)
{
    online::Session session;
    Account account;
    friends::InviteService service;
    platform::FrameClock clock;
    ui_kit::MobileLayout layout;
    QWidget window;
    window.resize(1920, 1080);
    service.setup(session, &account);
    account.ready();
    // Declared after the service, clock, layout and window it is given, so it is destroyed before
    // them.
    social::InviteUI card;
    card.setup(&service, &account, {}, [] { return false; }, {nullptr, &clock, &layout}, &window);
    window.show();
    // Delivered after both the service and the card are set up, so that they are in place when the
    // invite comes. The expiry of 1e9 ms is about 11.6 days, or 4,000,000 steps of 0.25 s, which
    // keeps the countdown from ending during a run.
    session.deliver({{"type", "invite_received"},
                     {"invite", QJsonObject{{"id", "i1"},
                                            {"role", "recipient"},
                                            {"from", person("ana", "Ana Beatriz")},
                                            {"to", person("me", "Eu")},
                                            {"status", "pending"},
                                            {"expires_in_ms", 1e9},
                                            {"mode_name", "Rápida"},
                                            {"minutes", 5}}}});
    QApplication::processEvents();
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clock.step(0.25);  // a new second on the countdown every few frames
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // Reports whether the card was still up after the last frame; 0 warns that the timing may
    // cover a window without it.
    state.counters["shown"] = card.shown() ? 1 : 0;
}
BENCHMARK(InviteCardFrame)->Unit(benchmark::kMillisecond);

}  // namespace
