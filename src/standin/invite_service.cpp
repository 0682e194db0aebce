/*
 * Carries an invitation from request to match start, holding each one in a hash by id until its
 * status is final. Requests enter through answer, which expires old entries first and then hands
 * over to _send or _respond. After creation, each change of status goes through _update, which
 * stores or drops the entry and tells both players. Chess is started through the match engine, the
 * table games through the start_table callback. Callers outside the request path end invitations
 * with sweep and forget, or show the current one with send_snapshot.
 */
#include "standin/invite_service.h"

#include <QWebSocket>
#include <algorithm>

#include "standin/accounts.h"
#include "standin/chess_match.h"
#include "standin/links.h"
#include "standin/match_engine.h"
#include "standin/secrets.h"
#include "standin/social_store.h"

namespace standin {

namespace wire = protocol::invites;

namespace {

const QString NOT_FOUND = QStringLiteral("Convite não encontrado ou já encerrado.");

}  // namespace

// now_ms gets no default here and must be set before the first request, since calling an empty
// std::function throws. at_table may stay unset, which skips its checks; without start_table,
// invitations to table games are refused.
InviteService::InviteService(Accounts& accounts, Links& links, SocialStore& graph,
                             MatchEngine& matches)
    : _accounts(accounts), _links(links), _graph(graph), _matches(matches)
{
    _sends.configure(SEND_BURST, 1, SEND_PERIOD_MS);
}

QList<QLatin1StringView> InviteService::prefixes() const
{
    return {wire::PREFIX};
}

bool InviteService::answer(const Call& call)
{
    if (call.type != wire::SEND && call.type != wire::ACCEPT && call.type != wire::DECLINE &&
        call.type != wire::CANCEL)
        return false;
    // A lapsed invitation ends before anything is judged against it.
    sweep();
    if (!call.has_profile()) {
        _refuse(call, QStringLiteral("Entre na sua conta para convidar amigos."));
        return true;
    }
    const QString me = call.link.user_id;
    if (call.type == wire::SEND) _send(call, me);
    else _respond(call, me);
    return true;
}

void InviteService::_send(const Call& call, const QString& me)
{
    const auto asked = wire::read_send(call.message);
    if (!asked || asked->user_id.isEmpty() || asked->mode.isEmpty())
        return _refuse(call, QStringLiteral("Convite inválido."));
    // An absent game means chess and an absent table means bots, so a request naming just a friend
    // and a mode is a chess invitation.
    const QString game = asked->game.isEmpty() ? QString(wire::CHESS) : asked->game;
    const bool table_game = game == wire::XEQUE || game == wire::MARCHA;
    const QString table = asked->table.isEmpty() ? QString(wire::BOTS) : asked->table;
    if (table_game) {
        // Table games have no rhythm to choose, so the mode must repeat the game's own name.
        if (asked->mode != game || (table != wire::BOTS && table != wire::ONLINE) || !start_table)
            return _refuse(call, QStringLiteral("Convite inválido."));
    } else if (game != wire::CHESS ||
               !std::ranges::any_of(wire::CASUAL_MODES, [&](auto m) { return asked->mode == m; })) {
        return _refuse(call, QStringLiteral("Este ritmo não está disponível."));
    }
    const QString& friend_id = asked->user_id;
    if (friend_id == me) return _refuse(call, QStringLiteral("Você não pode convidar a si mesmo."));
    if (!_graph.friends(me).contains(friend_id) || _graph.blocked_between(me, friend_id))
        return _refuse(call, QStringLiteral("Só é possível convidar amigos."));
    if (!_link_of(friend_id, nullptr))
        return _refuse(call, QStringLiteral("Seu amigo não está online."));
    // One entry per player holds in both directions: an invitation received blocks sending as much
    // as one sent, and one that is starting still counts while it is stored.
    if (_open_of(me))
        return _refuse(call, QStringLiteral("Você já tem um convite aberto."));
    if (_open_of(friend_id))
        return _refuse(call, QStringLiteral("Seu amigo já tem um convite aberto."));
    if (_matches.playing(me))
        return _refuse(call, QStringLiteral("Você já está em uma partida."));
    if (at_table && at_table(me))
        return _refuse(call, QStringLiteral("Você já está em uma mesa ou na fila."));
    // The limiter is asked last, so a request refused for another reason, such as an offline
    // friend, never reaches it.
    if (!_sends.allow(me, now_ms()))
        return _refuse(call, QStringLiteral("Muitos convites em pouco tempo. Espere um pouco."));

    Open open;
    // Drawn again on a clash, because inserting under an id in use would replace another pair's
    // invitation.
    do open.id = Secrets::random_hex(8);
    while (_open.contains(open.id));
    open.from = me;
    open.to = friend_id;
    open.from_link = call.socket;
    open.mode = asked->mode;
    open.game = game;
    open.table = table_game ? table : QString();
    open.status = QString(wire::PENDING);
    open.expires_at = now_ms() + wire::LIFETIME_MS;
    _open.insert(open.id, open);
    // A friend in a match hears of it too: their card shows it once the match is over.
    _links.send_to_account(me, wire::write_about(wire::SENT, _record(open, me)));
    _links.send_to_account(friend_id, wire::write_about(wire::RECEIVED, _record(open, friend_id)));
}

void InviteService::_respond(const Call& call, const QString& me)
{
    const auto id = wire::read_answer(call.message);
    if (!id) return _refuse(call, QStringLiteral("Convite inválido."));
    const auto found = _open.constFind(*id);
    // Someone who is neither sender nor recipient gets the same answer as for an unknown id.
    if (found == _open.cend() || (found->from != me && found->to != me))
        return _refuse(call, NOT_FOUND, *id);
    // A copy, because the _update calls below change _open and would leave the iterator dangling.
    const Open open = *found;
    // Once accepted, an invitation can no longer be cancelled, declined or accepted a second time
    // while the match is being set up.
    if (open.status != wire::PENDING)
        return _refuse(call, QStringLiteral("A partida já está sendo iniciada."), open.id);
    const bool sender = open.from == me;
    if (call.type == wire::CANCEL) {
        if (!sender) return _refuse(call, QStringLiteral("Só quem convidou pode cancelar."), open.id);
        return _update(open, QString(wire::CANCELLED));
    }
    if (sender) return _refuse(call, QStringLiteral("Só quem foi convidado pode responder."), open.id);
    if (call.type == wire::DECLINE) return _update(open, QString(wire::DECLINED));

    // Accepted: both hear it is starting, then the match begins through its own messages.
    _update(open, QString(wire::STARTING));
    // The sender may have reconnected since inviting, so another live link of the same account
    // will do. With none left, the invitation ends as failed although it was accepted.
    QWebSocket* from_link = _link_of(open.from, open.from_link);
    if (!from_link)
        return _update(open, QString(wire::FAILED), QStringLiteral("Quem convidou saiu do jogo."));
    const Link* from = _links.find(from_link);
    if (open.game != wire::CHESS) {
        const auto seated =
            start_table(open.game, open.table, from_link, open.from, call.socket, open.to);
        if (!seated)
            return _update(open, QString(wire::FAILED), QString::fromStdString(seated.error()));
        return _update(open, QString(wire::ACCEPTED));
    }
    // Nobody sits at a table and plays chess at once.
    if (at_table && (at_table(open.from) || at_table(open.to)))
        return _update(open, QString(wire::FAILED),
                       QStringLiteral("Um de vocês já está em uma mesa ou na fila."));
    const auto started = _matches.start_pair(open.mode, from_link, _accounts.peer(*from, true),
                                             call.socket, _accounts.peer(call.link, true));
    if (!started)
        return _update(open, QString(wire::FAILED),
                       started.error() == "in_match"
                           ? QStringLiteral("Um de vocês já está em uma partida.")
                           : QStringLiteral("Não foi possível iniciar a partida."));
    _update(open, QString(wire::ACCEPTED));
}

// The invitation is taken by value, so the caller's copy keeps its old status and stays valid when
// the stored entry is replaced or removed. The store changes before the messages go out.
void InviteService::_update(Open open, const QString& status, const QString& message)
{
    open.status = status;
    if (wire::is_open(status)) _open.insert(open.id, open);
    else _open.remove(open.id);
    // One record per player, because the role depends on who is looking; the message is the same
    // for both.
    auto from = _record(open, open.from);
    auto to = _record(open, open.to);
    from.message = to.message = message;
    _links.send_to_account(open.from, wire::write_about(wire::UPDATED, from));
    _links.send_to_account(open.to, wire::write_about(wire::UPDATED, to));
}

void InviteService::send_snapshot(QWebSocket* socket, const QString& user_id)
{
    // Expired entries go first, so a link that has just signed in is not shown an invitation that
    // has run out.
    sweep();
    QList<wire::Invite> list;
    if (const Open* open = _open_of(user_id)) list.append(_record(*open, user_id));
    _links.send(socket, wire::write_snapshot(list));
}

void InviteService::sweep()
{
    const qint64 now = now_ms();
    // Collected first and updated afterwards, because _update removes from _open and must not do
    // so during the iteration. Only pending entries lapse: one that is starting is left to
    // _respond to finish.
    QList<Open> lapsed;
    for (const Open& open : std::as_const(_open))
        if (open.status == wire::PENDING && open.expires_at <= now) lapsed.append(open);
    for (const Open& open : lapsed) _update(open, QString(wire::EXPIRED));
}

void InviteService::forget(const QString& user_id)
{
    // Takes entries of any status, sent or received, and the other player is told as well. They
    // are copied out first for the same reason as in sweep.
    QList<Open> gone;
    for (const Open& open : std::as_const(_open))
        if (open.from == user_id || open.to == user_id) gone.append(open);
    for (const Open& open : gone) _update(open, QString(wire::CANCELLED));
}

wire::Invite InviteService::_record(const Open& open, const QString& viewer)
{
    wire::Invite i;
    i.id = open.id;
    i.role = QString(viewer == open.from ? wire::SENDER : wire::RECIPIENT);
    i.from = _person(open.from);
    i.to = _person(open.to);
    i.status = open.status;
    // Sent as time left rather than as a clock value, so the client needs no shared clock. It
    // stops at 0: with expires_at at 70000 and now at 72500 the difference is -2500, and 0 is
    // sent.
    i.expires_in_ms = std::max<qint64>(0, open.expires_at - now_ms());
    i.game = open.game.isEmpty() ? QString(wire::CHESS) : open.game;
    // Table games return here with the table set and leave mode_name and minutes at their
    // defaults; chess does the reverse.
    if (i.game != wire::CHESS) {
        i.table = open.table;
        return i;
    }
    i.mode_name = Rhythms::name(open.mode);
    // Whole minutes, rounded down: 90000 ms gives 1.
    i.minutes = int(Rhythms::length_ms(open.mode) / 60'000);
    return i;
}

wire::Person InviteService::_person(const QString& user_id)
{
    // A bare Link with just the user id is enough to ask for the record, so a player can be
    // described without an open connection. Fields absent from the record become empty strings.
    Link link;
    link.user_id = user_id;
    const QJsonObject r = _accounts.peer(link, true).record;
    wire::Person p;
    p.user_id = user_id;
    p.nickname = r.value(QStringLiteral("nickname")).toString();
    p.avatar_id = r.value(QStringLiteral("avatar_id")).toString();
    p.avatar_url = r.value(QStringLiteral("avatar_url")).toString();
    p.badge = r.value(QStringLiteral("badge")).toString();
    p.frame = r.value(QStringLiteral("frame")).toString();
    return p;
}

QWebSocket* InviteService::_link_of(const QString& user_id, QWebSocket* preferred) const
{
    auto& all = _links.all();
    if (preferred) {
        // The remembered pointer is used only as a lookup key and never dereferenced, since its
        // socket may be gone. The account is compared too, because the link may now belong to
        // another user.
        const auto it = all.constFind(preferred);
        if (it != all.cend() && it->user_id == user_id && !it->closing) return preferred;
    }
    for (auto it = all.cbegin(); it != all.cend(); ++it)
        if (it->user_id == user_id && !it->closing) return it.key();
    return nullptr;
}

const InviteService::Open* InviteService::_open_of(const QString& user_id) const
{
    // The pointer leads into _open and is valid only until the hash next changes, so use it at
    // once or copy the entry.
    for (const Open& open : _open)
        if (open.from == user_id || open.to == user_id) return &open;
    return nullptr;
}

void InviteService::_refuse(const Call& call, const QString& message, const QString& invite_id)
{
    call.reply(wire::write_error(message, invite_id));
}

}  // namespace standin
