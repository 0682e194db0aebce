/*
 * Converts the season pass state to its JSON message and back. The two directions differ in
 * strictness: write puts out every top-level field, with null for an absent reward or boost, while
 * read_state fills most missing or ill-typed fields with defaults. Rewards pass through
 * write_reward and read_reward in both the free and the club column.
 */
#include "protocol/pass.h"

#include <QJsonArray>

namespace protocol::pass {

namespace {
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView NAME{"name"};
constexpr QLatin1StringView LEVEL{"level"};
constexpr QLatin1StringView LEVELS{"levels"};
constexpr QLatin1StringView MAIN_LEVELS{"main_levels"};
constexpr QLatin1StringView XP{"xp"};
constexpr QLatin1StringView XP_PER_LEVEL{"xp_per_level"};
constexpr QLatin1StringView CLUB{"club"};
// Used at two depths: at the top for the season, and inside `xp_boost` for the boost's remaining
// time.
constexpr QLatin1StringView ENDS_IN_S{"ends_in_s"};
constexpr QLatin1StringView XP_BOOST{"xp_boost"};
constexpr QLatin1StringView XP_RULES{"xp_rules"};
constexpr QLatin1StringView REWARDS{"rewards"};
constexpr QLatin1StringView FREE{"free"};
constexpr QLatin1StringView BONUS{"bonus"};
constexpr QLatin1StringView CROWNS{"crowns"};
constexpr QLatin1StringView ITEM{"item"};
constexpr QLatin1StringView KIND{"kind"};
constexpr QLatin1StringView WIN{"win"};
constexpr QLatin1StringView PLAY{"play"};
constexpr QLatin1StringView MISSION{"mission"};
constexpr QLatin1StringView DAILY{"daily"};

int whole_or(const QJsonObject& o, QLatin1StringView key, int fallback)
{
    // A missing key gives an undefined value, which falls back just as text or a fraction does.
    const QJsonValue v = o.value(key);
    return is_whole(v) ? v.toInt() : fallback;
}
}  // namespace

QJsonObject write_reward(const Reward& reward)
{
    QJsonObject o{{NAME, reward.name}};
    // The item decides which form is sent: with one set, `crowns` is not written, so a reward
    // holding both reads back with 0 crowns.
    if (reward.item.isEmpty()) {
        o.insert(CROWNS, reward.crowns);
    } else {
        o.insert(ITEM, reward.item);
        o.insert(KIND, reward.kind);
    }
    return o;
}

std::optional<Reward> read_reward(const QJsonValue& value)
{
    // The null that write puts for an absent reward ends here as nullopt. An empty object, by
    // contrast, is a reward of 0 crowns with no name.
    if (!value.isObject()) return std::nullopt;
    const QJsonObject o = value.toObject();
    Reward r;
    r.crowns = whole_or(o, CROWNS, 0);
    r.item = o.value(ITEM).toString();
    r.kind = o.value(KIND).toString();
    r.name = o.value(NAME).toString();
    return r;
}

QJsonObject write(const State& state)
{
    QJsonArray rows;
    for (const LevelRow& row : state.rewards)
        rows.append(QJsonObject{
            {LEVEL, row.level},
            {FREE, row.free ? QJsonValue(write_reward(*row.free)) : QJsonValue()},
            {CLUB, row.club ? QJsonValue(write_reward(*row.club)) : QJsonValue()},
            {BONUS, row.bonus}});
    const XpRules& x = state.xp_rules;
    return {{TYPE, STATE},
            {AVAILABLE, state.available},
            {NAME, state.name},
            {LEVEL, state.level},
            {LEVELS, state.levels},
            {MAIN_LEVELS, state.main_levels},
            {XP, state.xp},
            {XP_PER_LEVEL, state.xp_per_level},
            {CLUB, state.club},
            {ENDS_IN_S, state.ends_in_s},
            {XP_BOOST, state.xp_boost_ends_in_s
                           ? QJsonValue(QJsonObject{{ENDS_IN_S, *state.xp_boost_ends_in_s}})
                           : QJsonValue()},
            {XP_RULES, QJsonObject{{WIN, x.win}, {PLAY, x.play}, {MISSION, x.mission},
                                   {DAILY, x.daily}}},
            {REWARDS, rows}};
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    // has is asked first, so flag is never called for a message without the key, which reads as
    // not available.
    s.available = f.has(AVAILABLE) && f.flag(AVAILABLE);
    s.name = f.optional_text(NAME);
    s.level = whole_or(message, LEVEL, 0);
    s.levels = whole_or(message, LEVELS, 30);
    // `levels` must be read before this line, since it is the fallback: a message with 40 levels
    // and no `main_levels` gets 40, not the struct's default of 30.
    s.main_levels = whole_or(message, MAIN_LEVELS, s.levels);
    s.xp = whole_or(message, XP, 0);
    s.xp_per_level = whole_or(message, XP_PER_LEVEL, 150);
    s.club = message.value(CLUB).toBool();
    s.ends_in_s = whole_or(message, ENDS_IN_S, 0);
    // Null or a missing key means no boost runs, and the optional stays empty. An object without a
    // whole `ends_in_s` still counts as a boost, with 0 seconds left.
    if (message.value(XP_BOOST).isObject())
        s.xp_boost_ends_in_s = whole_or(message.value(XP_BOOST).toObject(), ENDS_IN_S, 0);
    // If `xp_rules` is missing, toObject gives an empty object and all four fallbacks apply. They
    // repeat the defaults of XpRules in the header, so a change to one belongs in both.
    const QJsonObject x = message.value(XP_RULES).toObject();
    s.xp_rules = XpRules{whole_or(x, WIN, 30), whole_or(x, PLAY, 10), whole_or(x, MISSION, 50),
                         whole_or(x, DAILY, 20)};
    for (const QJsonValue& v : message.value(REWARDS).toArray()) {
        // Entries that are not objects are skipped, so a row's place in the list need not match
        // its level; use the row's own `level` to find it.
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        s.rewards.append(LevelRow{whole_or(o, LEVEL, 0), read_reward(o.value(FREE)),
                                  read_reward(o.value(CLUB)), o.value(BONUS).toBool()});
    }
    return f.done(std::move(s));
}

}  // namespace protocol::pass
