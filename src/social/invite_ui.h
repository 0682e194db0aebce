#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace account {
class AccountService;
}

namespace social {

// The incoming invitation card, node `InviteUI`; hidden while `hide_fn` says so. Invitations
// come from the server, so this placeholder never shows one.
class InviteUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "InviteUI";
    using AvatarFor = std::function<QImage(const QString&)>;

    explicit InviteUi(QObject* parent = nullptr);
    void setup(account::AccountService* account, AvatarFor avatar_for,
               std::function<bool()> hide_fn);
    bool hidden_now() const { return _hide_fn && _hide_fn(); }

private:
    QPointer<account::AccountService> _account;
    AvatarFor _avatar_for;
    std::function<bool()> _hide_fn;
};

}  // namespace social
