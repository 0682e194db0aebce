/*
 * Turns invitation requests into protocol messages and the server's replies into signals, keeping
 * no invitation itself. Outgoing calls check the account and the ids, build the message with the
 * protocol's writers and return what send_server reports. Incoming messages enter through receive,
 * which emits at most one signal for each. setup must run first: until then no account is held and
 * every request returns false.
 */
#include "friends/invite_service.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/fields.h"

namespace friends {

namespace wire = protocol::invites;

InviteService::InviteService(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void InviteService::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(wire::PREFIX), this);
    if (!added) qWarning("[convites] %s", added.error().c_str());
    _account = account;
}

bool InviteService::can_send() const
{
    return _account && _account->has_profile();
}

bool InviteService::send_invite(const QString& user_id, const QString& mode, const QString& game,
                                const QString& table)
{
    if (!can_send() || user_id.isEmpty() || mode.isEmpty()) return false;
    wire::Send s{user_id, mode, {}, {}};
    // A chess invitation names only its rhythm.
    if (!game.isEmpty() && game != wire::CHESS) {
        // A game other than chess with an empty table goes out with BOTS as its table; with an
        // empty game or chess, both fields stay empty and a given table is ignored.
        s.game = game;
        s.table = table.isEmpty() ? QString(wire::BOTS) : table;
    }
    return _account->send_server(wire::write(s));
}

bool InviteService::accept(const QString& invite_id)
{
    return _answer(wire::ACCEPT, invite_id);
}

bool InviteService::decline(const QString& invite_id)
{
    return _answer(wire::DECLINE, invite_id);
}

bool InviteService::cancel(const QString& invite_id)
{
    return _answer(wire::CANCEL, invite_id);
}

bool InviteService::_answer(QLatin1StringView type, const QString& invite_id)
{
    // can_send() also covers the null account, so the call below needs no check of its own.
    if (!can_send() || invite_id.isEmpty()) return false;
    return _account->send_server(wire::write_answer(type, invite_id));
}

void InviteService::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == wire::SNAPSHOT) {
        emit snapshot(wire::read_snapshot(msg));
        return;
    }
    if (type == wire::ERROR) {
        // The top-level id wins over the one nested in `invite`; with neither present, the Qt
        // conversions give an empty string and the signal still goes out.
        QString id = msg.value(QStringLiteral("invite_id")).toString();
        if (id.isEmpty())
            id = msg.value(QStringLiteral("invite")).toObject().value(QStringLiteral("id")).toString();
        emit refused(msg.value(QStringLiteral("message")).toString(), id);
        return;
    }
    // Other types are dropped silently, which leaves UPDATED as the only case for the last else
    // below.
    if (type != wire::SENT && type != wire::RECEIVED && type != wire::UPDATED) return;
    // An invitation without its id or status is no invitation: nothing to show or answer.
    const auto invite = wire::read_invite(msg.value(QStringLiteral("invite")).toObject());
    if (!invite) {
        qWarning("[convites] %s", invite.error().c_str());
        return;
    }
    if (type == wire::SENT)
        emit sent(*invite);
    else if (type == wire::RECEIVED)
        emit received(*invite);
    else
        emit updated(*invite);
}

}  // namespace friends
