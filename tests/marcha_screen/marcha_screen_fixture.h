/*
 * Stands in for the program around the screen, so a test can drive the screen and read back what
 * it asked for. The fake host hands out a fake chat, a fake player card and a frame clock, and
 * these write requests down as short strings or stored values. The fixture builds a window with
 * the screen in it, connects it to the host and to an access object on the same clock, and opens
 * it. Time passes only as tests step that clock, so animations and countdowns run without real
 * waiting.
 */
#pragma once

#include <QFile>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "marcha/marcha_access.h"
#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"

namespace marcha_test {

struct FakeChat : party::TableChat {
    // Each entry is the call's name and its arguments joined by colons, such as
    // "bind:mesa-7:marcha". Tests look for these exact strings, so changing the format breaks
    // them.
    QStringList calls;
    bool blocked = false;
    QStringList names;
    SeatRect seat_rect;
    QRect dock;
    bool icon = false;
    void bind(const QString& room, const QString& game, const QStringList& seat_names,
              SeatRect rect) override
    {
        calls << "bind:" + room + ":" + game;
        names = seat_names;
        seat_rect = std::move(rect);
    }
    void bind_local(const QString& game, const QStringList& seat_names, SeatRect rect) override
    {
        calls << "bind_local:" + game + ":" + seat_names.join(',');
        // local() answers from this flag, which unbind() clears again.
        is_local = true;
        names = seat_names;
        seat_rect = std::move(rect);
    }
    void unbind() override
    {
        calls << "unbind";
        is_local = false;
    }
    void set_blocked(bool on) override { blocked = on; }
    void set_dock(const QRect& rect, bool as_icon) override
    {
        dock = rect;
        icon = as_icon;
    }
    bool bound() const override { return false; }
    bool is_local = false;
    int unread_lines = 0;
    bool local() const override { return is_local; }
    int unread() const override { return unread_lines; }
};

struct FakeCard : party::PlayerCard {
    QStringList calls;
    QStringList hovered;  // the keys hovered now, in order
    QVariantMap hover_info;
    void hover(const QString& key, const QVariantMap& info, const QRect&) override
    {
        hovered << key;
        hover_info = info;
    }
    void unhover(const QString& key) override { hovered.removeAll(key); }
    QVariantMap last_info;
    // Keeps no open or closed state: each call is recorded and replaces `last_info`, so pressing
    // several seats in a row shows the details of the latest.
    void toggle(const QString& key, const QVariantMap& info, const QRect&) override
    {
        calls << "toggle:" + key;
        last_info = info;
    }
    void close() override { calls << "close"; }
};

// The program around the screen: every request is written down; the result picture is up
// until the test dismisses it.
struct FakeHost : party::TableHost {
    platform::FrameClock clock;
    FakeChat chat;
    FakeCard card;
    QList<QJsonObject> history;
    QStringList calls;
    // Set to false to have show_result() refuse. It then records nothing and keeps no callback, so
    // the screen has to manage without the result picture.
    bool overlay = true;
    int overlay_layer = 0;
    std::function<void()> dismiss;

