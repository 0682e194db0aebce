#pragma once

#include <QString>

namespace monetization {

// Whether an address the game server sent (a payment page, the founders' group) may be opened:
// only "https://" addresses, and the one exception of the local stand-in's own pages, which it
// serves in plain http on loopback at the origin the game is pointed at (`server_url`, its
// ws:// or http:// address). An outside http address, or one on another port, is refused.
bool may_open_address(const QString& address, const QString& server_url);

}  // namespace monetization
