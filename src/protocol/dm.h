#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "protocol/social.h"

// Direct messages between two friends: a conversation opened page by page, a message sent
// and echoed to both sides, read marks and the unread counts per friend.
namespace protocol::dm {

inline constexpr QLatin1StringView PREFIX{"dm_"};
// Client to server.
inline constexpr QLatin1StringView OPEN{"dm_open"};
inline constexpr QLatin1StringView SEND{"dm_send"};
inline constexpr QLatin1StringView READ{"dm_read"};
// Server to client.
inline constexpr QLatin1StringView HISTORY{"dm_history"};
inline constexpr QLatin1StringView MSG{"dm_msg"};
inline constexpr QLatin1StringView UNREAD{"dm_unread"};
inline constexpr QLatin1StringView ERROR{"dm_error"};

// The longest message, in characters, after trimming.
inline constexpr int DM_MAX = 500;

// What is wrong with a message's text, judged after trimming at both ends. Characters are
// counted as code points, so an emoji counts once on both sides of the wire.
// Control: a control character, text turned around, or nothing that shows (see text::fit).
enum class TextProblem { None, Empty, TooLong, Control };
TextProblem text_problem(const QString& trimmed);

// One stored message. `created_at` is "YYYY-MM-DDTHH:MM:SS" in UTC, maybe with more after.
struct Message {
    int id = 0;
    QString sender_id;
    QString body;
    QString created_at;

    bool operator==(const Message&) const = default;
};
QJsonObject write(const Message& message);
chess::Result<Message> read_message(const QJsonObject& record);

// "dm_open": the newest page, or with `before_id` above 0 the page older than that id.
struct Open {
    QString user_id;
    int before_id = 0;

    bool operator==(const Open&) const = default;
};
QJsonObject write(const Open& open);
// `before_id` may be missing or 0; present it must be a whole number not below 0.
chess::Result<Open> read_open(const QJsonObject& message);

// "dm_send". `client_ref` is the sender's own mark, sent back as it came with the echo; the
// server never reads meaning into it.
struct Send {
    QString user_id;
    QString text;
    QJsonValue client_ref;

    bool operator==(const Send&) const = default;
};
QJsonObject write(const Send& send);
// Only `user_id` and `text` are required to be text; `client_ref` is kept whatever it is.
chess::Result<Send> read_send(const QJsonObject& message);

// "dm_read": every message of that peer has been seen.
QJsonObject write_read(const QString& user_id);
// Also the reader of any message whose one field is `user_id`.
chess::Result<QString> read_user_id(const QJsonObject& message, QLatin1StringView type);

// "dm_history": one page, oldest first.
struct History {
    QString user_id;
    QList<Message> messages;
    int before_id = 0;  // 0: the newest page
    bool has_more = false;
    bool can_send = false;
    QString reason;  // why sending is not possible
    std::optional<social::Player> peer;

    bool operator==(const History&) const = default;
};
QJsonObject write(const History& history);
chess::Result<History> read_history(const QJsonObject& message);

// "dm_msg": a new message of the conversation with `user_id`, as the receiver names it.
struct Msg {
    QString user_id;
    Message message;
    QJsonValue client_ref;  // undefined: not sent
    social::Player from;

    bool operator==(const Msg&) const = default;
};
QJsonObject write(const Msg& msg);
chess::Result<Msg> read_msg(const QJsonObject& message);

// "dm_unread": friend user id -> unread messages; a friend left out has none.
QJsonObject write_unread(const QMap<QString, int>& counts);
chess::Result<QMap<QString, int>> read_unread(const QJsonObject& message);

// "dm_error": a refusal, in Portuguese for the player.
struct Error {
    QString user_id;
    QString message;

    bool operator==(const Error&) const = default;
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

}  // namespace protocol::dm
