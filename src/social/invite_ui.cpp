#include "social/invite_ui.h"

#include "account/account_service.h"

namespace social {

InviteUi::InviteUi(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void InviteUi::setup(account::AccountService* account, AvatarFor avatar_for,
                     std::function<bool()> hide_fn)
{
    _account = account;
    _avatar_for = std::move(avatar_for);
    _hide_fn = std::move(hide_fn);
}

}  // namespace social
