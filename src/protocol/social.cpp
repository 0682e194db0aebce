/*
 * Turns the friends messages into JSON objects and back. The readers share a pattern: a Fields
 * reader is opened on the message with the expected type, values are pulled through it, refusals
 * gather in it, and done() turns the filled struct or the refusal into the chess::Result. Player
 * records sit inside lists, search results, events and profiles, and all of them go through one
 * shared set of field names and helpers, so a new player field is added in one writer and one
 * reader. Nothing is kept between calls.
 */
#include "protocol/social.h"

#include <QJsonArray>

namespace protocol::social {

namespace {

constexpr QLatin1StringView USER_ID{"user_id"};
constexpr QLatin1StringView NICKNAME{"nickname"};
constexpr QLatin1StringView AVATAR_ID{"avatar_id"};
constexpr QLatin1StringView AVATAR_URL{"avatar_url"};
constexpr QLatin1StringView BADGE{"badge"};
constexpr QLatin1StringView TITLE{"title"};
constexpr QLatin1StringView FRAME{"frame"};
constexpr QLatin1StringView LEAGUE{"league"};
constexpr QLatin1StringView CURRENT_LEAGUE{"current_league"};
constexpr QLatin1StringView FOUNDER{"founder"};
constexpr QLatin1StringView CLUB{"club"};
constexpr QLatin1StringView PRESENCE{"presence"};
constexpr QLatin1StringView PRESENCE_REV{"presence_rev"};
constexpr QLatin1StringView UNREAD{"unread"};
constexpr QLatin1StringView RELATION{"relation"};
constexpr QLatin1StringView FRIENDS{"friends"};
constexpr QLatin1StringView RECEIVED{"received"};
constexpr QLatin1StringView SENT{"sent"};
constexpr QLatin1StringView BLOCKED_LIST{"blocked"};
constexpr QLatin1StringView PRESENCE_EPOCH{"presence_epoch"};
constexpr QLatin1StringView QUERY{"query"};
constexpr QLatin1StringView RESULTS{"results"};
constexpr QLatin1StringView FROM{"from"};
constexpr QLatin1StringView PROFILE_KEY{"profile"};
constexpr QLatin1StringView RANKED{"ranked"};
constexpr QLatin1StringView HIGHEST_LEAGUE{"highest_league"};
constexpr QLatin1StringView MODES{"modes"};
constexpr QLatin1StringView MATCHES{"matches"};
constexpr QLatin1StringView PL{"pl"};
constexpr QLatin1StringView WINS{"wins"};
constexpr QLatin1StringView LOSSES{"losses"};
constexpr QLatin1StringView DRAWS{"draws"};
constexpr QLatin1StringView MODE_KEY{"mode"};
constexpr QLatin1StringView MISSING{"missing"};
constexpr QLatin1StringView CARD_KEY{"card"};
constexpr QLatin1StringView STATS_READY{"stats_ready"};
constexpr QLatin1StringView STATS{"stats"};
constexpr QLatin1StringView ACTION{"action"};
constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView EVENT_KEY{"event"};
constexpr QLatin1StringView USER{"user"};

// A flag that may be missing (false); present, it must be true or false.
bool optional_flag(Fields& f, const QJsonObject& o, QLatin1StringView key)
{
    // Absence is settled on the raw object, so only a key that is there reaches the strict check.
    // An explicit null counts as present and goes to f.flag too.
    if (!o.contains(key)) return false;
    return f.flag(key);
}

// Shared by read_player and read_profile, whose record holds the player's fields beside the
// standings. `f` must have been opened on `o` itself: the flags look for their key in `o` but take
// the value through `f`.
void read_player_fields(Fields& f, const QJsonObject& o, Player& p)
{
    p.user_id = f.text(USER_ID);
    // A missing or wrong-typed id is already refused by now; the ok() guard adds the emptiness
    // refusal only when nothing went wrong before.
    if (f.ok() && p.user_id.isEmpty()) f.refuse(USER_ID, "is empty");
    p.nickname = f.optional_text(NICKNAME);
    p.avatar_id = f.optional_text(AVATAR_ID);
    p.avatar_url = f.optional_text(AVATAR_URL);
    p.badge = f.optional_text(BADGE);
    p.title = f.optional_text(TITLE);
    p.frame = f.optional_text(FRAME);
    p.league = f.optional_text(LEAGUE);
    // `league` wins when both keys are there. A record with only "current_league": "ouro", or with
    // an empty `league`, still reads "ouro".
    if (p.league.isEmpty()) p.league = f.optional_text(CURRENT_LEAGUE);
    p.founder = optional_flag(f, o, FOUNDER);
    p.club = optional_flag(f, o, CLUB);
    // These four stay unset when missing instead of falling back to a default, so an `unread` of 0
    // can be told from no `unread` at all.
    p.presence = f.maybe_text(PRESENCE);
    p.presence_rev = f.maybe_whole(PRESENCE_REV);
    p.unread = f.maybe_whole(UNREAD);
    p.relation = f.maybe_text(RELATION);
}

// An empty list gives an empty array, so the key is still sent.
QJsonArray players_json(const QList<Player>& players)
{
    QJsonArray out;
    for (const Player& p : players) out.append(write(p));
    return out;
}

// The records of a list; anything but an array reads as no records.
QList<Player> read_players(Fields& f, const QJsonObject& o, QLatin1StringView key)
{
    QList<Player> out;
    const QJsonValue v = o.value(key);
    if (!v.isArray()) return out;
    for (const QJsonValue& item : v.toArray()) {
        // An item that is not an object turns into an empty one here, and then fails for want of a
        // `user_id`.
        const auto player = read_player(item.toObject());
        if (!player) {
            // One bad record refuses the whole message; the good ones read before it are dropped,
            // not returned as a partial list.
            f.refuse(key, "holds a record that is not a player");
            return {};
        }
        out.append(*player);
    }
    return out;
}

}  // namespace

// Compares with the ACTIONS table and not just the prefix, so "social_list" gives empty. For
// "social_block" the seven characters of the prefix are cut and "block" is left.
QString action_of(const QString& type)
{
    for (QLatin1StringView t : ACTIONS)
        if (type == t) return type.mid(PREFIX.size());
    return {};
}

// The action is not checked: "list" would give "social_list", which is no action. Passing the
// result to action_of tells whether it is one.
QString action_type(const QString& action)
{
    return PREFIX + action;
}

// The league goes out under both of its keys, matching the fallback in read_player_fields. A
// default QJsonValue is null, which is how a missing photo is sent.
QJsonObject write(const Player& p)
{
    QJsonObject o{{USER_ID, p.user_id},
                  {NICKNAME, p.nickname},
                  {AVATAR_ID, p.avatar_id},
                  {AVATAR_URL, p.avatar_url.isEmpty() ? QJsonValue() : QJsonValue(p.avatar_url)},
                  {BADGE, p.badge},
                  {TITLE, p.title},
                  {FRAME, p.frame},
                  {LEAGUE, p.league},
                  {CURRENT_LEAGUE, p.league},
                  {FOUNDER, p.founder},
                  {CLUB, p.club}};
    // The tests ask whether the optional is set, not what it holds: an `unread` of 0 or an empty
    // relation is still sent.
    if (p.presence) o.insert(PRESENCE, *p.presence);
    if (p.presence_rev) o.insert(PRESENCE_REV, *p.presence_rev);
    if (p.unread) o.insert(UNREAD, *p.unread);
    if (p.relation) o.insert(RELATION, *p.relation);
    return o;
}

chess::Result<Player> read_player(const QJsonObject& record)
{
    Fields f = Fields::part(record, QStringLiteral("player record"));
    Player p;
    read_player_fields(f, record, p);
    return f.done(std::move(p));
}

QJsonObject write(const List& list)
{
    return {{TYPE, LIST},
            {FRIENDS, players_json(list.friends)},
            {RECEIVED, players_json(list.received)},
            {SENT, players_json(list.sent)},
            {BLOCKED_LIST, players_json(list.blocked)},
            {PRESENCE_EPOCH, list.presence_epoch}};
}

chess::Result<List> read_list(const QJsonObject& message)
{
    Fields f(message, LIST);
    List l;
    l.friends = read_players(f, message, FRIENDS);
    l.received = read_players(f, message, RECEIVED);
    l.sent = read_players(f, message, SENT);
    l.blocked = read_players(f, message, BLOCKED_LIST);
    l.presence_epoch = f.optional_text(PRESENCE_EPOCH);
    return f.done(std::move(l));
}

// Unlike write(Search) with no results, which sends an empty `results` array, the question has no
// such key. read_search gives an empty list for both.
QJsonObject write_query(const QString& query)
{
    return {{TYPE, SEARCH}, {QUERY, query}};
}

QJsonObject write(const Search& search)
{
    return {{TYPE, SEARCH}, {QUERY, search.query}, {RESULTS, players_json(search.results)}};
}

chess::Result<Search> read_search(const QJsonObject& message)
{
    Fields f(message, SEARCH);
    Search s;
    s.query = f.optional_text(QUERY);
    s.results = read_players(f, message, RESULTS);
    return f.done(std::move(s));
}

QJsonObject write(const About& about)
{
    QJsonObject o{{TYPE, about.type}, {USER_ID, about.user_id}};
    if (!about.from.isEmpty()) o.insert(FROM, about.from);
    return o;
}

chess::Result<About> read_about(const QJsonObject& message)
{
    About a;
    // The type is taken from the message and handed back as the expected one, so the caller must
    // tell a block from a report by `type` afterwards. It has to be read before the reader is
    // opened.
    a.type = type_of(message);
    Fields f(message, a.type);
    a.user_id = f.text(USER_ID);
    if (f.ok() && a.user_id.isEmpty()) f.refuse(USER_ID, "is empty");
    a.from = f.optional_text(FROM);
    return f.done(std::move(a));
}

QJsonObject write(const Profile& profile)
{
    // The standings are added to the player's own record, at the same level as `user_id` and
    // `nickname`, not in an object beside it.
    QJsonObject record = write(profile.player);
    QJsonObject ranked;
    for (auto it = profile.ranked.begin(); it != profile.ranked.end(); ++it)
        ranked.insert(it.key(), QJsonObject{{MATCHES, it->matches},
                                            {LEAGUE, it->league},
                                            {PL, it->pl},
                                            {WINS, it->wins},
                                            {LOSSES, it->losses},
                                            {DRAWS, it->draws}});
    QJsonObject modes;
    for (auto it = profile.modes.begin(); it != profile.modes.end(); ++it)
        modes.insert(it.key(),
                     QJsonObject{{WINS, it->wins}, {LOSSES, it->losses}, {DRAWS, it->draws}});
    record.insert(RANKED, ranked);
    record.insert(HIGHEST_LEAGUE, profile.highest_league);
    record.insert(MODES, modes);
    return {{TYPE, PROFILE}, {PROFILE_KEY, record}};
}

chess::Result<Profile> read_profile(const QJsonObject& message)
{
    Fields f(message, PROFILE);
    const QJsonObject record = f.object(PROFILE_KEY);
    Profile p;
    // Without a record there is nothing to read; done() carries the refusal and the empty profile
    // is only a filler.
    if (!f.ok()) return f.done(std::move(p));
    Fields r = Fields::part(record, QStringLiteral("profile"));
    read_player_fields(r, record, p.player);
    p.highest_league = r.maybe_whole(HIGHEST_LEAGUE).value_or(0);
    // Missing or wrong-typed standings count as none.
    const QJsonObject ranked = record.value(RANKED).toObject();
    // The keys are kept as they come, without a check against RANKED_MODES. An entry that is not
    // an object becomes an empty one and is stored with six zeros.
    for (auto it = ranked.begin(); it != ranked.end(); ++it) {
        const QJsonObject o = it->toObject();
        Fields s = Fields::part(o, QStringLiteral("ranked ") + it.key());
        // Filled by position, so the order must follow the members of Ranked. All are int, and a
        // swap would compile unnoticed.
        Ranked st{s.maybe_whole(MATCHES).value_or(0), s.maybe_whole(LEAGUE).value_or(0),
                  s.maybe_whole(PL).value_or(0),      s.maybe_whole(WINS).value_or(0),
                  s.maybe_whole(LOSSES).value_or(0),  s.maybe_whole(DRAWS).value_or(0)};
        // Refusals climb from `s` to `r` and from `r` to `f`, the only reader asked for the
        // result. Without these steps a bad number in one mode would go unreported.
        r.take(s);
        p.ranked.insert(it.key(), st);
    }
    const QJsonObject modes = record.value(MODES).toObject();
    for (auto it = modes.begin(); it != modes.end(); ++it) {
        const QJsonObject o = it->toObject();
        Fields s = Fields::part(o, QStringLiteral("mode ") + it.key());
        // By position again: wins, losses, draws, as Results declares them.
        Results res{s.maybe_whole(WINS).value_or(0), s.maybe_whole(LOSSES).value_or(0),
                    s.maybe_whole(DRAWS).value_or(0)};
        r.take(s);
        p.modes.insert(it.key(), res);
    }
    f.take(r);
    return f.done(std::move(p));
}

QJsonObject write(const Ok& ok)
{
    return {{TYPE, OK}, {USER_ID, ok.user_id}, {RELATION, ok.relation}, {ACTION, ok.action}};
}

// Both `user_id` and `relation` must be there as text, but neither is checked for being empty or
// known.
chess::Result<Ok> read_ok(const QJsonObject& message)
{
    Fields f(message, OK);
    Ok ok;
    ok.user_id = f.text(USER_ID);
    ok.relation = f.text(RELATION);
    ok.action = f.optional_text(ACTION);
    return f.done(std::move(ok));
}

QJsonObject write(const Error& error)
{
    return {{TYPE, ERROR}, {CODE, error.code}, {MESSAGE, error.message}, {USER_ID, error.user_id}};
}

// Only the code is required, since an error need not be about a player; `user_id` then reads
// empty.
chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e;
    e.code = f.text(CODE);
    e.message = f.optional_text(MESSAGE);
    e.user_id = f.optional_text(USER_ID);
    return f.done(std::move(e));
}

