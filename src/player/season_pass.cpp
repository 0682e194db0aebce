/*
 * Registers for the server's pass messages, asks for the pass state and keeps the newest answer,
 * so setup() must come before request() or ready() can return true.
 */
#include "player/season_pass.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/pass.h"

namespace player {

SeasonPass::SeasonPass(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void SeasonPass::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(protocol::pass::PREFIX), this);
    if (!added) qWarning("[passe] %s", added.error().c_str());
    _account = account;
}

bool SeasonPass::ready() const
{
    return _account && _account->server_ready();
}

bool SeasonPass::request()
{
    if (!_account) return false;
    return _account->send_server(QJsonObject{{protocol::TYPE, QString(protocol::pass::GET)}});
}

void SeasonPass::receive(const QJsonObject& message)
{
    if (protocol::type_of(message) != protocol::pass::STATE) return;
    // The new state replaces the old one whole, and before the signal, so slots that call state()
    // read the new answer.
    _state = message;
    emit changed();
}

}  // namespace player
