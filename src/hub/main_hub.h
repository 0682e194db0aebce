#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QSet>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

#include "cosmetics/board_colors.h"
#include "desk_chrome/chrome_fit.h"
#include "profile/player_portrait.h"
#include "hub/history_rows.h"
#include "hub/home_preferences.h"
#include "hub/hub_services.h"
#include "hub/product_settings.h"
#include "hub/profile_host.h"
#include "hub/look_catalogs.h"
#include "platform/canvas_layer.h"
#include "ui_kit/fullscreen_control.h"
#include "ui_kit/sound_settings.h"
#include "wide_home/wide_home.h"

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace account {
class AccountService;
}
namespace audio {
class AudioBuses;
}
namespace platform {
class FrameClock;
}
namespace ui_kit {
class HudButton;
class MobileLayout;
class PictureNode;
class ScaledPage;
class VolumeOsd;
}  // namespace ui_kit

namespace profile {
class AvatarEditor;
class AvatarStore;
class ImagePicker;
}
namespace party {
class TableHost;
}
namespace premium {
class PremiumHub;
}

namespace hub {

class AccountCard;
class BotLadderPage;
class CachedPicture;
class AboutPage;
class HistoryPage;
class LeaguesPage;
class LegalUi;
class NewsFeed;
class NewsTicker;
class NewsUi;
class MenuEntry;
class MobileHome;
class NoticeModal;
class PresentationFrame;
class ProfilePage;
class ProfilePlate;
class SettingsPage;
class SideChooser;

// The home hub, scene node `MainHub` (screen layer 30): the desk home a person lands on and
// returns to between matches. One painted forest artwork (DeskArt::FOREST_PATH) carries the
// menu, the logo and the plaques; invisible hotspots lie over the painted entries and light
// with a glow cut from the same artwork. Around it: the profile plate with the
// status phrase, the account card, the top row (sound, fullscreen, ranking, chat, crowns,
// messages, support), the Club entry and the community button. Pages: "main", "bot" (the bot
// ladder), "bot_side" (the side chooser) and "settings"; the other page ids of the home belong
// to later work and their entries say so in the notice modal.
//
// The hub owns the game's sound levels (audio buses "Music" and "Effects" under the master)
// and the preferences file. The player's look, wallet and standing, the entitlements and the
// bot progress are services it is handed; it shows them and changes them through their own
// operations. The stage wires its signals and calls the operations below; the pages, modals
// and match screens see it only as a HomeHost (or a ProfileHost).
class MainHub : public platform::CanvasLayer, public ProfileHost {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "MainHub";
    inline static constexpr char PREFS_FILE[] = "home_preferences.cfg";
    inline static constexpr char PAGE_MAIN[] = "main";
    inline static constexpr char PAGE_BOT[] = "bot";
    inline static constexpr char PAGE_BOT_SIDE[] = "bot_side";
    inline static constexpr char PAGE_SETTINGS[] = "settings";
    inline static constexpr char APP_VERSION[] = "0.38";
    inline static constexpr double PAGE_FADE_S = 0.18;
    inline static constexpr char ONLINE_OFF_TEXT[] = "Temporariamente indisponível";

    explicit MainHub(QWidget* parent = nullptr);
    ~MainHub() override;

    // The hub's start-up: the services, preferences (the per-user file unless `prefs_path`
    // names another; the look's choices go to the look), audio buses, then the home itself.
    // `clock` drives the fades; without one they end at once.
    void start(audio::AudioBuses* buses, const HubServices& services,
               const QString& prefs_path = {}, platform::FrameClock* clock = nullptr);
    player::Look* look() const { return _services.look; }
    player::Wallet* wallet() const { return _services.wallet; }
    player::Standing* standing() const { return _services.standing; }
    monetization::Entitlements* entitlements() const { return _services.entitlements; }
    bot::BotProgress* bot_progress() const { return _services.bot_progress; }
    const HubServices& services() const override { return _services; }
    QWidget* home_widget() override { return this; }
    const ui_kit::MobileLayout* phone_layout() const override { return mobile_layout; }
    QString shown_name() const override { return player_name; }
    // The look catalogs the preference checks call; the cosmetics catalogs fill it. Without
    // one only "warrior" is an avatar with art.
    void set_look_catalogs(const LookCatalogs* catalogs) { _catalogs = catalogs; }
    // The avatar catalog's answers (hub_photo.cpp), taken when no other catalogs are set.
    static const LookCatalogs& avatar_looks();
    // The forest ambience (drawn by the stage's ambience nodes) laid over the artwork: `fx`
    // over the whole design, `spirit` over the stream at `spirit_rect` (design units).
    void adopt_ambience(QWidget* fx, QWidget* spirit, const QRectF& spirit_rect);
    QWidget* canvas_widget() const;
    // The desk's forest painting as read for the artwork (null before the desk is built).
    const QImage& desk_artwork() const { return _forest_art; }

