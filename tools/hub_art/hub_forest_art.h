#pragma once

#include <QImage>

namespace hub_art {

// The living home forest and the water spirit. The regions the ambience layer animates (the
// canopy gap, the cat's belly, the beast's nostrils) are those of
// src/stage/home_fx_regions.h, so the painting and the animation share one table.
class HubForestArt {
public:
    static QImage paint_forest();
    static QImage paint_spirit();
};

}  // namespace hub_art
