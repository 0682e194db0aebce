#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

// MARCHA REAL's daily matches against the bots: the client asks for today's state or to start
// a match; the server counts the starts and answers with the day's numbers.
namespace protocol::marcha_access {

inline constexpr QLatin1StringView PREFIX{"marcha_"};
// Client to server, neither with fields.
inline constexpr QLatin1StringView STATUS{"marcha_status"};
inline constexpr QLatin1StringView START{"marcha_start"};
// Server to client: STATE answers STATUS; GRANTED and DENIED answer START.
inline constexpr QLatin1StringView STATE{"marcha_state"};
inline constexpr QLatin1StringView GRANTED{"marcha_granted"};
inline constexpr QLatin1StringView DENIED{"marcha_denied"};
// The code of a server that keeps no count of these matches.
inline constexpr QLatin1StringView NOT_CONFIGURED{"not_configured"};

// One answer. Every field is optional on the wire; a field of the wrong type counts as absent.
struct Reply {
    QString type;  // STATE, GRANTED or DENIED
    std::optional<bool> unlimited;
    std::optional<bool> free_for_all;
    std::optional<int> used;
    std::optional<int> limit;
    QString code;

    bool not_configured() const { return code == NOT_CONFIGURED; }
};

QJsonObject status();
QJsonObject start();
QJsonObject write(const Reply& reply);
// An answer of the three types; nothing for any other message.
std::optional<Reply> read_reply(const QJsonObject& message);
// The question a reply type answers (STATUS or START); empty for another type.
QLatin1StringView question_of(const QString& reply_type);

}  // namespace protocol::marcha_access
