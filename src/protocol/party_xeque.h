#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QString>
#include <string>
#include <vector>

#include "chess/result.h"
#include "protocol/party_tables.h"
#include "xeque/records.h"
#include "xeque/rules.h"

// The XEQUE records of a party room, as each seat receives them: every seat number is
// relative to the receiver, who is seat 0, the others following in turn order; every
// per-seat list has four entries. A snapshot carries the receiver's own hand and no other.
namespace protocol::xeque_table {

// The snapshot's fields.
inline constexpr QLatin1StringView STATE{"state"};
inline constexpr QLatin1StringView ROUND{"round"};
inline constexpr QLatin1StringView TARGET{"target"};
inline constexpr QLatin1StringView TURN{"turn"};
inline constexpr QLatin1StringView LIVES{"lives"};
inline constexpr QLatin1StringView HAND_COUNTS{"hand_counts"};
inline constexpr QLatin1StringView CLOCK_LEFT{"clock_left"};
inline constexpr QLatin1StringView MY_HAND{"my_hand"};
inline constexpr QLatin1StringView LAST_PLAY{"last_play"};
inline constexpr QLatin1StringView PLAYS_THIS_ROUND{"plays_this_round"};
inline constexpr QLatin1StringView REVEALS{"reveals"};
inline constexpr QLatin1StringView WINNER{"winner"};
inline constexpr QLatin1StringView ELIMINATED_ROUND{"eliminated_round"};
inline constexpr QLatin1StringView FINISH_ORDER{"finish_order"};
inline constexpr QLatin1StringView NEXT_STARTER{"next_starter"};
inline constexpr QLatin1StringView PUBLIC_LOG{"public_log"};
inline constexpr QLatin1StringView NAMES{"names"};
inline constexpr QLatin1StringView MY_TURN{"my_turn"};
inline constexpr QLatin1StringView TURN_LEFT_MS{"turn_left_ms"};
inline constexpr QLatin1StringView PLAYERS_CONNECTED{"players_connected"};
// A play ({seat, count}), a reveal ({seat, cards, target, truthful, round}).
inline constexpr QLatin1StringView SEAT{"seat"};
inline constexpr QLatin1StringView COUNT{"count"};
inline constexpr QLatin1StringView CARDS{"cards"};
inline constexpr QLatin1StringView TRUTHFUL{"truthful"};
// A resolution's other keys.
inline constexpr QLatin1StringView CALLER{"caller"};
inline constexpr QLatin1StringView ACCUSED{"accused"};
inline constexpr QLatin1StringView FALSE_CARDS{"false_cards"};
inline constexpr QLatin1StringView LOSER{"loser"};
inline constexpr QLatin1StringView FORCED{"forced"};
inline constexpr QLatin1StringView ACCEPT{"accept"};
inline constexpr QLatin1StringView CLOCK_LEFT_BEFORE{"clock_left_before"};
inline constexpr QLatin1StringView CHANCE{"chance"};
inline constexpr QLatin1StringView ROLL{"roll"};
inline constexpr QLatin1StringView CLOCK{"clock"};
inline constexpr QLatin1StringView MATE{"mate"};
inline constexpr QLatin1StringView LOST_CROWN{"lost_crown"};
inline constexpr QLatin1StringView LIVES_AFTER{"lives_after"};
inline constexpr QLatin1StringView ELIMINATED{"eliminated"};

// The turn time the client counts from when a snapshot says nothing.
inline constexpr int TURN_MS = 30'000;

// A seat as `viewer` sees it; a negative seat (none) stays as it is. And back.
using party_tables::absolute;
using party_tables::relative;

// What one seat may know of the table at one moment, in the table's own seats.
struct Snapshot {
    ::xeque::PublicState pub;  // `pub.viewer` is the receiver
    ::xeque::Cards hand;       // the receiver's, in hand order
    std::vector<int> finish_order;
    int next_starter = -1;
    std::vector<std::string> public_log;
    ::xeque::PerSeat<bool> connected{true, true, true, true};
    bool my_turn = false;
    qint64 turn_left_ms = TURN_MS;
};
// The snapshot of the rules for `viewer`; connection and time are the caller's to fill.
// Without the log, `public_log` stays empty (a table writes its log once for every seat).
Snapshot snapshot_of(const ::xeque::Rules& rules, int viewer, bool with_log = true);
// The snapshot rotated to its receiver.
QJsonObject write(const Snapshot& snapshot);
// The same with the log already written, which every seat receives alike.
QJsonObject write(const Snapshot& snapshot, const QJsonArray& public_log);
// The log's lines as `public_log`: those past `written` appended to it, or all of them
// again when the log is shorter than what was written.
QJsonArray write_log(const std::vector<std::string>& log, QJsonArray written = {});
// A resolution for `viewer`.
QJsonObject write_resolution(const ::xeque::Resolution& r, int viewer);
// A play's public record for `viewer`: {seat, count}.
QJsonObject write_play(const ::xeque::PlayRecord& play, int viewer);

// A seat's action: "play" with its hand indexes in the order chosen, "challenge" or "accept".
struct Action {
    QString kind;
    std::vector<int> idx;
    bool operator==(const Action&) const = default;
};
QJsonObject write(const Action& action);
// The kind must be one of the three; a play's `idx` is a list of numbers, read as whole
// numbers as the rules read reals. Whether the indexes are in the hand is the rules' call.
chess::Result<Action> read_action(const QJsonValue& action);

}  // namespace protocol::xeque_table