    platform::FrameClock* frame_clock() override { return &clock; }
    QObject* sound_stage() override { return nullptr; }
    QWidget* sound_hub() override { return nullptr; }
    bool phone = false;  // the phone layout is in force
    bool phone_layout_active() const override { return phone; }
    void play_cue(const QString& id) override { calls << "cue:" + id; }
    QJsonObject add_history_entry(const QJsonObject& entry) override
    {
        history << entry;
        return entry;
    }
    void track_match_start(const QString& mode) override { calls << "track:" + mode; }
    bool profile = false;
    bool can_send = false;
    QList<QJsonObject> sent;  // what went out, and what was tried while it could not
    bool has_profile() const override { return profile; }
    QString user_id() const override { return {}; }
    bool send_server(const QJsonObject& msg) override
    {
        // Written down before the answer is given, so a refused message appears in the list too.
        // Tests that count a retry have to clear it first.
        sent << msg;
        return can_send;
    }
    bool table_choice(const QString&) override { return false; }
    QString table_queue(const QString& game) override
    {
        calls << "queue:" + game;
        return QStringLiteral("Indisponível.");
    }
    void open_invite_picker(const QString& game) override { calls << "invite:" + game; }
    QImage own_picture;  // the local player's picture
    // An empty id stands for the local player, matching user_id(), which is empty here. Any other
    // id gets a null image.
    QImage avatar_texture(const QString& id) const override { return id.isEmpty() ? own_picture : QImage(); }
    QImage avatar_texture_for(const QVariantMap&) const override { return {}; }
    QMetaObject::Connection on_peer_avatar_ready(QObject*, std::function<void(const QString&)>) override
    {
        return {};
    }
    void voice_press() override {}
    void voice_leave(const QString&) override {}
    void voice_toggle_speaker() override {}
    party::TableVoice voice;
    party::TableVoice table_voice() const override { return voice; }
    void toggle_fullscreen() override { calls << "fullscreen"; }
    void cover_home(bool) override {}
    // The stored callback doubles as the flag: a result counts as showing for as long as one is
    // held.
    bool result_overlay_showing() const override { return bool(dismiss); }
    bool show_result(const QString& result, int layer, std::function<void()> dismissed) override
    {
        if (!overlay) return false;
        calls << "result:" + result;
        overlay_layer = layer;
        dismiss = std::move(dismissed);
        return true;
    }
    void open_club() override { calls << "club"; }
    party::TableChat& table_chat() override { return chat; }
    party::PlayerCard& table_player_card() override { return card; }
    void dismiss_result()
    {
        // The callback is taken out and the member cleared before it runs. The callback then sees
        // no result showing, and if it shows another, that one's callback is not wiped out
        // afterwards. With nothing showing, the call does nothing.
        auto d = std::move(dismiss);
        dismiss = {};
        if (d) d();
    }
};

// A window holding the screen with its access on a date the test sets and no game server,
// the countdown off, the tutorial already seen.
class MarchaScreen : public ::testing::Test {
protected:
    QTemporaryDir dir;
    // Declared ahead of the access and the window, so it outlives both: they hold plain pointers
    // to it and to its clock.
    FakeHost host;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<marcha::MarchaAccess> access;
    // Not owned here. The screen is created with the window as its parent and goes away with it.
    marcha::MarchaUi* ui = nullptr;
    QDate day{2027, 1, 1};

    void SetUp() override
    {
        // The game's own faces, as the program registers them, so pictures are laid out alike.
        platform::Fonts::apply();
        qputenv("VELDOR_COUNTDOWN", "0");
        access = std::make_unique<marcha::MarchaAccess>();
        access->daily_path = dir.filePath("marcha_daily.cfg");
        // Reads `day` at each call, so a test can change the date while the screen is running.
        access->today = [this] { return day; };
        access->setup({[] { return false; }, [](const QJsonObject&) { return false; }},
                      [] { return false; }, &host.clock);
        // Has to name the same file as `tutorial_path` below and to come before open(), or the
        // screen would not find the tutorial marked as seen. Both files lie in the temporary
        // directory, so nothing carries over between tests.
        marcha::MarchaAccess::mark_tutorial_seen(dir.filePath("marcha.cfg"));
        window = std::make_unique<QWidget>();
        window->resize(1600, 900);
        ui = new marcha::MarchaUi(window.get());
        ui->tutorial_path = dir.filePath("marcha.cfg");
        ui->setup(&host, access.get());
        window->show();
        ui->open();
    }
    void TearDown() override
    {
        // Cleared first because resetting the window destroys the screen. The host and the access
        // are still alive at that point.
        ui = nullptr;
        window.reset();
        qunsetenv("VELDOR_COUNTDOWN");
    }

    // Runs whole frames of `dt` and a shorter last one: 0.12 seconds become 0.05, 0.05 and 0.02.
    // The small threshold keeps rounding residue from adding one more, nearly empty frame.
    void step(double seconds, double dt = 0.05)
    {
        while (seconds > 1e-9) {
            const double d = std::min(dt, seconds);
            host.clock.step(d);
            seconds -= d;
        }
    }
    // Tests the condition before each frame, so one that already holds costs no time, and once
    // more after the last. The limit is in seconds of the stepped clock: at most about 12000
    // frames by default.
    bool step_until(const std::function<bool()>& done, double limit = 600, double dt = 0.05)
    {
        for (double t = 0; t < limit; t += dt) {
            if (done()) return true;
            host.clock.step(dt);
        }
        return done();
    }
    bool player_may_act() const { return ui->my_turn() && !ui->busy; }

    // Paints the view, then presses the centre of the drawn control `id`.
    bool press_drawn(const QString& id)
    {
        // Painting refreshes the list of controls and their places, so the search does not rely on
        // an earlier frame. It runs from the last drawn to the first, which picks the uppermost if
        // an id was drawn twice. The press goes in by position, unlike press(), so the drawn areas
        // are tested too.
        ui->view->grab();
        for (auto it = ui->hits.crbegin(); it != ui->hits.crend(); ++it) {
            if (it->id == id) {
                ui->on_press(it->rect.center());
                return true;
            }
        }
        return false;
    }
    bool drawn(const QString& id)
    {
        ui->view->grab();
        for (const auto& h : ui->hits)
            if (h.id == id) return true;
        return false;
    }
};

}  // namespace marcha_test
