#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "chess/rules.h"
#include "protocol/matches.h"
#include "standin/standings.h"

class QWebSocket;

namespace search {
class Search;
}

namespace standin {

// Who sits on one side of a match.
struct Seat {
    // "u:" + user id for an account, "g:" + guest digest for a guest; empty for the computer.
    QString identity;
    QString user_id;
    QWebSocket* socket = nullptr;  // null while the player is away
    bool ai = false;
    QJsonObject record;             // the player record, without `connected`
    mutable QByteArray record_json;  // `record` as compact JSON, made on first use
    qint64 away_since = -1;         // monotonic ms when the link dropped
    bool wants_rematch = false;
    bool left = false;              // gone for good after the end (rematch closed)
    bool deleted = false;           // the account was deleted: nothing is sent or written
};

// One online chess match on the server: the authoritative position, both clocks, the open
// draw offer and the rematch wishes. Times are monotonic milliseconds.
struct ChessMatch {
    QString id;
    QString kind;  // "ranked" or "casual"
    QString mode;
    QString mode_name;
    std::array<Seat, 2> seats;  // 0 white, 1 black
    chess::Rules rules;
    QString status = QStringLiteral("starting");
    qint64 starts_at = 0;
    qint64 white_ms = 0;
    qint64 black_ms = 0;
    char active = 0;     // the colour whose clock runs, 0 for none
    qint64 turn_at = 0;  // when the active clock last started
    char draw_offer = 0;
    int draw_min_ply = 2;
    struct LastMove {
        chess::Cell from;
        chess::Cell to;
        std::string captured;
    };
    std::optional<LastMove> last_move;
    qint64 finished_at = 0;
    bool rematch_closed = false;
    std::array<QJsonObject, 2> results;
    // The computer's engine and the number of the search it runs (0 for none).
    std::shared_ptr<search::Search> engine;
    int thinking = 0;

    bool ranked() const { return kind == protocol::matches::RANKED; }
    static int seat_of(char color) { return color == chess::WHITE ? 0 : 1; }
    static char color_of(int seat) { return seat == 0 ? chess::WHITE : chess::BLACK; }
    // The seat that link and identity hold, or -1.
    int seat_for(QWebSocket* socket, const QString& identity) const;
    int seat_for(const QString& identity) const;

    // The time left on that clock now; never below 0.
    qint64 remaining(char color, qint64 now) const;
    // Stops the running clock at `now`, charging the time since `turn_at`.
    void charge(qint64 now);
    // The "_state" message as JSON text, written directly: it goes to both players after every
    // move, and building it as a JSON object and then serializing it per player cost more than
    // the rest of a move.
    QString state_text(qint64 now) const;
    QJsonObject player(int seat) const;
};

// Rhythm ids and their names and lengths: "ranked_5min" is "RÁPIDA", five minutes a side.
struct Rhythms {
    static QString name(const QString& mode);
    // Milliseconds per side, 0 for an id that is not a rhythm.
    static qint64 length_ms(const QString& mode);
};

// The side `color` can still give mate with what it has on the board (a lone king, or a king
// with a single knight or bishop, cannot), which decides whether a fallen flag loses.
bool can_mate(const chess::Rules& rules, char color);

}  // namespace standin
