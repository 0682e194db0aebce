/*
 * Decides which avatar, badge, title and frame the player wears, and what is published of them.
 * Picks are stored as made and judged against the player's holdings when read, so losing a right
 * does not erase the pick. holdings() serves the player's own view, and granted() serves
 * public_look(). The entitlement, wallet, standing and bot progress sources may be null, which
 * counts as holding nothing from them. Player picks emit changed, while a look taken from the
 * server emits adopted.
 */
#include "player/look.h"

#include <algorithm>

#include "account/account_service.h"
#include "bot/bot_progress.h"
#include "economy/crown_store_catalog.h"
#include "monetization/entitlements.h"
#include "player/avatar_catalog.h"
#include "player/look_sync.h"
#include "player/standing.h"
#include "player/wallet.h"

namespace player {

namespace {

template <std::size_t N>
bool in(const std::array<QStringView, N>& list, const QString& id)
{
    return std::find(list.cbegin(), list.cend(), QStringView(id)) != list.cend();
}

// Anything but "badge" or "title" counts as a frame, so a misspelt kind acts on the frame and is
// not refused.
QString kind_of(const QString& kind)
{
    return kind == QLatin1String("badge") || kind == QLatin1String("title") ? kind
                                                                            : QStringLiteral("frame");
}

}  // namespace

Look::Look(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// Call this before bind_account: the entitlement connections are made there, only if entitlements
// are already set, and binding the same account again returns early. A repeated call replaces the
// sync object and binds the new one to the current account.
void Look::setup(const Sources& sources)
{
    _src = sources;
    delete _sync;
    _sync = new LookSync(this, sources.sync_file, sources.clock);
    _sync->bind(_account);
}

// Binding the same account twice does nothing, which keeps the connections from doubling. The old
// account is cut off from both this object and the entitlements before the swap; otherwise its
// later records would still be applied over the new account's. Null unbinds.
void Look::bind_account(account::AccountService* account)
{
    if (_account == account) return;
    if (_account) {
        disconnect(_account, nullptr, this, nullptr);
        if (_src.entitlements) disconnect(_account, nullptr, _src.entitlements, nullptr);
    }
    _account = account;
    if (account && _src.entitlements) {
        monetization::Entitlements* e = _src.entitlements;
        // Each record the server sends replaces the grant and is told, changed or not.
        connect(account, &account::AccountService::entitlements_changed, e,
                &monetization::Entitlements::apply_server);
        // Without a profile (signed out, or the link down) the server's grant no longer holds.
        connect(account, &account::AccountService::changed, this, [this, e] {
            if (_account && !_account->has_profile() && e->real_known()) e->clear_server();
        });
    }
    if (_sync) _sync->bind(account);
}

// Returns the stored pick without checking that it is still held; current() does that. An unset
// frame reads as "auto", but an unset badge or title reads as empty.
QString Look::choice(const QString& kind) const
{
    if (kind == QLatin1String("badge")) return _choices.badge;
    if (kind == QLatin1String("title")) return _choices.title;
    return _choices.frame.isEmpty() ? QStringLiteral("auto") : _choices.frame;
}

bool Look::founder() const
{
    return _src.entitlements && _src.entitlements->is_founder();
}

bool Look::club() const
{
    return _src.entitlements && _src.entitlements->club_active();
}

bool Look::legend() const
{
    return _src.entitlements && _src.entitlements->is_legend();
}

Holdings Look::holdings() const
{
    Holdings h;
    h.founder = founder();
    h.club = club();
    h.legend = legend();
    if (_src.wallet) h.owned = _src.wallet->owned_items();
    if (_src.standing) h.highest_league = _src.standing->highest_league();
    return h;
}

// Starts from holdings() and overwrites the founder and club flags with what was really granted.
Holdings Look::granted() const
{
    // A test membership never reaches other players.
    Holdings h = holdings();
    h.founder = _src.entitlements && _src.entitlements->granted_founder();
    h.club = _src.entitlements && _src.entitlements->granted_club();
    return h;
}

// The order matters: is_founder_avatar() is also true for legend ids, so testing it first would
// open them to every founder. An id in none of the groups is left to the bot progress, and without
// one it stays locked.
bool Look::avatar_unlocked(const QString& id) const
{
    if (in(AvatarCatalog::FREE_NEW, id)) return true;
    if (in(AvatarCatalog::LEGEND, id)) return legend();
    if (AvatarCatalog::is_founder_avatar(id)) return founder();
    if (in(AvatarCatalog::CLUB, id)) return club();
    if (AvatarCatalog::is_owned_avatar(id)) return _src.wallet && _src.wallet->owned(id);
    if (in(AvatarCatalog::INITIAL, id)) return true;
    return _src.bot_progress && _src.bot_progress->avatar_unlocked(id);
}

// Tests legend before founder for the same reason as avatar_unlocked(). It does not ask whether
// the avatar is already unlocked, so the caller decides when a hint is wanted.
QString Look::avatar_lock_hint(const QString& id) const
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
    return _src.bot_progress ? _src.bot_progress->unlock_hint(id) : QString();
}

bool Look::allowed(const QString& kind, const QString& id) const
{
    return LookRules::allowed(kind, id, holdings());
}

// Only founder and club avatars are checked again here; other picks are shown as stored. The pick
// itself is untouched, so the avatar returns when the membership does.
QString Look::shown_avatar() const
{
    const QString id = _choices.avatar;
    if ((AvatarCatalog::is_founder_avatar(id) && !founder()) ||
        (AvatarCatalog::is_club_avatar(id) && !club()))
        return AvatarCatalog::DEFAULT_ID.toString();
    return id;
}

QString Look::current(const QString& kind) const
{
    const QString k = kind_of(kind);
    return LookRules::effective(k, choice(k), holdings());
}

QJsonObject Look::public_look() const
{
    const Holdings held = granted();
    QString avatar = _choices.avatar;
    // avatar_unlocked() goes by holdings(), which may include a test membership, so the granted
    // flags are checked as well. With club() true but granted_club() false, a club avatar is shown
    // to the player yet published as "warrior".
    if (!avatar_unlocked(avatar) || (AvatarCatalog::is_founder_avatar(avatar) && !held.founder) ||
        (AvatarCatalog::is_club_avatar(avatar) && !held.club))
        avatar = AvatarCatalog::DEFAULT_ID.toString();
    return QJsonObject{
        {QStringLiteral("avatar_id"), avatar},
        {QStringLiteral("badge"), LookRules::effective(u"badge", _choices.badge, held)},
        {QStringLiteral("title"), LookRules::effective(u"title", _choices.title, held)},
        {QStringLiteral("frame"), LookRules::effective(u"frame", choice(QStringLiteral("frame")), held)},
    };
}

// The avatar already worn may be picked again even if it has since been locked, but it still needs
// art. Any result other than Worn leaves the choice alone and emits nothing.
Look::Pick Look::choose_avatar(const QString& id)
{
    if (!AvatarCatalog::ids().contains(id)) return Pick::Unknown;
    if (!avatar_unlocked(id) && id != _choices.avatar) return Pick::Locked;
    if (!AvatarCatalog::has_art(id)) return Pick::NoArt;
    _choices.avatar = id;
    emit changed();
    return Pick::Worn;
}

bool Look::set_choice(const QString& kind, const QString& id)
{
    const QString k = kind_of(kind);
    const bool listed = k == QLatin1String("badge")   ? LookRules::is_badge(id)
                        : k == QLatin1String("title") ? LookRules::is_title(id)
                                                      : LookRules::is_frame(id);
    // "auto" is accepted for each kind without a check. Any other id must belong to its own kind
    // and be held: a badge id sent as a title fails unless it is also a title.
    if (id != QLatin1String("auto") && (!listed || !allowed(k, id))) return false;
    if (k == QLatin1String("badge")) _choices.badge = id;
    else if (k == QLatin1String("title")) _choices.title = id;
    else _choices.frame = id;
    emit changed();
    return true;
}

// Takes the fields one by one, so a partial look changes only what it carries. An avatar that is
// unknown or without art keeps the current one. Holdings are not checked here; the reading
// functions do that.
void Look::adopt(const QJsonObject& look)
{
    const QString avatar = look.value(QStringLiteral("avatar_id")).toString();
    if (AvatarCatalog::ids().contains(avatar) && AvatarCatalog::has_art(avatar))
        _choices.avatar = avatar;
    const QString badge = look.value(QStringLiteral("badge")).toString();
    if (!badge.isEmpty()) _choices.badge = badge;
    const QString title = look.value(QStringLiteral("title")).toString();
    if (!title.isEmpty()) _choices.title = title;
    // The server's "liga" is what an automatic frame sends; it never replaces a choice.
    const QJsonValue frame = look.value(QStringLiteral("frame"));
    // Unlike badge and title, an empty frame string is taken, and choice() then reads it as
    // "auto"; a missing frame keeps the current one.
    if (frame.isString() && frame.toString() != QLatin1String("liga"))
        _choices.frame = frame.toString();
    emit adopted();
}

}  // namespace player
