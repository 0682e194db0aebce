#include "social/profile_popup.h"

#include "account/account_service.h"

namespace social {

ProfilePopup::ProfilePopup(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void ProfilePopup::bind(account::AccountService* account)
{
    _account = account;
}

}  // namespace social
