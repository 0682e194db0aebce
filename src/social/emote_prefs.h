#pragma once

// The emote switch lives with the emote art, low enough for the hub and the match screens to
// reach it too; the social screens know it by this name.
#include "emote/emote_prefs.h"

namespace social {
using EmotePrefs = ::emote::EmotePrefs;
}
