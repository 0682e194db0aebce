/*
 * Turns the account family's structs into JSON messages and back. The write overloads build an
 * object around TYPE; the read functions pull members through a Fields reader and end in done(),
 * which yields the struct or an error. Bot progress travels both in a message of its own and
 * inside the account state, so both go through progress_part and read_progress. Writer and reader
 * must agree on which keys are conditional: a profile brings cosmetics, a guest link brings
 * nickname and token.
 */
#include "protocol/account.h"

#include <QJsonArray>

#include "protocol/fields.h"

namespace protocol::account {

namespace {

constexpr QLatin1StringView CODE{"code"};
constexpr QLatin1StringView MESSAGE{"message"};
constexpr QLatin1StringView PROFILE{"profile"};
constexpr QLatin1StringView COSMETICS{"cosmetics"};
constexpr QLatin1StringView NICKNAME{"nickname"};
constexpr QLatin1StringView STATUS{"status"};
constexpr QLatin1StringView AVATAR_URL{"avatar_url"};
constexpr QLatin1StringView NEXT_CHANGE{"nickname_next_change_at"};
constexpr QLatin1StringView NEXT_CHANGE_AT{"next_change_at"};
constexpr QLatin1StringView RANKED{"ranked"};
constexpr QLatin1StringView NEEDS_NICKNAME{"needs_nickname"};
constexpr QLatin1StringView PERSISTENT{"persistent"};
constexpr QLatin1StringView ENTITLEMENTS_KEY{"entitlements"};
constexpr QLatin1StringView FOUNDER_PERKS{"founder_perks"};
constexpr QLatin1StringView BOTS{"bots"};
constexpr QLatin1StringView ACCOUNT{"account"};
constexpr QLatin1StringView TOKEN{"token"};
constexpr QLatin1StringView AVAILABLE{"available"};
constexpr QLatin1StringView DEFEATED{"defeated"};
constexpr QLatin1StringView NEW_BOT{"new_bot"};
constexpr QLatin1StringView BOT_ID{"bot_id"};

// An empty string becomes JSON null, which is what a default QJsonValue holds; the key itself
// stays in the object.
QJsonValue text_or_null(const QString& s)
{
    return s.isEmpty() ? QJsonValue() : QJsonValue(s);
}

// Carries no TYPE, because the state nests this object under BOTS; the stand-alone message adds
// its type afterwards.
QJsonObject progress_part(const BotProgress& p)
{
    return {{AVAILABLE, p.available},
            {DEFEATED, QJsonArray::fromStringList(p.defeated)},
            {NEW_BOT, text_or_null(p.new_bot)}};
}

void read_progress(Fields& f, BotProgress& p)
{
    p.available = f.flag(AVAILABLE);
    p.defeated = f.texts(DEFEATED);
    p.new_bot = f.text_or_null(NEW_BOT);
}

}  // namespace

QJsonObject write(const State& state)
{
    QJsonObject m{{TYPE, STATE}};
    if (state.profile) {
        const Profile& p = *state.profile;
        m.insert(PROFILE, QJsonObject{{NICKNAME, p.nickname},
                                      {STATUS, p.status},
                                      {looks::AVATAR_ID, p.avatar_id},
                                      {AVATAR_URL, text_or_null(p.avatar_url)},
                                      {NEXT_CHANGE, text_or_null(p.nickname_next_change_at)}});
        // Cosmetics travel with a profile; the null branch leaves the key out, and read_state then
        // doesn't ask for it.
        m.insert(COSMETICS, looks::write(state.cosmetics));
    } else {
        m.insert(PROFILE, QJsonValue());
    }
    m.insert(RANKED, state.ranked);
    m.insert(NEEDS_NICKNAME, state.needs_nickname);
    m.insert(PERSISTENT, state.persistent);
    m.insert(RANKED_MODES, QJsonArray::fromStringList(state.ranked_modes));
    m.insert(CASUAL_MODES, QJsonArray::fromStringList(state.casual_modes));
    m.insert(LEAGUES_PREVIEW, state.leagues_preview);
    m.insert(ENTITLEMENTS_KEY, state.entitlements);
    m.insert(FOUNDER_PERKS, state.founder_perks);
    m.insert(BOTS, progress_part(state.bots));
    return m;
}

chess::Result<State> read_state(const QJsonObject& message)
{
    Fields f(message, STATE);
    State s;
    if (const auto profile = f.object_or_null(PROFILE)) {
        Fields p = Fields::part(*profile, PROFILE);
        // Filled by position, so the order must match Profile's members. All five are strings, and
        // a swap would still compile.
        s.profile = Profile{p.text(NICKNAME), p.text(STATUS), p.text(looks::AVATAR_ID),
                            p.text_or_null(AVATAR_URL), p.text_or_null(NEXT_CHANGE)};
        // p is a reader of its own; take joins its outcome to f, so a bad nickname can fail the
        // whole state.
        f.take(p);
        const auto look = looks::read_look(f.object(COSMETICS));
        // The look's own error is reported under COSMETICS, but not when f has already been
        // refused, for example because the cosmetics object itself was unusable.
        if (look)
            s.cosmetics = *look;
        else if (f.ok())
            f.refuse(COSMETICS, look.error().c_str());
    }
    s.ranked = f.object(RANKED);
    s.needs_nickname = f.flag(NEEDS_NICKNAME);
    s.persistent = f.flag(PERSISTENT);
    s.ranked_modes = f.texts(RANKED_MODES);
    s.casual_modes = f.texts(CASUAL_MODES);
    s.leagues_preview = f.flag(LEAGUES_PREVIEW);
    s.entitlements = f.object(ENTITLEMENTS_KEY);
    // Optional on reading although write always sends it: a state without the key leaves
    // founder_perks empty.
    if (f.has(FOUNDER_PERKS)) s.founder_perks = f.object(FOUNDER_PERKS);
    const QJsonObject bots = f.object(BOTS);
    Fields b = Fields::part(bots, BOTS);
    read_progress(b, s.bots);
    f.take(b);
    return f.done(std::move(s));
}

QJsonObject write(const GuestState& state)
{
    QJsonObject m{{TYPE, GUEST_STATE},
                  {CASUAL_MODES, QJsonArray::fromStringList(state.casual_modes)},
                  {LEAGUES_PREVIEW, state.leagues_preview},
                  {ACCOUNT, state.account}};
    // For an account link both keys are left out, not sent empty.
    if (!state.account) {
        m.insert(NICKNAME, state.nickname);
        m.insert(TOKEN, state.token);
    }
    return m;
}

chess::Result<GuestState> read_guest_state(const QJsonObject& message)
{
    Fields f(message, GUEST_STATE);
    GuestState s;
    // Read first, since it decides whether nickname and token are asked for.
    s.account = f.flag(ACCOUNT);
    if (!s.account) {
        s.nickname = f.text(NICKNAME);
        s.token = f.text(TOKEN);
    }
    s.casual_modes = f.texts(CASUAL_MODES);
    s.leagues_preview = f.flag(LEAGUES_PREVIEW);
    return f.done(std::move(s));
}

QJsonObject write(const Error& error)
{
    QJsonObject m{{TYPE, ERROR}, {CODE, error.code}, {MESSAGE, error.message}};
    // A code such as nickname_taken gets the key, null if no time is set; other codes omit it, and
    // a time set on them is dropped.
    if (error.about_nickname()) m.insert(NEXT_CHANGE_AT, text_or_null(error.next_change_at));
    return m;
}

chess::Result<Error> read_error(const QJsonObject& message)
{
    Fields f(message, ERROR);
    Error e;
    e.code = f.text(CODE);
    e.message = f.text(MESSAGE);
    e.next_change_at = f.optional_text(NEXT_CHANGE_AT);
    return f.done(std::move(e));
}

QJsonObject write(const BotProgress& progress)
{
    QJsonObject m = progress_part(progress);
    m.insert(TYPE, BOT_PROGRESS);
    return m;
}

chess::Result<BotProgress> read_bot_progress(const QJsonObject& message)
{
    Fields f(message, BOT_PROGRESS);
    BotProgress p;
    read_progress(f, p);
    return f.done(std::move(p));
}

QJsonObject write(const BotError& error)
{
    return {
        {TYPE, BOT_ERROR}, {CODE, error.code}, {MESSAGE, error.message}, {BOT_ID, error.bot_id}};
}

chess::Result<BotError> read_bot_error(const QJsonObject& message)
{
    Fields f(message, BOT_ERROR);
    BotError e;
    e.code = f.text(CODE);
    e.message = f.text(MESSAGE);
    e.bot_id = f.optional_text(BOT_ID);
    return f.done(std::move(e));
}

// The type doubles as the key of the list: RANKED_MODES gives a message of type ranked_modes with
// its array under ranked_modes. The type is not checked here.
QJsonObject write_modes(QLatin1StringView type, const QStringList& modes)
{
    return {{TYPE, type}, {type, QJsonArray::fromStringList(modes)}};
}

}  // namespace protocol::account
