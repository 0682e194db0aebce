#pragma once

#include <QImage>
#include <QList>
#include <QRectF>

#include "xeque_art/xeque_card_art.h"

namespace xeque_art {

// The painted result sheets of XEQUE, in a win and a loss look: the desktop sheet (its
// button labels painted in, dark windows where the table lays the hero's portrait and the
// rows' thumbnails), its blurred copy, the jewelled frame laid over the hero's portrait, and
// the portrait sheet whose windows are clear so the avatars under it show through.
class XequeSheetArt {
public:
    static constexpr int R57_W = 1672;
    static constexpr int R57_H = 941;
    static constexpr int JEWELS_W = 360;
    static constexpr int JEWELS_H = 335;
    static constexpr int P177_W = 941;
    static constexpr int P177_CORE_H = 1672;
    static constexpr int P177_EXT = 260;
    static constexpr int P177_H = P177_CORE_H + 2 * P177_EXT;

    static constexpr QRectF R57_PORTRAIT{351, 281, 294, 269};
    static constexpr QRectF R57_JEWELS{320, 250, 360, 335};
    static constexpr double R57_ROWS_Y[4] = {370, 462, 553, 645};
    static QRectF r57_thumb(int row) { return {859, R57_ROWS_Y[row] + 2, 70, 70}; }
    static constexpr QRectF R57_BUTTONS[3] = {{230, 780, 422, 118},
                                              {672, 792, 349, 105},
                                              {1042, 780, 392, 119}};

    // The portrait sheet's windows and buttons, in core coordinates.
    static QRectF p177_portrait(bool win);
    static QRectF p177_thumb(bool win, int row);
    static QRectF p177_button(bool win, int i);

    static QImage r57(bool win);
    static QImage r57_blur(bool win);
    static QImage jewels(bool win);
    static QImage p177(bool win);
    static QList<Picture> pictures();
};

}  // namespace xeque_art
