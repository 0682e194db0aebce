#include "social/social_ui.h"

#include "account/account_service.h"

namespace social {

SocialUi::SocialUi(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void SocialUi::setup(account::AccountService* account, AvatarFor avatar_for)
{
    _account = account;
    _avatar_for = std::move(avatar_for);
}

}  // namespace social
