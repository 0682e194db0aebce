#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// Organised chess tournaments joined by code, with their single-elimination bracket.
namespace protocol::tev {

inline constexpr QLatin1StringView PREFIX{"tev_"};
inline constexpr QLatin1StringView LIST{"tev_list"};
inline constexpr QLatin1StringView JOIN{"tev_join"};
inline constexpr QLatin1StringView STATE{"tev_state"};
inline constexpr QLatin1StringView ERROR{"tev_error"};

// "tev_join": the code as typed, trimmed and upper-cased.
struct Join {
    QString code;
};
QJsonObject write(const Join& join);
chess::Result<Join> read_join(const QJsonObject& message);

// One bracket match; an open side or a bye has no nickname.
struct Match {
    std::optional<QString> a;
    std::optional<QString> b;
    std::optional<QString> winner;
    bool mine = false;
};

struct Event {
    QString id;
    QString name;
    QString status_text;
    QString mode_name;
    int players = 0;
    int max_players = 0;
    QString starts_at;  // ISO or empty
    QString notes;
    QString champion;
    // Levels from the first round to the final.
    QList<QList<Match>> bracket;
    // Shown while there is no bracket.
    QStringList entrants;
};

// "tev_state": the tournaments the player has entered.
struct State {
    bool available = false;
    QList<Event> events;
    // Only in the answer to a join that succeeded.
    std::optional<QString> joined_id;
};
QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

// "tev_error": a join refused.
struct Error {
    QString message;
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

}  // namespace protocol::tev
