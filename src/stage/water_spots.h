#pragma once

#include <vector>

namespace stage {

// Where the stream of the forest art shows water: whole-number pixel positions of the
// 1672 × 941 painting, from its top-left corner, flat as x, y, x, y … on a 4 px grid. The
// build reads them off the painted picture itself, so they follow the art.
class WaterSpots {
public:
    static const std::vector<int> SPOTS;
};

}  // namespace stage