    // Preferences and state read or written by the stage.
    bool premove_enabled = true;
    QString piece_color_pref = QStringLiteral("original");
    QString board_color_pref = QStringLiteral("madeira");
    bool lab_coords = false;
    bool review_all = false;
    // The name shown on the home: the local name, or the account's nickname while the stage
    // sets it. The preferences file only ever keeps the local name.
    QString player_name = QStringLiteral("Jogador");
    QString local_name() const override { return _local_name; }
    void set_local_name(const QString& name) override;
    QString account_caption;
    QString page = QString::fromLatin1(PAGE_MAIN);
    QString selected_difficulty = QStringLiteral("easy");
    QPointer<QWidget> xeque;
    QPointer<QWidget> marcha;
    // What the four-seat screens are made with; without one they do not open.
    party::TableHost* table_host = nullptr;
    QPointer<QWidget> mobile_ui;
    QPointer<ui_kit::FullscreenControl> screen_mode;
    // The phone-layout rules of the run (null: the desktop layout). With the phone layout the
    // hub hands its pages to the phone home controller (mobile_hub_link.cpp).
    const ui_kit::MobileLayout* mobile_layout = nullptr;
    bool wide_home_on() const { return _wide.on(); }
    // Phones only: the desk art is held while the desk home shows and let go otherwise.
    void set_desk_art(bool on);
    bool desk_art_awake() const { return _desk_art_awake; }
    // The run's user arguments (the app download button's test reads them); unset, the
    // program's own.
    std::optional<QStringList> user_args;
    // Where the community buttons lead and the legal texts' contact; the stage sets them.
    ProductSettings product;
    MobileHome* mobile_home() const;
    // A ladder bot becomes the opponent and the side choice opens.
    void _choose_difficulty(const QString& bot_id);
    void challenge_bot(const QString& bot_id) override { _choose_difficulty(bot_id); }

    // Shell and navigation.
    void open_home();
    void hide_hub();
    bool is_home_visible() const;
    void back() override;
    void show_page(const QString& id) override;
    bool has_page(const QString& id) const { return _pages.contains(id); }
    QWidget* page_widget(const QString& id) const { return _pages.value(id); }
    // Fade level of the page shown (1 when it is not a faded page or the fade has ended).
    double page_fade() const { return _fade; }
    void tick(double delta);

    // Openers of what this build does not have yet show a notice saying so.
    void show_notice(const QString& title, const QString& text) override;
    void ask(const QString& title, const QString& text, const QString& yes_text,
             const QString& no_text, std::function<void()> action,
             std::function<void()> no_action = {}) override;
    void open_community() override;
    // The product's Instagram page, from the settings.
    void open_instagram();
    void open_legal(const QString& tab = QStringLiteral("termos")) override;
    void open_leaderboard();
    void open_global_chat();
    void open_support() override;
    void open_premium(const QString& page_id = QStringLiteral("hub")) override;
    void open_club() { open_premium(QStringLiteral("club")); }
    // The premium overlay, made on the first opening of a page it carries.
    premium::PremiumHub* premium_hub() const { return _premium; }
    // The crown store, when this build's wallet is set up (the personalisation page's shop
    // buttons show only then); the crowns doors make it on its first opening.
    bool crowns_store_offered() const;
    void open_store(const QString& tab);
    void open_crowns() override;
    void open_board_colors() override;
    void open_messages();
    // The four-seat screens come with their modes: they open a notice until then.
    void open_xeque();
    void open_marcha();
    NoticeModal* notice_modal() const { return _notice; }
    QWidget* notice_widget() const;
    QString notice_title() const;
    QString notice_text() const;

