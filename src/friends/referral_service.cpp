/*
 * Holds a single referral answer for the current user. A request empties it and sends the get
 * message, receive fills it from the reply, and a change of user id empties it again; info_changed
 * follows whenever the held answer is replaced or dropped.
 */
#include "friends/referral_service.h"

#include "account/account_service.h"
#include "online/session.h"
#include "protocol/fields.h"

namespace friends {

namespace wire = protocol::referral;

ReferralService::ReferralService(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void ReferralService::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(wire::PREFIX), this);
    if (!added) qWarning("[convite] %s", added.error().c_str());
    _account = account;
    if (!account) return;
    // Recorded so that a later changed signal carrying the same id leaves the held answer alone.
    _user_id = account->user_id();
    connect(account, &account::AccountService::changed, this,
            &ReferralService::_on_account_changed);
}

bool ReferralService::request()
{
    // Emptying comes before the send, so the old answer is gone even when this returns false.
    if (!_info.isEmpty()) {
        _info = {};
        emit info_changed();
    }
    return _account && _account->send_server(protocol::message(wire::GET));
}

void ReferralService::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == wire::INFO) {
        _info = msg;
        emit info_changed();
    } else if (type == wire::ERROR) {
        emit refused(msg.value(QStringLiteral("message")).toString());
    }
}

void ReferralService::_on_account_changed()
{
    // Another account's code is never shown.
    const QString now = _account ? _account->user_id() : QString();
    if (now == _user_id) return;
    _user_id = now;
    if (_info.isEmpty()) return;
    _info = {};
    emit info_changed();
}

}  // namespace friends
