/*
 * Keeps the board's `online` and `game_started` fields consistent when local games start, the menu
 * opens or a room is left, tolerating an unbound or destroyed board.
 */
#include "online/offline_room_client.h"

namespace online {

OfflineRoomClient::OfflineRoomClient(QObject* parent) : RoomClient(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void OfflineRoomClient::cancel_connection()
{
    if (!_board) return;
    // Another client in the field keeps its game; the drag is cancelled either way.
    if (_board->online == this) {
        _board->online = nullptr;
        _board->game_started = false;
    }
    _board->cancel_drag();
}

void OfflineRoomClient::start_local()
{
    if (!_board) return;
    if (_board->online == this) _board->online = nullptr;
    _board->game_started = true;
    if (!_board->bot) _board->_new_game();
}

void OfflineRoomClient::open_online_menu()
{
    if (_board) _board->game_started = false;
}

void OfflineRoomClient::finish_leave()
{
    if (_board) {
        if (_board->online == this) _board->online = nullptr;
        _board->game_started = false;
    }
    // Raised even without a board, so listeners still hear of it.
    emit room_left();
}

}  // namespace online
