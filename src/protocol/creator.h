#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// Supporting a creator: a code links the account to a creator for 30 days.
namespace protocol::creator {

inline constexpr QLatin1StringView PREFIX{"creator_"};
inline constexpr QLatin1StringView GET{"creator_get"};
inline constexpr QLatin1StringView SET{"creator_set"};
inline constexpr QLatin1StringView STATE{"creator_state"};
inline constexpr QLatin1StringView ERROR{"creator_error"};

// A code is 3 to 20 of A-Z and 0-9.
bool is_code(const QString& code);

// "creator_set".
struct Set {
    QString code;
};
QJsonObject write(const Set& set);
chess::Result<Set> read_set(const QJsonObject& message);

struct Link {
    QString name;
    QString code;
    QString expires_at;  // ISO date
};

// "creator_state".
struct State {
    bool available = false;
    QString message;
    std::optional<Link> linked;
    // The creator's name, only in the answer to a set that linked.
    std::optional<QString> just_linked;
    int gift = 0;
};
QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

// "creator_error".
struct Error {
    QString message;
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

}  // namespace protocol::creator
