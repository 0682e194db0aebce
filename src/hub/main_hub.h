#pragma once

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>

#include "cosmetics/board_colors.h"
#include "platform/canvas_layer.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/sound_settings.h"

class QLabel;
class QPushButton;
class QStackedWidget;

namespace account {
class AccountService;
}
namespace audio {
class AudioBuses;
}
namespace bot {
class BotProgress;
}
namespace monetization {
class Entitlements;
}

namespace hub {

// The home hub, scene node `MainHub`, in its placeholder form until the home subsystem
// arrives: a main page with the ways into a game (the four free difficulties, the bot ladder,
// a local game for two, quitting), the ladder page, the notice and question modal, the
// player's preferences and sound settings (home_preferences.cfg) and the services the hub
// owns (bot progress, entitlements). The signals, fields and operations are those the stage
// wires, so the real hub replaces this one without touching the stage.
//
// A caller may hand in its own main page (`set_home_page`); it then shows instead of the
// built-in one and raises the hub's signals itself.
class MainHub : public platform::CanvasLayer,
                public ui_kit::SoundSettings,
                public cosmetics::UnlockSource {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MainHub";
    inline static constexpr char PREFS_FILE[] = "home_preferences.cfg";
    inline static constexpr char PAGE_MAIN[] = "main";
    inline static constexpr char PAGE_BOT[] = "bot";
    inline static constexpr char NOTICE_NAME[] = "HubNotice";

    explicit MainHub(QWidget* parent = nullptr);
    ~MainHub() override;

    // The audio buses the sound settings drive; the preferences file (the per-user file by
    // default). Creates the bot progress and applies the sound settings.
    void start(audio::AudioBuses* buses, const QString& prefs_path = {});
    void set_home_page(QWidget* page);

    // Preferences and state read or written by the stage.
    bool premove_enabled = true;
    QString piece_color_pref = QStringLiteral("original");
    bool review_all = false;
    QString player_name = QStringLiteral("Jogador");
    QString account_caption;
    QString page = QString::fromLatin1(PAGE_MAIN);
    QPointer<QWidget> xeque;
    QPointer<QWidget> marcha;
    QPointer<QWidget> mobile_ui;
    bot::BotProgress* bot_progress = nullptr;
    monetization::Entitlements* entitlements = nullptr;
    QPointer<ui_kit::FullscreenControl> screen_mode;
    QString side = QStringLiteral("w");

    void bind_account(account::AccountService* account);
    QImage avatar_texture(const QString& id = {}) const;
    void attach_league_frame(QWidget* portrait) { Q_UNUSED(portrait); }
    void set_account_card(const QString& title, const QString& subtitle, bool logged_in);
    void set_ranked_unlock(int index) { _ranked_unlock = index; }
    void apply_ranked_standing(const QVariantMap& ranked) { _standing = ranked; }
    void set_unread(int n) { _unread = n; }
    void _save_preferences();

    void open_home();
    void hide_hub();
    bool is_home_visible() const;
    void back();
    void show_page(const QString& id);
    void attach_screen_mode(ui_kit::FullscreenControl* control);
    void open_legal(const QString& tab = QStringLiteral("termos"));
    void show_notice(const QString& title, const QString& text);
    void ask(const QString& title, const QString& text, const QString& yes_text,
             const QString& no_text, std::function<void()> action,
             std::function<void()> no_action = {});
    // The four-seat screens come with their modes: nothing opens yet.
    void open_xeque() {}
    void open_marcha() {}

    QString account_card_title() const { return _card_title; }
    QWidget* notice_widget() const { return _notice; }
    QString notice_title() const;
    QString notice_text() const;
    QPushButton* button(const QString& name) const;

    // Sound settings.
    double volume() const override { return _volume; }
    double music_volume() const override { return _music_volume; }
    bool sound_muted() const override { return _muted; }
    bool music_muted() const override { return _music_muted; }
    bool effects_muted() const override { return _effects_muted; }
    void set_mode_volume(const QString& kind, double v) override;
    void set_music_muted(bool value) override;
    void set_effects_muted(bool value) override;

    // Board colours and piece colour sets (main_hub_board_colors.cpp): the stored choices,
    // what unlocks them, the effective pair and the modal "TABULEIRO E PEÇAS".
    QString board_color_pref = QStringLiteral("madeira");
    bool is_founder() const override;
    bool club_active() const override;
    bool league_unlocked(const QString& league_id) const override;
    int ranked_unlock() const { return _ranked_unlock; }
    QString effective_board_color() const;
    QString effective_piece_color() const;
    void set_board_colors(const QString& board_id, const QString& piece_set_id);
    void open_board_colors();
    QPointer<QWidget> board_colors_ui;

signals:
    void play_local_requested();
    void play_online_requested();
    void play_bot_requested(const QString& difficulty, const QString& side);
    void quit_requested();
    void ranked_requested();
    void account_requested();
    void friends_requested();
    void premove_changed(bool enabled);
    void board_colors_changed();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* _build_main_page();
    QWidget* _build_bot_page();
    QPushButton* _button(QWidget* parent, const QString& name, const QString& text);
    void _refresh_ladder();
    void _apply_buses();
    void _load_preferences();
    void _close_notice();
    void _layout_notice();

    QString _prefs_path;
    audio::AudioBuses* _buses = nullptr;
    QPointer<account::AccountService> _account;
    QStackedWidget* _pages = nullptr;
    QWidget* _main_page = nullptr;
    QWidget* _bot_page = nullptr;
    QPointer<QWidget> _custom_page;
    QLabel* _caption = nullptr;
    QHash<QString, QPushButton*> _buttons;
    platform::CanvasLayer* _notice = nullptr;
    QLabel* _notice_title = nullptr;
    QLabel* _notice_text = nullptr;
    QPushButton* _notice_yes = nullptr;
    QPushButton* _notice_no = nullptr;
    std::function<void()> _yes_action;
    std::function<void()> _no_action;
    QString _card_title;
    int _ranked_unlock = 0;
    QVariantMap _standing;
    int _unread = 0;
    double _volume = 0.8;
    double _music_volume = 0.65;
    bool _muted = false;
    bool _music_muted = false;
    bool _effects_muted = false;
};

}  // namespace hub
