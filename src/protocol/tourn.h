#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// The weekly tournaments of XEQUE and MARCHA REAL, scored from the week's results.
namespace protocol::tourn {

inline constexpr QLatin1StringView PREFIX{"tourn_"};
inline constexpr QLatin1StringView GET{"tourn_get"};
inline constexpr QLatin1StringView STATE{"tourn_state"};

inline constexpr QLatin1StringView XEQUE{"xeque"};
inline constexpr QLatin1StringView MARCHA{"marcha"};

// "tourn_get": one game's tournament.
struct Get {
    QString game;
};
QJsonObject write(const Get& get);
chess::Result<Get> read_get(const QJsonObject& message);

struct Rules {
    // Crowns for 1st, 2nd, 3rd, then each of 4th to 10th.
    QList<int> prizes{500, 300, 200, 100};
    // Players at which the prizes are paid in full.
    int full_at = 10;
    int win = 3;
    int play = 1;
    // Games a day that score.
    int daily_games = 8;
};

struct TopRow {
    int pos = 0;
    QString nickname;
    int points = 0;
    int prize = 0;
    QString user_id;
};

struct Me {
    std::optional<int> pos;  // none while the player has no points
    int points = 0;
    int wins = 0;
    int games = 0;
    int prize = 0;
};

// "tourn_state".
struct State {
    QString game;
    bool available = false;
    Rules rules;
    int prize_pct = 100;
    int players = 0;
    int ends_in_s = 0;
    QList<TopRow> top;
    std::optional<Me> me;
};
QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

}  // namespace protocol::tourn
