#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// The account's crowns: the balance, how they are earned, today's missions and the latest gains.
namespace protocol::crowns {

inline constexpr QLatin1StringView PREFIX{"crowns_"};
inline constexpr QLatin1StringView GET{"crowns_get"};
inline constexpr QLatin1StringView STATE{"crowns_state"};
// Crowns given by the server (a reward), with the new balance.
inline constexpr QLatin1StringView REWARD{"crowns_reward"};

// The amounts in force.
struct Rules {
    int win = 10;
    int play = 3;
    int daily = 10;
    int streak3 = 20;
    int streak7 = 50;
    // Moves each side must make for an online match to count.
    int min_moves = 5;
    int match_cap = 150;
    int club_bonus_pct = 25;
};

struct Mission {
    QString id;
    QString title;
    bool done = false;
    int reward = 0;
    double progress = 0;
    double target = 1;
};

// One gain: `at` is ISO 8601 UTC to the second.
struct Gain {
    QString label;
    QString at;
    int delta = 0;
};

// "crowns_state". Every field takes its default when absent: an economy not yet switched on
// shows no balance.
struct State {
    bool available = false;
    int balance = 0;
    int streak = 0;
    bool daily_claimed = false;
    Rules rules;
    QList<Mission> missions;
    int resets_in_s = 0;
    int match_cap = 150;
    int match_today = 0;
    QList<Gain> recent;
};
QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

// "crowns_reward": `gained` crowns with one line per cause; a line beginning "Passe" tells
// the pass views to ask again.
struct Reward {
    int gained = 0;
    QStringList lines;
    std::optional<int> balance;
};
QJsonObject write(const Reward& reward);
chess::Result<Reward> read_reward(const QJsonObject& message);

}  // namespace protocol::crowns
