#include "stage/water_spots.h"

namespace stage {

// The table is generated from the painted forest at build time; a build without the art
// tools has none, and the scenery then shows no glints.
const std::vector<int> WaterSpots::SPOTS = {
#if __has_include("stage/water_spots_table.inc")
#include "stage/water_spots_table.inc"
#endif
};

}  // namespace stage
