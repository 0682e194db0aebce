#pragma once

#include "dsp.h"

namespace soundgen {

// The card-table cues of XEQUE and MARCHA REAL: cards on felt, the deck, bells and drums in
// the same wooden, medieval family as the chess cues.
Mono cards_laid(int count);  // one, two or three cards slapped down
Mono card_played();
Mono card_discarded();
Mono card_turned();
Mono deck_intro();  // riffle, bridge and the deck squared, about 3 s
Mono your_turn();
Mono target_shown();
Mono challenge_hit();
Mono clock_tension();  // ticking that quickens and rises, about 2.4 s
Mono relief();
Mono clock_boom();
Mono seat_out();
Mono victory_fanfare();
Mono defeat_final();
Mono defeat_short();
Mono pawn_leaves();
Mono pawn_crowned();

}  // namespace soundgen
