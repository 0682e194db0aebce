#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// The global chat: everyone joined writes to everyone, in one of three channels. The client
// joins while its chat is open; the server answers with the history and then pushes each new
// line, the sender's own included (its only echo, with the text exactly as it was sent).
namespace protocol::gchat {

inline constexpr QLatin1StringView PREFIX{"gchat_"};
// Client to server.
inline constexpr QLatin1StringView JOIN{"gchat_join"};
inline constexpr QLatin1StringView LEAVE{"gchat_leave"};
inline constexpr QLatin1StringView SEND{"gchat_send"};
inline constexpr QLatin1StringView REPORT{"gchat_report"};
// Server to client.
inline constexpr QLatin1StringView HISTORY{"gchat_history"};
inline constexpr QLatin1StringView MSG{"gchat_msg"};
inline constexpr QLatin1StringView ERROR{"gchat_error"};
inline constexpr QLatin1StringView REPORTED{"gchat_reported"};
// How many are joined now, pushed to the joined links whenever it changes, so every open chat
// shows the same count.
inline constexpr QLatin1StringView ONLINE{"gchat_online"};

// Error codes.
inline constexpr QLatin1StringView RATE_LIMITED{"rate_limited"};
inline constexpr QLatin1StringView BAD_TEXT{"bad_text"};
inline constexpr QLatin1StringView BAD_CHANNEL{"bad_channel"};
inline constexpr QLatin1StringView NOT_ALLOWED{"not_allowed"};
inline constexpr QLatin1StringView UNKNOWN_MESSAGE{"unknown_message"};

inline constexpr int TEXT_MAX = 200;

inline constexpr QLatin1StringView GERAL{"geral"};
inline constexpr std::array<QLatin1StringView, 3> CHANNELS{
    {GERAL, QLatin1StringView("parceiros"), QLatin1StringView("ajuda")}};
bool known_channel(const QString& id);
// A message's channel: its own when known, else "geral".
QString channel_of(const QJsonObject& message);

// One line as the server sends it; `ts` is UTC "2024-05-01T12:34:56".
struct Message {
    qint64 id = 0;
    QString user_id;
    QString nickname;
    QString title;
    QString ts;
    QString text;
    QString channel = QString(GERAL);
};
// The line as a `gchat_msg`; `as_entry` leaves out the type, for a history's list.
QJsonObject write(const Message& message);
QJsonObject as_entry(const Message& message);

struct History {
    QList<QJsonObject> messages;
    bool can_send = false;
    int online = 0;
};
QJsonObject write(const History& history);
// Lenient, as the client reads: a list that is not a list reads empty.
History read_history(const QJsonObject& message);

QJsonObject join();
QJsonObject leave();
QJsonObject send(const QString& text, const QString& channel);
QJsonObject report(qint64 id);
QJsonObject write_error(QLatin1StringView code, const QString& message);
QJsonObject write_reported(qint64 id);
QJsonObject write_online(int online);
// The count of a `gchat_online`; 0 when missing.
int read_online(const QJsonObject& message);

// The send as the server reads it: trimmed text of 1 to 200 characters without control
// characters, in a known channel; the error code and its words otherwise.
struct SendCheck {
    QString text;
    QString channel;
    QString code;  // empty when the send is sound
    QString problem;
};
SendCheck read_send(const QJsonObject& message);

}  // namespace protocol::gchat
