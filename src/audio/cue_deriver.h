#pragma once

#include <QString>
#include <vector>

#include "audio/board_snapshot.h"

namespace audio {

// One cue found in a frame. Move cues are timed to land on the end of the slide; the others
// play at once.
struct CueEvent {
    QString id;
    bool move = false;
    friend bool operator==(const CueEvent&, const CueEvent&) = default;
};

// Derives the chess cues from the difference between the board seen this frame and the one
// seen last frame:
// - exactly one ply since last frame sounds a move cue (promotion, castling, capture or a plain
//   move, first match wins); a jump of several plies, a reset or an undo is silent;
// - a promotion choice that closes without a promotion move sounds `promotion` once;
// - a game that ends while armed (seen running) sounds `fim` or `empate` from the status text.
class CueDeriver {
public:
    std::vector<CueEvent> step(const BoardSnapshot& board);

private:
    int _previous_count = -1;  // -1: no previous frame, no move cue
    int _previous_captures = 0;
    chess::Board _previous_board;
    bool _end_armed = false;
    bool _was_promotion = false;
};

}  // namespace audio
