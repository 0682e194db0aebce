#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <array>
#include <string>
#include <vector>

#include "chess/result.h"
#include "marcha/records.h"
#include "marcha/rules.h"
#include "protocol/party_tables.h"

// The MARCHA REAL records of a party room, as each seat receives them: every seat number is
// counted from the receiver, who is seat 0 (the partner is seat 2), and every track cell from
// the receiver's own gate, so each client sees the table as if it sat at the bottom; the
// receiver's real seat goes apart as `view_seat`. A snapshot carries the receiver's own hand
// and only the number of cards of the others.
namespace protocol::marcha_table {

// The snapshot's fields.
inline constexpr QLatin1StringView VIEW_SEAT{"view_seat"};
inline constexpr QLatin1StringView PAWNS{"pawns"};
inline constexpr QLatin1StringView ZONE{"zone"};
inline constexpr QLatin1StringView POS{"pos"};
inline constexpr QLatin1StringView MY_HAND{"my_hand"};
inline constexpr QLatin1StringView HAND_COUNTS{"hand_counts"};
inline constexpr QLatin1StringView TURN{"turn"};
inline constexpr QLatin1StringView ROUND_NO{"round_no"};
inline constexpr QLatin1StringView WINNER{"winner"};
inline constexpr QLatin1StringView LOG{"log"};
inline constexpr QLatin1StringView TURN_LEFT_MS{"turn_left_ms"};
inline constexpr QLatin1StringView MY_TURN{"my_turn"};
inline constexpr QLatin1StringView PLAYERS_CONNECTED{"players_connected"};
// A move record, and the action that names one.
inline constexpr QLatin1StringView CARD{"card"};
inline constexpr QLatin1StringView RANK{"rank"};
inline constexpr QLatin1StringView KIND{"kind"};
inline constexpr QLatin1StringView PAWN{"pawn"};
inline constexpr QLatin1StringView STEPS{"steps"};
inline constexpr QLatin1StringView TARGET{"target"};
inline constexpr QLatin1StringView TARGET_SEAT{"target_seat"};
inline constexpr QLatin1StringView PARTS{"parts"};
// An event record.
inline constexpr QLatin1StringView TYPE{"type"};
inline constexpr QLatin1StringView PATH{"path"};
inline constexpr QLatin1StringView SEAT{"seat"};
// The "move" event's own fields, beside `seat` and `reason`.
inline constexpr QLatin1StringView MOVE{"move"};
inline constexpr QLatin1StringView EVENTS{"events"};

// A turn's time, which the client counts from when a snapshot says nothing.
inline constexpr int TURN_MS = 15'000;

// A seat as `viewer` sees it (a negative seat, none, stays as it is), and back.
using party_tables::absolute;
using party_tables::relative;
// A cell as `viewer` sees it: track cells counted from its own gate; home and lane cells are
// each seat's own and stay. And back.
::marcha::Cell relative(const ::marcha::Cell& cell, int viewer);
::marcha::Cell absolute(const ::marcha::Cell& cell, int viewer);

// What a seat may know of the table at one moment, besides the rules' public state.
struct SeatView {
    int viewer = 0;
    std::array<bool, ::marcha::SEATS> connected{true, true, true, true};
    bool my_turn = false;
    qint64 turn_left_ms = TURN_MS;
};
// The log's lines, newest first; every seat gets the same.
QJsonArray write_log(const std::vector<std::string>& log);
// The snapshot of the rules for one seat.
QJsonObject write_snapshot(const ::marcha::Rules& rules, const SeatView& view,
                           const QJsonArray& log);

// A move record of the table's seats, for `viewer`, with the card's value.
QJsonObject write_move(const ::marcha::Move& move, int viewer);
QJsonArray write_events(const ::marcha::Events& events, int viewer);

// A move in the client's own seats turned into the table's, and back.
::marcha::Move absolute(::marcha::Move move, int viewer);
::marcha::Move relative(::marcha::Move move, int viewer);

// The action a client sends: the kind and the card always (0 when there is none), the other
// fields only when the move has them, never the card's value.
QJsonObject write_action(const ::marcha::Move& move);
// The action as it came, in the sender's seats. Every number must be whole and every seat one
// of the four; whether the move may be played is the rules' call.
chess::Result<::marcha::Move> read_action(const QJsonValue& action);

}  // namespace protocol::marcha_table
