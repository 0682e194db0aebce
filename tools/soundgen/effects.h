#pragma once

#include "dsp.h"

namespace soundgen {

// The chess cues and the tap cue. The impact of each lands at the offset the game audio
// uses to time it against the end of a slide: 0.5 s for the move knock (a soft slide leads
// in), 0.07 s for capture and castling, at the start for the promotion and end cues.
Mono move_knock();
Mono capture_clack();
Mono castle_knocks();
Mono promotion_chime();
Mono game_end();
Mono ui_tap();

inline constexpr double MOVE_HIT = 0.5;
inline constexpr double CAPTURE_HIT = 0.07;
inline constexpr double CASTLE_HIT = 0.07;

}  // namespace soundgen
