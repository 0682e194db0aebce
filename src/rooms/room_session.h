#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "online/room_client.h"
#include "protocol/rooms.h"
#include "rooms/seat_file.h"
#include "world/board_model.h"

class QWebSocket;

namespace rooms {

class RoomFarewell;

inline constexpr double RECONNECT_DELAY_S = 4.0;
inline constexpr double PING_INTERVAL_S = 12.0;
// The server answers every ping: this long with nothing received is a dead link, even while
// the socket still looks open (a cut the operating system has not noticed).
inline constexpr double SILENCE_LIMIT_S = 2 * PING_INTERVAL_S;
inline constexpr double ACTION_TIMEOUT_S = 15.0;
inline constexpr double CONNECT_TIMEOUT_S = 90.0;
// A confirmed leave waits this long for the answer to its resignation, then goes anyway.
inline constexpr double LEAVE_WAIT_S = 3.0;
inline constexpr int ROOM_CODE_LENGTH = protocol::rooms::CODE_LENGTH;

// The private-room client without its widgets: its own WebSocket to the room server, the
// greeting, the keep-alive, the time-outs and the retry with resume, the saved seat, and the
// mirroring of every server state onto the board. The board asks it whether the player may
// act and hands it moves, promotions and rematch votes.
//
// Time is passed in: advance(delta) runs the per-frame duties (retry count-down, pings,
// time-outs); socket events are handled as they arrive. The room screens read the public
// fields and follow `view_changed`.
class RoomSession : public online::RoomClient {
    Q_OBJECT

public:
    explicit RoomSession(QObject* parent = nullptr);
    ~RoomSession() override;

    // The board to drive, the room server's address (empty: online play off) and where the
    // seat is saved. Reads the saved seat.
    void setup(world::BoardModel* board, QString endpoint, SeatFile seat_file);

    // online::RoomClient
    void bind_board(world::BoardModel* board) override { _board = board; }
    bool joined() const override { return _joined; }
    bool can_interact() const override;
    void send_action(const QString& action, const QJsonObject& data = {}) override;
    void cancel_connection() override;
    void start_local() override;
    void open_online_menu() override;
    void leave_room() override;
    void finish_leave() override;
    void hide_menu_and_hud() override;

    // Starts a connection that greets with `login` ("create", "join" or "resume"), which
    // carries the player's name from `own_name` for the other seat to read.
    void connect_room(const QJsonObject& login);
    std::function<QString()> own_name;
    // With a saved seat, reconnects to it; otherwise nothing.
    void resume_room();
    // The menu's buttons: a new room, or the typed code (trimmed, upper-cased).
    void create_room();
    void join_room(const QString& typed);
    // The menu showed its other tab: a notice left by the last tab's request gives way to the
    // menu's own line, unless a connection is under way.
    void menu_tab_changed();
    // One server message.
    void receive(const QJsonObject& message);
    // One frame.
    void advance(double delta);

    // The last confirmed leave still on its way to the server, or null.
    const RoomFarewell* farewell() const { return _farewell.get(); }

    // The HUD's summary text and whether its rematch button is enabled.
    QString hud_text() const;
    bool rematch_enabled() const { return connected && both_connected; }

    QString endpoint;
    QString room;
    QString token;
    int revision = 0;
    bool online_mode = false;
    bool connected = false;
    bool both_connected = false;
    bool started = false;
    bool pending = false;
    bool leaving = false;
    QJsonObject greeting;
    double retry_after = 0.0;
    double elapsed = 0.0;
    double ping_at = 0.0;
    double quiet_for = 0.0;  // seconds of open connection with nothing received
    QString message;  // the HUD's notice: an error text or a rematch notice
    std::optional<SeatFile::Seat> saved;
    // What the screens show.
    QString info;
    QString menu_line;  // the info line the menu opened with
    bool menu_visible = false;
    bool hud_visible = false;

signals:
    // Something the room screens show changed.
    void view_changed();

private:
    void _open_socket();
    void _drop_socket();
    void _send(const QJsonObject& message);
    void _on_open();
    void _on_text(const QString& frame);
    void _on_lost();
    void _welcome(const QJsonObject& message);
    void _state(const QJsonObject& message);
    void _error(const QJsonObject& message);
    bool _board_over() const;
    void _changed() { emit view_changed(); }

    QPointer<world::BoardModel> _board;
    SeatFile _seat_file{QString()};
    std::unique_ptr<QWebSocket> _socket;
    std::unique_ptr<RoomFarewell> _farewell;
    bool _joined = false;
};

}  // namespace rooms
