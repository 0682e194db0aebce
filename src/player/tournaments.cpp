/*
 * Carries tournament requests out through the account and brings the server's answers in through
 * the session's channel. Each answer is stored before its signal goes out, so a slot that reads
 * events() or weekly() finds the new state.
 */
#include "player/tournaments.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/tev.h"
#include "protocol/tourn.h"

namespace player {

Tournaments::Tournaments(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void Tournaments::setup(online::Session& session, account::AccountService* account)
{
    // A family that cannot be claimed is logged and the set-up goes on, so the other one can still
    // work.
    for (const QLatin1StringView prefix : {protocol::tev::PREFIX, protocol::tourn::PREFIX}) {
        const auto added = session.add_channel(QString(prefix), this);
        if (!added) qWarning("[torneios] %s", added.error().c_str());
    }
    _account = account;
}

account::AccountService* Tournaments::account() const
{
    return _account;
}

bool Tournaments::_send(const QJsonObject& message)
{
    // False without an account, which includes one destroyed since setup, as the QPointer then
    // reads null.
    return _account && _account->send_server(message);
}

bool Tournaments::request_events()
{
    return _send(QJsonObject{{protocol::TYPE, QString(protocol::tev::LIST)}});
}

bool Tournaments::request_weekly(const QString& game)
{
    return _send(protocol::tourn::write(protocol::tourn::Get{game}));
}

bool Tournaments::join(const QString& code)
{
    return _send(protocol::tev::write(protocol::tev::Join{code}));
}

void Tournaments::receive(const QJsonObject& message)
{
    const auto type = protocol::type_of(message);
    if (type == protocol::tev::STATE) {
        _events = message;
        // The flag tells whether the key is present, whatever its value: a state that answers a
        // join carries it, a plain list does not.
        emit events_changed(message.contains(QLatin1String("joined_id")));
    } else if (type == protocol::tev::ERROR) {
        emit join_refused(message.value(QLatin1String("message")).toString());
    } else if (type == protocol::tourn::STATE) {
        const QString game = message.value(QLatin1String("game")).toString();
        // A new state replaces that game's entry and leaves the other games' answers alone.
        _weekly.insert(game, message);
        emit weekly_changed(game);
    }
}

}  // namespace player