QJsonObject write(const Event& event)
{
    return {{TYPE, EVENT}, {EVENT_KEY, event.event}, {USER, write(event.user)}};
}

chess::Result<Event> read_event(const QJsonObject& message)
{
    Fields f(message, EVENT);
    Event e;
    e.event = f.text(EVENT_KEY);
    const QJsonObject user = f.object(USER);
    // The record is looked at only once the fields before it are sound, so the first refusal is
    // the one reported. The event name itself is not compared with the known ones.
    if (f.ok()) {
        const auto player = read_player(user);
        if (player)
            e.user = *player;
        else
            f.refuse(USER, "is not a player record");
    }
    return f.done(std::move(e));
}

QJsonObject write_friend_profile(const Player& player)
{
    // Works on a copy with presence, unread count and relation cleared, since those depend on who
    // receives the record. Being unset, they are left out by write, and the caller's player stays
    // whole.
    Player look = player;
    look.presence.reset();
    look.presence_rev.reset();
    look.unread.reset();
    look.relation.reset();
    return {{TYPE, FRIEND_PROFILE}, {PROFILE_KEY, write(look)}};
}

chess::Result<Player> read_friend_profile(const QJsonObject& message)
{
    Fields f(message, FRIEND_PROFILE);
    const QJsonObject record = f.object(PROFILE_KEY);
    if (!f.ok()) return f.done(Player{});
    // The inner record's own result is returned, so its refusal speaks of the player record.
    return read_player(record);
}

