#pragma once

#include "uikit_art/art_set.h"

namespace uikit_art {

// The kit pictures of "ui_kit/art": buttons, boxes, fields and panels whose corners fit the
// kit's nine-slice margins, plus the title plate, the section line and the search icon.
class KitArt {
public:
    static ArtSet paint();
};

}  // namespace uikit_art
