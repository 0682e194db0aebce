/*
 * Times one repaint of a 1920 x 1080 window with another player's card popup open, either still
 * loading or filled in. The account, the friends service and the clock are bound to the popup
 * before it is toggled on a fixed rival; for the filled case a `social_card` message is then
 * handed straight to the session. The measured loop holds just the clock step and the render, so
 * setup and event handling stay out of the figure.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QJsonObject>
#include <QPainter>
#include <QWidget>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "social/player_card_state.h"
#include "social/profile_popup.h"

#include "../support/signed_in_account.h"

namespace {

using Account = bench_support::SignedInAccount;

QImage portrait()
{
    QImage img(256, 256, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0x2a, 0x3a, 0x5a));
    QPainter p(&img);
    p.setBrush(QColor(0x7f, 0xb0, 0x60));
    p.drawEllipse(QRectF(60, 30, 136, 136));
    return img;
}

// One frame of the whole window with the card open: `ready` shows the score and the button,
// else the loading line, whose dots make the card draw again every frame. Goal: 8 ms.
void PlayerCardFrame(benchmark::State& state)
{
    const bool ready = state.range(0) != 0;
    // Declared before the window on purpose: locals die in reverse order, so the window and its
    // child popup go before the services and the clock they are bound to.
    online::Session session;
    Account account;
    friends::FriendsService friends;
    platform::FrameClock clock;
    QWidget window;
    window.resize(1920, 1080);
    friends.setup(session, &account);
    account.ready();
    auto* popup = new social::ProfilePopup(&window);
    popup->bind(&account);
    popup->bind_friends(&friends);
    popup->set_clock(&clock);
    window.show();
    QApplication::processEvents();
    const QVariantMap info{{"user_id", "u-rival"}, {"bot", false},      {"mode", "ranked_5min"},
                           {"mode_label", "RANQUEADO · 5 MIN"},          {"name", "Rival"},
                           {"subtitle", "PRETAS"}, {"avatar", portrait()}, {"badge", "fundador"},
                           {"title", "estrategista"}, {"frame", "liga"}};
    popup->toggle(QStringLiteral("chess_b"), info, QRect(1420, 120, 460, 150));
    if (ready) {
        // The `user_id` is the one given to `toggle`, so the answer belongs to the card on show.
        session.deliver({{"type", "social_card"},
                         {"user_id", "u-rival"},
                         {"missing", false},
                         {"card", QJsonObject{{"nickname", "Rival"},
                                              {"relation", "none"},
                                              {"stats_ready", true},
                                              {"stats", QJsonObject{{"wins", 7}, {"losses", 3}, {"draws", 2}}},
                                              {"badge", "fundador"},
                                              {"title", "estrategista"},
                                              {"frame", "liga"}}}});
    }
    QApplication::processEvents();
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        clock.step(1.0 / 60);
        window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // These show which state was really drawn: a run with Arg(1) that reports ready 0 timed
    // something other than the filled card.
    state.counters["open"] = popup->is_open() ? 1 : 0;
    state.counters["ready"] = popup->state().state() == social::PlayerCardState::State::Ready ? 1 : 0;
}
BENCHMARK(PlayerCardFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
