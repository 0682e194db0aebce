#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace social {

// Where the table chat and its reactions go, as plain functions of the window's visible
// size: the floating or docked button, the panel under it, and the emote banners and speech
// bubbles at the seats, kept clear of the button and the panel.
struct PartyChatPlacement {
    static constexpr double DESIGN_W = 1280;
    static constexpr double DESIGN_H = 720;
    static constexpr double MIN_SCALE = 0.8;
    static constexpr double MAX_SCALE = 1.15;

    // The scale of the button and the panel: the window against 1280 x 720, within 0.8-1.15.
    static double scale(const QSizeF& screen);
    // Taller than 1.15 times its width.
    static bool portrait(const QSizeF& screen);

    // The floating button of that (scaled) size: 10 from the right edge, its top at 0.3
    // (portrait) or 0.46 of the height.
    static QRectF floating_button(const QSizeF& screen, const QSizeF& button);
    // The docked button's font size: 0.42 of the dock's height, 14-26.
    static int dock_font_px(const QRectF& dock);
    // The panel of that (scaled) size, at the right and 8 under the button; where it does not
    // fit there, 8 above the button; where neither fits, pulled up to stay on screen.
    static QRectF panel(const QSizeF& screen, const QSizeF& panel, const QRectF& button);
    // The panel beside a docked button that stands in a column of the table's own controls:
    // left of that column, its top at the dock's, kept on screen.
    static QRectF panel_beside(const QSizeF& screen, const QSizeF& panel, const QRectF& dock);

    // The seat's rectangle, or when there is none an 80 square in the middle of the width,
    // its top at 0.62 of the height for seat 0 and 0.12 for the others.
    static QRectF anchor(int seat, const QRectF& seat_rect, const QSizeF& screen);

    // The banner's proportions (640 x 208) and its height at an anchor.
    static constexpr double BANNER_ASPECT = 640.0 / 208.0;
    static double banner_height(const QRectF& anchor, const QSizeF& screen);
    // The banner's top-left: inside the bottom of the seat (above it for seat 0 on an upright
    // screen), on screen, off the button and then off the panel (empty: not shown).
    static QPointF banner_pos(const QRectF& anchor, int seat, const QSizeF& banner,
                              const QSizeF& screen, const QRectF& button, const QRectF& panel);

    // The speech bubble's widest text, and its top-left: below the seat (above it for seat 0
    // on an upright screen), on screen.
    static double bubble_max_width(const QSizeF& screen);
    static QPointF bubble_pos(const QRectF& anchor, int seat, const QSizeF& bubble,
                              const QSizeF& screen);
};

}  // namespace social
