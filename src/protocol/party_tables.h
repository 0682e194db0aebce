#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include "chess/result.h"

// The messages of the four-seat tables that do not depend on the game: the queue, and the
// room's start, event, error and none around a game's own snapshot and records.
namespace protocol::party_tables {

// The seats of a table.
inline constexpr int SEATS = 4;
// A seat as `viewer` sees it, who is seat 0 with the others following in turn order; a
// negative seat (none) stays as it is.
int relative(int seat, int viewer);
// The table's seat of a seat `viewer` names.
int absolute(int seat, int viewer);

// A seat of `players`, as its receiver is told of it.
struct Player {
    QString name;
    QString user_id;  // empty for a bot
    bool bot = true;
    QString avatar;
    bool connected = false;
    bool left = false;
    // The public look (avatar_id, badge, title, frame, avatar_url), copied in as it is.
    QJsonObject look;
};
QJsonObject write(const Player& player);

// "party_queue" and "party_queue_cancel": the game asked for (empty when missing).
QString read_game(const QJsonObject& message);
QJsonObject write_queue(const QString& game);
QJsonObject write_queue_cancel(const QString& game);
// "party_queued" and "party_queue_status".
QJsonObject write_queued(const QString& game, int group, int waiting);
QJsonObject write_queue_status(const QString& game, int group, int waiting);
QJsonObject write_queue_error(const QString& message);
// "party_queue_cancelled"; an empty error is left out.
QJsonObject write_queue_cancelled(bool by_friend, const QString& error = {});

QJsonObject write_start(const QString& game, const QString& room_id, const QJsonArray& players,
                        const QJsonObject& snapshot, bool resumed, bool ended);
// "party_event" with the kind's own fields in `extra`.
QJsonObject write_event(const QString& room_id, QLatin1StringView ev, const QJsonObject& snapshot,
                        const QJsonObject& extra = {});
QJsonObject write_error(const QString& room_id, const QString& message,
                        const QJsonObject& snapshot = {});
QJsonObject write_none();

// "party_action": the room named and the action as it came (the game reads it).
struct ActionMessage {
    QString room_id;
    QJsonValue action;
};
QJsonObject write(const ActionMessage& message);
chess::Result<ActionMessage> read_action(const QJsonObject& message);
QJsonObject write_leave(const QString& room_id);
QJsonObject write_resume(const QString& room_id);
// The `room_id` of any room message; empty when missing or not text.
QString room_of(const QJsonObject& message);

}  // namespace protocol::party_tables
