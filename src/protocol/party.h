#pragma once

#include <QLatin1StringView>

// The four-player party tables (marcha, xeque): a place in their queue and the table's life.
namespace protocol::party {

inline constexpr QLatin1StringView PREFIX{"party_"};

// The games that seat four.
inline constexpr QLatin1StringView GAME_XEQUE{"xeque"};
inline constexpr QLatin1StringView GAME_MARCHA{"marcha"};

// The queue. Client to server: {game}.
inline constexpr QLatin1StringView QUEUE{"party_queue"};
inline constexpr QLatin1StringView QUEUE_CANCEL{"party_queue_cancel"};
// Server to client: queued {game, group, waiting}; status {game, group, waiting};
// error {message}; cancelled {by_friend, error}.
inline constexpr QLatin1StringView QUEUED{"party_queued"};
inline constexpr QLatin1StringView QUEUE_STATUS{"party_queue_status"};
inline constexpr QLatin1StringView QUEUE_ERROR{"party_queue_error"};
inline constexpr QLatin1StringView QUEUE_CANCELLED{"party_queue_cancelled"};

// The room. Client to server: action {room_id, action}; leave {room_id}.
inline constexpr QLatin1StringView ACTION{"party_action"};
inline constexpr QLatin1StringView LEAVE{"party_leave"};
// After a reconnect, {room_id} of the table shown: party_none when the account holds no seat,
// the seat's party_start (resumed) when it is not on this link yet or at another table.
inline constexpr QLatin1StringView RESUME{"party_resume"};
// Server to client: start {game, room_id, players, snapshot, resumed, ended};
// event {room_id, ev, snapshot, play | reason | result | who}; error {room_id, message,
// snapshot}; none {}.
inline constexpr QLatin1StringView START{"party_start"};
inline constexpr QLatin1StringView EVENT{"party_event"};
inline constexpr QLatin1StringView ERROR{"party_error"};
inline constexpr QLatin1StringView NONE{"party_none"};

// The kinds of a party_event (`ev`).
namespace ev {
inline constexpr QLatin1StringView PLAY{"play"};
inline constexpr QLatin1StringView MOVE{"move"};
inline constexpr QLatin1StringView CHALLENGE{"challenge"};
inline constexpr QLatin1StringView ROUND{"round"};
inline constexpr QLatin1StringView TURN{"turn"};
inline constexpr QLatin1StringView PRESENCE{"presence"};
inline constexpr QLatin1StringView LEFT{"left"};
inline constexpr QLatin1StringView END{"end"};
}  // namespace ev

// The kinds of a party_action's `action` ({kind, idx} for a play).
namespace act {
inline constexpr QLatin1StringView PLAY{"play"};
inline constexpr QLatin1StringView ACCEPT{"accept"};
inline constexpr QLatin1StringView CHALLENGE{"challenge"};
}  // namespace act

// A play's `reason` when the server played for a seat whose time ran out.
inline constexpr QLatin1StringView REASON_TIMEOUT{"timeout"};

// The fields of the queue and room messages, shared by both games.
namespace field {
inline constexpr QLatin1StringView GAME{"game"};
inline constexpr QLatin1StringView GROUP{"group"};
inline constexpr QLatin1StringView WAITING{"waiting"};
inline constexpr QLatin1StringView MESSAGE{"message"};
inline constexpr QLatin1StringView BY_FRIEND{"by_friend"};
inline constexpr QLatin1StringView ERROR{"error"};
inline constexpr QLatin1StringView ROOM_ID{"room_id"};
inline constexpr QLatin1StringView PLAYERS{"players"};
inline constexpr QLatin1StringView SNAPSHOT{"snapshot"};
inline constexpr QLatin1StringView RESUMED{"resumed"};
inline constexpr QLatin1StringView ENDED{"ended"};
inline constexpr QLatin1StringView EV{"ev"};
inline constexpr QLatin1StringView PLAY{"play"};
inline constexpr QLatin1StringView REASON{"reason"};
inline constexpr QLatin1StringView RESULT{"result"};
inline constexpr QLatin1StringView WHO{"who"};
inline constexpr QLatin1StringView ACTION{"action"};
inline constexpr QLatin1StringView KIND{"kind"};
inline constexpr QLatin1StringView IDX{"idx"};
// A snapshot's stamp: the server's clock (that of its pongs) when it was read, so a turn's
// `turn_left_ms` places its deadline.
inline constexpr QLatin1StringView AT_MS{"at_ms"};
// A player entry of `players`.
inline constexpr QLatin1StringView NAME{"name"};
inline constexpr QLatin1StringView USER_ID{"user_id"};
inline constexpr QLatin1StringView BOT{"bot"};
inline constexpr QLatin1StringView AVATAR{"avatar"};
inline constexpr QLatin1StringView CONNECTED{"connected"};
inline constexpr QLatin1StringView LEFT{"left"};
}  // namespace field

}  // namespace protocol::party
