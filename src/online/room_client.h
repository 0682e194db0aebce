#pragma once

#include <QObject>
#include <QString>

#include "world/room_link.h"

namespace world {
class BoardModel;
}

namespace online {

// What the stage needs of the private-room client, scene node `Online`: the room's life
// (joined, left, failed) and the requests that open its menu, start a local game on the board
// and leave a room. While a room runs the client stands in the board's `online` field and
// writes the server's state into the board itself.
class RoomClient : public world::RoomLink {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "Online";

    explicit RoomClient(QObject* parent = nullptr);
    ~RoomClient() override;

    // The board the client drives while in a room.
    virtual void bind_board(world::BoardModel* board) = 0;
    // In a private room.
    virtual bool joined() const = 0;
    // Closes the socket and forgets the room; the board leaves online play.
    virtual void cancel_connection() = 0;
    // The board leaves online play and starts a new game.
    virtual void start_local() = 0;
    // Shows the room menu (create a room, or join one by its code).
    virtual void open_online_menu() = 0;
    // Resigns a running game first and waits for the server; otherwise finish_leave().
    virtual void leave_room() = 0;
    // Gives the seat up ("leave", also when the link is down: a new link takes the seat back
    // to say it), resets the board and raises room_left.
    virtual void finish_leave() = 0;
    // Hides the room menu and the room's match HUD.
    virtual void hide_menu_and_hud() = 0;

    // The other seat's name as it gave it; empty while it gave none.
    QString opponent_name;

signals:
    void room_joined();
    void room_left();
    // A left room's board is about to start over with its last game's end still on it (this
    // seat's resignation when that game still ran), for whoever records the games.
    void board_closing();
    void connection_failed();
};

}  // namespace online
