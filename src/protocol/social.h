#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>
#include <array>
#include <optional>

#include "chess/result.h"
#include "protocol/fields.h"

// Friends: the lists of friends, requests and blocks, the nickname search, a player's
// profile, the actions between two players and their answers, the pushes of a new request or
// an accepted one, and "friend_profile", a player's new look or name.
namespace protocol::social {

inline constexpr QLatin1StringView PREFIX{"social_"};
// Asked by the client and answered under the same type.
inline constexpr QLatin1StringView LIST{"social_list"};
inline constexpr QLatin1StringView SEARCH{"social_search"};
inline constexpr QLatin1StringView PROFILE{"social_profile"};
// The actions on another player, each with `user_id`; answered "social_ok" or "social_error".
inline constexpr QLatin1StringView REQUEST{"social_request"};
inline constexpr QLatin1StringView ACCEPT{"social_accept"};
inline constexpr QLatin1StringView DECLINE{"social_decline"};
inline constexpr QLatin1StringView CANCEL{"social_cancel"};
inline constexpr QLatin1StringView REMOVE{"social_remove"};
inline constexpr QLatin1StringView BLOCK{"social_block"};
inline constexpr QLatin1StringView UNBLOCK{"social_unblock"};
// A report of a player (or, with `from` = "dm", of a conversation); answered "social_report_ok".
inline constexpr QLatin1StringView REPORT{"social_report"};
// Server to client.
inline constexpr QLatin1StringView OK{"social_ok"};
inline constexpr QLatin1StringView REPORT_OK{"social_report_ok"};
inline constexpr QLatin1StringView ERROR{"social_error"};
inline constexpr QLatin1StringView EVENT{"social_event"};
// A player's look or name changed; sent to their friends. Outside the prefix.
inline constexpr QLatin1StringView FRIEND_PROFILE{"friend_profile"};

// The seven actions, as "social_ok" names them: the type without the prefix.
inline constexpr std::array<QLatin1StringView, 7> ACTIONS{REQUEST, ACCEPT, DECLINE, CANCEL,
                                                          REMOVE,  BLOCK,  UNBLOCK};
// "social_accept" -> "accept"; empty for a type that is not an action.
QString action_of(const QString& type);
// "accept" -> "social_accept".
QString action_type(const QString& action);

// The relation of the receiving player to another.
inline constexpr QLatin1StringView NONE{"none"};
inline constexpr QLatin1StringView FRIEND{"friend"};
inline constexpr QLatin1StringView REQUEST_SENT{"request_sent"};          // the receiver asked
inline constexpr QLatin1StringView REQUEST_RECEIVED{"request_received"};  // the other asked
inline constexpr QLatin1StringView BLOCKED{"blocked"};  // the receiver blocked the other

// "social_event" events.
inline constexpr QLatin1StringView REQUEST_RECEIVED_EVENT{"request_received"};
inline constexpr QLatin1StringView REQUEST_ACCEPTED_EVENT{"request_accepted"};

// "social_error" codes. The client acts on the first three; the others only show `message`.
inline constexpr QLatin1StringView REVERSE_PENDING{"reverse_pending"};  // the other already asked
inline constexpr QLatin1StringView NOT_FOUND{"not_found"};
inline constexpr QLatin1StringView AUTH_REQUIRED{"auth_required"};  // no account or no profile
inline constexpr QLatin1StringView SELF{"self"};                    // the player themself
inline constexpr QLatin1StringView BLOCKED_CODE{"blocked"};         // a block stands between
inline constexpr QLatin1StringView ALREADY{"already"};          // the relation is already that one
inline constexpr QLatin1StringView NOT_PENDING{"not_pending"};  // no such request or friend
inline constexpr QLatin1StringView RATE_LIMITED{"rate_limited"};
inline constexpr QLatin1StringView INVALID{"invalid"};
inline constexpr QLatin1StringView STORAGE_ERROR{"storage_error"};

// The search query's length, in characters, after trimming.
inline constexpr int QUERY_MIN = 2;
inline constexpr int QUERY_MAX = 16;

// The ranked rhythms of a profile, fastest first, and the other modes.
inline constexpr std::array<QLatin1StringView, 4> RANKED_MODES{
    QLatin1StringView("ranked_3min"), QLatin1StringView("ranked_5min"),
    QLatin1StringView("ranked_10min"), QLatin1StringView("ranked_20min")};
inline constexpr QLatin1StringView CASUAL{"casual"};
inline constexpr QLatin1StringView XEQUE{"xeque"};
inline constexpr QLatin1StringView MARCHA{"marcha"};
inline constexpr std::array<QLatin1StringView, 3> OTHER_MODES{CASUAL, XEQUE, MARCHA};

// A player as every social message shows them. `presence`, `presence_rev` and `unread` come
// on friends, `relation` on search results; each is left out while unset.
struct Player {
    QString user_id;
    QString nickname;
    QString avatar_id;
    QString avatar_url;  // empty: no photo, sent as null
    QString badge;
    QString title;
    QString frame;
    QString league;  // the current league's id ("ouro"); sent as `league` and `current_league`
    bool founder = false;
    bool club = false;
    std::optional<QString> presence;
    std::optional<int> presence_rev;
    std::optional<int> unread;
    std::optional<QString> relation;

