#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// The names every link of both servers shares: the heartbeat and the plain refusal.
namespace protocol::link {

inline constexpr QLatin1StringView PING{"ping"};
inline constexpr QLatin1StringView PONG{"pong"};
inline constexpr QLatin1StringView ERROR{"error"};
inline constexpr QLatin1StringView SERVER_MS{"server_ms"};

// "pong": `server_ms` is the server's monotonic clock when it answered, the clock the match
// states' `clock.at_ms` is read on, so the client can place those readings in its own time.
// Our addition: an outside server may answer with a bare "pong", which reads as none.
struct Pong {
    std::optional<qint64> server_ms;
};
QJsonObject write(const Pong& pong);
// Never refused: a missing or odd `server_ms` reads as none.
Pong read_pong(const QJsonObject& message);
// A millisecond stamp: a whole number within a double's exact range; anything else is none.
std::optional<qint64> stamp_ms(const QJsonValue& value);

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
