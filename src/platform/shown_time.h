#pragma once

#include <QDateTime>
#include <QTimeZone>

namespace platform {

// The one time zone the game shows its times in, whatever the device's: Brasília, three hours
// behind UTC all year (no daylight saving). Chats, tickets, purchases and tournaments agree.
QTimeZone shown_zone();
// A moment as the player reads it.
QDateTime shown_time(const QDateTime& moment);

}  // namespace platform
