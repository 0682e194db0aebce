#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <array>
#include <optional>

// Support tickets: a signed-in player sends a message of one kind to the staff; the server
// keeps it as a ticket, lists the player's tickets and pushes each answer or closing.
namespace protocol::tickets {

inline constexpr QLatin1StringView PREFIX{"ticket_"};
// Both directions: the client asks with no fields, the server answers with the list.
inline constexpr QLatin1StringView LIST{"ticket_list"};
// Client to server.
inline constexpr QLatin1StringView SEND{"ticket_send"};
// Server to client.
inline constexpr QLatin1StringView UPDATE{"ticket_update"};
inline constexpr QLatin1StringView OK{"ticket_ok"};
inline constexpr QLatin1StringView ERROR{"ticket_error"};

inline constexpr QLatin1StringView OPEN{"open"};
inline constexpr QLatin1StringView ANSWERED{"answered"};
inline constexpr QLatin1StringView CLOSED{"closed"};

inline constexpr int SUBJECT_MAX = 80;
inline constexpr int MESSAGE_MIN = 5;
inline constexpr int MESSAGE_MAX = 2000;

struct Category {
    QLatin1StringView id;
    const char* label;  // UTF-8
};
inline constexpr std::array<Category, 5> CATEGORIES{{
    {QLatin1StringView("reclamacao"), "RECLAMAÇÃO"},
    {QLatin1StringView("sugestao"), "SUGESTÃO"},
    {QLatin1StringView("duvida"), "DÚVIDA"},
    {QLatin1StringView("problema"), "PROBLEMA"},
    {QLatin1StringView("pagamento"), "PAGAMENTO"},
}};
// The label of a category id; empty for an unknown one.
QString category_label(const QString& id);

// One ticket as the server sends it. `created_at` is UTC, "2024-05-01T12:34:56".
struct Ticket {
    QString ticket_id;
    QString category_label;
    QString subject;
    QString message;
    QString status = QString(OPEN);
    QString created_at;
    QString reply;

    bool operator==(const Ticket&) const = default;
};
QJsonObject write(const Ticket& ticket);
// Lenient, as a client reads: missing or mistyped fields read empty; an unknown status reads
// as open. None when the value is not an object.
std::optional<Ticket> read_ticket(const QJsonValue& value);

// What the client sends. `context` carries `platform`, `version`, `mobile` and `screen`.
struct Send {
    QString category;
    QString subject;
    QString message;
    QJsonObject context;
};
QJsonObject write(const Send& send);
// The send as the server reads it, trimmed; the refusal's text when a field is wrong.
struct SendCheck {
    std::optional<Send> send;
    QString problem;
};
SendCheck read_send(const QJsonObject& message);

struct List {
    bool available = false;
    QList<Ticket> items;
};
QJsonObject write(const List& list);
List read_list(const QJsonObject& message);

QJsonObject ask_list();
QJsonObject write_update(const Ticket& ticket);
QJsonObject write_ok();
QJsonObject write_error(const QString& message);

}  // namespace protocol::tickets
