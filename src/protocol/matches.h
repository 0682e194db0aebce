#pragma once

#include <QJsonObject>
#include <QLatin1StringView>
#include <QString>
#include <optional>

#include "chess/result.h"
#include "chess/rules.h"
#include "protocol/fields.h"

// Online chess: the ranked and the casual family share one set of messages, each type being
// the family's name, "_" and what it is ("ranked_queue", "casual_state", ...). A server of an
// older kind answered in a shared "match_" form, which clients still read.
namespace protocol::matches {

inline constexpr QLatin1StringView RANKED{"ranked"};
inline constexpr QLatin1StringView CASUAL{"casual"};
inline constexpr QLatin1StringView RANKED_PREFIX{"ranked_"};
inline constexpr QLatin1StringView CASUAL_PREFIX{"casual_"};
inline constexpr QLatin1StringView GENERIC_PREFIX{"match_"};

// What each message is, after the family's prefix.
// Client to server:
inline constexpr QLatin1StringView QUEUE{"queue"};
inline constexpr QLatin1StringView CANCEL{"cancel"};
inline constexpr QLatin1StringView SYNC{"sync"};
inline constexpr QLatin1StringView MOVE{"move"};
inline constexpr QLatin1StringView RESIGN{"resign"};
inline constexpr QLatin1StringView DRAW_OFFER{"draw_offer"};
inline constexpr QLatin1StringView DRAW_ACCEPT{"draw_accept"};
inline constexpr QLatin1StringView DRAW_DECLINE{"draw_decline"};
inline constexpr QLatin1StringView REMATCH{"rematch"};
inline constexpr QLatin1StringView REMATCH_CANCEL{"rematch_cancel"};
// Server to client:
inline constexpr QLatin1StringView QUEUED{"queued"};
inline constexpr QLatin1StringView CANCELLED{"cancelled"};
inline constexpr QLatin1StringView FOUND{"found"};
inline constexpr QLatin1StringView STATE{"state"};
inline constexpr QLatin1StringView IDLE{"idle"};
inline constexpr QLatin1StringView RESULT{"result"};
inline constexpr QLatin1StringView DRAW_DECLINED{"draw_declined"};
inline constexpr QLatin1StringView REMATCH_STATUS{"rematch_status"};
inline constexpr QLatin1StringView ERROR{"error"};

// The `clock` record of a "<kind>_state": each side's time left and the side whose clock runs.
inline constexpr QLatin1StringView CLOCK{"clock"};
inline constexpr QLatin1StringView CLOCK_W_MS{"w_ms"};
inline constexpr QLatin1StringView CLOCK_B_MS{"b_ms"};
inline constexpr QLatin1StringView CLOCK_ACTIVE{"active"};
// The server's monotonic milliseconds when it read `w_ms` and `b_ms`, on the clock of its
// "pong" `server_ms`. Our addition: an outside server may leave it out.
inline constexpr QLatin1StringView CLOCK_AT_MS{"at_ms"};

// "ranked" + "queue" -> "ranked_queue".
QString type(const QString& kind, QLatin1StringView what);
// The family ("ranked" or "casual") and what a type is; none for a type of neither family.
struct Split {
    QString kind;
    QString what;
};
std::optional<Split> split(const QString& type);

// "<kind>_queue": a place in the queue of one rhythm ("ranked_5min").
struct Queue {
    QString kind;
    QString mode;
};
QJsonObject write(const Queue& queue);
chess::Result<Queue> read_queue(const QJsonObject& message);

// "<kind>_queued": the place was taken.
struct Queued {
    QString kind;
    QString mode;
};
QJsonObject write(const Queued& queued);
chess::Result<Queued> read_queued(const QJsonObject& message);

// "<kind>_found": a match was made; `you` is "w" or "b", `opponent` the other's player record.
struct Found {
    QString kind;
    QString match_id;
    QString mode;
    QString mode_name;
    QString you;
    QJsonObject opponent;
};
QJsonObject write(const Found& found);
chess::Result<Found> read_found(const QJsonObject& message);

// "<kind>_move": cells as [x, y] inside the board, x the file from a, y the rank from 8.
// The promotion piece is one of "QRBN" ("Q" when left out).
struct Move {
    QString kind;
    QString match_id;
    chess::Cell from;
    chess::Cell to;
    char promotion = 'Q';
};
QJsonObject write(const Move& move);
chess::Result<Move> read_move(const QJsonObject& message);

// The ranked part of a result: the league points before and after.
struct LeagueChange {
    int pl_before = 0;
    int pl_after = 0;
    int pl_change = 0;
    int league_before = 0;
    int league_after = 0;
    bool promoted = false;
    bool demoted = false;
    int challenger_slots = 0;
    bool early = false;
    QString early_text;
    QJsonObject stats;  // the standing after (or before, when it was not saved)
};

// "<kind>_result": how one player's match ended. `outcome` is "win", "loss" or "draw".
struct MatchResult {
    QString kind;
    QString match_id;
    QString mode;
    QString mode_name;
    QString outcome;
    QString reason;
    QString reason_text;
    int plies = 0;
    bool saved = true;
    std::optional<LeagueChange> league;  // ranked matches
};
QJsonObject write(const MatchResult& result);
chess::Result<MatchResult> read_result(const QJsonObject& message);

// "<kind>_rematch_status": both players' wish for another game.
struct RematchStatus {
    QString kind;
    QString match_id;
    bool mine = false;
    bool theirs = false;
    bool closed = false;
    bool declined = false;
    QString message;
};
QJsonObject write(const RematchStatus& status);
chess::Result<RematchStatus> read_rematch_status(const QJsonObject& message);

// "<kind>_error".
struct Error {
    QString kind;
    QString code;
    QString message;
};
QJsonObject write(const Error& error);
chess::Result<Error> read_error(const QJsonObject& message);

// The messages that only name their match: "<kind>_sync", "_resign", "_draw_offer",
// "_draw_accept", "_draw_decline", "_rematch", "_rematch_cancel", "_idle", "_draw_declined".
QJsonObject write_about(const QString& kind, QLatin1StringView what, const QString& match_id);
// The match a message names; empty when it names none.
QString match_of(const QJsonObject& message);

}  // namespace protocol::matches
