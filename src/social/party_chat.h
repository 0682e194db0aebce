#pragma once

#include <QObject>
#include <QPointer>

namespace account {
class AccountService;
}

namespace social {

// The table chat of the four-seat modes, node `PartyChat`; the tables bind it when they go
// online.
class PartyChat : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PartyChat";

    explicit PartyChat(QObject* parent = nullptr);
    void setup(account::AccountService* account);

private:
    QPointer<account::AccountService> _account;
};

}  // namespace social
