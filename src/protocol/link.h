#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>

#include "chess/result.h"
#include "protocol/fields.h"

// The names every link of both servers shares: the heartbeat and the plain refusal.
namespace protocol::link {

inline constexpr QLatin1StringView PING{"ping"};
inline constexpr QLatin1StringView PONG{"pong"};
inline constexpr QLatin1StringView ERROR{"error"};

// "error": a message the server could not take. The game server names a code and, for a
// message that needed an account, the type it refuses; the room server sends the text alone.
struct Error {
    QString code;  // empty: not sent
    QString message;
    QString request;  // empty: not sent
};

QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

}  // namespace protocol::link
