#pragma once

#include "uikit_art/art_set.h"

namespace uikit_art {

// The two home modal frames: landscape 1672 x 941 and portrait 900 wide, with their title
// bands, back plates and body areas at the rectangles the modal base lays out.
class ModalArt {
public:
    static ArtSet paint();
};

}  // namespace uikit_art
