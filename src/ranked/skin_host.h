#pragma once

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "world/world.h"

namespace ranked {

class RankedUi;

// The match chat's controls the skins restyle (any may be missing) and its state.
struct SkinChat {
    QPointer<QWidget> panel;
    QPointer<QWidget> title;
    QPointer<QWidget> emote_button;
    QPointer<QWidget> mute_button;
    QPointer<QWidget> report_button;
    QPointer<QWidget> minimize_button;
    QPointer<QWidget> scroll;
    QPointer<QWidget> emote_row;
    QPointer<QWidget> status;
    QPointer<QWidget> input;
    QPointer<QWidget> send_button;
    QPointer<QWidget> restore_button;
    bool active = false;
    bool local = false;
    bool minimized = false;
    int unread = 0;
};

// What a match skin reaches of the stage: its named controls and the services behind them.
// The stage fills it once; a missing control or an empty callable leaves that step out.
struct SkinHost {
    QPointer<QWidget> stage;
    QPointer<world::World> board;
    QPointer<QWidget> forest;
    std::function<QString()> mode;
    std::function<bool()> phone;

    QPointer<QWidget> home_button;
    QPointer<QWidget> desk_panel;
    QPointer<QWidget> desk_person;
    QPointer<QWidget> desk_voice;
    QPointer<QWidget> desk_mark;
    QPointer<QWidget> desk_gear;
    QPointer<QWidget> desk_music;
    QPointer<QWidget> desk_fx;
    QPointer<QWidget> desk_fullscreen;
    QPointer<QWidget> desk_analyze;
    QPointer<QWidget> desk_restart;
    QPointer<QWidget> match_plaque;
    QPointer<QWidget> material_hud;
    // The ranked and casual match screens (made after the skin).
    std::function<RankedUi*()> ranked_ui;
    std::function<RankedUi*()> casual_ui;

    // The player's pieces on the wood board.
    std::function<QHash<QString, world::World::Sprite>()> colored_pieces;
    // The material row: its two rows and font size, or back to the stage's own look.
    std::function<void(bool on, const QRectF& top, const QRectF& bottom, int font_px)> material;
    // The bot game's clocks on the two cards (empty rectangles give them back).
    std::function<void(const QRectF& top, const QRectF& bottom, int font_px)> bot_clocks;
    // The bot game's card texts: name and subtitle of the top (false) or bottom (true) player.
    std::function<std::pair<QString, QString>(bool bottom)> bot_card;
    // The bot game's portraits: the player's picture (bottom) and the opponent's (top).
    std::function<QImage(bool bottom)> bot_portrait;
    // The pointer on a bot game's card, for the player card: "hover", "unhover" or "toggle",
    // the card (top false, bottom true) and its rectangle in global coordinates.
    std::function<void(const QString& what, bool bottom, const QRect& rect)> bot_card_pointer;
    std::function<QStringList()> bot_moves;
    std::function<bool()> bot_over;
    std::function<void()> bot_again;
    std::function<void()> open_analysis;

    // Settings.
    std::function<bool()> music_muted;
    std::function<bool()> effects_muted;
    std::function<void(const QString& kind, const QRectF& anchor)> volume_popup;
    std::function<bool()> fullscreen_on;
    std::function<bool()> fullscreen_supported;
    std::function<void()> toggle_fullscreen;
    std::function<bool()> emotes_on;
    std::function<void()> toggle_emotes;
    // Voice: whether it can be used in this match, and its state ("DISCONNECTED", ...).
    std::function<bool()> voice_available;
    std::function<QString()> voice_state;
    std::function<QString()> voice_status;
    std::function<void()> voice_press;

    // The phone controls the HUD stands in for, and what its tiles press.
    QPointer<QWidget> bot_info;
    QPointer<QWidget> mobile_status;
    QPointer<QWidget> player_card;
    QPointer<QWidget> mobile_actions;
    QPointer<QWidget> mobile_restart;
    QPointer<QWidget> mobile_mark;
    QPointer<QWidget> mobile_analyze;
    QPointer<QWidget> mobile_fullscreen;
    QPointer<QWidget> mobile_promotion;
    std::function<QRectF()> safe_rect;
    std::function<void()> go_home;
    std::function<bool()> chat_active;
    // The match chat (no panel when there is none).
    std::function<SkinChat()> chat;
    // The phone chat panel: open or not, open or close it, and where it goes; its unread count.
    std::function<bool()> chat_open;
    std::function<void(bool open)> set_chat_open;
    std::function<void(const QRectF& rect)> place_chat;
    std::function<int()> chat_unread;
    // The result overlay (the phone actions close while it shows) and the interface tap sound.
    std::function<bool()> result_showing;
    std::function<void()> ui_cue;
    // Under a theme other than wood: fits the theme's arena around the board's squares.
    std::function<void(const QRectF& squares)> theme_layout;

    // Where the skin put the board and the material rows, for the stage's other users.
    std::function<void(const QRectF& squares, const QRectF& top, const QRectF& bottom)> placed;
    // The same for the phone HUD (the match screens find the board on the board node).
    std::function<void()> phone_placed;

    std::function<void()> relayout;
};

}  // namespace ranked
