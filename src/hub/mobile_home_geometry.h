#pragma once

#include <QRectF>
#include <QSizeF>
#include <array>

namespace hub {

// The portrait art home's design space (854 x 1842, the artwork's own pixels): where the
// generator paints the plates and where the view lays its hotspots and live widgets.
struct MobileHomeGeometry {
    static constexpr QSizeF DESIGN{854, 1842};
    static constexpr double NAV_TOP = 1655;
    static constexpr double NAV_H = 187;
    static constexpr double NAV_FADE = 34;
    static constexpr QRectF GROUND{0, 1600, 854, 90};
    static constexpr double MIN_H = 1712;

    static constexpr QRectF CLUB{22, 30, 372, 86};
    // The painted sound plate; the top row ends at its right edge.
    static constexpr QRectF SOUND{762, 38, 66, 70};
    static constexpr double TOP_W = 66;
    static constexpr double TOP_GAP = 5;
    static constexpr QRectF top_slot(int slot)
    {
        return QRectF(SOUND.right() - TOP_W - slot * (TOP_W + TOP_GAP), SOUND.top(), TOP_W,
                      SOUND.height());
    }
    static constexpr QRectF LOGO{127, 128, 600, 200};

    static constexpr QRectF CARD{36, 350, 782, 236};
    static constexpr QRectF PORTRAIT{66, 376, 184, 184};
    static constexpr QRectF NAME{276, 382, 356, 54};
    static constexpr QRectF LEAGUE{276, 442, 356, 38};
    static constexpr QRectF BAR{276, 492, 330, 20};
    static constexpr QRectF TITLE{276, 522, 356, 40};
    static constexpr QRectF SHIELD{650, 380, 140, 164};
    static constexpr QRectF SHIELD_NICHE{636, 368, 168, 188};

    // The seven menu plates: three full-width rows, then the 2 x 2 grid.
    static constexpr std::array<QRectF, 7> MENU{{
        {36, 610, 782, 148},
        {36, 772, 782, 148},
        {36, 934, 782, 148},
        {36, 1246, 384, 150},
        {434, 1246, 384, 150},
        {36, 1410, 384, 150},
        {434, 1410, 384, 150},
    }};
    // Title and subtitle rectangles inside a plate (relative to it).
    static constexpr QRectF ROW_TITLE{196, 28, 540, 54};
    static constexpr QRectF ROW_SUB{196, 90, 540, 34};
    static constexpr QRectF GRID_TITLE{26, 92, 332, 42};
    static constexpr QRectF PASS{36, 1098, 782, 132};
    static constexpr QRectF HELP{60, 1576, 734, 66};
    static constexpr QRectF HELP_LEFT{60, 1576, 362, 66};
    static constexpr QRectF HELP_RIGHT{432, 1576, 362, 66};
    // The help strip never rises above this, a few units under the grid.
    static constexpr double HELP_MIN_TOP = 1566;

    // The five tabs of the navigation band.
    static constexpr double TAB_W = 854.0 / 5.0;
    static constexpr QRectF tab(int i) { return QRectF(i * TAB_W + 6, 1690, TAB_W - 12, 146); }
    static constexpr QRectF tab_caption(int i)
    {
        return QRectF(i * TAB_W + 4, 1796, TAB_W - 8, 32);
    }
};

}  // namespace hub
