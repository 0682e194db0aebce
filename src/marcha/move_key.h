#pragma once

#include <string>

#include "marcha/records.h"

namespace marcha {

// The identity of a move as compact JSON text: [kind, card, pawn, steps, target, parts,
// target_seat], with [] for a missing pawn or target, 0 for missing steps, -1 for a missing
// target seat and the parts as [pawn, steps] pairs, for example
// ["split",3,[],0,[],[[[0,1],4],[[0,2],3]],-1]. Equal moves have equal keys; the rank is
// left out. The screen keys its hint cache with it.
std::string move_key(const Move& move);

}  // namespace marcha
