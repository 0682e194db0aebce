#include "social/match_chat.h"

#include "account/account_service.h"

namespace social {

MatchChat::MatchChat(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    toggle_button = new QPushButton(QStringLiteral("Chat"));
    toggle_button->setObjectName(QString::fromLatin1(TOGGLE_NAME));
    toggle_button->hide();
}

MatchChat::~MatchChat()
{
    // The stage reparents the button into its action bar; it leaves with its parent then.
    if (toggle_button && !toggle_button->parent()) delete toggle_button;
}

void MatchChat::setup(account::AccountService* account)
{
    _account = account;
}

void MatchChat::bind(const QString& match_id, const QString& color)
{
    Q_UNUSED(color);
    _match_id = match_id;
    _partner.clear();
    local_mode = false;
    _active = true;
}

void MatchChat::bind_local(const QString& bot_name, const QString& human_color)
{
    Q_UNUSED(human_color);
    _match_id.clear();
    _partner = bot_name.isEmpty() ? QStringLiteral("Computador") : bot_name;
    local_mode = true;
    _active = true;
}

void MatchChat::set_mobile_open(bool open)
{
    if (open == _mobile_open) return;
    _mobile_open = open;
    emit layout_needed();
}

void MatchChat::unbind()
{
    _active = false;
    _mobile_open = false;
    local_mode = false;
    _match_id.clear();
    _partner.clear();
}

void MatchChat::layout(const QRectF& board, bool mobile, const QRectF& safe)
{
    Q_UNUSED(board);
    Q_UNUSED(mobile);
    Q_UNUSED(safe);
}

}  // namespace social