QJsonObject write(const CardAsk& ask)
{
    return {{TYPE, CARD}, {USER_ID, ask.user_id}, {MODE_KEY, ask.mode}};
}

// Question and answer share one type, and a reply would also read as a question with an empty
// mode. The caller must know which direction it is reading.
chess::Result<CardAsk> read_card_ask(const QJsonObject& message)
{
    Fields f(message, CARD);
    CardAsk ask;
    ask.user_id = f.text(USER_ID);
    ask.mode = f.optional_text(MODE_KEY);
    if (f.ok() && ask.user_id.isEmpty()) f.refuse(USER_ID, "is empty");
    return f.done(std::move(ask));
}

QJsonObject write(const CardReply& reply)
{
    const Card& c = reply.card;
    QJsonObject card{{NICKNAME, c.nickname},       {RELATION, c.relation},
                     {STATS_READY, c.stats_ready}, {BADGE, c.badge},
                     {TITLE, c.title},             {FRAME, c.frame}};
    // No `stats` key is sent when there are none, which keeps "no results to tell" apart from
    // three zeros.
    if (c.stats) {
        card.insert(STATS, QJsonObject{{WINS, c.stats->wins},
                                       {LOSSES, c.stats->losses},
                                       {DRAWS, c.stats->draws}});
    }
    return {{TYPE, CARD}, {USER_ID, reply.user_id}, {MISSING, reply.missing}, {CARD_KEY, card}};
}

