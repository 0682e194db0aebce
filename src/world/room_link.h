#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

namespace world {

// What the board needs of the private-room client while it runs a room: the seat, whether
// the seat may act now, and a way to send the player's actions ("move" with {"from": [x, y],
// "to": [x, y]}, "promote" with {"kind": k}, "restart" with no data). The client writes the
// server's state into the board itself.
class RoomLink : public QObject {
    Q_OBJECT

public:
    explicit RoomLink(QObject* parent = nullptr);
    ~RoomLink() override;

    // The seat given by the welcome: 'w' or 'b', 0 before.
    char color = 0;

    virtual bool can_interact() const = 0;
    virtual void send_action(const QString& action, const QJsonObject& data = {}) = 0;
};

}  // namespace world
