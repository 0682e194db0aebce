#pragma once

#include <QRectF>
#include <QSizeF>
#include <QString>

namespace stage {

// Where the stage puts the board, the forest art and its own controls for a viewport: pure
// geometry, so every size can be checked without a window. Rectangles are in window pixels.
class StageLayout {
public:
    // The board node's own units: its 1024 canvas, the squares' corner and side.
    static constexpr double CANVAS = 1024.0;
    static constexpr QPointF ORIGIN{210.0, 186.0};
    static constexpr double BOARD = 600.0;
    static constexpr QPointF BOARD_CENTRE{510.0, 486.0};
    static constexpr double MATERIAL_W = 460.0;
    static constexpr double MATERIAL_H = 52.0;
    static constexpr double MATERIAL_MIN_W = 200.0;
    static constexpr double ONLINE_STRIP_INSET = 106.0;
    static constexpr QSizeF FOREST_SIZE{1672.0, 941.0};
    static constexpr QPointF FOREST_CENTRE{802.0, 445.5};
    static constexpr double WOOD_ART_BOARD_RATIO = (540.0 / 445.5) / (1080.0 / 1024.0);
    static constexpr double GAP = 8.0;
    static constexpr double RIM = 640.0 / 600.0;
    static constexpr double MIN_BOARD = 160.0;
    static constexpr QRectF HOME_BUTTON{24.0, 20.0, 196.0, 54.0};

    // The board node's whole visible part in its own units: the squares with their frame and
    // the status line below them.
    static constexpr QRectF BOARD_VISIBLE{180.0, 156.0, 660.0, 735.0};
    static constexpr double CLOCK_W = 170.0;
    static constexpr double CLOCK_H = 48.0;

    // The desk controls around the board on the desktop, for the overlap-free layout.
    struct Desk {
        double plaque_w = 0.0;  // 0: no plaque
        double plaque_h = 62.0;
        QSizeF panel;           // empty: no panel
        QSizeF panel_compact;   // the panel without its player row, for tight windows
        bool clocks = false;
    };

    struct Result {
        double board_scale = 1.0;  // screen pixels per board unit
        QRectF board;              // the 600 x 600 squares on screen
        QRectF board_node;         // the board node's whole 1024 canvas on screen
        QRectF forest;             // the forest art on screen
        QRectF home_button;
        QRectF strip_top;
        QRectF strip_bottom;
        // Phone only.
        QRectF bot_info;
        QRectF status;
        QRectF player_card;
        QRectF action_bar;
        QRectF top_slot;
        QRectF bottom_slot;
        bool portrait = false;
        bool crowded = false;
        bool bar_vertical = false;
        double button_h = 44.0;
        // Desktop desk controls (desk layout only).
        QRectF plaque;
        QRectF panel;
        QRectF clock_top;
        QRectF clock_bottom;
        bool fitted = false;         // the window is too small for the plain layout
        bool compact_panel = false;  // the panel drops its player row
    };

    // Desktop: the board fills the shorter side, its centre at the viewport's centre; the art
    // covers the viewport; the material strips beside the board.
    static Result desktop(const QSizeF& view, const QString& mode, QSizeF forest = FOREST_SIZE);
    // Desktop with the desk controls: the plain layout when nothing overlaps, else one fitted
    // to the window so that no two controls overlap and the board stays whole and on screen.
    static Result desk(const QSizeF& view, const QString& mode, const Desk& desk,
                       QSizeF forest = FOREST_SIZE);
    // The board's visible part on screen.
    static QRectF visible_board(const Result& r);
    // Whether any two of the desk controls and the board's visible part overlap, or one leaves
    // the view.
    static bool crowded(const Result& r, const QSizeF& view);
    // Phone, portrait or landscape by the safe area's shape; `bar_items` is the number of
    // visible buttons of the action bar.
    static Result phone(const QSizeF& view, const QRectF& safe, const QString& mode, int bar_items,
                        QSizeF forest = FOREST_SIZE);

    // The board node's rectangle for a board scale and the squares' top-left corner.
    static QRectF board_node_rect(double scale, QPointF squares_top_left);
    // The art scale that makes it reach every edge of the view from the view's centre.
    static double cover_scale(const QSizeF& view, const QSizeF& forest);
    static QRectF forest_rect(double scale, QPointF centre, const QSizeF& forest);

    // The desk: whether the analyse button has to go icon-only for the panel to fit.
    static bool analyse_compact(double view_width, double panel_width_full, double limit_left);
    // The panel's top-left: 24 from the right, 16 from the top, never left of 8.
    static QPointF panel_position(double view_width, double panel_width);
};

}  // namespace stage
