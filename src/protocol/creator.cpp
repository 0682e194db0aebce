/*
 * Reads and writes the creator messages and checks the form of a code. read_set and read_error
 * pull through Fields, while read_state takes most members straight from the JSON, where a missing
 * or mistyped value falls back to a default instead of failing the message.
 */
#include "protocol/creator.h"

namespace protocol::creator {

namespace {
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView LINKED{"linked"};
constexpr QLatin1StringView JUST_LINKED{"just_linked"};
constexpr QLatin1StringView GIFT{"gift"};
constexpr QLatin1StringView NAME{"name"};
constexpr QLatin1StringView EXPIRES_AT{"expires_at"};
}  // namespace

// Plain ASCII capitals and digits, with no trimming or case change: "ANA7" passes, "ana7" and "AB"
// do not.
bool is_code(const QString& code)
{
    if (code.size() < 3 || code.size() > 20) return false;
    for (QChar c : code)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))) return false;
    return true;
}

QJsonObject write(const Set& set)
{
    return {{TYPE, SET}, {CODE, set.code}};
}

chess::Result<Set> read_set(const QJsonObject& message)
{
    Fields f(message, SET);
    Set s{f.text(CODE)};
    return f.done(std::move(s));
}

QJsonObject write(const State& state)
{
    QJsonObject o{{TYPE, STATE},
                  {AVAILABLE, state.available},
                  {MESSAGE, state.message},
                  {GIFT, state.gift}};
    // Without a link the key is absent, not null; read_state treats both alike.
    if (state.linked)
        o.insert(LINKED, QJsonObject{{NAME, state.linked->name},
                                     {CODE, state.linked->code},
                                     {EXPIRES_AT, state.linked->expires_at}});
    if (state.just_linked) o.insert(JUST_LINKED, *state.just_linked);
    return o;
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    s.available = message.value(AVAILABLE).toBool();
    s.message = f.optional_text(MESSAGE);
    // After this the message is never empty, so a caller can show it as it is.
    if (s.message.isEmpty())
        s.message = QStringLiteral(
            "Os códigos de criador ainda não estão ligados neste servidor.");
    if (message.value(LINKED).isObject()) {
        const QJsonObject l = message.value(LINKED).toObject();
        s.linked = Link{l.value(NAME).toString(), l.value(CODE).toString(),
                        l.value(EXPIRES_AT).toString()};
    }
    // The string check keeps an absent name unset instead of turning it into a present but empty
    // one.
    if (message.value(JUST_LINKED).isString())
        s.just_linked = message.value(JUST_LINKED).toString();
    // toInt gives 0 for anything but a whole number that fits an int, so 2.5 reads as 0.
    s.gift = message.value(GIFT).toInt();
    return f.done(std::move(s));
}

QJsonObject write(const Error& error)
{
    return {{TYPE, ERROR}, {MESSAGE, error.message}};
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e{f.optional_text(MESSAGE)};
    if (e.message.isEmpty()) e.message = QStringLiteral("Não foi possível.");
    return f.done(std::move(e));
}

}  // namespace protocol::creator