    bool operator==(const Player&) const = default;
};
QJsonObject write(const Player& player);
// Only `user_id` is required; a missing text reads empty, a missing flag false. A field of
// the wrong kind is refused.
chess::Result<Player> read_player(const QJsonObject& record);

// "social_list" from the server: the four lists and the presence epoch of their values.
struct List {
    QList<Player> friends;
    QList<Player> received;
    QList<Player> sent;
    QList<Player> blocked;
    QString presence_epoch;

    bool operator==(const List&) const = default;
};
QJsonObject write(const List& list);
// A list that is not an array reads empty, as the client takes it.
chess::Result<List> read_list(const QJsonObject& message);

// "social_search": the query (client to server), and the results with their relation.
struct Search {
    QString query;
    QList<Player> results;

    bool operator==(const Search&) const = default;
};
// The question: only the query.
QJsonObject write_query(const QString& query);
QJsonObject write(const Search& search);
// Either direction; `results` may be missing (the question).
chess::Result<Search> read_search(const QJsonObject& message);

// A message about one player: "social_profile" asked, and the seven actions and the report.
struct About {
    QString type;
    QString user_id;
    QString from;  // "dm" on the report of a conversation; empty: not sent

    bool operator==(const About&) const = default;
};
QJsonObject write(const About& about);
// Any type; `user_id` must be non-empty text.
chess::Result<About> read_about(const QJsonObject& message);

// One ranked rhythm of a profile.
struct Ranked {
    int matches = 0;
    int league = 0;  // 0 madeira ... 10 challenger
    int pl = 0;
    int wins = 0;
    int losses = 0;
    int draws = 0;

    bool operator==(const Ranked&) const = default;
};
// One other mode of a profile.
struct Results {
    int wins = 0;
    int losses = 0;
    int draws = 0;

    bool operator==(const Results&) const = default;
};

// "social_profile" from the server: the player's look, the relation, presence (friends only)
// and their standing.
struct Profile {
    Player player;  // its `relation` and `presence` are the profile's
    QMap<QString, Ranked> ranked;
    int highest_league = 0;
    QMap<QString, Results> modes;

    bool operator==(const Profile&) const = default;
};
QJsonObject write(const Profile& profile);
chess::Result<Profile> read_profile(const QJsonObject& message);

// "social_ok": the action was done; `relation` is the new one.
struct Ok {
    QString user_id;
    QString relation;
    QString action;

    bool operator==(const Ok&) const = default;
};
QJsonObject write(const Ok& ok);
chess::Result<Ok> read_ok(const QJsonObject& message);

// "social_error": a refusal, its Portuguese text for the player, and the player it was about.
struct Error {
    QString code;
    QString message;
    QString user_id;

    bool operator==(const Error&) const = default;
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

// "social_event": another player asked to be a friend, or accepted.
struct Event {
    QString event;
    Player user;

    bool operator==(const Event&) const = default;
};
QJsonObject write(const Event& event);
chess::Result<Event> read_event(const QJsonObject& message);

// "friend_profile": the player's record with the new look or name.
QJsonObject write_friend_profile(const Player& player);
chess::Result<Player> read_friend_profile(const QJsonObject& message);

// "social_card": the player card's question about one player in one mode, and its answer with
// the relation (also "self"), the look and that player's results in the mode. A type of its
// own under the prefix, answered by its own service.
inline constexpr QLatin1StringView CARD{"social_card"};

// The question: `mode` is a ranked mode id ("ranked_5min"), "casual", "xeque" or "marcha";
// any other text is answered without results.
struct CardAsk {
    QString user_id;
    QString mode;

    bool operator==(const CardAsk&) const = default;
};
QJsonObject write(const CardAsk& ask);
// `user_id` must be non-empty text; `mode` missing reads empty.
chess::Result<CardAsk> read_card_ask(const QJsonObject& message);

// What the card shows of the player. `stats` is none when the mode has no results to tell.
struct Card {
    QString nickname;
    QString relation;  // a relation above, or SELF
    bool stats_ready = false;
    std::optional<Results> stats;
    QString badge;
    QString title;
    QString frame;

    bool operator==(const Card&) const = default;
};
struct CardReply {
    QString user_id;
    bool missing = false;  // no such player to show
    Card card;

    bool operator==(const CardReply&) const = default;
};
QJsonObject write(const CardReply& reply);
// Lenient as the card reads it: a `card` that is not an object reads empty, missing numbers 0.
chess::Result<CardReply> read_card_reply(const QJsonObject& message);

}  // namespace protocol::social
