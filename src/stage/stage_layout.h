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
    };

    // Desktop: the board fills the shorter side, its centre at the viewport's centre; the art
    // covers the viewport; the material strips beside the board.
    static Result desktop(const QSizeF& view, const QString& mode, QSizeF forest = FOREST_SIZE);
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
