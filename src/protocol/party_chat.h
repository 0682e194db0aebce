#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include "chess/result.h"

// The chat of a four-seat table, between the people seated at it. Seats are always numbered
// as the receiver sees the table: 0 is the receiver, 1-3 the others in table order.
namespace protocol::party_chat {

// Longer than the tables' own "party_", so both the session and the server route the chat
// apart from the table's play.
inline constexpr QLatin1StringView PREFIX{"party_chat"};
// Client to server.
inline constexpr QLatin1StringView SYNC{"party_chat_sync"};
inline constexpr QLatin1StringView SEND{"party_chat"};
inline constexpr QLatin1StringView EMOTE{"party_emote"};
// Server to client.
inline constexpr QLatin1StringView MSG{"party_chat_msg"};
inline constexpr QLatin1StringView HISTORY{"party_chat_history"};
inline constexpr QLatin1StringView ERROR{"party_chat_error"};

// The channels of a text.
inline constexpr QLatin1StringView TO_ALL{"all"};
inline constexpr QLatin1StringView TO_ALLY{"ally"};

inline constexpr int MAX_TEXT = 200;

// "party_chat_msg": one line of a table's chat.
struct Line {
    QString room_id;
    int from_seat = 0;
    QString nickname;
    QString text;   // the text, or the emote's phrase
    QString to;     // "all" or "ally"; empty: not sent (reads as "all")
    QString emote;  // the emote's id on an emote line; empty: not sent

    bool ally() const { return to == TO_ALLY; }
    bool operator==(const Line&) const = default;
};
QJsonObject write(const Line& line);
chess::Result<Line> read_line(const QJsonObject& message);

// "party_chat": a text typed by the player, for everyone or only the partner.
struct Send {
    QString room_id;
    QString text;
    QString to;
};
QJsonObject write(const Send& send);
chess::Result<Send> read_send(const QJsonObject& message);

// "party_emote": an emote by its id.
struct Emote {
    QString room_id;
    QString id;
};
QJsonObject write(const Emote& emote);
chess::Result<Emote> read_emote(const QJsonObject& message);

// "party_chat_history": the kept lines of the table as this receiver sees them.
struct History {
    QString room_id;
    QList<Line> messages;
};
QJsonObject write(const History& history);

// "party_chat_error": something refused; nothing changed.
QJsonObject write_error(const QString& room_id, const QString& message);
// "party_chat_sync".
QJsonObject write_sync(const QString& room_id);
// The room a table chat message names; empty when it names none or it is not text.
QString room_of(const QJsonObject& message);

}  // namespace protocol::party_chat
