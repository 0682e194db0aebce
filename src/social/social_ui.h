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

// The friends screen, node `SocialUI`. Friends need an account on the server; this
// placeholder opens nothing and counts no unread messages.
class SocialUi : public QObject {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "SocialUI";
    using AvatarFor = std::function<QImage(const QString&)>;

    explicit SocialUi(QObject* parent = nullptr);
    void setup(account::AccountService* account, AvatarFor avatar_for);

    void open() { _open = true; }
    void open_inbox() { _open = true; }
    void open_invite_picker(const QString& game) { Q_UNUSED(game); }
    Q_INVOKABLE bool is_open() const { return _open; }
    void hide_ui() { _open = false; }

signals:
    void unread_changed(int n);

private:
    QPointer<account::AccountService> _account;
    AvatarFor _avatar_for;
    bool _open = false;
};

}  // namespace social
