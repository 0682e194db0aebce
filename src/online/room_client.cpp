/*
 * Defines the constructor and destructor shared by the room clients.
 */
#include "online/room_client.h"

namespace online {

RoomClient::RoomClient(QObject* parent) : world::RoomLink(parent)
{
}

RoomClient::~RoomClient() = default;

}  // namespace online
