/*
 * Answers the social messages of a client: answer() picks a handler by message type, and the
 * handler settles who is calling, reads and checks the message, then replies with a result or a
 * coded refusal. What an action may do is decided from the relation read out of the social store
 * before anything is written. After a stored request or acceptance, the other player's open links
 * are sent an event as well. Separate rate limiters, keyed by account id, bound requests, reports
 * and searches. Profile changes, match results and account deletion come in through public methods
 * that send no reply.
 */
#include "standin/social_service.h"

#include <QJsonDocument>
#include <QSet>
#include <algorithm>

#include "league/catalog.h"
#include "standin/account_rules.h"
#include "standin/accounts.h"
#include "standin/links.h"
#include "standin/memberships.h"
#include "standin/presence_tracker.h"
#include "standin/standin_config.h"
#include "standin/standings.h"

namespace standin {

namespace social = protocol::social;
using Relation = SocialStore::Relation;

namespace {

const QString NOT_FOUND_TEXT = QStringLiteral("Jogador não encontrado.");

}  // namespace

QString wire_relation(Relation r)
{
    switch (r) {
        case Relation::Friend:
            return QString(social::FRIEND);
        case Relation::Sent:
            return QString(social::REQUEST_SENT);
        case Relation::Received:
            return QString(social::REQUEST_RECEIVED);
        case Relation::Blocked:
            return QString(social::BLOCKED);
        // BlockedBy shares the exit of None, so a player whom the other has blocked reads the same
        // text as for a stranger.
        case Relation::None:
        case Relation::BlockedBy:
            break;
    }
    return QString(social::NONE);
}

SocialService::SocialService(const StandinConfig& config, Store& store, Accounts& accounts,
                             Standings& standings, Purchases& purchases, Links& links,
                             SocialStore& graph, PresenceTracker& presence)
    : _config(config),
      _store(store),
      _accounts(accounts),
      _standings(standings),
      _purchases(purchases),
      _links(links),
      _graph(graph),
      _presence(presence)
{
    // The last argument is the window in milliseconds, the unit of the now_ms() clock passed to
    // allow(). 3600 * 1000 is one hour, so 30 requests an hour come to one every two minutes on
    // average.
    _requests.configure(REQUEST_BURST, REQUESTS_PER_HOUR, 3600 * 1000);
    _reports.configure(REPORT_BURST, REPORTS_PER_HOUR, 3600 * 1000);
    _searches.configure(SEARCH_BURST, SEARCHES_PER_MINUTE, 60 * 1000);
}

QList<QLatin1StringView> SocialService::prefixes() const
{
    return {social::PREFIX};
}

bool SocialService::answer(const Call& call)
{
    // The fixed types are compared first, and what is left is tried as an action name. A type that
    // yields no action gets no reply here, and false tells the caller so.
    if (call.type == social::LIST)
        _list(call);
    else if (call.type == social::SEARCH)
        _search(call);
    else if (call.type == social::PROFILE)
        _profile(call);
    else if (call.type == social::REPORT)
        _report(call);
    else if (const QString action = social::action_of(call.type); !action.isEmpty())
        _act(call, action);
    else
        return false;
    return true;
}

void SocialService::_refuse(const Call& call, QLatin1StringView code, const QString& message,
                            const QString& user_id)
{
    // user_id names the player a refusal is about. It stays empty where the trouble lies with the
    // caller or with a message that could not be read.
    call.reply(social::write(social::Error{QString(code), message, user_id}));
}

QString SocialService::_caller(const Call& call)
{
    // An empty result means the refusal has already been sent, so a handler must return at once or
    // the client would get a second reply. Both refusals carry the same code and differ in their
    // text.
    const QString& me = call.link.user_id;
    if (me.isEmpty()) {
        _refuse(call, social::AUTH_REQUIRED, QStringLiteral("Entre na sua conta para ter amigos."));
        return {};
    }
    if (!_store.profile(me)) {
        _refuse(call, social::AUTH_REQUIRED, QStringLiteral("Crie seu perfil primeiro."));
        return {};
    }
    return me;
}

QString SocialService::_league_id(const QString& user_id)
{
    // The best league over the ranked modes: leagues 2 and 4 give 4. Starting from 0 covers a
    // player without a ranked result, and the clamp keeps the index inside IDS, so a value equal
    // to COUNT would read the last entry.
    int league = 0;
    for (QLatin1StringView mode : social::RANKED_MODES)
        league = std::max(league, _standings.get(user_id, QString(mode)).league);
    league = std::clamp(league, 0, league::Catalog::COUNT - 1);
    return league::Catalog::IDS[std::size_t(league)].toString();
}

social::Player SocialService::player(const Store::Profile& p)
{
    // Relation, presence and unread count are left for the caller to fill in, as they depend on
    // who is asking. Each record costs a standings lookup per ranked mode and a grant lookup,
    // which a list repeats for each of its players.
    social::Player r;
    r.user_id = p.user_id;
    r.nickname = p.nickname;
    r.avatar_id = p.avatar_id;
    r.avatar_url = _accounts.avatar_url(p);
    r.badge = p.badge;
    r.title = p.title;
    r.frame = p.frame;
    r.league = _league_id(p.user_id);
    // The grant is asked for as of the current second, so the club mark is judged anew for each
    // record and not taken from the stored profile.
    const Grant grant = _purchases.grant(p.user_id, _config.now_s());
    r.founder = grant.founder;
    r.club = grant.club_active;
    return r;
}

void SocialService::_push(const QString& user_id, const QJsonObject& message)
{
    _links.send_to_account(user_id, message);
}

void SocialService::_list(const Call& call)
{
    const QString me = _caller(call);
    if (me.isEmpty()) return;
    social::List l;
    l.presence_epoch = _presence.epoch();
    // The hook is tested first because calling an unset std::function throws. It is asked once for
    // the whole list, not once per friend.
    const QMap<QString, int> unread = unread_counts ? unread_counts(me) : QMap<QString, int>{};
    const auto records = [&](const QStringList& ids, bool friends) {
        QList<social::Player> out;
        for (const QString& id : ids) {
            const auto profile = _store.profile(id);
            // An id whose profile cannot be loaded is left out, so a list may be shorter than the
            // ids behind it.
            if (!profile) continue;
            social::Player p = player(*profile);
            // Presence and unread counts go to friends alone. The other three lists pass false, so
            // people who are merely asking, asked or blocked do not have their presence shown.
            if (friends) {
                const protocol::presence::Entry e = _presence.entry(id);
                p.presence = e.state;
                p.presence_rev = e.rev;
                // A friend missing from the map counts as 0 unread.
                p.unread = unread.value(id);
            }
            out.append(p);
        }
        return out;
    };
    l.friends = records(_graph.friends(me), true);
    l.received = records(_graph.received(me), false);
    l.sent = records(_graph.sent(me), false);
    l.blocked = records(_graph.blocked(me), false);
    call.reply(social::write(l));
}

void SocialService::_search(const Call& call)
{
    const QString me = _caller(call);
    if (me.isEmpty()) return;
    const auto asked = social::read_search(call.message);
    // A message that cannot be read becomes an empty query and takes the same refusal as one that
    // is too short.
    const QString query = asked ? asked->query.trimmed() : QString();
    // Counts code points, not UTF-16 units: two emoji outside the basic plane give 2 here, where
    // size() would give 4.
    const qsizetype length = query.toUcs4().size();
    if (length < social::QUERY_MIN || length > social::QUERY_MAX)
        return _refuse(call, social::INVALID,
                       QStringLiteral("Digite de 2 a 16 caracteres do nickname."));
    // Comes after the length check, so a query of the wrong length does not use up the allowance.
    if (!_searches.allow(me, _config.now_ms()))
        return _refuse(call, social::RATE_LIMITED,
                       QStringLiteral("Muitas buscas seguidas. Aguarde um pouco."));
    // The reply carries the trimmed query back beside the results.
    social::Search s{query, {}};
    // The text goes through nickname_key() because the store matches against the nickname_key
    // column, not the nickname as displayed. The caller and anyone who has blocked the caller are
    // already left out by the query.
    for (const QString& id : _graph.search(AccountRules::nickname_key(query), me, SEARCH_LIMIT)) {
        const auto profile = _store.profile(id);
        if (!profile) continue;
        social::Player p = player(*profile);
        // relation() runs up to five queries for a pair, so a full page of 20 results may take
        // 100.
        p.relation = wire_relation(_graph.relation(me, id));
        s.results.append(p);
    }
    call.reply(social::write(s));
}

void SocialService::_profile(const Call& call)
{
    const QString me = _caller(call);
    if (me.isEmpty()) return;
    const auto about = social::read_about(call.message);
    if (!about) return _refuse(call, social::INVALID, QStringLiteral("Jogador inválido."));
    const QString& other = about->user_id;
    const auto found = _store.profile(other);
    // The one who blocked the player is not shown to them.
    if (!found || (other != me && _graph.blocks(other, me)))
        return _refuse(call, social::NOT_FOUND, NOT_FOUND_TEXT, other);
    social::Profile p;
    p.player = player(*found);
    // Asking about oneself skips the lookup and counts as no relation, which also keeps one's own
    // presence out of the reply.
    const Relation relation = other == me ? Relation::None : _graph.relation(me, other);
    p.player.relation = wire_relation(relation);
    if (relation == Relation::Friend) p.player.presence = _presence.entry(other).state;
    for (QLatin1StringView mode : social::RANKED_MODES) {
        const Standing st = _standings.get(other, QString(mode));
        p.ranked.insert(QString(mode),
                        social::Ranked{st.matches, st.league, st.pl, st.wins, st.losses, st.draws});
        // The current league takes part in the maximum, so the figure cannot fall below it: a
        // stored highest of 3 with a current league of 4 gives 4. The result spans all ranked
        // modes.
        p.highest_league = std::max({p.highest_league, st.highest_league, st.league});
    }
    // These counts come from the social store, not the standings. A mode with no stored row still
    // gets its entry.
    for (QLatin1StringView mode : social::OTHER_MODES)
        p.modes.insert(QString(mode), _graph.results(other, QString(mode)));
    call.reply(social::write(p));
}

void SocialService::_act(const Call& call, const QString& action)
{
    const QString me = _caller(call);
    if (me.isEmpty()) return;
    const auto about = social::read_about(call.message);
    if (!about) return _refuse(call, social::INVALID, QStringLiteral("Jogador inválido."));
    const QString other = about->user_id;
    // Must come before the store is touched: a request to oneself would otherwise find no relation
    // and be inserted with the same id on both sides.
    if (other == me)
        return _refuse(call, social::SELF,
                       QStringLiteral("Você não pode fazer isso com a sua própria conta."), other);
    const auto target = _store.profile(other);
    if (!target) return _refuse(call, social::NOT_FOUND, NOT_FOUND_TEXT, other);
    // Read once, before any write; the branches below check this value and do not ask again, apart
    // from unblock.
    const Relation rel = _graph.relation(me, other);
    const qint64 now = _config.now_s();
    const auto refuse = [&](QLatin1StringView code, const QString& message) {
        _refuse(call, code, message, other);
    };
    // Sends the one reply of an action that reached the store. The relation in it is what the
    // branch says now holds, so each branch must pass the state its write leads to.
    const auto done = [&](bool written, Relation after) {
        if (!written)
            return refuse(social::STORAGE_ERROR, QStringLiteral("Não foi possível concluir."));
        call.reply(social::write(social::Ok{other, wire_relation(after), action}));
    };
    // The event carries the caller's record, not the target's, since the receiver needs to see who
    // acted. Nothing is sent if the caller's profile cannot be loaded.
    const auto tell_other = [&](QLatin1StringView event) {
        if (const auto mine = _store.profile(me))
            _push(other, social::write(social::Event{QString(event), player(*mine)}));
    };

    if (action == u"request") {
        // Checked before the relation, so a request that would be refused as already sent still
        // counts towards the limit.
        if (!_requests.allow(me, _config.now_ms()))
            return refuse(social::RATE_LIMITED,
                          QStringLiteral("Muitos pedidos seguidos. Aguarde um pouco."));
        // Each relation but None returns, so the insert below runs just for two players with no
        // friendship, request or block between them.
        switch (rel) {
            case Relation::Friend:
                return refuse(social::ALREADY, QStringLiteral("Vocês já são amigos."));
            case Relation::Sent:
                return refuse(social::ALREADY,
                              QStringLiteral("Você já enviou um pedido para este jogador."));
            case Relation::Received:
                // The request is not made: the client opens the profile, where it can accept.
                return refuse(
                    social::REVERSE_PENDING,
                    QStringLiteral("%1 já te enviou um pedido de amizade.").arg(target->nickname));
            case Relation::Blocked:
                return refuse(social::BLOCKED_CODE,
                              QStringLiteral("Você bloqueou este jogador. Desbloqueie para enviar "
                                             "um pedido."));
            case Relation::BlockedBy:
                return refuse(social::BLOCKED_CODE,
                              QStringLiteral("Não é possível enviar um pedido para este jogador."));
            case Relation::None:
                break;
        }
        const bool made = _graph.request(me, other, now);
        done(made, Relation::Sent);
        // Sent only once the row is stored, so the other player does not hear of a request that is
        // not in their list.
        if (made) tell_other(social::REQUEST_RECEIVED_EVENT);
        return;
    }
    if (action == u"accept" || action == u"decline") {
        if (rel != Relation::Received)
            return refuse(social::NOT_PENDING,
                          QStringLiteral("Não há pedido de amizade deste jogador."));
        // The pending row runs from the other player to the caller, hence the argument order;
        // cancel drops the opposite one.
        if (action == u"decline") return done(_graph.drop_request(other, me), Relation::None);
        const bool made = _graph.befriend(me, other, now);
        done(made, Relation::Friend);
        if (!made) return;
        tell_other(social::REQUEST_ACCEPTED_EVENT);
        // New friends hear each other's presence at once, not at the other's next change.
        namespace presence = protocol::presence;
        // Each side gets the other's entry: the caller's links hear about the other player, and
        // the other way round. This follows the reply and the acceptance event.
        _push(me, presence::write(presence::Update{_presence.epoch(), _presence.entry(other)}));
        _push(other, presence::write(presence::Update{_presence.epoch(), _presence.entry(me)}));
        return;
    }
    if (action == u"cancel") {
        if (rel != Relation::Sent)
            return refuse(social::NOT_PENDING,
                          QStringLiteral("Não há pedido seu para este jogador."));
        return done(_graph.drop_request(me, other), Relation::None);
    }
    if (action == u"remove") {
        if (rel != Relation::Friend)
            return refuse(social::NOT_PENDING, QStringLiteral("Vocês não são amigos."));
        return done(_graph.unfriend(me, other), Relation::None);
    }
    if (action == u"block") {
        // A player who is blocked by the other may still block back. Each block is a row of its
        // own, so both can stand at once.
        if (rel == Relation::Blocked)
            return refuse(social::ALREADY, QStringLiteral("Você já bloqueou este jogador."));
        return done(_graph.block(me, other, now), Relation::Blocked);
    }
    // unblock
    if (rel != Relation::Blocked)
        return refuse(social::NOT_PENDING, QStringLiteral("Este jogador não está bloqueado."));
    // The relation is read again after the delete because the other player may hold a block too.
    // That gives BlockedBy, which goes out as no relation. A former friendship does not return, as
    // block() deleted it.
    const bool written = _graph.unblock(me, other);
    done(written, _graph.relation(me, other));
}

void SocialService::_report(const Call& call)
{
    const QString me = _caller(call);
    if (me.isEmpty()) return;
    const auto about = social::read_about(call.message);
    if (!about) return _refuse(call, social::INVALID, QStringLiteral("Jogador inválido."));
    const QString& other = about->user_id;
    if (other == me)
        return _refuse(call, social::SELF,
                       QStringLiteral("Você não pode denunciar a sua própria conta."), other);
    const auto profile = _store.profile(other);
    if (!profile) return _refuse(call, social::NOT_FOUND, NOT_FOUND_TEXT, other);
    // Comes after the checks on the target, so reporting oneself or an unknown id does not use up
    // the allowance. Blocks are not consulted: a player can report someone who has blocked them.
    if (!_reports.allow(me, _config.now_ms()))
        return _refuse(call, social::RATE_LIMITED,
                       QStringLiteral("Muitas denúncias seguidas. Aguarde um pouco."), other);
    // Only the one known origin is kept; anything else a client puts there is dropped.
    const QString origin = about->from == u"dm" ? about->from : QString();
    // What the confirmation promises the team: the name and photo as they are now, and the
    // private messages the player sent the reporter.
    SocialStore::Report report;
    report.reporter = me;
    report.target = other;
    report.origin = origin;
    report.at = _config.now_s();
    report.nickname = profile->nickname;
    report.avatar_id = profile->avatar_id;
    report.photo = _accounts.avatar_url(*profile);
    // The first argument is the sender, here the reported player. With the hook unset, the report
    // is stored with an empty message list.
    if (messages_from) report.messages = messages_from(other, me);
    // Also fails when the store could not get its reports table ready at start.
    if (!_graph.report(report))
        return _refuse(call, social::STORAGE_ERROR,
                       QStringLiteral("Não foi possível enviar a denúncia."), other);
    call.reply(protocol::message(social::REPORT_OK));
}

void SocialService::profile_changed(const QString& user_id)
{
    const auto profile = _store.profile(user_id);
    if (!profile) return;
    const QStringList friends = _graph.friends(user_id);
    if (friends.isEmpty()) return;
    // Built once and sent as the same text to every receiver, so it must hold nothing that differs
    // between friends, such as an unread count. player() leaves those fields alone.
    const QString text =
        QString::fromUtf8(QJsonDocument(social::write_friend_profile(player(*profile)))
                              .toJson(QJsonDocument::Compact));
    // One pass over the links for every friend's devices.
    const QSet<QString> to(friends.begin(), friends.end());
    QList<QWebSocket*> sockets;
    for (auto it = _links.all().cbegin(); it != _links.all().cend(); ++it)
        if (to.contains(it->user_id)) sockets.append(it.key());
    _links.send_text_many(sockets, text);
}

void SocialService::add_result(const QString& user_id, const QString& mode, const QString& outcome)
{
    _graph.add_result(user_id, mode, outcome);
}

bool SocialService::forget(const QString& user_id)
{
    // The friends must be read before the rows are deleted, or the tracker would be handed an
    // empty list. The tracker is told even if the delete fails; the result speaks for the store
    // alone.
    const QStringList friends = _graph.friends(user_id);
    const bool ok = _graph.forget(user_id);
    _presence.forget(user_id, friends);
    return ok;
}

}  // namespace standin
