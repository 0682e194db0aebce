#pragma once

#include <QLatin1StringView>

// What the client reports of its interface: the opening of a link, screens and events. The
// server keeps them as they come and never answers.
namespace protocol::telemetry {

inline constexpr QLatin1StringView PREFIX{"ui_"};
inline constexpr QLatin1StringView LINK{"ui_link"};
inline constexpr QLatin1StringView HELLO{"ui_hello"};
inline constexpr QLatin1StringView SCREEN{"ui_screen"};
inline constexpr QLatin1StringView EVENT{"ui_event"};

}  // namespace protocol::telemetry
