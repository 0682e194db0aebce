// The home hub's side of the player's look: choosing and applying avatars, badges and frames
// through the look with the note that says how it went, the look's changes reaching every
// display, other players' pictures and the league frame on the own portraits.
#include <QGraphicsDropShadowEffect>
#include <QPushButton>

#include "account/account_service.h"
#include "hub/main_hub.h"
#include "hub/profile_page.h"
#include "hub/profile_plate.h"
#include "league/catalog.h"
#include "monetization/club_frame.h"
#include "player/avatar_catalog.h"
#include "player/look.h"
#include "player/standing.h"
#include "profile/avatar_store.h"
#include "profile/league_frame.h"
#include "profile/premium_cosmetics.h"

namespace hub {

using player::AvatarCatalog;
using profile::PremiumCosmetics;

namespace {

// Carries a choice of avatar, badge or frame to the player's look, tells the player the result and
// brings the displays up to date. The look decides whether a choice is accepted; its change
// handlers save the preferences, refresh the club and emit the signal. Pictures are resolved
// separately, from a photo first and catalogue art after it, with the default avatar as the last
// resort. Much of this tolerates a missing look, plate or page, since each is tested before use.
template <std::size_t N>
bool in(const std::array<QStringView, N>& list, const QString& id)
{
    return std::find(list.cbegin(), list.cend(), QStringView(id)) != list.cend();
}

}  // namespace

// Avatars.

void MainHub::choose_avatar(const QString& id)
{
    if (!look()) return;
    // The page inspects the avatar put on, so its refresh already shows it.
    const QString inspected = _inspected_avatar;
    // Set before the look is asked, because a refresh may run inside that call. Each outcome
    // except Worn falls through to the end, where the earlier inspected id is put back.
    _inspected_avatar = id;
    switch (look()->choose_avatar(id)) {
    case player::Look::Pick::Worn:
        return;
    case player::Look::Pick::Unknown:
        break;
    case player::Look::Pick::Locked:
        _avatar_message(QStringLiteral("Bloqueado · ") + look()->avatar_lock_hint(id) + u'.', true);
        break;
    case player::Look::Pick::NoArt:
        _avatar_message(
            QStringLiteral("Avatar conquistado! A arte dele ainda será adicionada ao jogo."),
            false);
        break;
    }
    _inspected_avatar = inspected;
}

void MainHub::_on_look_changed()
{
    _save_preferences();
    refresh_club();
    emit cosmetics_changed();
}

// Clearing the inspected id and refocusing the page come before the signal, so listeners that
// redraw find the page already on the adopted look.
void MainHub::_on_look_adopted()
{
    // The page shows the adopted look, not a card inspected before it arrived.
    _inspected_avatar.clear();
    _save_preferences();
    if (_profile_page) _profile_page->focus_current_look();
    refresh_club();
    emit cosmetics_changed();
}

// Trims the border off catalogue art for the slot. Photos, null images, the fixed art and ids
// without art are returned whole.
QImage MainHub::slot_avatar_texture() const
{
    const QImage t = avatar_texture();
    if (t.isNull() || !custom_avatar().isNull()) return t;
    const QString which = look() ? look()->shown_avatar() : AvatarCatalog::DEFAULT_ID.toString();
    if (in(AvatarCatalog::FIXED_ART, which) || !AvatarCatalog::has_art(which)) return t;
    // Insets are fractions of a 512 px picture, so they scale with the texture. At 256 px wide,
    // 36/512 cuts 18 px from each side and leaves 220; 26/512 cuts 13 and leaves 230.
    const double inset = which == QLatin1String("fundador") || in(AvatarCatalog::CLUB, which)
                             ? 36.0 / 512.0
                             : 26.0 / 512.0;
    return t.copy(QRectF(inset * t.width(), inset * t.height(), (1 - 2 * inset) * t.width(),
                         (1 - 2 * inset) * t.height())
                      .toRect());
}

// Returns what the store has for this player now, which may be a null image, so callers need a
// fallback. The http prefix test admits https as well.
QImage MainHub::peer_photo(const QString& uid, const QString& url) const
{
    if (uid.isEmpty() || !url.startsWith(QLatin1String("http"))) return {};
    // The player's own id is answered from the local photo, without going through the store or the
    // URL.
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
    // The first key present wins, even if its value is empty; an empty id then makes peer_photo
    // return nothing and the avatar art is used instead.
    for (const char* k : {"user_id", "uid", "userId"}) {
        if (info.contains(QLatin1String(k))) {
            uid = info.value(QLatin1String(k)).toString();
            break;
        }
    }
    const QVariant url = info.value(QStringLiteral("avatar_url"));
    // The type test keeps a null or numeric avatar_url from being turned into text and treated as
    // an address.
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

QString MainHub::current_badge() const
{
    return look() ? look()->current(QStringLiteral("badge")) : QString();
}

QString MainHub::current_title() const
{
    return look() ? look()->current(QStringLiteral("title")) : QString();
}

// With no look the answer is the league frame, which keeps attach_league_frame showing it.
QString MainHub::current_frame() const
{
    return look() ? look()->current(QStringLiteral("frame")) : QStringLiteral("liga");
}

// Applying.

bool MainHub::apply_avatar(const QString& id)
{
    if (!look()) return false;
    if (!look()->avatar_unlocked(id) || !AvatarCatalog::has_art(id)) {
        _avatar_message(QStringLiteral("Bloqueado · ") + look()->avatar_lock_hint(id) + u'.', true);
        return false;
    }
    // Read before the photo is removed, since the closing message has to mention the removal.
    const bool had_photo = !custom_avatar().isNull();
    if (had_photo) remove_custom_avatar();
    choose_avatar(id);
    const QString name = AvatarCatalog::display_name(id);
    _avatar_message(QStringLiteral("Avatar aplicado: ") + name +
                        (had_photo ? QStringLiteral(" (a foto foi removida).") : QStringLiteral(".")),
                    false);
    // Compares with what the look now holds, so the result reflects the outcome and not merely the
    // request.
    return look()->avatar() == id;
}

// A missing look and a refused choice end the same way: lock hint, false, and no refresh of the
// portraits.
bool MainHub::apply_badge(const QString& id)
{
    if (!look() || !look()->set_choice(QStringLiteral("badge"), id)) {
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
    // An empty id means the automatic frame, and from here on only the replaced id is used, in the
    // choice as in the messages.
    const QString fid = id.isEmpty() ? QStringLiteral("auto") : id;
    if (!look() || !look()->set_choice(QStringLiteral("frame"), fid)) {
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

// The button is created without a parent, so the caller must place it in a layout or give it one.
// The shadow effect belongs to the button and goes with it.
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
    // With no offset the blur spreads evenly, giving a faint dark halo around the border instead
    // of a shadow to one side.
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
    // Looking for an existing frame among the direct children makes repeated calls harmless: a
    // refresh updates that frame instead of stacking another.
    auto* frame = portrait->findChild<profile::LeagueFrame*>(
        QString::fromLatin1(profile::LeagueFrame::NODE_NAME), Qt::FindDirectChildrenOnly);
    if (!frame) frame = new profile::LeagueFrame(portrait);
    // The league frame shows the league the player stands in now.
    const int index = std::clamp(standing() ? standing()->league() : 0, 0,
                                 league::Catalog::COUNT - 1);
    frame->league_id = league::Catalog::id_at(index);
    frame->setVisible(current_frame() == QLatin1String("liga"));
    frame->update();
    // A newly created child lies above its siblings, so the club frame is raised again to stay on
    // top of the league frame.
    if (auto* club = portrait->findChild<monetization::ClubFrame*>(
            QString::fromLatin1(monetization::ClubFrame::NODE_NAME)))
        club->raise();
}

}  // namespace hub
