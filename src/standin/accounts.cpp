/*
 * Puts together what the server knows of an account from the store, the standings, the purchases
 * and the shop. state() builds the full picture a client shows, and push_state() sends it to the
 * account's links after a change. owner() gathers what the look rules need to decide which looks
 * are allowed, and peer() describes a link to the match engine. Nothing is cached here: each call
 * reads its sources again, so a change must be stored before the state is pushed.
 */
#include "standin/accounts.h"

#include <QDateTime>
#include <algorithm>

#include "protocol/looks.h"
#include "standin/crown_shop.h"
#include "standin/links.h"
#include "standin/memberships.h"
#include "standin/standin_config.h"
#include "standin/standings.h"

namespace standin {

namespace {

QString iso(qint64 seconds)
{
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(Qt::ISODate);
}

}  // namespace

// All but the origin function are kept by reference and must outlive this object. The origin is
// asked for each time a photo URL is built.
Accounts::Accounts(const StandinConfig& config, Store& store, Standings& standings,
                   Purchases& purchases, CrownShop& shop, Links& links,
                   std::function<QString()> http_origin)
    : _config(config),
      _store(store),
      _standings(standings),
      _purchases(purchases),
      _shop(shop),
      _links(links),
      _http_origin(std::move(http_origin))
{
}

QString Accounts::avatar_url(const Store::Profile& p) const
{
    // An empty type means the account has no photo, and the empty URL tells the client so.
    if (p.avatar_type.isEmpty()) return {};
    // The version is part of the URL, so a new version gives a new address and a picture cached
    // under the old one is not shown. User "abc" at version 3 gives "/avatar?u=abc&v=3".
    return _http_origin() +
           QStringLiteral("/avatar?u=%1&v=%2").arg(p.user_id).arg(p.avatar_version);
}

// With bots switched off the list is empty and the store is not asked, even if the account has
// beaten some.
protocol::account::BotProgress Accounts::bot_progress(const QString& user_id,
                                                      const QString& new_bot)
{
    const bool available = _config.bots_available;
    return {available, available ? _store.defeated_bots(user_id) : QStringList(), new_bot};
}

protocol::account::State Accounts::state(const QString& user_id)
{
    protocol::account::State s;
    const auto profile = _store.profile(user_id);
    // An account without a profile still gets a state: profile and cosmetics keep their defaults,
    // and needs_nickname below becomes true.
    if (profile) {
        s.profile = protocol::account::Profile{
            profile->nickname, profile->status, profile->avatar_id, avatar_url(*profile),
            profile->nickname_changed_at > 0 ? iso(profile->nickname_changed_at + NICKNAME_LOCK_S)
                                             : QString()};
        s.cosmetics = {profile->avatar_id, profile->badge, profile->title, profile->frame};
    }
    for (const QString& mode : modes.ranked)
        s.ranked.insert(mode, _standings.get(user_id, mode).json());
    s.needs_nickname = !profile.has_value();
    s.persistent = _config.persistent;
    s.ranked_modes = modes.ranked;
    s.casual_modes = modes.casual;
    s.leagues_preview = _config.leagues_preview;
    // What the account's paid purchases grant, worked out here and never taken from a client.
    const Grant grant = _purchases.grant(user_id, _config.now_s());
    s.entitlements = grant.json();
    s.founder_perks = grant.perks(_config.payment.founder_group_url);
    // Runs on every state built, not only when rights change; 0 stands for no active club. The
    // hook must not call state() or push_state() itself, or the two would call each other without
    // end.
    if (rights_told) rights_told(user_id, grant.club_active ? grant.club_until : 0);
    s.bots = bot_progress(user_id);
    return s;
}

// The link given as except is passed on to be left out of the sending.
void Accounts::push_state(const QString& user_id, QWebSocket* except)
{
    _links.send_to_account(user_id, protocol::account::write(state(user_id)), except);
}

LookRules::Owner Accounts::owner(const QString& user_id)
{
    LookRules::Owner owner;
    owner.defeated = _store.defeated_bots(user_id);
    owner.owned = _shop.owned(user_id);
    for (const QString& mode : modes.ranked) {
        const Standing st = _standings.get(user_id, mode);
        // Takes the best over all ranked modes and counts the current league too: a highest of 2
        // with a current league of 3 gives 3.
        owner.highest_league = std::max({owner.highest_league, st.highest_league, st.league});
    }
    // Grants depend on the time, so an expired club is judged at the moment of the call.
    const Grant grant = _purchases.grant(user_id, _config.now_s());
    owner.founder = grant.founder;
    owner.club = grant.club_active;
    owner.legend = grant.legend();
    return owner;
}

// The prefixes keep account ids and guest digests from ever being equal. An account wins if a link
// has both, and a link with neither gets a default peer. Without with_record the store is not
// read.
MatchEngine::Peer Accounts::peer(const Link& link, bool with_record)
{
    namespace looks = protocol::looks;
    MatchEngine::Peer p;
    if (!link.user_id.isEmpty()) {
        p.identity = QStringLiteral("u:") + link.user_id;
        p.user_id = link.user_id;
        p.account = true;
        if (!with_record) return p;
        // An account that has no profile yet is still a valid peer, but nothing is put in its
        // record.
        if (const auto profile = _store.profile(link.user_id)) {
            p.record = looks::write(
                looks::Look{profile->avatar_id, profile->badge, profile->title, profile->frame});
            p.record.insert(QStringLiteral("nickname"), profile->nickname);
            p.record.insert(QStringLiteral("avatar_url"), avatar_url(*profile));
        }
    } else if (!link.guest_digest.isEmpty()) {
        p.identity = QStringLiteral("g:") + link.guest_digest;
        if (!with_record) return p;
        // Guests have no stored look, so theirs is fixed; "Convidado" fills in when the store has
        // no name for the digest.
        p.record = {
            {QStringLiteral("nickname"),
             _store.guest_nickname(link.guest_digest).value_or(QStringLiteral("Convidado"))},
            {looks::AVATAR_ID, QStringLiteral("warrior")},
            {looks::FRAME, QStringLiteral("liga")}};
    }
    return p;
}

}  // namespace standin
