#pragma once

// The match HUD of an online screen object is its pair of player strips.
#include "ranked/match_strips.h"

namespace ranked {
using MatchHud = MatchStrips;
}
