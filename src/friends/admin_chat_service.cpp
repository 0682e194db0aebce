/*
 * Mirrors one server-kept chat and relays the player's requests to it. Incoming messages enter
 * through `receive`, which updates the held state before it emits, so a listener reads the new
 * state. Outgoing ones all pass through `_send` and change nothing here; a text shows once the
 * server's message brings it. An account change that ends the former player's session empties the
 * chat.
 */
#include "friends/admin_chat_service.h"

#include "account/account_service.h"
#include "online/session.h"

namespace friends {

namespace dchat = protocol::dchat;

AdminChatService::AdminChatService(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void AdminChatService::setup(online::Session& session, account::AccountService* account)
{
    const auto added = session.add_channel(QString(dchat::PREFIX), this);
    if (!added) qWarning("[chat exclusivo] %s", added.error().c_str());
    _account = account;
    if (account)
        connect(account, &account::AccountService::changed, this,
                &AdminChatService::_on_account_changed);
}

void AdminChatService::_on_account_changed()
{
    const QString uid = _account && _account->signed_in() ? _account->user_id() : QString();
    // A first sign-in (empty to "7") is no change of player and keeps the chat; "7" to "9" or "7"
    // to empty drops it.
    const bool other = uid != _signed_in_as && !_signed_in_as.isEmpty();
    _signed_in_as = uid;
    if (!other) return;
    _messages.clear();
    _admin_name = QString(dchat::DEFAULT_ADMIN_NAME);
    _ended = false;
    emit reset();
}

bool AdminChatService::holds(int id) const
{
    for (const dchat::Message& m : _messages)
        if (m.id == id) return true;
    return false;
}

bool AdminChatService::_send(const QJsonObject& msg)
{
    // The pointer turns null when the account service is destroyed, so a send after that returns
    // false.
    return _account && _account->send_server(msg);
}

bool AdminChatService::send_text(const QString& text)
{
    return _send(dchat::write(dchat::Send{text, {}}));
}

bool AdminChatService::send_emote(const QString& id, const QString& label)
{
    return _send(dchat::write(dchat::Send{label, id}));
}

bool AdminChatService::ask()
{
    return _send(protocol::message(dchat::GET));
}

bool AdminChatService::hide()
{
    return _send(protocol::message(dchat::HIDE));
}

void AdminChatService::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == dchat::OPEN) {
        // Counted before the list is replaced, since the signal reports the former size.
        const int before = int(_messages.size());
        const dchat::Chat chat = dchat::chat_of(msg);
        _messages = chat.messages;
        _admin_name = chat.admin_name;
        _ended = !chat.open;
        emit chat_arrived(before);
    } else if (type == dchat::MSG) {
        const auto m = dchat::msg_of(msg);
        // Unreadable messages and ids already held are dropped without a signal.
        if (!m || holds(m->id)) return;
        _messages.append(*m);
        emit message_added(*m);
    } else if (type == dchat::CLOSED) {
        _ended = true;
        // The fixed id works as a marker: a repeated close adds no second line, though the signal
        // still goes out.
        if (!holds(CLOSED_ID))
            _messages.append({CLOSED_ID,
                              QString(dchat::FROM_SYSTEM),
                              QString::fromUtf8(CLOSED_TEXT),
                              {},
                              std::nullopt,
                              {}});
        emit chat_closed();
    } else if (type == dchat::ERROR) {
        const dchat::Error e = dchat::error_of(msg);
        // Other error codes leave the chat as it was.
        if (e.code == dchat::NOT_OPEN) _ended = true;
        emit failed(e.code, e.message);
    }
}

}  // namespace friends
