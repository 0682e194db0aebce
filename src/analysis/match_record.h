#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "chess/rules.h"

namespace analysis {

// One recorded chess game as the analysis keeps it: the mode, who played which colour, the
// moves as UCI text from the start position, the plies marked for review, the result and the
// times. Its dictionary form (fourteen keys) is what the match history and the stored reports
// write as JSON.
struct MatchRecord {
    // A private-room game: the room's seats, no match id.
    static constexpr char ROOM_MODE[] = "room";

    QString mode;                         // bot, local, ranked, casual, room
    QString human_color = QStringLiteral("w");  // "w" or "b"; empty for a local game
    QString player_name;
    QString opponent_name;
    QStringList moves;  // UCI texts
    QList<int> marked;  // indexes of moves marked for review, each once, in marking order
    QString result;     // win, loss, draw; in a local game w, b or draw
    QString result_reason;
    qint64 started_at = 0;  // Unix seconds
    qint64 finished_at = 0;
    QString match_id;
    bool finished = false;
    QString start_fen;  // empty when the game began from the standard position
    // The start FEN was read off the drawn board and may lack castling, en passant and clocks.
    bool start_fen_approx = false;

    void finish(const QString& result_value, const QString& reason, qint64 now = 0)
    {
        result = result_value;
        result_reason = reason;
        finished = true;
        finished_at = now;
    }

    // The standard position, or the start FEN's; none when that FEN cannot be read.
    std::optional<chess::Rules> start_position() const;
    // The start position after the first min(n, moves) moves; none when a move does not
    // parse or is illegal.
    std::optional<chess::Rules> position_after(int n) const;

    QJsonObject to_dict() const;
    // Missing keys take the defaults above; numbers may come back from JSON as reals.
    static MatchRecord from_dict(const QJsonObject& dict);
};

}  // namespace analysis
