#include "social/direct_chat_ui.h"

#include "account/account_service.h"

namespace social {

DirectChatUi::DirectChatUi(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void DirectChatUi::setup(QObject* stage, account::AccountService* account)
{
    _stage = stage;
    _account = account;
}

}  // namespace social
