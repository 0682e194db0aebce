#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace analysis {

// One engine answer about a position. Scores are from the side to move's view: `mate` is the
// number of moves to mate, negative when the side to move is mated, 0 for none (and then `cp`
// holds the score). Callers receive it inside a std::optional; no value means no answer
// (blocked, cancelled or nothing received). An answer that only saw "bestmove" holds that
// alone, so readers see 0 and an empty pv for the rest.
struct EngineEval {
    int cp = 0;
    int mate = 0;
    QStringList pv;  // UCI moves
    int depth = 0;
    QString bestmove;  // UCI move, empty when none
    // Only for a finished position on the built-in search: "mate", "stalemate", "material",
    // "fifty_moves" or "repetition".
    QString terminal;

    friend bool operator==(const EngineEval&, const EngineEval&) = default;
};

// One line of a multi-line search: its score and the first move of its variation.
struct EngineLine {
    int cp = 0;
    int mate = 0;
    QString move;
    int depth = 0;

    friend bool operator==(const EngineLine&, const EngineLine&) = default;
};

// The answer of a move search: the best move, the lines by multipv index (1 is the main
// line) and the milliseconds from sending the position to the end.
struct EngineMove {
    QString bestmove;
    QMap<int, EngineLine> lines;
    qint64 ms = 0;

    friend bool operator==(const EngineMove&, const EngineMove&) = default;
};

}  // namespace analysis
