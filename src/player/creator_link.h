#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include "online/channel.h"

namespace account {
class AccountService;
}
namespace online {
class Session;
}

namespace player {

// The creator the player supports, node "CreatorLink": the channel of the "creator_" family.
// It asks for the link, sends a code and keeps the last state, which outlives a sign-out.
class CreatorLink : public QObject, public online::Channel {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "CreatorLink";
    inline static constexpr char REFUSED[] = "Não foi possível.";

    explicit CreatorLink(QObject* parent = nullptr);
    void setup(online::Session& session, account::AccountService* account);

    // Trimmed, upper-cased, only A-Z and 0-9 kept; empty unless 3 to 20 remain.
    static QString clean(const QString& raw);

    QJsonObject state() const { return _state; }
    bool request();
    // Sends an already cleaned code; false when it could not leave.
    bool send_code(const QString& code);

    void receive(const QJsonObject& message) override;
    void link_lost() override {}

signals:
    void changed();
    void refused(const QString& message);

private:
    QPointer<account::AccountService> _account;
    QJsonObject _state;
};

}  // namespace player
