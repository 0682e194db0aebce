#pragma once

#include <QObject>
#include <QPointer>

namespace account {
class AccountService;
}

namespace social {

// The administrator chat, node `DirectChat`: nothing to show until the social subsystem and
// its server messages exist.
class DirectChatUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "DirectChat";

    explicit DirectChatUi(QObject* parent = nullptr);
    void setup(QObject* stage, account::AccountService* account);

private:
    QPointer<QObject> _stage;
    QPointer<account::AccountService> _account;
};

}  // namespace social
