#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include "chess/result.h"
#include "protocol/fields.h"

// The chat of an online chess match, between its two players.
namespace protocol::chat {

inline constexpr QLatin1StringView PREFIX{"chat_"};
// Client to server.
inline constexpr QLatin1StringView SYNC{"chat_sync"};
inline constexpr QLatin1StringView SEND{"chat_send"};
inline constexpr QLatin1StringView EMOTE{"chat_emote"};
inline constexpr QLatin1StringView REPORT{"chat_report"};
// Server to client.
inline constexpr QLatin1StringView HISTORY{"chat_history"};
inline constexpr QLatin1StringView MSG{"chat_msg"};
inline constexpr QLatin1StringView REPORT_OK{"chat_report_ok"};
inline constexpr QLatin1StringView ERROR{"chat_error"};

// "chat_msg": one line of a match's chat; `from_color` is the sender's colour ("w" or "b").
struct Line {
    QString match_id;
    QString from_color;
    QString nickname;
    QString text;
    QString emote;  // the emote's id when the line is one; empty: not sent

    bool operator==(const Line&) const = default;
};
QJsonObject write(const Line& line);
chess::Result<Line> read_line(const QJsonObject& message);

// "chat_send": a line typed by the player.
struct Send {
    QString match_id;
    QString text;
};
QJsonObject write(const Send& send);
chess::Result<Send> read_send(const QJsonObject& message);

// "chat_emote": an emote by its id.
struct Emote {
    QString match_id;
    QString id;
};
QJsonObject write(const Emote& emote);
chess::Result<Emote> read_emote(const QJsonObject& message);

// "chat_history": the kept lines of the match, oldest first.
struct History {
    QString match_id;
    QList<Line> messages;
};
QJsonObject write(const History& history);
chess::Result<History> read_history(const QJsonObject& message);

// "chat_error": a line refused; the match is named unless the sender is not in it.
struct Error {
    QString message;
    QString match_id;  // empty: not sent
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

// The messages that only name their match: "chat_sync", "chat_report", "chat_report_ok".
QJsonObject write_about(QLatin1StringView type, const QString& match_id);
// The match a chat message names; empty when it names none.
QString match_of(const QJsonObject& message);

}  // namespace protocol::chat
