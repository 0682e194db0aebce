#include "protocol/link.h"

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

}  // namespace protocol::link
