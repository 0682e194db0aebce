/*
 * Writes and reads the plain error and the pong with its optional clock stamp. The two readers
 * differ in strictness: read_error can refuse a message, while read_pong passes its stamp through
 * stamp_ms and turns whatever does not fit into none.
 */
#include "protocol/link.h"

#include <QJsonValue>
#include <cmath>

#include "protocol/fields.h"

namespace protocol::link {

namespace {
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView REQUEST{"request"};
}  // namespace

QJsonObject write(const Error& error)
{
    QJsonObject m{{TYPE, ERROR}, {MESSAGE, error.message}};
    // Empty means not sent, so the key is left out rather than written as "".
    if (!error.code.isEmpty()) m.insert(CODE, error.code);
    if (!error.request.isEmpty()) m.insert(REQUEST, error.request);
    return m;
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e;
    e.code = f.optional_text(CODE);
    e.message = f.text(MESSAGE);
    e.request = f.optional_text(REQUEST);
    return f.done(std::move(e));
}

QJsonObject write(const Pong& pong)
{
    QJsonObject m = message(PONG);
    if (pong.server_ms) m.insert(SERVER_MS, double(*pong.server_ms));
    return m;
}

Pong read_pong(const QJsonObject& message)
{
    return Pong{message.value(TYPE).toString() == PONG ? stamp_ms(message.value(SERVER_MS))
                                                       : std::nullopt};
}

std::optional<qint64> stamp_ms(const QJsonValue& value)
{
    if (!value.isDouble()) return std::nullopt;
    const double v = value.toDouble();
    constexpr double EXACT = 9007199254740992.0;  // 2^53
    // Beyond 2^53 a double skips whole numbers: 9007199254740993 would arrive as 9007199254740992.
    // So 1500 is taken, while 1500.5 and anything larger than the bound give none.
    if (!std::isfinite(v) || std::trunc(v) != v || std::fabs(v) > EXACT) return std::nullopt;
    return qint64(v);
}

}  // namespace protocol::link
