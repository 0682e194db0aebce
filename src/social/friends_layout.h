#pragma once

#include <QMarginsF>
#include <QRect>
#include <QRectF>
#include <QSizeF>

namespace social {

// Where the friends hub goes on the screen, as plain functions of the window: which of the
// three layouts applies, the framed panel's size and scale, the wide page's mapping, and the
// places of the toast and the request card. The hub applies them; tests read them directly.
struct FriendsLayout {
    enum class Kind { Narrow, Framed, Wide };

    // The wide page, in its own pixels.
    static constexpr QSize PAGE_SIZE{1448, 1086};
    static constexpr QRect PAGE_CONTENT{92, 224, 1266, 764};
    static constexpr QRect PAGE_BACK{76, 100, 270, 95};
    static constexpr QRect PAGE_TITLE{474, 40, 500, 116};
    // Logical units are page pixels divided by this.
    static constexpr double PAGE_UNIT = 1.757;
    static constexpr double PAGE_FILL = 0.92;
    static constexpr double NARROW_BELOW = 700;
    static constexpr double PANEL_MAX_W = 700;
    static constexpr double BODY_INSET = 48;
    static constexpr double WIDE_BODY_INSET = 14;
    static constexpr double TOAST_MAX_W = 460;
    static constexpr double CARD_MAX_W = 360;
    static constexpr double TOP_GAP = 12;

    static Kind kind(const QSizeF& visible, bool phone);
    // 1.0 with the phone layout, 1.4 otherwise.
    static double framed_scale(bool phone) { return phone ? 1.0 : 1.4; }

    // The framed panel for a body of `body_height` (logical units) in `area`; `frame_margin`
    // is the frame's vertical content margins. Rectangles in window pixels.
    struct Framed {
        double scale = 1.0;
        double width = 0;       // logical
        double height = 0;      // logical
        double body_min_w = 0;  // logical
        QSizeF scroll;          // logical
        QRectF panel;           // window pixels
    };
    static Framed framed(const QRectF& area, bool phone, double body_height, double frame_margin);

    // The wide page on a window of `window` size.
    struct Wide {
        double scale = 1.0;  // window pixels per logical unit
        QSizeF logical;      // the page's logical size
        QRectF panel;        // window pixels, whole-pixel position
        QRectF content;      // logical, inside the page
        QRectF back;         // logical, inside the page
        double body_min_w = 0;
    };
    static Wide wide(const QSizeF& window);

    // A card on top of everything (the toast, the request card): the top centre of `area`, 12
    // below its top, `max_w` wide at most. Returns the logical width and the window rectangle
    // for a logical height.
    static QRectF top_card(const QRectF& area, bool phone, double max_w, double logical_h);
};

}  // namespace social
