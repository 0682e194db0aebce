/*
 * Runs one open conversation over the game session and passes unread counts on to the friends
 * service. `open` clears the state and asks for the newest page, `_on_history` fills it, and
 * `load_older` pages backwards from the oldest message held. Sent texts are not added locally:
 * `send` notes a reference, and `_on_msg` recognises the returned message by it. Replies are
 * checked against the open peer, because they can arrive after the player has moved to another
 * conversation or closed it.
 */
#include "friends/dm_service.h"

#include <climits>

#include "account/account_service.h"
#include "friends/friends_service.h"
#include "online/session.h"

namespace friends {

namespace dm = protocol::dm;

DmService::DmService(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void DmService::setup(online::Session& session, account::AccountService* account,
                      FriendsService* friends)
{
    const auto added = session.add_channel(QString(dm::PREFIX), this);
    if (!added) qWarning("[mensagens] %s", added.error().c_str());
    _account = account;
    _friends = friends;
    if (account)
        connect(account, &account::AccountService::changed, this, &DmService::_on_account_changed);
    // A friends list asked for before the conversation was read still counts its messages:
    // the conversation on show stays at 0.
    if (friends) {
        connect(friends, &FriendsService::list_changed, this, [this] {
            // This runs inside `list_changed`; `clear_unread` emits at most `unread_changed`, so
            // it does not call itself again.
            if (is_open() && _friends) _friends->clear_unread(_peer_id);
        });
        // The peer's new look reaches the conversation's record too.
        connect(friends, &FriendsService::look_changed, this,
                [this](const QString& uid, const QJsonObject& look) {
                    if (!is_open() || uid != _peer_id) return;
                    for (auto it = look.begin(); it != look.end(); ++it)
                        _peer.insert(it.key(), it.value());
                });
    }
}

void DmService::_on_account_changed()
{
    // A conversation belongs to one player: another sign-in or a sign-out ends it.
    const QString uid = _account && _account->signed_in() ? _account->user_id() : QString();
    // The first sign-in after an empty id closes nothing; only leaving a known player does.
    if (uid != _signed_in_as && !_signed_in_as.isEmpty()) close();
    _signed_in_as = uid;
}

bool DmService::is_own(const dm::Message& m) const
{
    // An empty sender is refused first, otherwise it would equal an empty account id and count as
    // the player's own.
    if (!_account || m.sender_id.isEmpty()) return false;
    return m.sender_id == _account->user_id();
}

bool DmService::_send(const QJsonObject& msg)
{
    // Stricter than being signed in: without a profile nothing is sent.
    if (!_account || !_account->has_profile()) return false;
    return _account->send_server(msg);
}

bool DmService::open(const QString& uid, const QJsonObject& peer)
{
    if (uid.isEmpty()) return false;
    _peer_id = uid;
    _peer = peer;
    _messages.clear();
    _has_more = false;
    _can_send = false;
    _reason.clear();
    _error.clear();
    // Set before sending; the first history or an error ends it, and a failed send undoes it just
    // below.
    _loading = true;
    _newest_page = true;
    if (_friends) _friends->clear_unread(uid);
    // Id 0 asks for the newest page; `_on_history` treats a `before_id` of 0 or less the same way.
    if (_send(dm::write(dm::Open{uid, 0}))) return true;
    _loading = false;
    _error = NOT_SENT.toString();
    return false;
}

void DmService::close()
{
    _peer_id.clear();
    _peer = {};
    _messages.clear();
    _loading = false;
    _error.clear();
    // Dropped too, so a late echo of a message sent before closing cannot confirm a later one.
    _pending_ref.clear();
}

bool DmService::load_older()
{
    if (!is_open() || _messages.isEmpty()) return false;
    // The list is oldest first, so its first id is the boundary: with 41 to 60 held, the request
    // names 41.
    return _send(dm::write(dm::Open{_peer_id, _messages.first().id}));
}

DmService::Sent DmService::send(const QString& text)
{
    if (!is_open()) return Sent::Nothing;
    // Trimmed before the check, so a text of spaces alone counts as empty and surrounding spaces
    // do not use up the limit.
    const QString body = text.trimmed();
    switch (dm::text_problem(body)) {
        case dm::TextProblem::Empty:
            return Sent::Nothing;
        case dm::TextProblem::TooLong:
            return Sent::TooLong;
        case dm::TextProblem::Control:  // the server says why
        case dm::TextProblem::None:
            break;
    }
    ++_ref;
    // One reference is pending at a time ("c1", then "c2"): a second send before the first echo
    // replaces it, and the first echo is then added unconfirmed.
    _pending_ref = QStringLiteral("c%1").arg(_ref);
    return _send(dm::write(dm::Send{_peer_id, body, _pending_ref})) ? Sent::Sent : Sent::NotSent;
}

bool DmService::mark_read()
{
    return is_open() && _send(dm::write_read(_peer_id));
}

void DmService::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (type == dm::HISTORY)
        _on_history(msg);
    else if (type == dm::MSG)
        _on_msg(msg);
    else if (type == dm::UNREAD)
        _on_unread(msg);
    else if (type == dm::ERROR)
        _on_error(msg);
}

void DmService::_on_history(const QJsonObject& msg)
{
    const auto h = dm::read_history(msg);
    if (!h) {
        qWarning("[mensagens] %s", h.error().c_str());
        return;
    }
    // `close` empties the peer id, so a page that arrives after closing is dropped here as well.
    if (!is_open() || h->user_id != _peer_id) return;  // a late page of another conversation
    _newest_page = h->before_id <= 0;
    if (_newest_page) {
        // The newest page replaces everything held, including older pages loaded before it.
        _messages = h->messages;
    } else {
        // Older messages go before the held ones; any already held (a page asked twice) once.
        QList<dm::Message> older;
        // With 41 to 60 held, a page of 31 to 40 goes in front; the same page again finds first =
        // 31 and adds nothing. With nothing held, INT_MAX lets the whole page in.
        const int first = _messages.isEmpty() ? INT_MAX : _messages.first().id;
        for (const dm::Message& m : h->messages)
            if (m.id < first) older.append(m);
        _messages = older + _messages;
    }
    _has_more = h->has_more;
    _can_send = h->can_send;
    _reason = h->reason;
    if (h->peer) _peer = protocol::social::write(*h->peer);
    _loading = false;
    _error.clear();
    emit history_arrived(_newest_page);
}

void DmService::_on_msg(const QJsonObject& msg)
{
    const auto m = dm::read_msg(msg);
    if (!m) {
        qWarning("[mensagens] %s", m.error().c_str());
        return;
    }
    const bool own = is_own(m->message);
    if (is_open() && m->user_id == _peer_id) {
        for (const dm::Message& held : _messages)
            if (held.id == m->message.id) return;  // shown once
        _messages.append(m->message);
        // Needs all three: an own message, a reference still pending and the same text in
        // `client_ref`, which may be something other than a string.
        const bool confirmed = own && !_pending_ref.isEmpty() && m->client_ref.isString() &&
                               m->client_ref.toString() == _pending_ref;
        // Cleared before the signal, so listeners already see no pending reference.
        if (confirmed) _pending_ref.clear();
        emit message_added(m->message, own, confirmed);
        return;
    }
    // The player's own messages seen elsewhere (another device's) change nothing here.
    if (own) return;
    emit message_elsewhere(m->user_id, m->from.nickname);
}

void DmService::_on_unread(const QJsonObject& msg)
{
    const auto counts = dm::read_unread(msg);
    if (!counts) {
        qWarning("[mensagens] %s", counts.error().c_str());
        return;
    }
    // The open peer is passed along so that its count is stored as 0 whatever the server says.
    if (_friends) _friends->set_unread(*counts, _peer_id);
    emit unread_arrived();
}

void DmService::_on_error(const QJsonObject& msg)
{
    const auto e = dm::read_error(msg);
    // An unreadable error leaves both texts empty; with a conversation open it then counts as one
    // about that conversation and gets the fallback text.
    const QString uid = e ? e->user_id : QString();
    const QString text = e ? e->message : QString();
    if (is_open() && (uid.isEmpty() || uid == _peer_id)) {
        // Remembered before `_loading` is reset, because the signal has to tell a failed opening
        // from a failure later on. Only the former is kept in `_error`.
        const bool opening = _loading;
        if (opening) {
            _loading = false;
            _error = text.isEmpty() ? OPEN_FAILED.toString() : text;
        }
        emit failed(opening ? _error : (text.isEmpty() ? SEND_FAILED.toString() : text), opening);
        return;
    }
    emit failed_elsewhere(text);
}

}  // namespace friends