    // The history page: what it reads of the stage, and its list (main_hub_pages.cpp).
    HistoryLinks history_links;
    HistoryPage* history_page() const { return _history; }
    void refresh_history();
    void build_history_list(QWidget* parent, bool compact);
    LegalUi* legal_ui() const { return _legal; }
    AboutPage* about_page() const { return _about; }
    // The leagues page (main_hub_pages.cpp).
    QString selected_league = QStringLiteral("madeira");
    LeaguesPage* leagues_page() const { return _leagues; }
    void _select_league(const QString& id, bool apply_theme_now = true);
    QString selected_league_id() const override { return selected_league; }
    void select_league(const QString& id) override { _select_league(id); }
    bool reviewing_leagues() const override { return review_all; }
    void refresh_league_preview();
    static QString league_rewards_text(const QString& id);
    // How many times the standing changed what the home shows (a repeat changes nothing).
    int standing_refreshes() const { return _standing_refreshes; }
    // The news: one feed for the run, its tickers and the NOVIDADES modal.
    NewsFeed* news();
    NewsTicker* make_news_ticker(int font_px, const QColor& top, const QColor& bottom);
    NewsTicker* desk_ticker() const { return _ticker; }
    void open_news(const QString& tab = {});
    NewsUi* news_ui() const { return _news_ui; }

    // Top row.
    ui_kit::HudButton* make_top_button(const QString& glyph, const QString& tip,
                                       std::function<void()> action, int side = 62);
    ui_kit::HudButton* make_mail_button(int side = 62);
    ui_kit::HudButton* make_community_button(QSize size, const QImage& frame, int font_px);
    void set_unread(int n);
    int unread_messages() const { return _unread; }

    // Main page.
    const QList<MenuEntry*>& menu_buttons() const { return _menu; }
    MenuEntry* menu_entry(const QString& title) const;
    static QString title_of(const QWidget* button);
    void set_account_card(const QString& title, const QString& subtitle, bool logged_in);
    QString account_card_title() const;
    QString account_card_subtitle() const;
    bool account_card_logged() const { return _card_logged; }
    AccountCard* account_card() const { return _card; }
    ProfilePlate* profile_plate() const { return _plate; }
    BotLadderPage* bot_ladder_page() const { return _bot_page; }
    SideChooser* side_chooser() const { return _side; }
    SettingsPage* settings_page() const { return _settings; }
    QWidget* menu_cover() const { return _menu_cover; }
    // Where the desk canvas lies in the hub (window pixels) and its scale.
    double desk_scale() const;
    QPointF desk_offset() const;
    // A button of the home by node name (tests and the phone homes).
    QPushButton* button(const QString& name) const;

    // Account.
    void bind_account(account::AccountService* account);
    account::AccountService* account() const override;
    bool casual_available() const;
    void refresh_online_button();
    // Whether the game server answers: the stage follows its link. While it does not, the
    // online entry reads ONLINE_OFF_TEXT and the online entries only say why.
    void set_servers_reachable(bool reachable);
    bool servers_reachable() const { return _servers_reachable; }
    inline static constexpr char OFFLINE_TITLE[] = "SEM CONEXÃO";
    inline static constexpr char OFFLINE_TEXT[] =
        "Sem conexão com o servidor do VELDOR. Tente de novo em instantes.";
    bool is_founder() const override;
    bool club_active() const override;
    bool league_unlocked(const QString& league_id) const override;
    bool early_access() const { return is_founder() || club_active(); }
    void refresh_club();
    // The identity marks that follow the membership: the plate's title line (main_hub_pages.cpp).
    void refresh_founder();
    QLabel* plate_title_line() const { return _plate_title; }
    QImage avatar_texture(const QString& id = {}) const override;
    void attach_league_frame(QWidget* portrait);
    // The Club frame the player wears on a portrait (none for "liga" or a portrait marked
    // "no_club_frame"); drawn round or compact on request, compact too below 60 px.
    void attach_club_frame(QWidget* portrait, bool round_shape = false, bool compact = false);
    // The player's look as portraits read it (main_hub_looks.cpp).
    QImage avatar_texture_for(const QVariantMap& info) const override;
    QObject* peer_avatar_source() override { return this; }
    QString current_badge() const override;
    QString current_title() const override;
    QString current_frame() const override;
    // The own photo (hub_photo.cpp): the photo store made at start, and the picker and the
    // crop editor made on the first photo change. A saved photo is kept under the account's
    // user id, or under "local" while no one is signed in.
    profile::AvatarStore* avatar_store() const { return _avatar_store; }
    QString own_photo_key() const;
    QImage custom_avatar() const override;
    void change_photo();
    void take_picked_photo(const QByteArray& bytes);
    void take_saved_photo(const QImage& picture);
    profile::ImagePicker* image_picker() const { return _image_picker; }
    profile::AvatarEditor* avatar_editor() const { return _avatar_editor; }
    // Redraws the own portraits after the picture changed.
    void refresh_avatar();
    QString photo_note() const override { return _photo_note; }
    bool photo_note_is_error() const override { return _photo_error; }
    // Choosing and applying avatars, badges and frames with the note that says how it went
    // (main_hub_looks.cpp); the own photo's upload, removal and account step (hub_photo.cpp).
    QString avatar_key() const { return own_photo_key(); }
    void choose_avatar(const QString& id) override;
    QImage slot_avatar_texture() const;
    QImage peer_photo(const QString& uid, const QString& url) const;
    bool apply_avatar(const QString& id) override;
    bool apply_badge(const QString& id) override;
    bool apply_frame(const QString& id) override;
    void _avatar_message(const QString& text, bool is_error);
    void _refresh_avatars();
    void pick_photo() override { change_photo(); }
    void request_remove_photo() override;
    void remove_custom_avatar();
    void open_profile();
    // A new, unparented text button of the hub's flat navy-and-gold style (the look detail
    // panel, the match history page).
    static QPushButton* _hud_text_button(const QString& caption, QSize min_size);
    platform::FrameClock* frame_clock() const override { return _clock; }
    ProfilePage* profile_page() const { return _profile_page; }
    QString inspected_avatar() const override { return _inspected_avatar; }
    void set_inspected_avatar(const QString& id) override { _inspected_avatar = id; }
    static constexpr int PEER_PHOTO_SIZE = 160;
    // The theme manager's active piece set, followed for the settings page's caption.
    QString current_piece_set;
    void on_theme_changed(const QString& theme_id, const QString& piece_set_id);

