/*
 * Times a 500-message conversation in a 1920 x 1080 window in three ways: opened from the friends
 * list, scrolled, and repainted whole. A shared fixture connects the session, the account, the
 * friend and message services and the interface, then delivers server-style messages through the
 * session, so data takes the route from session to service to screen. The benchmarks step the
 * frame clock by hand and render the window into an image. Opening has to come before the history
 * is delivered, and the scroll and repaint runs do both before their timing starts.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>

#include "account/account_service.h"
#include "friends/dm_service.h"
#include "friends/friends_service.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "social/friends_dm_screen.h"
#include "social/social_ui.h"
#include "ui_kit/mobile_layout.h"

#include "../support/signed_in_account.h"

namespace {

using Account = bench_support::SignedInAccount;

// The lengths run from two letters to three sentences, so the bubbles need different amounts of
// text layout.
const char* const LINES[] = {
    "oi",
    "Bora jogar uma partida rápida antes do jantar?",
    "Vi sua última partida no ranqueado, que final de jogo! Você achou aquele xeque com a "
    "torre na sétima fileira de onde? Eu fiquei uns dez segundos olhando sem acreditar.",
    "kkkkkk",
    "Amanhã tem torneio do clube às 20h, não esquece de se inscrever até as 19h30.",
};

// Builds one history page with ids from 1 upwards and one message a minute from 08:00, so index
// 499 is stamped 16:19. Every third message is from "me" and the texts repeat every five, so the
// same pairing of sender and text returns after 15. Counts above 960 would push the hour past 23.
QJsonObject conversation(int count)
{
    QJsonArray messages;
    for (int i = 0; i < count; ++i)
        messages.append(QJsonObject{{"id", i + 1},
                                    {"sender_id", i % 3 == 0 ? "me" : "ana"},
                                    {"body", QString::fromUtf8(LINES[i % 5])},
                                    {"created_at", QStringLiteral("2027-01-01T%1:%2:00Z")
                                                       .arg(8 + i / 60, 2, 10, QChar('0'))
                                                       .arg(i % 60, 2, 10, QChar('0'))}});
    return {{"type", "dm_history"},
            {"user_id", "ana"},
            {"messages", messages},
            {"has_more", true},
            {"can_send", true}};
}

struct Hub {
    Hub()
    {
        window.resize(1920, 1080);
        // The friends service comes first because the message service is given a pointer to it.
        // Both are set up before ready(), so they are already attached when the account reports
        // itself signed in.
        friends.setup(session, &account);
        dms.setup(session, &account, &friends);
        account.ready();
        session.deliver(QJsonObject{{"type", "social_list"},
                                    {"friends", QJsonArray{QJsonObject{{"user_id", "ana"},
                                                                       {"nickname", "Ana Beatriz"},
                                                                       {"avatar_id", "warrior"},
                                                                       {"presence", "online"}}}},
                                    {"received", QJsonArray{}},
                                    {"sent", QJsonArray{}},
                                    {"blocked", QJsonArray{}},
                                    {"presence_epoch", "e"}});
        hub.setup(&friends, &account, {}, {nullptr, &clock, &layout}, &window);
        hub.set_dms(&dms);
        window.show();
        hub.open();
        clock.step(0.2);  // past the fade
        QApplication::processEvents();
    }
    // Members are destroyed in reverse order: the interface goes first, then the window, then the
    // layout, clock and services whose addresses the interface was given. Keep that order when
    // adding a member.
    online::Session session;
    Account account;
    friends::FriendsService friends;
    friends::DmService dms;
    platform::FrameClock clock;
    ui_kit::MobileLayout layout;
    QWidget window;
    social::SocialUi hub;
};

// From the friends list to the first drawn frame of a conversation whose page holds 500
// messages: the screen built, the bubbles laid out, the view at the newest. Goal: 50 ms.
void OpenConversation(benchmark::State& state)
{
    Hub h;
    // Built once, outside the loop, so making the JSON is not part of the measured time.
    const QJsonObject history = conversation(500);
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        h.hub.open_dm(QStringLiteral("ana"));
        h.session.deliver(history);
        for (int i = 0; i < 3; ++i) h.clock.step(0.016);  // the view goes to the end
        frame.fill(Qt::black);
        h.window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        // Closing is left out of the timing, but it must happen in each pass so that the next one
        // starts again from the friends list.
        state.PauseTiming();
        h.hub.close_dm();
        QApplication::processEvents();  // frees the old body
        state.ResumeTiming();
    }
}
BENCHMARK(OpenConversation)->Unit(benchmark::kMillisecond);

// The base constructor has already shown the window and opened the hub. This one opens the
// conversation and draws it once, so first-time layout and painting are not charged to the timed
// frames.
struct Open : Hub {
    Open()
    {
        hub.open_dm(QStringLiteral("ana"));
        session.deliver(conversation(500));
        for (int i = 0; i < 3; ++i) clock.step(0.016);
        frame.fill(Qt::black);
        window.render(&frame);
        // Found by object name, so the lookup has to follow the opening of the conversation.
        area = window.findChild<QScrollArea*>(
            QString::fromLatin1(social::FriendsDmScreen::SCROLL_NAME));
        bar = area->verticalScrollBar();
    }
    QImage frame{QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied};
    QScrollArea* area = nullptr;
    QScrollBar* bar = nullptr;
};

// One frame of the conversation scrolling by 24 px, drawn as the window system asks for it:
// the message area's rectangle with everything under it. Goal: 8 ms.
void ScrollConversation(benchmark::State& state)
{
    Open h;
    // The visible part of the scroll area, mapped to window coordinates because the window is what
    // gets rendered.
    const QRegion dirty(
        QRect(h.area->viewport()->mapTo(&h.window, QPoint()), h.area->viewport()->size()));
    int step = -24;
    for (auto _ : state) {
        // Turns round before a step would leave the range. With a maximum of 1000, steps up from
        // the end reach 16; the next would give -8, so the direction flips and the value becomes
        // 40.
        if (h.bar->value() + step > h.bar->maximum() || h.bar->value() + step < 0) step = -step;
        h.bar->setValue(h.bar->value() + step);
        h.clock.step(0.016);
        // render() puts the region's top left corner at the given offset, so passing that same
        // corner keeps the pixels where a full frame has them.
        h.window.render(&h.frame, dirty.boundingRect().topLeft(), dirty);
        benchmark::DoNotOptimize(h.frame.constBits());
    }
    state.counters["range_px"] = h.bar->maximum();
}
BENCHMARK(ScrollConversation)->Unit(benchmark::kMillisecond);

// The whole window drawn again with the conversation on show. Goal: 8 ms.
void RepaintConversation(benchmark::State& state)
{
    Open h;
    // The image is not cleared between passes, so the time covers the clock step and the window's
    // drawing without a fill.
    for (auto _ : state) {
        h.clock.step(0.016);
        h.window.render(&h.frame);
        benchmark::DoNotOptimize(h.frame.constBits());
    }
}
BENCHMARK(RepaintConversation)->Unit(benchmark::kMillisecond);

}  // namespace
