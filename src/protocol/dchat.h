#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <optional>

#include "chess/result.h"

// The administrator's direct chat: one private channel the server opens with a player, whose
// administrator messages may carry a gift, and which the server alone can close.
namespace protocol::dchat {

inline constexpr QLatin1StringView PREFIX{"dchat_"};
// Server to client.
inline constexpr QLatin1StringView OPEN{"dchat_open"};
inline constexpr QLatin1StringView MSG{"dchat_msg"};
inline constexpr QLatin1StringView CLOSED{"dchat_closed"};
inline constexpr QLatin1StringView ERROR{"dchat_error"};
// Client to server.
inline constexpr QLatin1StringView SEND{"dchat_send"};
inline constexpr QLatin1StringView GET{"dchat_get"};
inline constexpr QLatin1StringView HIDE{"dchat_hide"};

inline constexpr QLatin1StringView FROM_ADMIN{"admin"};
inline constexpr QLatin1StringView FROM_SYSTEM{"system"};
// What the server writes for the player's own messages (any other value reads the same).
inline constexpr QLatin1StringView FROM_PLAYER{"player"};
inline constexpr QLatin1StringView NOT_OPEN{"not_open"};
inline constexpr QLatin1StringView KIND_CROWNS{"crowns"};
inline constexpr QLatin1StringView KIND_ITEM{"item"};
inline constexpr QLatin1StringView ITEM_EMOTE{"emote"};
inline constexpr QLatin1StringView ITEM_AVATAR{"avatar"};
inline constexpr QLatin1StringView DEFAULT_ADMIN_NAME{"Veldor"};

// The longest message, in characters (code points), after trimming.
inline constexpr int TEXT_MAX = 1000;

// What is wrong with a message's text, judged after trimming at both ends.
// Control: a control character, text turned around, or nothing that shows (see text::fit).
enum class TextProblem { None, Empty, TooLong, Control };
TextProblem text_problem(const QString& trimmed);

// A gift on an administrator message. `amount` counts for crowns; `item_kind` and `item` name
// an emote or avatar for an item.
struct Gift {
    QString kind;
    int amount = 0;
    QString item_kind;
    QString item;
    QString kind_label;  // empty: "Item"
    QString name;

    bool is_crowns() const { return kind == KIND_CROWNS; }
    bool operator==(const Gift&) const = default;
};
QJsonObject write(const Gift& gift);

// One message of the chat. `ts` is ISO 8601 UTC; fewer than 16 characters shows no time.
struct Message {
    int id = 0;
    QString from;
    QString text;
    QString emote;
    std::optional<Gift> gift;
    QString ts;

    bool is_admin() const { return from == FROM_ADMIN; }
    bool is_system() const { return from == FROM_SYSTEM; }
    bool operator==(const Message&) const = default;
};
QJsonObject write(const Message& message);
// Reads a message as the window does: a missing or mistyped field is empty, and a `gift` that
// is not an object is no gift.
Message message_of(const QJsonObject& record);

// The whole chat of "dchat_open".
struct Chat {
    QList<Message> messages;
    bool open = true;
    QString admin_name = QString(DEFAULT_ADMIN_NAME);

    bool operator==(const Chat&) const = default;
};
QJsonObject write(const Chat& chat);
// The `chat` of a "dchat_open", read leniently: not an object reads as an empty open chat,
// `messages` that is not an array as none.
Chat chat_of(const QJsonObject& message);

// "dchat_msg" and the message it carries (none when `msg` is not an object).
QJsonObject write_msg(const Message& message);
std::optional<Message> msg_of(const QJsonObject& message);

QJsonObject write_closed();

// "dchat_error".
struct Error {
    QString code;
    QString message;

    bool operator==(const Error&) const = default;
};
QJsonObject write(const Error& error);
Error error_of(const QJsonObject& message);

// "dchat_send": a text, or an emote with its label as the text. Nothing else of what a client
// sends is read: the sender and any gift are the server's own.
struct Send {
    QString text;
    QString emote;  // empty: a text message

    bool operator==(const Send&) const = default;
};
QJsonObject write(const Send& send);
chess::Result<Send> read_send(const QJsonObject& message);

}  // namespace protocol::dchat