    // Preferences and toggles.
    void _save_preferences();
    bool last_save_ok() const { return _last_save_ok; }
    QString prefs_path() const { return _prefs_path; }
    void _toggle_premove();
    QString effective_board_color() const override;
    QString effective_piece_color() const override;
    void set_board_colors(const QString& board_id, const QString& piece_set_id);
    QPointer<QWidget> board_colors_ui;
    bool lab_coordinates_on() const { return lab_coords && early_access(); }
    bool set_lab_coordinates(bool on);

    // Sound and screen.
    double volume() const override { return _volume; }
    double music_volume() const override { return _music_volume; }
    bool sound_muted() const override { return _muted; }
    bool music_muted() const override { return _music_muted; }
    bool effects_muted() const override { return _effects_muted; }
    void set_mode_volume(const QString& kind, double v) override;
    void set_music_muted(bool value) override;
    void set_effects_muted(bool value) override;
    void set_sound_muted(bool value);
    void toggle_sound() { set_sound_muted(!_muted); }
    bool home_sound_off() const { return _muted || (_music_muted && _effects_muted); }
    // A settings slider: `value` 0..100; with `save` the level is stored and the volume
    // display shows it.
    void _set_music_volume(double value, bool save = true);
    void _set_volume(double value, bool save = true);
    void open_home_volume(QWidget* anchor);
    // `site_domain` names the product's site in the browser's quit tooltip.
    void attach_screen_mode(ui_kit::FullscreenControl* control, const QString& site_domain = {});
    void refresh_fullscreen_button();
    ui_kit::HudButton* sound_button() const { return _sound_button; }
    ui_kit::HudButton* fullscreen_button() const { return _fullscreen_button; }
    ui_kit::VolumeOsd* volume_osd() const { return _osd; }
    // Plays the cue "ui" on the stage's game audio, when there is one.
    void play_ui_cue() override;

signals:
    void play_local_requested();
    void play_online_requested();
    void play_bot_requested(const QString& difficulty, const QString& side);
    void quit_requested();
    void ranked_requested();
    void account_requested();
    void friends_requested();
    // "SALA PRIVADA": the room menu (create a room, or join a friend's by its code).
    void private_room_requested();
    void messages_requested();
    void premove_changed(bool enabled);
    // The board's coordinate display as the lab switch and the membership leave it.
    void lab_coordinates_changed(bool shown);
    void board_colors_changed();
    void peer_avatar_ready(const QString& user_id);
    void cosmetics_changed();
    // Every display of the own look was refreshed (the stage's in-match card follows).
    void looks_refreshed();
    void page_changed(const QString& id);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class MobileHome;
    void _build_mobile();
    bool _mobile_knows(const QString& id) const;
    void _mirror_to_mobile(const QString& id);
    bool _layout_mobile();
    void _start_photo();
    void _photo_account_step();
    void _bind_looks(account::AccountService* acc);
    void _build_profile_page();
    void _sync_ticker_cover();
    void _looks_on_account_changed();
    void _on_look_changed();
    void _on_look_adopted();
    void _on_standing_changed();
    QString _uploading_key;
    QString _inspected_avatar;
    void _on_photo_uploaded(const QString& url);
    void _on_photo_refused(const QString& code, const QString& message);
    ProfilePage* _profile_page = nullptr;
    premium::PremiumHub* _premium = nullptr;
    QString _server_avatar_url;
    QSet<QString> _avatar_resent;
    void _photo_note_set(const QString& text, bool error);
    profile::AvatarStore* _avatar_store = nullptr;
    profile::ImagePicker* _image_picker = nullptr;
    profile::AvatarEditor* _avatar_editor = nullptr;
    QString _photo_note;
    bool _photo_error = false;
    void _build();
    void _build_main_menu();
    void _build_account_card();
    void _build_chrome();
    void _fit_chrome_to_window(const QList<QWidget*>& before);
    void _build_private_room_entry();
    void _build_pages();
    void _build_more_pages();
    void _page_shown(const QString& id);
    void _open_desk_page(const QString& id);
    void _tick_pages(double delta);
    HistoryPage* _history = nullptr;
    AboutPage* _about = nullptr;
    LeaguesPage* _leagues = nullptr;
    QLabel* _plate_title = nullptr;
    int _standing_refreshes = 0;
    void _refresh_league_widgets();
    LegalUi* _legal = nullptr;
    NewsFeed* _news_feed = nullptr;
    NewsUi* _news_ui = nullptr;
    NewsTicker* _ticker = nullptr;
    QList<QPointer<NewsTicker>> _tickers;
    void _layout();
    void _sync_menu_cover();
    void _on_account_changed();
    // The nickname or the guest name the server gave, empty while it gave none.
    QString _server_name() const;
    void _apply_buses();
    void _refresh_sound_button();
    void _load_preferences();
    void _refresh_premove_button();
    void _not_yet(const QString& title, const QString& what);
    void _fade_in(QWidget* page);
    void _apply_fade();
    NoticeModal* _notice_modal();
    ui_kit::VolumeOsd* _osd_display();
    QWidget* _stage() const { return parentWidget(); }

