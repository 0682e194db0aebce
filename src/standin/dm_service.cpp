/*
 * Answers three direct-message requests of a signed-in player: opening a conversation, sending to
 * it and marking it read. Each handler first takes the caller's profile from _caller, then parses
 * and checks the request, and only then touches the message store; a refusal is an error reply and
 * ends the handler. reason decides whether two players may talk, and serves both the history reply
 * and the send check. Stored messages and new unread counts go out to the links of the accounts
 * concerned.
 */
#include "standin/dm_service.h"

#include <QJsonDocument>

#include "standin/links.h"
#include "standin/social_service.h"
#include "standin/standin_config.h"
#include "standin/store.h"

namespace standin {

namespace dm = protocol::dm;

namespace {

// Serialised once here, so the same text can go to several links.
QString text_of(const QJsonObject& message)
{
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}

}  // namespace
using Relation = SocialStore::Relation;

DmService::DmService(const StandinConfig& config, Store& store, Links& links, SocialService& social,
                     DmStore& messages)
    : _config(config), _store(store), _links(links), _social(social), _messages(messages)
{
    _sends.configure(SEND_BURST, SENDS_PER_SECOND, 1000);
}

QList<QLatin1StringView> DmService::prefixes() const
{
    return {dm::PREFIX};
}

bool DmService::answer(const Call& call)
{
    if (call.type == dm::OPEN)
        _open(call);
    else if (call.type == dm::SEND)
        _send(call);
    else if (call.type == dm::READ)
        _read(call);
    else
        return false;
    return true;
}

void DmService::_refuse(const Call& call, const QString& message, const QString& user_id)
{
    call.reply(dm::write(dm::Error{user_id, message}));
}

// On none the refusal has already been sent, so a handler just returns. An account id without a
// profile is refused like a link that has not signed in.
std::optional<Store::Profile> DmService::_caller(const Call& call)
{
    const QString& me = call.link.user_id;
    auto profile = me.isEmpty() ? std::nullopt : _store.profile(me);
    if (!profile) _refuse(call, QStringLiteral("Entre na sua conta para conversar com amigos."));
    return profile;
}

// An empty result means the two may talk, and both callers test for exactly that. The self test
// comes first, so the graph is not asked about a player and themselves.
QString DmService::reason(const QString& me, const QString& other)
{
    if (me == other) return QStringLiteral("Você não pode conversar consigo mesmo.");
    switch (_social.graph().relation(me, other)) {
        case Relation::Friend:
            return {};
        case Relation::Blocked:
            return QStringLiteral("Você bloqueou este jogador.");
        case Relation::BlockedBy:
            return QStringLiteral("Não é possível enviar mensagens para este jogador.");
        case Relation::None:
        case Relation::Sent:
        case Relation::Received:
            break;
    }
    return QStringLiteral("Vocês precisam ser amigos para conversar.");
}

QMap<QString, int> DmService::unread(const QString& user_id)
{
    // Only friends are counted: a former friend's old messages light nothing.
    const QMap<QString, int> all = _messages.unread(user_id);
    // With unread {A: 2, B: 1} and friends A and C the result is {A: 2}: B is no friend, and C,
    // missing from the map, reads as 0.
    QMap<QString, int> counts;
    for (const QString& id : _social.graph().friends(user_id))
        if (all.value(id) > 0) counts.insert(id, all.value(id));
    return counts;
}

void DmService::_push_unread(const QString& user_id)
{
    _links.send_to_account(user_id, dm::write_unread(unread(user_id)));
}

void DmService::_open(const Call& call)
{
    const auto caller = _caller(call);
    if (!caller) return;
    const QString& me = caller->user_id;
    const auto open = dm::read_open(call.message);
    if (!open)
        return _refuse(call, QStringLiteral("Pedido de conversa inválido."),
                       call.message.value(QLatin1StringView("user_id")).toString());
    const QString& other = open->user_id;
    const auto profile = _store.profile(other);
    // One who blocked the player is not shown to them, as in search.
    if (!profile || other == me || _social.graph().blocks(other, me))
        return _refuse(call, QStringLiteral("Jogador não encontrado."), other);
    dm::History h;
    h.user_id = other;
    h.before_id = open->before_id;
    h.messages = _messages.page(me, other, open->before_id, PAGE, h.has_more);
    // Someone who is not a friend still gets the history, with can_send false and the text saying
    // why.
    h.reason = reason(me, other);
    h.can_send = h.reason.isEmpty();
    h.peer = _social.player(*profile);
    call.reply(dm::write(h));
}

void DmService::_send(const Call& call)
{
    const auto mine = _caller(call);
    if (!mine) return;
    const QString& me = mine->user_id;
    const auto send = dm::read_send(call.message);
    if (!send)
        return _refuse(call, QStringLiteral("Mensagem inválida."),
                       call.message.value(QLatin1StringView("user_id")).toString());
    const QString& other = send->user_id;
    // The checks and the store both use the trimmed body, so a message of spaces counts as Empty.
    const QString body = send->text.trimmed();
    switch (dm::text_problem(body)) {
        case dm::TextProblem::Empty:
            return _refuse(call, QStringLiteral("Escreva uma mensagem."), other);
        case dm::TextProblem::TooLong:
            return _refuse(
                call, QStringLiteral("Mensagem longa demais (máx. %1 caracteres).").arg(dm::DM_MAX),
                other);
        case dm::TextProblem::Control:
            return _refuse(call, QStringLiteral("A mensagem tem caracteres inválidos."), other);
        case dm::TextProblem::None:
            break;
    }
    // A friend is an account; only a refusal needs to know whether the other one exists.
    if (const QString why = reason(me, other); !why.isEmpty()) {
        // Writing to oneself is answered as an unknown player, not with the text that reason has
        // for it.
        if (other == me || !_store.profile(other))
            return _refuse(call, QStringLiteral("Jogador não encontrado."), other);
        return _refuse(call, why, other);
    }
    // Asked per account, so a player's links share one allowance, and asked last, so a message
    // refused above uses none of it.
    if (!_sends.allow(me, _config.now_ms()))
        return _refuse(call, QStringLiteral("Muitas mensagens seguidas. Aguarde um pouco."), other);
    const auto stored = _messages.add(me, other, body, _config.now_s());
    if (!stored) return _refuse(call, QStringLiteral("Não foi possível enviar agora."), other);

    // The sender's record is read for its name: the whole friends record (standings,
    // memberships) would cost more than the message itself.
    protocol::social::Player from;
    from.user_id = me;
    from.nickname = mine->nickname;
    from.avatar_id = mine->avatar_id;
    // user_id names the other side as the receiving link sees it: when A writes to B, A's links
    // get B and B's links get A, while from stays A. Only the sending link gets the client_ref.
    dm::Msg msg{other, *stored, send->client_ref, from};
    call.reply(dm::write(msg));
    // The sender's other links and the peer's, found in one pass over the links: a message
    // costs one look at each link, not three.
    QList<QWebSocket*> mine_elsewhere;
    QList<QWebSocket*> theirs;
    for (auto it = _links.all().cbegin(); it != _links.all().cend(); ++it) {
        // The sending link has already had its reply.
        if (it.key() == call.socket) continue;
        if (it->user_id == me)
            mine_elsewhere.append(it.key());
        else if (it->user_id == other)
            theirs.append(it.key());
    }
    msg.client_ref = QJsonValue(QJsonValue::Undefined);
    if (!mine_elsewhere.isEmpty()) _links.send_text_many(mine_elsewhere, text_of(dm::write(msg)));
    if (theirs.isEmpty()) return;
    // Changed only now, after the sender's other links were served from the same msg.
    msg.user_id = me;
    _links.send_text_many(theirs, text_of(dm::write(msg)));
    _links.send_text_many(theirs, text_of(dm::write_unread(unread(other))));
}

void DmService::_read(const Call& call)
{
    const auto caller = _caller(call);
    if (!caller) return;
    const QString& me = caller->user_id;
    const auto other = dm::read_user_id(call.message, dm::READ);
    if (!other) return _refuse(call, QStringLiteral("Conversa inválida."));
    // Friendship is not asked for, only that the account exists, so messages from a former friend
    // can still be marked read.
    if (!_store.profile(*other))
        return _refuse(call, QStringLiteral("Jogador não encontrado."), *other);
    if (!_messages.mark_read(me, *other))
        return _refuse(call, QStringLiteral("Não foi possível marcar como lida."), *other);
    // Every link of the reader hears the new counts, so another device clears its badge too.
    _push_unread(me);
}

}  // namespace standin
