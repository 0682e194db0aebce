/*
 * Claims the global chat prefix on the session at setup and hands outgoing messages to the account
 * held since then.
 */
#include "friends/global_chat_line.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/gchat.h"

namespace friends {

GlobalChatLine::GlobalChatLine(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void GlobalChatLine::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(protocol::gchat::PREFIX), this);
    if (!added) qWarning("[gchat] %s", added.error().c_str());
    _account = account;
}

bool GlobalChatLine::send(const QJsonObject& msg)
{
    // The pointer is null before setup and once the account object is destroyed; the message is
    // then dropped, not queued.
    return _account && _account->send_server(msg);
}

}  // namespace friends
