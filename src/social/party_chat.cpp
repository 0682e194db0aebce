#include "social/party_chat.h"

#include "account/account_service.h"

namespace social {

PartyChat::PartyChat(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void PartyChat::setup(account::AccountService* account)
{
    _account = account;
}

}  // namespace social
