/*
 * Defines the link's constructor, which hands `parent` to QObject, and its destructor.
 */
#include "world/room_link.h"

namespace world {

RoomLink::RoomLink(QObject* parent) : QObject(parent)
{
}

RoomLink::~RoomLink() = default;

}  // namespace world
