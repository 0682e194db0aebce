#pragma once

#include <QPointF>
#include <QRectF>
#include <array>

namespace stage {

// Where the living home forest (ui_v022/assets/home_forest_v9.png, 1672 x 941) holds what the
// ambience layer animates, in pixels of the painting from its top-left corner. The painter
// (tools/hub_art) and the ambience layer both read this table, so they cannot drift apart.
struct HomeFxRegions {
    static constexpr double WIDTH = 1672.0;
    static constexpr double HEIGHT = 941.0;

    struct Torch {
        QPointF centre;
        double glow_radius;
        bool flame;
    };
    // Four torch flames of the clearing and one far lantern that only glows.
    static constexpr std::array<Torch, 5> TORCHES{{
        {{481.5, 33.5}, 48.0, true},
        {{461.5, 512.8}, 48.0, true},
        {{1158.7, 394.9}, 34.0, true},
        {{1165.4, 779.8}, 34.0, true},
        {{836.0, 250.0}, 40.0, false},
    }};
    static constexpr QSizeF FLAME_BOX{32.0, 44.0};
    static constexpr double FLAME_TOP = 0.62;

    static constexpr QRectF WATER_BOX{0.0, 424.0, 568.0, 517.0};

    // The sleeping cat's belly.
    static constexpr QRectF BELLY_BOX{590.0, 812.0, 124.0, 76.0};
    static constexpr QPointF BELLY_CENTRE{652.0, 850.0};
    static constexpr QSizeF BELLY_RADII{52.0, 30.0};

    // The gap in the canopy the birds cross.
    static constexpr QRectF SKY_BAND{1080.0, 36.0, 440.0, 92.0};

    // The stone beast's nostrils: +1 puffs to the right, -1 to the left.
    struct Nostril {
        QPointF at;
        double direction;
    };
    static constexpr std::array<Nostril, 2> NOSTRILS{{{{1431.0, 858.0}, 1.0}, {{1399.0, 858.0}, -1.0}}};

    // Where the home hub puts the water spirit: over the stream.
    static constexpr QRectF SPIRIT_BOX{262.0, 606.0, 112.0, 112.0};
};

}  // namespace stage
