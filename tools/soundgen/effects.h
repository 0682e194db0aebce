#pragma once

#include <vector>

#include "dsp.h"

namespace soundgen {

// Building blocks shared by every cue.
struct Mode {
    double freq;
    double amp;
    double decay;  // seconds to fall by 1/e
};
// A struck body: damped sine modes and a short band-passed contact burst at `bright` Hz.
Mono modal_hit(const std::vector<Mode>& modes, double length, double attack, double contact,
               double bright, uint64_t seed);
// The dry sound with a short room tail added (the result is 0.35 s longer).
Mono with_room(const Mono& dry, double wet, double size, uint64_t seed);
// High-pass, fades, DC out and the common cue level of -1 dBFS.
void finish(Mono& m, double fade_in, double fade_out);
// A gut string (Karplus-Strong) and a small bronze bell.
Mono pluck(double freq, double length, double brightness, uint64_t seed);
Mono bell(double freq, double length, double level);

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
