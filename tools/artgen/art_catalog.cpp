#include "artgen/art_catalog.h"

#include "artgen/arena_art.h"
#include "artgen/badge_atlas.h"
#include "artgen/board_art.h"
#include "artgen/forest_art.h"
#include "artgen/look_art.h"
#include "artgen/match_art.h"
#include "artgen/piece_sets.h"
#include "artgen/promotion_panel.h"

namespace artgen {

std::vector<ArtJob> ArtCatalog::jobs()
{
    std::vector<ArtJob> all;
    const auto add = [&all](std::vector<ArtJob> more) {
        for (auto& j : more) all.push_back(std::move(j));
    };
    add(PieceSets::jobs());
    add(BoardArt::jobs());
    add(PromotionPanel::jobs());
    add(ForestArt::jobs());
    add(BadgeAtlas::jobs());
    add(ArenaArt::jobs());
    add(LookArt::jobs());
    add(MatchArt::jobs());
    return all;
}

std::vector<DataJob> ArtCatalog::data()
{
    // The water glints of the forest scenery, read off the painted stream: x and y pairs.
    return {{"presentation_v019/water_spots.txt", [] { return ForestArt::water_spots_text(); }}};
}

}  // namespace artgen
