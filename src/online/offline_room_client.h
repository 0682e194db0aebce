#pragma once

#include <QPointer>

#include "online/room_client.h"
#include "world/board_model.h"

namespace online {

// The room client of a build without private rooms yet: it never connects, so it never
// joins; its menu is a no-op. Local games still reset the board through it, as the real
// client does. Replaced by the real room client when private rooms arrive.
class OfflineRoomClient : public RoomClient {
    Q_OBJECT

public:
    explicit OfflineRoomClient(QObject* parent = nullptr);

    void bind_board(world::BoardModel* board) override { _board = board; }
    bool joined() const override { return false; }
    bool can_interact() const override { return false; }
    void send_action(const QString&, const QJsonObject&) override {}
    void cancel_connection() override;
    void start_local() override;
    void open_online_menu() override;
    void leave_room() override { finish_leave(); }
    void finish_leave() override;
    void hide_menu_and_hud() override {}

private:
    QPointer<world::BoardModel> _board;
};

}  // namespace online
