#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <array>

#include "chess/result.h"
#include "protocol/fields.h"

// Match invitations: a player invites an online friend to a casual chess match (or a
// four-seat table); the game server keeps the invitation, tells both players of each change
// and expires it.
namespace protocol::invites {

inline constexpr QLatin1StringView PREFIX{"invite_"};
// Client to server.
inline constexpr QLatin1StringView SEND{"invite_send"};      // `user_id`, `mode` [, `game`, `table`]
inline constexpr QLatin1StringView ACCEPT{"invite_accept"};  // `invite_id`
inline constexpr QLatin1StringView DECLINE{"invite_decline"};
inline constexpr QLatin1StringView CANCEL{"invite_cancel"};
// Server to client.
inline constexpr QLatin1StringView SENT{"invite_sent"};          // `invite`, to the sender
inline constexpr QLatin1StringView RECEIVED{"invite_received"};  // `invite`, to the recipient
inline constexpr QLatin1StringView UPDATED{"invite_updated"};    // `invite`, to both
inline constexpr QLatin1StringView SNAPSHOT{"invite_snapshot"};  // `invites`
inline constexpr QLatin1StringView ERROR{"invite_error"};        // `message` [, `invite_id`]

// Roles.
inline constexpr QLatin1StringView SENDER{"sender"};
inline constexpr QLatin1StringView RECIPIENT{"recipient"};

// Statuses; the first two are open, the others final.
inline constexpr QLatin1StringView PENDING{"pending"};
inline constexpr QLatin1StringView STARTING{"starting"};
inline constexpr QLatin1StringView ACCEPTED{"accepted"};
inline constexpr QLatin1StringView DECLINED{"declined"};
inline constexpr QLatin1StringView CANCELLED{"cancelled"};
inline constexpr QLatin1StringView EXPIRED{"expired"};
inline constexpr QLatin1StringView FAILED{"failed"};
bool is_open(const QString& status);

// Games and tables.
inline constexpr QLatin1StringView CHESS{"chess"};
inline constexpr QLatin1StringView MARCHA{"marcha"};
inline constexpr QLatin1StringView XEQUE{"xeque"};
inline constexpr QLatin1StringView BOTS{"bots"};
inline constexpr QLatin1StringView ONLINE{"online"};

// The casual rhythms an invitation may name, fastest first.
inline constexpr std::array<QLatin1StringView, 4> CASUAL_MODES{
    QLatin1StringView("casual_3min"), QLatin1StringView("casual_5min"),
    QLatin1StringView("casual_10min"), QLatin1StringView("casual_20min")};

// How long an invitation stays open.
inline constexpr int LIFETIME_MS = 60'000;

// A player as an invitation shows them.
struct Person {
    QString user_id;
    QString nickname;
    QString avatar_id;
    QString avatar_url;
    QString badge;
    QString frame;

    bool operator==(const Person&) const = default;
};

// One invitation as the receiving player sees it.
struct Invite {
    QString id;
    QString role;  // SENDER or RECIPIENT
    Person from;
    Person to;
    QString status;
    qint64 expires_in_ms = 0;
    QString game = QString(CHESS);
    QString table = QString(BOTS);
    QString mode_name;  // chess
    int minutes = 0;    // chess
    QString message;    // optional text of a final status

    bool operator==(const Invite&) const = default;
};
QJsonObject write(const Invite& invite);
// `id` and `status` are required; a missing `game` reads "chess", a missing `table` "bots".
chess::Result<Invite> read_invite(const QJsonObject& record);

// "invite_send".
struct Send {
    QString user_id;
    QString mode;
    QString game;   // empty: chess
    QString table;  // empty: none

    bool operator==(const Send&) const = default;
};
QJsonObject write(const Send& send);
chess::Result<Send> read_send(const QJsonObject& message);

// "invite_accept", "invite_decline", "invite_cancel".
QJsonObject write_answer(QLatin1StringView type, const QString& invite_id);
// The `invite_id` of one of the three; refused when missing or empty.
chess::Result<QString> read_answer(const QJsonObject& message);

// "invite_sent", "invite_received", "invite_updated": one invitation.
QJsonObject write_about(QLatin1StringView type, const Invite& invite);
// "invite_snapshot".
QJsonObject write_snapshot(const QList<Invite>& invites);
// A snapshot's list: a missing or wrong list reads empty; a bad record is skipped.
QList<Invite> read_snapshot(const QJsonObject& message);
// "invite_error".
QJsonObject write_error(const QString& message, const QString& invite_id = {});

}  // namespace protocol::invites
