#include "presentation_v019/water_spots.h"

namespace presentation_v019 {

// The table is generated from the painted forest at build time; a build without the art
// tools has none, and the scenery then shows no glints.
const std::vector<int> WaterSpots::SPOTS = {
#if __has_include("presentation_v019/water_spots_table.inc")
#include "presentation_v019/water_spots_table.inc"
#endif
};

}  // namespace presentation_v019
