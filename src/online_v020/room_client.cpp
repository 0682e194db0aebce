/*
 * Passes the parent on to the base class and defaults the destructor.
 */
#include "online_v020/room_client.h"

namespace online_v020 {

RoomClient::RoomClient(QObject* parent) : world::RoomLink(parent)
{
}

RoomClient::~RoomClient() = default;

}  // namespace online_v020
