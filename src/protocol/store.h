#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>

#include "chess/result.h"
#include "protocol/crowns.h"
#include "protocol/fields.h"

// The crown store: the items owned and a purchase.
namespace protocol::store {

inline constexpr QLatin1StringView PREFIX{"store_"};
inline constexpr QLatin1StringView GET{"store_get"};
inline constexpr QLatin1StringView STATE{"store_state"};
inline constexpr QLatin1StringView BUY{"store_buy"};
inline constexpr QLatin1StringView BOUGHT{"store_bought"};
inline constexpr QLatin1StringView ERROR{"store_error"};

// "store_state": the items the account owns.
struct State {
    bool available = true;
    QStringList owned;
};
QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

// "store_buy": an item by its catalog id; the price is the server's own.
struct Buy {
    QString item;
};
QJsonObject write(const Buy& buy);
chess::Result<Buy> read_buy(const QJsonObject& message);

// "store_bought": the item is the account's, at this balance.
struct Bought {
    QString item;
    int balance = 0;
};
QJsonObject write(const Bought& bought);
chess::Result<Bought> read_bought(const QJsonObject& message);

// "store_error": a purchase refused (`item` may be empty for a request without one).
struct Error {
    QString item;
    QString message;
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

}  // namespace protocol::store
