#pragma once

#include <string>

#include "dsp.h"

namespace soundgen {

// One looping track. Everything is scheduled as notes on a circle of `bars` bars: a note
// that rings past the end continues at the start, and the room runs round the loop twice,
// so the end flows into the beginning with no seam.
struct TrackStyle {
    std::string name;
    double tonic;  // Hz of the drone's root
    int mode[7];   // semitones of the mode's degrees
    double bpm;
    int bars;            // of three beats
    int progression[8];  // chord root degree for each four-bar section
    int lead;            // 0 lute, 1 harp, 2 recorder
    int lead_octave;     // above the tonic
    bool drum;
    double pad_level;
    double arp_level;
    uint64_t seed;
    bool side_drum = false;  // a marching snare: accent, tap, and a flam into the next bar
};

Stereo compose(const TrackStyle& style);

}  // namespace soundgen
