#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QList>
#include <QString>
#include <QStringList>

#include "chess/result.h"
#include "chess/rules.h"
#include "protocol/fields.h"
#include "protocol/link.h"

// The private-room server's wire. Its types carry no prefix: the room server speaks nothing
// else. A colour is "w" or "b"; a cell is [x, y], [-1, -1] for none.
namespace protocol::rooms {

// Client to server.
inline constexpr QLatin1StringView CREATE{"create"};
inline constexpr QLatin1StringView JOIN{"join"};
inline constexpr QLatin1StringView RESUME{"resume"};
inline constexpr QLatin1StringView LEAVE{"leave"};
inline constexpr QLatin1StringView RESIGN{"resign"};
inline constexpr QLatin1StringView RESTART{"restart"};
inline constexpr QLatin1StringView MOVE{"move"};
inline constexpr QLatin1StringView PROMOTE{"promote"};
inline constexpr QLatin1StringView PING = link::PING;
// Server to client.
inline constexpr QLatin1StringView WELCOME{"welcome"};
inline constexpr QLatin1StringView STATE{"state"};
inline constexpr QLatin1StringView PONG = link::PONG;
// A refusal: link::Error with its message only.
inline constexpr QLatin1StringView ERROR = link::ERROR;

inline constexpr int CODE_LENGTH = 6;

// "join": a room by its code, as typed.
struct Join {
    QString room;
};
QJsonObject write(const Join& join);
chess::Result<Join> read_join(const QJsonObject& message);

// "resume": a seat taken again with its token.
struct Resume {
    QString room;
    QString token;
};
QJsonObject write(const Resume& resume);
chess::Result<Resume> read_resume(const QJsonObject& message);

// The room a join or a resume names; empty when it names none.
QString room_of(const QJsonObject& message);

// The player's name a "create", "join" or "resume" may carry, for the other seat to read:
// plain text of at most NAME_CHARS characters, without control or format characters; empty
// when missing or nothing is left. Never a reason to refuse the greeting.
inline constexpr int NAME_CHARS = 24;
inline constexpr QLatin1StringView NAME{"name"};
QString name_of(const QJsonObject& message);
QString clean_name(const QString& name);

// The revision a move or a promotion was made on.
chess::Result<int> read_revision(const QJsonObject& message);

// "move". Each cell must be a pair; a coordinate that is not a whole number reads as -1, a
// cell off the board, which the server refuses as an illegal move rather than a bad message.
struct Move {
    int revision = 0;
    chess::Cell from;
    chess::Cell to;
};
QJsonObject write(const Move& move);
chess::Result<Move> read_move(const QJsonObject& message);

// "promote": the piece ("Q", "R", "B" or "N") a pawn on the last rank becomes.
struct Promote {
    int revision = 0;
    char kind = 'Q';
};
QJsonObject write(const Promote& promote);
chess::Result<Promote> read_promote(const QJsonObject& message);

// "welcome": the seat given, with the token that takes it back.
struct Welcome {
    QString room;
    QString color;
    QString token;
};
QJsonObject write(const Welcome& welcome);
// The room a code of CODE_LENGTH letters and digits, the token 1-256 of them.
chess::Result<Welcome> read_welcome(const QJsonObject& message);

// One piece on the board: its cell and its code ("wP").
struct Square {
    chess::Cell cell;
    QString piece;
    bool operator==(const Square&) const = default;
};

// "state": the whole room after every change.
struct State {
    int revision = 0;
    QList<Square> board;
    QString turn;
    QString status;
    bool game_over = false;
    bool promotion_pending = false;
    QString promotion_color;
    chess::Cell promotion_cell = chess::EMPTY;
    chess::Cell last_from = chess::EMPTY;
    chess::Cell last_to = chess::EMPTY;
    QStringList captured_white;
    QStringList captured_black;
    int move_count = 0;
    bool started = false;
    bool white_connected = false;
    bool black_connected = false;
    QStringList restart_votes;
    // The names the seats gave; empty when a seat gave none (or an older server sends none).
    QString white_name;
    QString black_name;
    // The complete rules' part of the position (an older server sends none of it).
    QString rights;
    chess::Cell ep = chess::EMPTY;
    int halfmove = 0;
};
QJsonObject write(const State& state);
// Refuses a state no room can be in: pieces off the board or on one cell twice, unknown
// piece codes or colours, counters out of range.
chess::Result<State> read_state(const QJsonObject& message);

}  // namespace protocol::rooms
