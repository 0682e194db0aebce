/*
 * Converts the crowns state and the reward notice between structs and JSON. read_state fills gaps
 * with fallbacks and reads the rules as a nested part whose outcome joins the outer reader. The
 * mission and recent lists bypass Fields: their entries are read directly, so a mistyped member
 * there becomes a default and doesn't fail the message. read_reward is stricter about the amount
 * gained, which has no fallback.
 */
#include "protocol/crowns.h"

#include <QJsonArray>

namespace protocol::crowns {

namespace {
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView BALANCE{"balance"};
constexpr QLatin1StringView STREAK{"streak"};
constexpr QLatin1StringView DAILY_CLAIMED{"daily_claimed"};
constexpr QLatin1StringView RULES{"rules"};
constexpr QLatin1StringView MISSIONS{"missions"};
constexpr QLatin1StringView RESETS_IN_S{"resets_in_s"};
constexpr QLatin1StringView MATCH_CAP{"match_cap"};
constexpr QLatin1StringView MATCH_TODAY{"match_today"};
constexpr QLatin1StringView RECENT{"recent"};
constexpr QLatin1StringView WIN{"win"};
constexpr QLatin1StringView PLAY{"play"};
constexpr QLatin1StringView DAILY{"daily"};
constexpr QLatin1StringView STREAK3{"streak3"};
constexpr QLatin1StringView STREAK7{"streak7"};
constexpr QLatin1StringView MIN_MOVES{"min_moves"};
constexpr QLatin1StringView CLUB_BONUS_PCT{"club_bonus_pct"};
constexpr QLatin1StringView ID{"id"};
constexpr QLatin1StringView TITLE{"title"};
constexpr QLatin1StringView DONE{"done"};
constexpr QLatin1StringView REWARD_FIELD{"reward"};
constexpr QLatin1StringView PROGRESS{"progress"};
constexpr QLatin1StringView TARGET{"target"};
constexpr QLatin1StringView LABEL{"label"};
constexpr QLatin1StringView AT{"at"};
constexpr QLatin1StringView DELTA{"delta"};
constexpr QLatin1StringView GAINED{"gained"};
constexpr QLatin1StringView LINES{"lines"};

// The fallback applies when maybe_whole yields no number; a real 0 is kept, since value_or tests
// presence and not the value.
int whole_or(Fields& f, QLatin1StringView key, int fallback)
{
    return f.maybe_whole(key).value_or(fallback);
}

bool flag_or(Fields& f, QLatin1StringView key, bool fallback)
{
    return f.has(key) ? f.flag(key) : fallback;
}

// Takes the raw object, not a Fields, so a wrong type gives the fallback without a refusal.
// Fractions survive, unlike with toInt: 0.5 stays 0.5.
double number_or(const QJsonObject& o, QLatin1StringView key, double fallback)
{
    const QJsonValue v = o.value(key);
    return v.isDouble() ? v.toDouble() : fallback;
}

// Starts from a default Rules and passes each member as its own fallback, so the defaults live in
// the struct alone and a partial object changes just the keys it holds. With win alone sent, the
// other seven keep their defaults.
Rules read_rules(const QJsonObject& o, Fields& outer)
{
    Fields f = Fields::part(o, QStringLiteral("rules"));
    Rules r;
    r.win = whole_or(f, WIN, r.win);
    r.play = whole_or(f, PLAY, r.play);
    r.daily = whole_or(f, DAILY, r.daily);
    r.streak3 = whole_or(f, STREAK3, r.streak3);
    r.streak7 = whole_or(f, STREAK7, r.streak7);
    r.min_moves = whole_or(f, MIN_MOVES, r.min_moves);
    r.match_cap = whole_or(f, MATCH_CAP, r.match_cap);
    r.club_bonus_pct = whole_or(f, CLUB_BONUS_PCT, r.club_bonus_pct);
    // Without take, a problem found inside the rules would stay in f and be lost on return.
    outer.take(f);
    return r;
}
}  // namespace

QJsonObject write(const State& state)
{
    const Rules& r = state.rules;
    QJsonArray missions;
    for (const Mission& m : state.missions)
        missions.append(QJsonObject{{ID, m.id},
                                    {TITLE, m.title},
                                    {DONE, m.done},
                                    {REWARD_FIELD, m.reward},
                                    {PROGRESS, m.progress},
                                    {TARGET, m.target}});
    QJsonArray recent;
    for (const Gain& g : state.recent)
        recent.append(QJsonObject{{LABEL, g.label}, {AT, g.at}, {DELTA, g.delta}});
    // MATCH_CAP goes out twice, inside the rules and at the top level. The two come from separate
    // fields, and nothing here makes them equal.
    return {{TYPE, STATE},
            {AVAILABLE, state.available},
            {BALANCE, state.balance},
            {STREAK, state.streak},
            {DAILY_CLAIMED, state.daily_claimed},
            {RULES, QJsonObject{{WIN, r.win},
                                {PLAY, r.play},
                                {DAILY, r.daily},
                                {STREAK3, r.streak3},
                                {STREAK7, r.streak7},
                                {MIN_MOVES, r.min_moves},
                                {MATCH_CAP, r.match_cap},
                                {CLUB_BONUS_PCT, r.club_bonus_pct}}},
            {MISSIONS, missions},
            {RESETS_IN_S, state.resets_in_s},
            {MATCH_CAP, state.match_cap},
            {MATCH_TODAY, state.match_today},
            {RECENT, recent}};
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    s.available = flag_or(f, AVAILABLE, false);
    s.balance = whole_or(f, BALANCE, 0);
    s.streak = whole_or(f, STREAK, 0);
    s.daily_claimed = flag_or(f, DAILY_CLAIMED, false);
    if (f.has(RULES)) s.rules = read_rules(f.object(RULES), f);
    // Entries that are not records are skipped, as every reader of the list does.
    for (const QJsonValue& v : message.value(MISSIONS).toArray()) {
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        Mission m;
        m.id = o.value(ID).toString();
        m.title = o.value(TITLE).toString();
        m.done = o.value(DONE).toBool();
        m.reward = o.value(REWARD_FIELD).toInt();
        m.progress = number_or(o, PROGRESS, 0);
        // A mission without a target gets 1, not 0, so a ratio of progress to target still has a
        // divisor; a target sent as 0 is kept.
        m.target = number_or(o, TARGET, 1);
        s.missions.append(m);
    }
    s.resets_in_s = whole_or(f, RESETS_IN_S, 0);
    // The top-level cap has its own fallback and doesn't look at s.rules.match_cap, even when the
    // rules carry one.
    s.match_cap = whole_or(f, MATCH_CAP, 150);
    s.match_today = whole_or(f, MATCH_TODAY, 0);
    for (const QJsonValue& v : message.value(RECENT).toArray()) {
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        s.recent.append(Gain{o.value(LABEL).toString(), o.value(AT).toString(),
                             o.value(DELTA).toInt()});
    }
    return f.done(std::move(s));
}

QJsonObject write(const Reward& reward)
{
    QJsonObject o{{TYPE, REWARD},
                  {GAINED, reward.gained},
                  {LINES, QJsonArray::fromStringList(reward.lines)}};
    // An unset balance leaves the key out, so the receiver can tell unknown from 0.
    if (reward.balance) o.insert(BALANCE, *reward.balance);
    return o;
}

chess::Result<Reward> read_reward(const QJsonObject& message)
{
    Fields f(message, REWARD);
    Reward r;
    r.gained = f.whole(GAINED);
    if (f.has(LINES)) r.lines = f.texts(LINES);
    // A null balance counts as unset. An absent key gives undefined, for which isNull is false, so
    // that case is left to maybe_whole.
    if (!message.value(BALANCE).isNull()) r.balance = f.maybe_whole(BALANCE);
    return f.done(std::move(r));
}

}  // namespace protocol::crowns
