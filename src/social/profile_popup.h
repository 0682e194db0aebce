#pragma once

#include <QObject>
#include <QPointer>

namespace account {
class AccountService;
}

namespace social {

// The player card, node `ProfilePopup`; opened by the match screens once players have cards.
class ProfilePopup : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "ProfilePopup";

    explicit ProfilePopup(QObject* parent = nullptr);
    void bind(account::AccountService* account);

private:
    QPointer<account::AccountService> _account;
};

}  // namespace social
