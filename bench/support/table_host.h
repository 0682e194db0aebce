/*
 * Lets a bench open a table screen without the rest of the program. The screen gets its time from
 * `clock`, which the bench steps by hand, so a frame comes out the same however long the machine
 * takes. Requests are dropped or answered with false, and lookups give empty values.
 */
#pragma once

#include <QImage>
#include <QJsonObject>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "party/player_card.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "platform/frame_clock.h"

namespace bench_support {

// The program around a table screen, doing nothing but handing out the frame clock and
// saying whether the window is a phone's.
struct TableHost : party::TableHost {
    // The clock, chat and card are handed out by address or reference, so the host has to outlive
    // the screen using them; XequeTable declares its host before its window, which is therefore
    // destroyed first.
    platform::FrameClock clock;
    party::NullTableChat chat;
    party::NullPlayerCard card;
    bool phone = false;
    platform::FrameClock* frame_clock() override { return &clock; }
    QObject* sound_stage() override { return nullptr; }
    QWidget* sound_hub() override { return nullptr; }
    bool phone_layout_active() const override { return phone; }
    void play_cue(const QString&) override {}
    // The entry comes back as it was given, and nothing is stored.
    QJsonObject add_history_entry(const QJsonObject& e) override { return e; }
    void track_match_start(const QString&) override {}
    bool has_profile() const override { return false; }
    QString user_id() const override { return {}; }
    bool send_server(const QJsonObject&) override { return false; }
    bool table_choice(const QString&) override { return false; }
    QString table_queue(const QString&) override { return {}; }
    void open_invite_picker(const QString&) override {}
    QImage avatar_texture(const QString&) const override { return {}; }
    QImage avatar_texture_for(const QVariantMap&) const override { return {}; }
    QMetaObject::Connection on_peer_avatar_ready(QObject*,
                                                 std::function<void(const QString&)>) override
    {
        // A default-made connection is not a live one, and the callback is dropped uncalled.
        return {};
    }
    void voice_press() override {}
    void voice_leave(const QString&) override {}
    void voice_toggle_speaker() override {}
    void toggle_fullscreen() override {}
    void cover_home(bool) override {}
    bool result_overlay_showing() const override { return false; }
    party::TableChat& table_chat() override { return chat; }
    party::PlayerCard& table_player_card() override { return card; }
};

}  // namespace bench_support
