#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// The season pass: the season, the player's XP and level, and the rewards of each level.
namespace protocol::pass {

inline constexpr QLatin1StringView PREFIX{"pass_"};
inline constexpr QLatin1StringView GET{"pass_get"};
inline constexpr QLatin1StringView STATE{"pass_state"};

// A level's prize: crowns when `item` is empty, else an item of `kind`
// ("emote", "title", "frame", "avatar").
struct Reward {
    int crowns = 0;
    QString item;
    QString kind;
    QString name;
};

struct LevelRow {
    int level = 0;
    std::optional<Reward> free;
    std::optional<Reward> club;
    bool bonus = false;
};

struct XpRules {
    int win = 30;
    int play = 10;
    int mission = 50;
    int daily = 20;
};

// "pass_state"; `available` is always written.
struct State {
    bool available = false;
    QString name;
    int level = 0;
    int levels = 30;
    int main_levels = 30;
    // Season XP from its start; XP in the level is xp - level * xp_per_level.
    int xp = 0;
    int xp_per_level = 150;
    bool club = false;
    int ends_in_s = 0;
    // Seconds left of double XP, while it runs.
    std::optional<int> xp_boost_ends_in_s;
    XpRules xp_rules;
    QList<LevelRow> rewards;
};
QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

QJsonObject write_reward(const Reward& reward);
std::optional<Reward> read_reward(const QJsonValue& value);

}  // namespace protocol::pass
