/*
 * Turns the store messages into JSON objects and back, with one writer and one reader for each
 * struct. A writer puts the message type under TYPE beside its fields. The matching reader opens a
 * Fields on the message with that same type, takes each value through it and ends with done(),
 * which makes the Result. Both directions share the key constants, so writer and reader agree on
 * names.
 */
#include "protocol/store.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol {

namespace {
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView BALANCE{"balance"};
constexpr QLatin1StringView OWNED{"owned"};
constexpr QLatin1StringView ITEM{"item"};
constexpr QLatin1StringView MESSAGE{"message"};
}  // namespace

namespace store {

QJsonObject write(const State& state)
{
    return {{TYPE, STATE},
            {AVAILABLE, state.available},
            {OWNED, QJsonArray::fromStringList(state.owned)}};
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    s.available = f.flag(AVAILABLE);
    s.owned = f.texts(OWNED);
    return f.done(std::move(s));
}

QJsonObject write(const Buy& buy)
{
    return {{TYPE, BUY}, {ITEM, buy.item}};
}

chess::Result<Buy> read_buy(const QJsonObject& message)
{
    Fields f(message, BUY);
    Buy b{f.text(ITEM)};
    return f.done(std::move(b));
}

QJsonObject write(const Bought& bought)
{
    return {{TYPE, BOUGHT}, {ITEM, bought.item}, {BALANCE, bought.balance}};
}

chess::Result<Bought> read_bought(const QJsonObject& message)
{
    Fields f(message, BOUGHT);
    Bought b;
    b.item = f.text(ITEM);
    b.balance = f.whole(BALANCE);
    return f.done(std::move(b));
}

QJsonObject write(const Error& error)
{
    return {{TYPE, ERROR}, {ITEM, error.item}, {MESSAGE, error.message}};
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e;
    // Read as optional, unlike the message below, because a refused request may have named no
    // item.
    e.item = f.optional_text(ITEM);
    e.message = f.text(MESSAGE);
    return f.done(std::move(e));
}

}  // namespace store

}  // namespace protocol
