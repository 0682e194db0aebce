#pragma once

#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "online/channel.h"
#include "protocol/dchat.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace friends {

// The administrator chat as the server keeps it, node "AdminChat": the channel of the
// "dchat_" family. It holds the chat's messages (oldest first, one per id), the
// administrator's name and whether the chat has ended, and sends the player's texts, emotes,
// the request for the whole chat and the hidden mark. The window asks it and listens. A chat
// belongs to one account: it is dropped when another signs in or the player signs out.
class AdminChatService : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AdminChat";
    // The line the chat gets when the administrator ends it (id -1, no time).
    inline static constexpr char CLOSED_TEXT[] =
        "O administrador encerrou o chat. Obrigado pela conversa!";
    inline static constexpr int CLOSED_ID = -1;

    explicit AdminChatService(QObject* parent = nullptr);

    // Claims the family on `session`; without an account every send is refused.
    void setup(online::Session& session, account::AccountService* account);

    const QList<protocol::dchat::Message>& messages() const { return _messages; }
    QString admin_name() const { return _admin_name; }
    bool ended() const { return _ended; }
    bool holds(int id) const;

    // Each is true when the account service took the message for an open link.
    bool send_text(const QString& text);
    bool send_emote(const QString& id, const QString& label);
    bool ask();
    bool hide();

    // online::Channel
    void receive(const QJsonObject& msg) override;
    void link_lost() override {}

signals:
    // The whole chat came; `before` messages were held until then.
    void chat_arrived(int before);
    // A message of a new id was appended.
    void message_added(const protocol::dchat::Message& message);
    // The administrator ended the chat; its closing line is the last message.
    void chat_closed();
    // A request failed ("not_open" also ended the chat).
    void failed(const QString& code, const QString& message);
    // Another account signed in, or the player signed out: the chat held is gone.
    void reset();

private:
    bool _send(const QJsonObject& msg);
    void _on_account_changed();

    QPointer<account::AccountService> _account;
    QList<protocol::dchat::Message> _messages;
    QString _admin_name = QString(protocol::dchat::DEFAULT_ADMIN_NAME);
    bool _ended = false;
    QString _signed_in_as;
};

}  // namespace friends