    QString _prefs_path;
    QString _local_name = QStringLiteral("Jogador");
    bool _last_save_ok = true;
    audio::AudioBuses* _buses = nullptr;
    platform::FrameClock* _clock = nullptr;
    HubServices _services;
    const LookCatalogs* _catalogs = nullptr;
    QPointer<account::AccountService> _account;
    bool _servers_reachable = true;
    bool _built = false;

    QWidget* _root = nullptr;
    PresentationFrame* _frame = nullptr;
    ui_kit::ScaledPage* _canvas = nullptr;
    wide_home::WideHome _wide;
    desk_chrome::ChromeFit _chrome_fit;
    CachedPicture* _forest = nullptr;
    QImage _forest_art;
    bool _desk_art_awake = true;
    QWidget* _main_menu = nullptr;
    QWidget* _menu_cover = nullptr;
    QList<MenuEntry*> _menu;
    AccountCard* _card = nullptr;
    ProfilePlate* _plate = nullptr;
    QPushButton* _club_entry = nullptr;
    ui_kit::HudButton* _sound_button = nullptr;
    ui_kit::HudButton* _fullscreen_button = nullptr;
    QString _site_domain;
    void _build_web_quit_caption();
    QList<QPointer<ui_kit::HudButton>> _mail_buttons;
    QHash<QString, QWidget*> _pages;
    BotLadderPage* _bot_page = nullptr;
    SideChooser* _side = nullptr;
    SettingsPage* _settings = nullptr;
    NoticeModal* _notice = nullptr;
    ui_kit::VolumeOsd* _osd = nullptr;
    quint64 _last_press_stamp = ~quint64(0);
    QPointer<QWidget> _fading;
    double _fade = 1.0;

    bool _card_logged = false;
    int _unread = 0;
    double _volume = 0.8;
    double _music_volume = 0.65;
    bool _muted = false;
    bool _music_muted = false;
    bool _effects_muted = false;
};

}  // namespace hub
