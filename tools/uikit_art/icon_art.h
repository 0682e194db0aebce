#pragma once

#include "uikit_art/art_set.h"

namespace uikit_art {

// The back-door icon of exit buttons, the countdown pictures and the page icons.
class IconArt {
public:
    static ArtSet paint();
};

}  // namespace uikit_art
