// The hub's account binding, membership queries and preferences with their toggles.
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QPushButton>

#include "account/account_service.h"
#include "cosmetics/theme_catalog.h"
#include "monetization/club_home_entry.h"
#include "hub/account_card.h"
#include "hub/crowns_entry.h"
#include "hub/leagues_page.h"
#include "hub/legal_ui.h"
#include "hub/news_feed.h"
#include "hub/main_hub.h"
#include "hub/menu_entry.h"
#include "hub/mobile_home.h"
#include "hub/profile_plate.h"
#include "hub/settings_page.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "monetization/entitlements.h"
#include "platform/asset_locator.h"
#include "player/look.h"
#include "player/standing.h"

namespace hub {

namespace {

const FreeLooks& free_looks()
{
    static const FreeLooks looks;
    return looks;
}

}  // namespace

// Account binding.

account::AccountService* MainHub::account() const
{
    return _account;
}

void MainHub::bind_account(account::AccountService* acc)
{
    _account = acc;
    if (acc) {
        connect(acc, &account::AccountService::changed, this, &MainHub::_on_account_changed);
        connect(acc, &account::AccountService::status_saved, this, [this](const QString& status) {
            if (_plate) _plate->on_status_saved(status);
        });
        connect(acc, &account::AccountService::status_failed, this,
                [this](const QString& code, const QString& message) {
                    if (_plate) _plate->on_status_failed(code, message);
                });
    }
    _bind_looks(acc);
    // The balance chips and the reward toast follow the account from now on.
    crowns_doors(*this);
    // The news waited for a server to ask.
    if (_news_feed) _news_feed->fetch();
    _on_account_changed();
}

void MainHub::_on_account_changed()
{
    // Without a profile the home shows the local name again (the stage puts the nickname in
    // `player_name` while there is one).
    const bool profile = _account && _account->has_profile();
    const QString known = _server_name();
    if (!profile) player_name = known.isEmpty() ? _local_name : known;
    if (_plate) {
        _plate->set_name(known.isEmpty() ? player_name : known);
        _plate->refresh_status();
    }
    refresh_online_button();
    if (_card && _card_logged) _card->set_avatar(avatar_texture());
    _looks_on_account_changed();
}

QString MainHub::_server_name() const
{
    // Whoever the server knows goes by that name: the other player sees it in the match.
    if (!_account) return {};
    if (_account->has_profile()) return _account->nickname();
    // A guest keeps the name it was given while its link is down.
    if (!_account->signed_in()) return _account->guest_nickname();
    return {};
}

bool MainHub::casual_available() const
{
    return _servers_reachable && (!_account || _account->casual_available());
}

void MainHub::set_servers_reachable(bool reachable)
{
    if (_servers_reachable == reachable) return;
    _servers_reachable = reachable;
    refresh_online_button();
}

void MainHub::refresh_online_button()
{
    MenuEntry* online = menu_entry(QStringLiteral("JOGAR ONLINE"));
    if (!online) return;
    // The desk's captions are painted; the entry keeps its metadata and stays pressable.
    online->set_subtitle_text(casual_available() ? online->subtitle()
                                                 : QString::fromUtf8(ONLINE_OFF_TEXT));
    if (MobileHome* m = mobile_home()) m->refresh_online(casual_available());
}

void MainHub::refresh_club()
{
    refresh_founder();
    // The lab coordinates go with the membership and come back with it; the switch stays.
    emit lab_coordinates_changed(lab_coordinates_on());
    if (auto* club = qobject_cast<monetization::ClubHomeEntry*>(_club_entry))
        club->set_active(club_active());
    if (MobileHome* m = mobile_home()) m->refresh_club(club_active());
    // The automatic frames and the membership's avatars change with it.
    _refresh_avatars();
}

void MainHub::_on_standing_changed()
{
    // The reached leagues decide the leagues page's status words; the plate shows the league.
    if (_leagues) _leagues->refresh_status();
    _refresh_league_widgets();
}

void MainHub::_refresh_league_widgets()
{
    if (!_plate) return;
    ++_standing_refreshes;
    const int league = standing() ? standing()->league() : 0;
    _plate->set_league(league::Catalog::name_at(league), standing() ? standing()->lp() : 0);
    _plate->set_badge(cosmetics::ThemeCatalog::badge_texture(league::Catalog::id_at(league)));
}

// Preferences.

void MainHub::set_local_name(const QString& name)
{
    _local_name = name.left(HomePreferences::NAME_LIMIT);
    if (!_account || !_account->has_profile()) {
        const QString known = _server_name();
        player_name = known.isEmpty() ? _local_name : known;
        if (_plate) _plate->set_name(player_name);
    }
    _save_preferences();
}

void MainHub::_load_preferences()
{
    const LookCatalogs& looks = _catalogs ? *_catalogs : free_looks();
    const HomePreferences p = HomePreferences::load(
        _prefs_path, [&looks](const QString& id) { return looks.avatar_has_art(id); });
    _local_name = p.name;
    player_name = p.name;
    if (look()) look()->restore({p.avatar, p.badge, p.title, p.frame});
    _volume = p.volume;
    _music_volume = p.music_volume;
    _muted = p.muted;
    _music_muted = p.music_muted;
    _effects_muted = p.effects_muted;
    premove_enabled = p.premove;
    lab_coords = p.lab_coords;
    board_color_pref = p.board;
    piece_color_pref = p.pieces;
}

void MainHub::_save_preferences()
{
    HomePreferences p;
    // The local name only: a nickname shown while signed in never replaces it in the file.
    p.name = _local_name;
    if (look()) {
        const player::Look::Choices& c = look()->choices();
        p.avatar = c.avatar;
        p.badge = c.badge;
        p.title = c.title;
        p.frame = c.frame;
    }
    p.volume = _volume;
    p.music_volume = _music_volume;
    p.muted = _muted;
    p.music_muted = _music_muted;
    p.effects_muted = _effects_muted;
    p.premove = premove_enabled;
    p.lab_coords = lab_coords;
    p.board = board_color_pref;
    p.pieces = piece_color_pref;
    _last_save_ok = p.save(_prefs_path);
}

void MainHub::_toggle_premove()
{
    premove_enabled = !premove_enabled;
    _save_preferences();
    _refresh_premove_button();
    emit premove_changed(premove_enabled);
}

void MainHub::_refresh_premove_button()
{
    if (_settings) _settings->refresh_premove();
}

bool MainHub::set_lab_coordinates(bool on)
{
    if (on && !early_access()) return false;
    lab_coords = on;
    _save_preferences();
    emit lab_coordinates_changed(lab_coordinates_on());
    return true;
}

void MainHub::attach_club_frame(QWidget* portrait, bool round_shape, bool compact)
{
    if (!portrait || portrait->property("no_club_frame").toBool()) return;
    auto* club = portrait->findChild<monetization::ClubFrame*>(
        QString::fromLatin1(monetization::ClubFrame::NODE_NAME), Qt::FindDirectChildrenOnly);
    const QString frame = current_frame();
    // "liga" leaves the league frame alone to show.
    if (frame == QLatin1String("liga")) {
        if (club) club->hide();
        return;
    }
    if (!club) {
        club = new monetization::ClubFrame(portrait);
        club->setObjectName(QString::fromLatin1(monetization::ClubFrame::NODE_NAME));
        club->setAttribute(Qt::WA_TransparentForMouseEvents);
        club->bind_clock(_clock);
    }
    club->set_style(frame);
    const int inset = monetization::ClubFrame::is_art(frame) ? portrait->property("art_inset").toInt() : 0;
    // Without an inset the frame follows the portrait's size by itself.
    club->fill_parent = inset == 0;
    club->setGeometry(portrait->rect().adjusted(inset, inset, -inset, -inset));
    club->round_shape = round_shape;
    club->compact = compact || portrait->width() < 60;
    club->show();
    club->raise();
    club->update();
}

}  // namespace hub
