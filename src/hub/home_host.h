#pragma once

#include <QString>
#include <functional>

#include "cosmetics/board_colors.h"
#include "hub/hub_services.h"
#include "profile/player_portrait.h"
#include "ui_kit/sound_settings.h"

class QWidget;

namespace account {
class AccountService;
}
namespace platform {
class FrameClock;
}
namespace ui_kit {
class MobileLayout;
}

namespace hub {

// The home as its pages, modals and the stage's screens see it: the pictures and the look
// worn (as portraits read them), the sound levels, the leagues reached, the services it was
// handed, and what a page may ask of it: going back or to a page, a notice or a question, the
// other screens it opens, its frame clock and phone layout, the name shown and the board's
// colours. The home hub is the one implementation; pages keep to this view of it.
class HomeHost : public profile::PortraitHub,
                 public ui_kit::SoundSettings,
                 public cosmetics::UnlockSource {
public:
    ~HomeHost() override = default;

    // The widget the home's modals and overlays are built over.
    virtual QWidget* home_widget() = 0;
    virtual const HubServices& services() const = 0;
    virtual account::AccountService* account() const = 0;
    // Null: fades and animations end at once.
    virtual platform::FrameClock* frame_clock() const = 0;
    // Null: the desktop layout.
    virtual const ui_kit::MobileLayout* phone_layout() const = 0;
    // The local name, or the account's nickname while signed in.
    virtual QString shown_name() const = 0;

    virtual void back() = 0;
    virtual void show_page(const QString& id) = 0;
    virtual void play_ui_cue() = 0;
    virtual void show_notice(const QString& title, const QString& text) = 0;
    virtual void ask(const QString& title, const QString& text, const QString& yes_text,
                     const QString& no_text, std::function<void()> action,
                     std::function<void()> no_action) = 0;
    virtual void open_premium(const QString& page_id) = 0;
    virtual void open_legal(const QString& tab) = 0;
    virtual void open_support() = 0;
    virtual void open_community() = 0;
    virtual void open_board_colors() = 0;
    virtual void open_crowns() = 0;

    // A ladder bot becomes the opponent and the side choice opens.
    virtual void challenge_bot(const QString& bot_id) = 0;

    // The leagues page's league, and whether the review switch shows every league.
    virtual QString selected_league_id() const = 0;
    virtual void select_league(const QString& id) = 0;
    virtual bool reviewing_leagues() const = 0;

    // The board and piece colours in effect (a stored colour no longer reached gives wood).
    virtual QString effective_board_color() const = 0;
    virtual QString effective_piece_color() const = 0;
};

}  // namespace hub
