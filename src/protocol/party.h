#pragma once

#include <QLatin1StringView>

// The four-player party tables (marcha, xeque): a place in their queue and the table's life.
namespace protocol::party {

inline constexpr QLatin1StringView PREFIX{"party_"};
// Client to server.
inline constexpr QLatin1StringView QUEUE{"party_queue"};
inline constexpr QLatin1StringView LEAVE{"party_leave"};
// Server to client.
inline constexpr QLatin1StringView START{"party_start"};
inline constexpr QLatin1StringView EVENT{"party_event"};
inline constexpr QLatin1StringView ERROR{"party_error"};
inline constexpr QLatin1StringView NONE{"party_none"};

}  // namespace protocol::party