chess::Result<CardReply> read_card_reply(const QJsonObject& message)
{
    Fields f(message, CARD);
    CardReply r;
    r.user_id = f.text(USER_ID);
    // From here on values are read straight from the JSON and not through `f`, so a wrong kind
    // falls back to false or empty text. Only the type and `user_id` can refuse the reply.
    r.missing = message.value(MISSING).toBool();
    const QJsonObject card = message.value(CARD_KEY).toObject();
    Card& c = r.card;
    c.nickname = card.value(NICKNAME).toString();
    c.relation = card.value(RELATION).toString();
    c.stats_ready = card.value(STATS_READY).toBool();
    c.badge = card.value(BADGE).toString();
    c.title = card.value(TITLE).toString();
    c.frame = card.value(FRAME).toString();
    // A missing or null `stats` leaves the optional unset, while an empty object sets it to 0, 0,
    // 0.
    if (const QJsonValue stats = card.value(STATS); stats.isObject()) {
        const QJsonObject o = stats.toObject();
        // A count that is not a whole number reads as 0: wins 3 with losses "2" and no draws gives
        // 3, 0, 0.
        const auto whole = [&](QLatin1StringView key) {
            const QJsonValue v = o.value(key);
            return is_whole(v) ? v.toInt() : 0;
        };
        c.stats = Results{whole(WINS), whole(LOSSES), whole(DRAWS)};
    }
    return f.done(std::move(r));
}

}  // namespace protocol::social
