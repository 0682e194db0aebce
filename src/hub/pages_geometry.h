#pragma once

#include <QRectF>
#include <QSizeF>

namespace hub {

// Where the painted pieces of the history, about and leagues pages lie, in the pixels of
// their own pictures. The art generator paints at these rectangles and the pages lay their
// controls over the same ones.
struct HistoryGeometry {
    static constexpr QSizeF REF{1672.0, 941.0};
    static constexpr QRectF TITLE{436.0, 34.0, 800.0, 96.0};
    static constexpr double TAB_TOP = 146.0;
    static constexpr double TAB_H = 64.0;
    static constexpr double TAB_LEFT = 70.0;
    static constexpr double TAB_W = 212.0;
    static constexpr double TAB_GAP = 8.0;
    static constexpr QRectF tab(int i) { return {TAB_LEFT + (TAB_W + TAB_GAP) * i, TAB_TOP, TAB_W, TAB_H}; }
    static constexpr QRectF SCROLL{70.0, 228.0, 1476.0, 572.0};
    static constexpr QRectF BAR{1560.0, 228.0, 42.0, 572.0};
    static constexpr QRectF UP{1560.0, 228.0, 42.0, 42.0};
    static constexpr QRectF DOWN{1560.0, 758.0, 42.0, 42.0};
    static constexpr QRectF TRACK{1560.0, 410.0, 42.0, 346.0};   // plain trough
    static constexpr QRectF GRAB{1560.0, 272.0, 42.0, 120.0};   // the grabber at rest
    static constexpr QRectF BACK{90.0, 820.0, 420.0, 80.0};
    static constexpr double ROW_W = 1476.0;
    static constexpr double ROW_H = 96.0;
    static constexpr double ROW_GAP = 8.0;
    static constexpr QSizeF ROW_REF{1476.0, 96.0};
    // Inside a row.
    static constexpr QRectF ROW_ACTION{1250.0, 10.0, 210.0, 76.0};
    static constexpr QRectF ROW_AGAIN{1020.0, 18.0, 220.0, 60.0};
};

struct AboutGeometry {
    static constexpr QSizeF REF{1772.0, 888.0};
    static constexpr QRectF TITLE{586.0, 26.0, 600.0, 86.0};
    static constexpr double ROW_LEFT = 60.0;
    static constexpr double ROW_W = 460.0;
    static constexpr double ROW_H = 92.0;
    static constexpr double ROW_TOP = 130.0;
    static constexpr double ROW_STEP = 104.0;
    static constexpr QRectF row(int i) { return {ROW_LEFT, ROW_TOP + ROW_STEP * i, ROW_W, ROW_H}; }
    static constexpr double ICON_X = 108.0;  // centre of the row icons
    static constexpr QRectF ROW_TITLE{142.0, 0.0, 270.0, 92.0};  // inside a row
    static constexpr QRectF BACK{70.0, 766.0, 410.0, 80.0};
    static constexpr QRectF PANE{530.0, 130.0, 1190.0, 716.0};
    static constexpr QRectF BIG_ICON{570.0, 170.0, 150.0, 150.0};
    static constexpr QRectF HEAD{750.0, 190.0, 580.0, 110.0};
    static constexpr double LEAD_TOP = 384.0;
    static constexpr double BODY_TOP_WITH_LEAD = 470.0;
    static constexpr double TEXT_LEFT = 580.0;
    static constexpr double TEXT_W = 1090.0;
    static constexpr double TEXT_BOTTOM = 746.0;
    static constexpr double BUTTONS_TOP = 676.0;
    static constexpr QRectF DISCORD{580.0, 690.0, 530.0, 64.0};
    static constexpr QRectF INSTAGRAM{1130.0, 690.0, 540.0, 64.0};
    static constexpr QRectF SUPPORT{580.0, 766.0, 1090.0, 64.0};
};

struct LeaguesGeometry {
    static constexpr QSizeF REF{1672.0, 941.0};
    static constexpr QRectF HEADER{336.0, 30.0, 1000.0, 62.0};
    static constexpr QRectF TROUGH{436.0, 96.0, 800.0, 16.0};
    static constexpr double TILE_LEFT = 64.0;
    static constexpr double TILE_W = 130.0;
    static constexpr double TILE_STEP = 141.0;
    static constexpr double TILE_TOP = 132.0;
    static constexpr double TILE_H = 150.0;
    static constexpr QRectF tile(int i) { return {TILE_LEFT + TILE_STEP * i, TILE_TOP, TILE_W, TILE_H}; }
    static constexpr QRectF status(int i) { return {TILE_LEFT + TILE_STEP * i - 6, 286.0, TILE_W + 12, 26.0}; }
    static constexpr QRectF DETAIL{64.0, 330.0, 640.0, 400.0};
    static constexpr QRectF BADGE{94.0, 356.0, 170.0, 170.0};
    static constexpr QRectF DETAIL_TITLE{284.0, 360.0, 400.0, 60.0};
    static constexpr QRectF CHIP{284.0, 430.0, 180.0, 40.0};
    static constexpr QRectF DESCRIPTION{94.0, 548.0, 590.0, 170.0};
    static constexpr QRectF REWARDS_CAPTION{744.0, 340.0, 864.0, 50.0};
    static constexpr QRectF REWARDS{744.0, 396.0, 864.0, 334.0};
    // The art's well around the caption and the rewards, wide enough for the dark box the
    // page lays over the rewards (6 units past them) to stay inside its border.
    static constexpr QRectF REWARDS_WELL{734.0, 336.0, 884.0, 404.0};
    static constexpr QRectF BACK{64.0, 790.0, 420.0, 90.0};
    static constexpr QRectF PIECES{1100.0, 770.0, 508.0, 124.0};
    static constexpr QRectF PIECES_TITLE{1236.0, 784.0, 360.0, 50.0};
    static constexpr QRectF PIECES_SUB{1236.0, 836.0, 360.0, 40.0};
    static constexpr QRectF INFO{508.0, 790.0, 570.0, 90.0};
};

}  // namespace hub
