#pragma once

#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace ranked {

// Where the phone match HUD puts everything, in portrait and landscape: the reference frames
// of its art mapped to the screen by one scale and origin. Pure geometry, so each layout can
// be checked at fixed screen sizes.
class MobileHudLayout {
public:
    // Portrait reference (art units).
    static constexpr double P_W = 941;
    static constexpr double P_CORE_L = 92, P_CORE_R = 849;
    static constexpr double P_BLOCK_T = 50, P_BLOCK_B = 1085;
    static constexpr QRectF P_BOARD{123.5, 250.5, 687.5, 667};
    static constexpr double P_NAV_Y = 1480;
    static constexpr double P_NAV_BUTTONS = 160;
    static constexpr QRectF P_PANEL{20, 1100, 901, 390};
    static constexpr double MOVES_ROOM = 52;
    // Landscape reference.
    static constexpr QSizeF F_SIZE{750, 772};
    static constexpr QRectF F_BOARD{27.5, 70.5, 687.5, 667};
    static constexpr QSizeF L_ART{1672, 941};

    // One player plate and the rectangles inside it (screen pixels), with font sizes.
    struct Plate {
        QRectF card, avatar, name, sub, material, clock, clock_box, ring, hourglass;
        double name_font = 0, sub_font = 0, clock_font = 0;
        bool round = false;
    };
    struct Portrait {
        double k = 0;
        QPointF off;
        double card_grow = 0;
        QRectF header;  // empty when not shown
        double nav_top = 0;
        QRectF nav;
        QRectF board;
        QRectF art;     // the soft art's reference area
        QRectF sheet;
        QRectF moves;   // empty when not shown
        Plate top, bottom;
    };
    struct Landscape {
        double k = 0;
        QRectF frame;
        QRectF board;
        QRectF art;
        double side = 0;  // corner button side
        QRectF back, gear, tab, chat;
        QRectF right_col;
        double s = 1;     // plate size factor
        Plate top, bottom;
    };

    static bool portrait(QSizeF view) { return view.height() > view.width(); }
    static Portrait portrait_layout(QSizeF view, const QRectF& safe, bool bot, bool header_text,
                                    bool wood = true);
    static Landscape landscape_layout(QSizeF view, const QRectF& safe);
    // The portrait plate of `key` ("top", "bottom") after growing and clamping.
    static Plate portrait_plate(bool bottom, double k, QPointF off, double grow, const QRectF& safe,
                                bool wood);
    // A navigation button: its reference rectangle (from the bar's top) on the screen, made
    // `min_touch` pixels high about its centre when smaller.
    static QRectF nav_button(const QRectF& ref, QPointF bar, double k, double min_touch);
    // The open chat panel: from the board's top to above the navigation bar (portrait); the
    // right column, or a box left of the tab when the column is narrow (landscape).
    static QRectF portrait_chat(const Portrait& p, const QRectF& safe);
    static QRectF landscape_chat(const Landscape& l, const QRectF& safe);
    // The link line's notice box for a board and the height its text needs at 82 % width.
    static QRectF link_box(const QRectF& board, double text_height);
    static int link_font(const QRectF& board);
    // A rectangle of the portrait reference on the screen.
    static QRectF map(const QRectF& ref, double k, QPointF off)
    {
        return {off + ref.topLeft() * k, ref.size() * k};
    }
};

}  // namespace ranked
