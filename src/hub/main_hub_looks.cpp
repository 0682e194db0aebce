// The home hub's side of the player's look: which avatars are unlocked and why not, choosing
// and applying avatars, badges and frames, the effective badge, title and frame, the Public
// look sent to the account, other players' pictures and the league frame on the own portraits.
#include <QGraphicsDropShadowEffect>
#include <QPushButton>

#include "account/account_service.h"
#include "bot/bot_progress.h"
#include "economy/crown_store_catalog.h"
#include "hub/look_sync.h"
#include "hub/main_hub.h"
#include "hub/profile_page.h"
#include "hub/profile_plate.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "monetization/entitlements.h"
#include "profile/avatar_catalog.h"
#include "profile/avatar_store.h"
#include "profile/league_frame.h"
#include "profile/premium_cosmetics.h"

namespace hub {

using profile::AvatarCatalog;
using profile::PremiumCosmetics;

namespace {

template <std::size_t N>
bool in(const std::array<QStringView, N>& list, const QString& id)
{
    return std::find(list.cbegin(), list.cend(), QStringView(id)) != list.cend();
}

}  // namespace

// Avatars.

bool MainHub::avatar_unlocked(const QString& id) const
{
    if (in(AvatarCatalog::FREE_NEW, id)) return true;
    if (in(AvatarCatalog::LEGEND, id)) return is_legend();
    if (AvatarCatalog::is_founder_avatar(id)) return is_founder();
    if (in(AvatarCatalog::CLUB, id)) return club_active();
    if (in(AvatarCatalog::SHOP, id) || in(AvatarCatalog::PASS_FREE, id) ||
        in(AvatarCatalog::PASS_CLUB, id))
        return PremiumCosmetics::shop_owned.contains(id);
    if (in(AvatarCatalog::INITIAL, id)) return true;
    return bot_progress && bot_progress->avatar_unlocked(id);
}

QString MainHub::avatar_lock_hint(const QString& id) const
{
    if (in(AvatarCatalog::LEGEND, id)) return QStringLiteral("Exclusivo do Fundador Lendário");
    if (AvatarCatalog::is_founder_avatar(id)) return QStringLiteral("Exclusivo do Pacote Fundador");
    if (in(AvatarCatalog::CLUB, id)) return QStringLiteral("Exclusivo do Club VELDOR");
    if (in(AvatarCatalog::SHOP, id))
        return QStringLiteral("Compre na Loja de Coroas (%1 Coroas)")
            .arg(economy::CrownStoreCatalog::item(id).price);
    if (in(AvatarCatalog::PASS_FREE, id))
        return QStringLiteral("Prêmio do Passe da Temporada (nível 25)");
    if (in(AvatarCatalog::PASS_CLUB, id)) return QStringLiteral("Prêmio do Passe Club (nível 25)");
    return bot_progress ? bot_progress->unlock_hint(id) : QString();
}

void MainHub::choose_avatar(const QString& id)
{
    if (!AvatarCatalog::ids().contains(id)) return;
    if (!avatar_unlocked(id) && id != avatar_id) {
        _avatar_message(QStringLiteral("Bloqueado · ") + avatar_lock_hint(id) + u'.', true);
        return;
    }
    if (!AvatarCatalog::has_art(id)) {
        _avatar_message(
            QStringLiteral("Avatar conquistado! A arte dele ainda será adicionada ao jogo."),
            false);
        return;
    }
    avatar_id = id;
    inspected_avatar = id;
    _refresh_avatars();
    _save_preferences();
    emit cosmetics_changed();
}

QImage MainHub::slot_avatar_texture() const
{
    const QImage t = avatar_texture();
    if (t.isNull() || !custom_avatar().isNull()) return t;
    QString which = avatar_id;
    if ((AvatarCatalog::is_founder_avatar(which) && !is_founder()) ||
        (AvatarCatalog::is_club_avatar(which) && !club_active()))
        which = AvatarCatalog::DEFAULT_ID.toString();
    if (in(AvatarCatalog::FIXED_ART, which) || !AvatarCatalog::has_art(which)) return t;
    const double inset = which == QLatin1String("fundador") || in(AvatarCatalog::CLUB, which)
                             ? 36.0 / 512.0
                             : 26.0 / 512.0;
    return t.copy(QRectF(inset * t.width(), inset * t.height(), (1 - 2 * inset) * t.width(),
                         (1 - 2 * inset) * t.height())
                      .toRect());
}

QImage MainHub::peer_photo(const QString& uid, const QString& url) const
{
    if (uid.isEmpty() || !url.startsWith(QLatin1String("http"))) return {};
    if (_account && _account->has_profile() && uid == _account->user_id()) return custom_avatar();
    if (!_avatar_store) return {};
    const QString key = QString::fromLatin1(profile::AvatarStore::PEER_PREFIX) + uid;
    // The store holds each failing URL back, so a redraw does not ask the network again.
    if (_avatar_store->needs_fetch(key, url)) _avatar_store->fetch(key, url, PEER_PHOTO_SIZE);
    return _avatar_store->texture_for(key);
}

QImage MainHub::avatar_texture_for(const QVariantMap& info) const
{
    QString uid;
    for (const char* k : {"user_id", "uid", "userId"}) {
        if (info.contains(QLatin1String(k))) {
            uid = info.value(QLatin1String(k)).toString();
            break;
        }
    }
    const QVariant url = info.value(QStringLiteral("avatar_url"));
    if (url.typeId() == QMetaType::QString && !url.toString().isEmpty()) {
        const QImage photo = peer_photo(uid, url.toString());
        if (!photo.isNull()) return photo;
    }
    QString id = info.value(QStringLiteral("avatar_id")).toString();
    if (id.isEmpty()) id = info.value(QStringLiteral("avatar")).toString();
    if (!id.isEmpty()) {
        const QImage art = avatar_texture(id);
        if (!art.isNull()) return art;
    }
    return avatar_texture(AvatarCatalog::DEFAULT_ID.toString());
}

// Badges, titles and frames.

QString MainHub::cosmetic_pref(const QString& kind) const
{
    if (kind == QLatin1String("badge")) return badge_pref;
    if (kind == QLatin1String("title")) return title_pref;
    return frame_pref.isEmpty() ? QStringLiteral("auto") : frame_pref;
}

void MainHub::_sync_highest_league() const
{
    // One rule for every league unlock: the highest league over all rhythms, never below the
    // best current one. The review switch shows more but unlocks nothing here.
    PremiumCosmetics::highest_league = std::clamp(std::max(_ranked_unlock, _standing_league), 0,
                                                  league::Catalog::COUNT - 1);
}

bool MainHub::set_cosmetic(const QString& kind, const QString& id)
{
    _sync_highest_league();
    const QString k = kind == QLatin1String("badge") || kind == QLatin1String("title")
                          ? kind
                          : QStringLiteral("frame");
    const bool listed = k == QLatin1String("badge")   ? PremiumCosmetics::is_badge(id)
                        : k == QLatin1String("title") ? PremiumCosmetics::is_title(id)
                                                      : PremiumCosmetics::is_frame(id);
    if (id != QLatin1String("auto") && !listed) return false;
    if (id != QLatin1String("auto") &&
        !PremiumCosmetics::allowed(k, id, is_founder(), club_active(), is_legend()))
        return false;
    if (k == QLatin1String("badge")) badge_pref = id;
    else if (k == QLatin1String("title")) title_pref = id;
    else frame_pref = id;
    _save_preferences();
    refresh_club();
    emit cosmetics_changed();
    return true;
}

QString MainHub::current_badge() const
{
    return PremiumCosmetics::effective(u"badge", badge_pref, is_founder(), club_active(),
                                       is_legend());
}

QString MainHub::current_title() const
{
    return PremiumCosmetics::effective(u"title", title_pref, is_founder(), club_active(),
                                       is_legend());
}

QString MainHub::current_frame() const
{
    _sync_highest_league();
    return PremiumCosmetics::effective(u"frame", cosmetic_pref(QStringLiteral("frame")),
                                       is_founder(), club_active(), is_legend());
}

QJsonObject MainHub::public_cosmetics() const
{
    // Only what the server granted travels; a test membership never reaches other players.
    const bool founder = entitlements && entitlements->granted_founder();
    const bool club = entitlements && entitlements->granted_club();
    QString avatar = avatar_id;
    if (!avatar_unlocked(avatar) || (AvatarCatalog::is_founder_avatar(avatar) && !founder) ||
        (AvatarCatalog::is_club_avatar(avatar) && !club))
        avatar = AvatarCatalog::DEFAULT_ID.toString();
    _sync_highest_league();
    return QJsonObject{
        {QStringLiteral("avatar_id"), avatar},
        {QStringLiteral("badge"),
         PremiumCosmetics::effective(u"badge", badge_pref, founder, club, is_legend())},
        {QStringLiteral("title"),
         PremiumCosmetics::effective(u"title", title_pref, founder, club, is_legend())},
        {QStringLiteral("frame"),
         PremiumCosmetics::effective(u"frame", cosmetic_pref(QStringLiteral("frame")), founder,
                                     club, is_legend())},
    };
}

// Applying.

bool MainHub::apply_avatar(const QString& id)
{
    if (!avatar_unlocked(id) || !AvatarCatalog::has_art(id)) {
        _avatar_message(QStringLiteral("Bloqueado · ") + avatar_lock_hint(id) + u'.', true);
        return false;
    }
    const bool had_photo = !custom_avatar().isNull();
    if (had_photo) remove_custom_avatar();
    choose_avatar(id);
    const QString name = AvatarCatalog::display_name(id);
    _avatar_message(QStringLiteral("Avatar aplicado: ") + name +
                        (had_photo ? QStringLiteral(" (a foto foi removida).") : QStringLiteral(".")),
                    false);
    return avatar_id == id;
}

bool MainHub::apply_badge(const QString& id)
{
    if (!set_cosmetic(QStringLiteral("badge"), id)) {
        _avatar_message(QStringLiteral("Bloqueado · ") + PremiumCosmetics::lock_hint(u"badge", id) +
                            u'.',
                        true);
        return false;
    }
    _avatar_message(QStringLiteral("Ícone aplicado: ") + PremiumCosmetics::badge_name(id) + u'.',
                    false);
    _refresh_avatars();
    return true;
}

bool MainHub::apply_frame(const QString& id)
{
    const QString fid = id.isEmpty() ? QStringLiteral("auto") : id;
    if (!set_cosmetic(QStringLiteral("frame"), fid)) {
        _avatar_message(QStringLiteral("Bloqueado · ") + PremiumCosmetics::lock_hint(u"frame", fid) +
                            u'.',
                        true);
        return false;
    }
    const QString name = fid == QLatin1String("auto") ? QStringLiteral("Automática")
                                                      : PremiumCosmetics::frame_name(fid);
    _avatar_message(QStringLiteral("Moldura aplicada: ") + name + u'.', false);
    _refresh_avatars();
    return true;
}

void MainHub::_refresh_avatars()
{
    refresh_avatar();
    if (_plate) attach_league_frame(_plate->portrait_widget());
    if (_profile_page) _profile_page->refresh();
    emit looks_refreshed();
}

QPushButton* MainHub::_hud_text_button(const QString& caption, QSize min_size)
{
    auto* b = new QPushButton(caption);
    b->setMinimumSize(min_size);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setCursor(Qt::PointingHandCursor);
    QFont f = b->font();
    f.setPixelSize(16);
    b->setFont(f);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { color: #f6d27a; background: #192642; border: 2px solid #b8913f;"
        " border-radius: 4px; }"
        "QPushButton:hover, QPushButton:focus { color: #ffe6a0; background: #263a62;"
        " border-color: #f0c45c; }"
        "QPushButton:pressed { color: #ffe6a0; background: #0e1729; border-color: #f0c45c;"
        " padding-top: 3px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(b);
    shadow->setColor(QColor(0, 0, 0, 115));
    shadow->setBlurRadius(3);
    shadow->setOffset(0, 0);
    b->setGraphicsEffect(shadow);
    return b;
}

void MainHub::on_theme_changed(const QString& theme_id, const QString& piece_set_id)
{
    Q_UNUSED(theme_id);
    current_piece_set = piece_set_id;
}

void MainHub::open_profile()
{
    if (!_profile_page) return;
    show_page(QString::fromLatin1(ProfilePage::PAGE_ID));
}

void MainHub::attach_league_frame(QWidget* portrait)
{
    if (!portrait) return;
    auto* frame = portrait->findChild<profile::LeagueFrame*>(
        QString::fromLatin1(profile::LeagueFrame::NODE_NAME), Qt::FindDirectChildrenOnly);
    if (!frame) frame = new profile::LeagueFrame(portrait);
    // The league frame shows the league the player stands in now.
    const int index = std::clamp(_standing_league, 0, league::Catalog::COUNT - 1);
    frame->league_id = league::Catalog::id_at(index);
    frame->setVisible(current_frame() == QLatin1String("liga"));
    frame->update();
    if (auto* club = portrait->findChild<monetization::ClubFrame*>(
            QString::fromLatin1(monetization::ClubFrame::NODE_NAME)))
        club->raise();
}

}  // namespace hub
