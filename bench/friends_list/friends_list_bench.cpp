/*
 * Measures how long the social screen takes to open and to scroll with 200 friends, drawn into a
 * 1920 x 1080 image. Hub sets the scene for both benchmarks: the session delivers a made-up list,
 * the friends service is set up on that session, and the screen gets the service together with
 * locally painted pictures. Time moves by hand through the frame clock, so getting past a fade
 * costs no waiting. Building this scene stays outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "online/session.h"
#include "platform/frame_clock.h"
#include "profile/player_portrait.h"
#include "social/friends_shell.h"
#include "social/social_ui.h"
#include "ui_kit/mobile_layout.h"

#include "../support/signed_in_account.h"

namespace {

using Account = bench_support::SignedInAccount;

// The home hub's pictures with every peer photo already fetched (160 x 160, as it keeps them).
class Pictures : public profile::PortraitHub {
public:
    QImage avatar_texture(const QString& id) const override { return photo(id); }
    QImage avatar_texture_for(const QVariantMap& info) const override
    {
        return photo(info.value(QStringLiteral("user_id")).toString());
    }
    QString current_badge() const override { return {}; }
    QString current_title() const override { return {}; }
    QString current_frame() const override { return QStringLiteral("liga"); }

    // Paints the picture on the first request for a key and returns the kept one afterwards. The
    // hash modulo 360 gives a hue from 0 to 359. QImage shares its pixels, so returning it by
    // value copies no picture data.
    QImage photo(const QString& key) const
    {
        auto it = _photos.constFind(key);
        if (it != _photos.constEnd()) return it.value();
        QImage img(160, 160, QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor::fromHsv(int(qHash(key) % 360), 110, 190));
        QPainter p(&img);
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawEllipse(40, 24, 80, 80);
        return *_photos.insert(key, img);
    }

private:
    // Mutable because the const lookups above fill it.
    mutable QHash<QString, QImage> _photos;
};

const char* const STATES[] = {"online", "in_match", "offline"};

// Members are destroyed in reverse order, so hub goes before the window, layout, clock, pictures
// and service whose addresses it was given. Keep it declared last.
struct Hub {
    Hub()
    {
        window.resize(1920, 1080);
        service.setup(session, &account);
        account.ready();
        QJsonArray friends;
        // The remainders mix the rows: 67 friends are online, 67 in a match and 66 offline; 40
        // carry a badge and 29 have an unread count of 2.
        for (int i = 0; i < 200; ++i) {
            const QString uid = QStringLiteral("u%1").arg(i);
            friends.append(
                QJsonObject{{"user_id", uid},
                            {"nickname", QStringLiteral("Amigo %1").arg(i)},
                            {"avatar_id", "warrior"},
                            {"avatar_url", QStringLiteral("https://fotos/%1.webp").arg(uid)},
                            {"badge", i % 5 == 0 ? "fundador" : ""},
                            {"frame", "liga"},
                            {"league", "ouro"},
                            {"presence", STATES[i % 3]},
                            {"unread", i % 7 == 0 ? 2 : 0}});
            // Painted here, so that a timed opening finds the picture in the cache instead of
            // paying for its painting.
            pictures.photo(uid);
        }
        session.deliver(QJsonObject{{"type", "social_list"},
                                    {"friends", friends},
                                    {"received", QJsonArray{}},
                                    {"sent", QJsonArray{}},
                                    {"blocked", QJsonArray{}},
                                    {"presence_epoch", "e"}});
        hub.setup(&service, &account, {}, {&pictures, &clock, &layout}, &window);
        window.show();
        QApplication::processEvents();
    }
    online::Session session;
    Account account;
    friends::FriendsService service;
    Pictures pictures;
    platform::FrameClock clock;
    ui_kit::MobileLayout layout;
    QWidget window;
    social::SocialUi hub;
};

// From the hidden hub to the first drawn frame of the list with 200 friends. Goal: 100 ms.
void OpenFriendsList(benchmark::State& state)
{
    Hub h;
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        h.hub.open();
        h.clock.step(0.2);  // past the fade
        frame.fill(Qt::black);
        h.window.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
        // Hiding is kept out of the measured time, but it has to happen in every pass so that the
        // next open() starts from a hidden hub.
        state.PauseTiming();
        h.hub.hide_ui();
        QApplication::processEvents();  // frees the old body
        state.ResumeTiming();
    }
}
BENCHMARK(OpenFriendsList)->Unit(benchmark::kMillisecond);

// One frame of the list scrolling by 24 px, drawn as the window system asks for it: the
// scroll area's own rectangle with everything under it. Goal: 8 ms.
void ScrollFriendsList(benchmark::State& state)
{
    Hub h;
    h.hub.open();
    h.clock.step(0.2);
    QImage frame(QSize(1920, 1080), QImage::Format_ARGB32_Premultiplied);
    // A full draw before the loop keeps the cost of the first frame out of the scrolling figure.
    h.window.render(&frame);
    auto* area =
        h.window.findChild<QScrollArea*>(QString::fromLatin1(social::SocialUi::SCROLL_NAME));
    QScrollBar* bar = area->verticalScrollBar();
    // The viewport's rectangle in window coordinates, which render() expects for its source
    // region. It is taken once, since scrolling moves the content and not the viewport.
    const QRegion dirty(
        QRect(area->viewport()->mapTo(&h.window, QPoint()), area->viewport()->size()));
    int step = 24;
    for (auto _ : state) {
        // Turns round at either end so that the list keeps moving. With a maximum of 100 the bar
        // goes 0, 24, 48, 72, 96; 120 would pass the end, so the step becomes -24 and the next
        // value is 72.
        if (bar->value() + step > bar->maximum() || bar->value() + step < 0) step = -step;
        bar->setValue(bar->value() + step);
        h.clock.step(0.016);
        // render() puts the region's top left corner at the given offset, so passing that same
        // corner lands the pixels where they sit in the window.
        h.window.render(&frame, dirty.boundingRect().topLeft(), dirty);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // Shows that there was something to scroll: at 0 the bar could not move and the timing would
    // say nothing about scrolling.
    state.counters["range_px"] = bar->maximum();
}
BENCHMARK(ScrollFriendsList)->Unit(benchmark::kMillisecond);

}  // namespace
