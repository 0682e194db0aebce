#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringView>

#include "online/channel.h"
#include "protocol/dm.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

class FriendsService;

// The direct messages as the server keeps them, node "DirectMessages": the channel of the "dm_"
// family on the game session. It holds the one conversation open at a time (its peer, its
// messages oldest first, whether older ones exist and whether the player may write), sends the
// family's requests, and writes the server's unread counts into the friends' records, whose
// total lights the mail buttons. The hub's screens ask it and listen to its signals.
//
// A message is the player's own when its `sender_id` is the player's own user id (as text). A
// sent message shows only when the server sends it back; the one whose `client_ref` is the
// pending reference empties the field.
class DmService : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "DirectMessages";

    inline static constexpr QStringView NOT_SENT = u"Sem conexão. Tente de novo em instantes.";
    inline static constexpr QStringView OPEN_FAILED = u"Não foi possível abrir a conversa.";
    inline static constexpr QStringView SEND_FAILED = u"Não foi possível enviar.";
    inline static constexpr QStringView TOO_LONG = u"Mensagem longa demais (máx. %1 caracteres).";

    explicit DmService(QObject* parent = nullptr);

    // Claims the family on `session`; the account sends and names the player, the friends'
    // records take the unread counts. Either may be null (tests).
    void setup(online::Session& session, account::AccountService* account, FriendsService* friends);

    // --- the open conversation ---
    bool is_open() const { return !_peer_id.isEmpty(); }
    QString peer_id() const { return _peer_id; }
    // The peer's record: what the opener gave, replaced by the server's `peer` when it comes.
    const QJsonObject& peer() const { return _peer; }
    const QList<protocol::dm::Message>& messages() const { return _messages; }
    bool has_more() const { return _has_more; }
    bool can_send() const { return _can_send; }
    QString reason() const { return _reason; }
    bool loading() const { return _loading; }
    QString error() const { return _error; }
    QString pending_ref() const { return _pending_ref; }
    // Whether the last history was the newest page (the view goes to the end).
    bool newest_page() const { return _newest_page; }
    // The player's own message: its sender is the signed-in account.
    bool is_own(const protocol::dm::Message& m) const;

    // Opens the conversation with `uid`: the held messages go, that friend's unread count
    // becomes 0, and the newest page is asked for. False (with the error NOT_SENT) when it
    // could not be sent; an empty id changes nothing.
    bool open(const QString& uid, const QJsonObject& peer = {});
    void close();
    // The page before the oldest message held; false when none is held or it was not sent.
    bool load_older();

    enum class Sent { Nothing, TooLong, NotSent, Sent };
    // Sends the text, trimmed, under a new pending reference. Nothing for an empty text or
    // without a conversation; TooLong above the limit (nothing goes out).
    Sent send(const QString& text);
    // Everything of the peer counts as read; false when it was not sent.
    bool mark_read();

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    // A page of the open conversation arrived (`newest`: the first page).
    void history_arrived(bool newest);
    // A new message of the open conversation was added at the end. `confirmed`: the player's
    // own, carrying the pending reference, which is now dropped.
    void message_added(const protocol::dm::Message& message, bool own, bool confirmed);
    // A peer's message of a conversation that is not open, with the sender's nickname.
    void message_elsewhere(const QString& uid, const QString& nickname);
    // `dm_error` about the open conversation (or none): `opening` while it was loading.
    void failed(const QString& message, bool opening);
    // `dm_error` about another conversation.
    void failed_elsewhere(const QString& message);
    void unread_arrived();

private:
    bool _send(const QJsonObject& msg);
    void _on_history(const QJsonObject& msg);
    void _on_msg(const QJsonObject& msg);
    void _on_unread(const QJsonObject& msg);
    void _on_error(const QJsonObject& msg);
    void _on_account_changed();

    QPointer<account::AccountService> _account;
    QPointer<FriendsService> _friends;
    QString _signed_in_as;

    QString _peer_id;
    QJsonObject _peer;
    QList<protocol::dm::Message> _messages;
    bool _has_more = false;
    bool _can_send = false;
    QString _reason;
    bool _loading = false;
    QString _error;
    bool _newest_page = true;
    int _ref = 0;  // counts up for the life of the service
    QString _pending_ref;
};

}  // namespace friends
