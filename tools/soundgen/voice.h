#pragma once

#include "dsp.h"

namespace soundgen {

// Synthetic voices: a glottal pulse through moving formant filters, with fricative and burst
// noise, read from a list of sounds. No recording is involved.
Mono shout_xeque();        // "XEQUE!", shouted high and bright
Mono doomed_xeque_mate();  // "xeque-mate", low, slow and falling, doubled an octave down

}  // namespace soundgen
