#pragma once

#include <QPointer>
#include <QString>

#include "platform/canvas_layer.h"

namespace account {
class AccountService;
}

namespace hub {

// The party queue screen of the four-seat modes, node `PartyOnlineUI`: the choice between
// bots and an online table, and the wait in the queue. The choice screen comes with the
// four-seat modes; until then choosing always means bots, and the queue needs a profile and
// an open link as it will.
class PartyOnlineUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "PartyOnlineUI";

    explicit PartyOnlineUi(QWidget* parent = nullptr);

    void setup(account::AccountService* account);
    void open_choice(const QString& game);
    // Empty when the queue request went out; otherwise the reason it did not.
    QString queue_online(const QString& game);

signals:
    void bots_chosen(const QString& game);

private:
    QPointer<account::AccountService> _account;
};

}  // namespace hub
