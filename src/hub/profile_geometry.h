#pragma once

#include <QRectF>
#include <QSizeF>

namespace hub {

// Where the profile page's parts lie in its painted picture (design space 1774 x 887); the
// page and the art generator both read it, so the painted panels and the controls agree.
struct ProfileGeometry {
    static constexpr QSizeF REF{1774, 887};
    static constexpr QRectF BACK{40, 26, 190, 58};
    static constexpr QRectF TITLE{430, 14, 500, 72};
    static constexpr QRectF TABS{40, 120, 260, 456};
    static constexpr double TAB_STEP = 92;
    static constexpr double TAB_HEIGHT = 78;
    static constexpr QRectF NOTE{40, 600, 260, 200};
    static constexpr QRectF COUNT{330, 92, 700, 36};
    static constexpr QRectF GALLERY{330, 132, 660, 720};
    // The collections' scrollbar: arrows at both ends, the trough between, and in the
    // picture the grabber resting at the top (GRAB) above a plain stretch of trough (TRACK).
    static constexpr QRectF BAR{998, 132, 36, 720};
    static constexpr QRectF UP{998, 132, 36, 36};
    static constexpr QRectF DOWN{998, 816, 36, 36};
    static constexpr QRectF GRAB{998, 170, 36, 120};
    static constexpr QRectF TRACK{998, 300, 36, 516};
    static constexpr QRectF DETAIL{1080, 40, 640, 330};
    static constexpr QRectF INFO{1080, 380, 640, 220};
    static constexpr QRectF STATS{1080, 610, 640, 190};
    static constexpr double ACTION_Y = 815;
    static constexpr QRectF action(int i) { return {1080 + i * 217.0, ACTION_Y, 205, 54}; }
    static constexpr QRectF tab(int i) { return {TABS.left(), TABS.top() + i * TAB_STEP, TABS.width(), TAB_HEIGHT}; }
};

}  // namespace hub
