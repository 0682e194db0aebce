/*
 * Carries the weekly tournament messages between structs and JSON. read_get is strict and accepts
 * only the two known games, while read_state fills gaps with defaults, so a state with missing
 * numbers still gives a usable struct. The optional parts of a state, the player's own row and the
 * place within it, stay distinct from zero in both directions.
 */
#include "protocol/tourn.h"

#include <QJsonArray>

namespace protocol::tourn {

namespace {
constexpr QLatin1StringView GAME{"game"};
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView RULES{"rules"};
constexpr QLatin1StringView PRIZES{"prizes"};
constexpr QLatin1StringView FULL_AT{"full_at"};
constexpr QLatin1StringView WIN{"win"};
constexpr QLatin1StringView PLAY{"play"};
constexpr QLatin1StringView DAILY_GAMES{"daily_games"};
constexpr QLatin1StringView PRIZE_PCT{"prize_pct"};
constexpr QLatin1StringView PLAYERS{"players"};
constexpr QLatin1StringView ENDS_IN_S{"ends_in_s"};
constexpr QLatin1StringView TOP{"top"};
constexpr QLatin1StringView ME{"me"};
constexpr QLatin1StringView POS{"pos"};
constexpr QLatin1StringView NICKNAME{"nickname"};
constexpr QLatin1StringView POINTS{"points"};
constexpr QLatin1StringView PRIZE{"prize"};
constexpr QLatin1StringView USER_ID{"user_id"};
constexpr QLatin1StringView WINS{"wins"};
constexpr QLatin1StringView GAMES{"games"};

// The fallback covers a missing key as well as a value that is_whole turns down.
int whole_or(const QJsonObject& o, QLatin1StringView key, int fallback)
{
    const QJsonValue v = o.value(key);
    return is_whole(v) ? v.toInt() : fallback;
}
}  // namespace

QJsonObject write(const Get& get)
{
    return {{TYPE, GET}, {GAME, get.game}};
}

chess::Result<Get> read_get(const QJsonObject& message)
{
    Fields f(message, GET);
    Get g{f.text(GAME)};
    // The name is compared only while ok() holds, so a field that could not be read is not also
    // judged as a game name.
    if (f.ok() && g.game != XEQUE && g.game != MARCHA) f.refuse(GAME, "names no tournament");
    return f.done(std::move(g));
}

QJsonObject write(const State& state)
{
    QJsonArray prizes;
    for (int p : state.rules.prizes) prizes.append(p);
    QJsonArray top;
    for (const TopRow& r : state.top)
        top.append(QJsonObject{{POS, r.pos}, {NICKNAME, r.nickname}, {POINTS, r.points},
                               {PRIZE, r.prize}, {USER_ID, r.user_id}});
    QJsonObject o{{TYPE, STATE},
                  {GAME, state.game},
                  {AVAILABLE, state.available},
                  {RULES, QJsonObject{{PRIZES, prizes},
                                      {FULL_AT, state.rules.full_at},
                                      {WIN, state.rules.win},
                                      {PLAY, state.rules.play},
                                      {DAILY_GAMES, state.rules.daily_games}}},
                  {PRIZE_PCT, state.prize_pct},
                  {PLAYERS, state.players},
                  {ENDS_IN_S, state.ends_in_s},
                  {TOP, top}};
    // The whole object is left out when there is no row for the player. Within it, a missing place
    // is written as null, so the key is still there.
    if (state.me) {
        const Me& m = *state.me;
        o.insert(ME, QJsonObject{{POS, m.pos ? QJsonValue(*m.pos) : QJsonValue()},
                                 {POINTS, m.points},
                                 {WINS, m.wins},
                                 {GAMES, m.games},
                                 {PRIZE, m.prize}});
    }
    return o;
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    s.game = f.optional_text(GAME);
    s.available = message.value(AVAILABLE).toBool();
    const QJsonObject r = message.value(RULES).toObject();
    // Rules starts out with 500, 300, 200, 100, so the list is cleared before it is filled;
    // without that, [50, 30] would end up as six prizes. No array at all keeps the defaults, while
    // an empty array means no prizes.
    if (r.value(PRIZES).isArray()) {
        s.rules.prizes.clear();
        // A bad entry becomes 0 and is not skipped, because the index tells which place a prize is
        // for: [500, "x", 200] reads as 500, 0, 200.
        for (const QJsonValue& v : r.value(PRIZES).toArray()) s.rules.prizes.append(v.toInt());
    }
    // These fallbacks, down to the time left, repeat the initial values in Rules and State; change
    // them together.
    s.rules.full_at = whole_or(r, FULL_AT, 10);
    s.rules.win = whole_or(r, WIN, 3);
    s.rules.play = whole_or(r, PLAY, 1);
    s.rules.daily_games = whole_or(r, DAILY_GAMES, 8);
    s.prize_pct = whole_or(message, PRIZE_PCT, 100);
    s.players = whole_or(message, PLAYERS, 0);
    s.ends_in_s = whole_or(message, ENDS_IN_S, 0);
    for (const QJsonValue& v : message.value(TOP).toArray()) {
        // Skipping a row does not renumber the others, since each carries its own `pos`.
        if (!v.isObject()) continue;
        const QJsonObject o = v.toObject();
        s.top.append(TopRow{whole_or(o, POS, 0), o.value(NICKNAME).toString(),
                            whole_or(o, POINTS, 0), whole_or(o, PRIZE, 0),
                            o.value(USER_ID).toString()});
    }
    if (message.value(ME).isObject()) {
        const QJsonObject o = message.value(ME).toObject();
        Me m;
        // Set only for a whole number, so that "no place yet" is not confused with place 0.
        if (is_whole(o.value(POS))) m.pos = o.value(POS).toInt();
        m.points = whole_or(o, POINTS, 0);
        m.wins = whole_or(o, WINS, 0);
        m.games = whole_or(o, GAMES, 0);
        m.prize = whole_or(o, PRIZE, 0);
        s.me = m;
    }
    return f.done(std::move(s));
}

}  // namespace protocol::tourn
