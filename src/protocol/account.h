#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <QStringList>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"
#include "protocol/looks.h"

// The account family: signing a link in (an account or a guest), the profile and its
// changes, the account's state and notices, the open mode lists, and the ladder progress
// against the bots, which the account keeps.
namespace protocol::account {

inline constexpr QLatin1StringView PREFIX{"acct_"};
inline constexpr QLatin1StringView AUTH{"acct_auth"};
inline constexpr QLatin1StringView STATE{"acct_state"};
inline constexpr QLatin1StringView ERROR{"acct_error"};
inline constexpr QLatin1StringView LOGOUT{"acct_logout"};
inline constexpr QLatin1StringView LOGGED_OUT{"acct_logged_out"};
inline constexpr QLatin1StringView SUSPENDED{"acct_suspended"};
inline constexpr QLatin1StringView ENTITLEMENTS{"acct_entitlements"};
inline constexpr QLatin1StringView CREATE_PROFILE{"acct_create_profile"};
inline constexpr QLatin1StringView CHECK_NICKNAME{"acct_check_nickname"};
inline constexpr QLatin1StringView NICKNAME_CHECK{"acct_nickname_check"};
inline constexpr QLatin1StringView CHANGE_NICKNAME{"acct_change_nickname"};
inline constexpr QLatin1StringView NICKNAME_CHANGED{"acct_nickname_changed"};
inline constexpr QLatin1StringView SET_STATUS{"acct_set_status"};
inline constexpr QLatin1StringView STATUS_SAVED{"acct_status_saved"};
inline constexpr QLatin1StringView STATUS_ERROR{"acct_status_error"};
inline constexpr QLatin1StringView AVATAR_UPLOAD{"acct_avatar_upload"};
inline constexpr QLatin1StringView AVATAR_CLEAR{"acct_avatar_clear"};
inline constexpr QLatin1StringView AVATAR_SAVED{"acct_avatar_saved"};
inline constexpr QLatin1StringView DELETE{"acct_delete"};
inline constexpr QLatin1StringView DELETED{"acct_deleted"};
inline constexpr QLatin1StringView DELETE_ERROR{"acct_delete_error"};

inline constexpr QLatin1StringView GUEST_PREFIX{"guest_"};
inline constexpr QLatin1StringView GUEST_AUTH{"guest_auth"};
inline constexpr QLatin1StringView GUEST_STATE{"guest_state"};

// The open rhythms of each match family; each list travels under the key named like its
// type, in its own message and inside the states.
inline constexpr QLatin1StringView RANKED_MODES{"ranked_modes"};
inline constexpr QLatin1StringView CASUAL_MODES{"casual_modes"};
// Whether the leagues are shown before they open: a message ({"enabled": bool}) and a key
// of the states.
inline constexpr QLatin1StringView LEAGUES_PREVIEW{"leagues_preview"};

inline constexpr QLatin1StringView BOT_PREFIX{"bot_"};
inline constexpr QLatin1StringView BOT_VICTORY{"bot_victory"};
inline constexpr QLatin1StringView BOT_PROGRESS{"bot_progress"};
inline constexpr QLatin1StringView BOT_ERROR{"bot_error"};

// The public profile inside the account state.
struct Profile {
    QString nickname;
    QString status;
    QString avatar_id;
    QString avatar_url;               // empty: no photo (null on the wire)
    QString nickname_next_change_at;  // ISO date-time; empty: free to change (null)
};

// How far the account is on the bots' ladder ("bot_progress", and the state's "bots").
struct BotProgress {
    bool available = false;  // the server keeps the progress
    QStringList defeated;
    QString new_bot;  // the bot just beaten for the first time; empty: none (null)
};

// "acct_state": everything a signed-in link is told about its account.
struct State {
    std::optional<Profile> profile;  // none until the player picks a name (null)
    looks::Look cosmetics;           // sent with a profile only
    QJsonObject ranked;              // rhythm id -> standing
    bool needs_nickname = false;
    bool persistent = false;  // the server keeps accounts across restarts
    QStringList ranked_modes;
    QStringList casual_modes;
    bool leagues_preview = false;
    QJsonObject entitlements;  // what the paid purchases grant, worked out by the server
    QJsonObject founder_perks;
    BotProgress bots;
};

QJsonObject write(const State& state);
chess::Result<State> read_state(const QJsonObject& message);

// "guest_state": a guest's link, or (account) a link already signed in to an account.
struct GuestState {
    bool account = false;
    QString nickname;  // guests only
    QString token;     // the guest's own, kept by the client to come back as itself
    QStringList casual_modes;
    bool leagues_preview = false;
};

QJsonObject write(const GuestState& state);
chess::Result<GuestState> read_guest_state(const QJsonObject& message);

// "acct_error". A nickname refusal ("nickname_...") also says when the name may change again.
struct Error {
    QString code;
    QString message;
    QString next_change_at;  // nickname codes only; empty is null

    bool about_nickname() const { return code.startsWith(QLatin1StringView("nickname")); }
};

QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

QJsonObject write(const BotProgress& progress);
chess::Result<BotProgress> read_bot_progress(const QJsonObject& message);

// "bot_error": a ladder win or a progress request refused.
struct BotError {
    QString code;
    QString message;
    QString bot_id;
};

QJsonObject write(const BotError& error);
chess::Result<BotError> read_bot_error(const QJsonObject& message);

// "ranked_modes" or "casual_modes" with its list.
QJsonObject write_modes(QLatin1StringView type, const QStringList& modes);

}  // namespace protocol::account
