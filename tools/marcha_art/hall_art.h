#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>

#include "marcha_art/marcha_look.h"

namespace marcha_art {

// The lobby hall: the plate with its title, icon strip, information sheet, board preview and
// buttons (those the game labels are left blank, the others carry their labels); its wide
// twin; the large blank button; and the button block of portrait phones.
class HallArt {
public:
    static constexpr int W = 1494;
    static constexpr int H = 834;
    static constexpr int WIDE_W = 2400;
    static constexpr QRectF BIG_BUTTON{485, 580, 525, 80};
    static constexpr QRectF BUTTONS{440, 575, 615, 235};
    static constexpr QRectF INFO{180, 135, 660, 440};
    static constexpr QRectF PREVIEW{845, 135, 465, 435};
    // The buttons the game writes on, and those painted with their labels.
    static constexpr QRectF BOTS{441, 576, 319, 89};
    static constexpr QRectF ONLINE{770, 576, 279, 89};
    static constexpr QRectF TUTORIAL{445, 672, 320, 63};
    static constexpr QRectF BACK{775, 672, 275, 63};
    static constexpr QRectF INVITE{535, 740, 425, 63};
    // The access band on the information sheet, under its text: its span, top and bottom
    // (room for the access line and a note of two lines).
    static constexpr double ACCESS_LEFT = 232;
    static constexpr double ACCESS_RIGHT = 818;
    static constexpr double ACCESS_TOP = 458;
    static constexpr double ACCESS_BOTTOM = 552;

    static QImage hall();
    static QImage hall_wide();
    static QImage big_button();
    static QImage phone_buttons();
    static QList<Picture> pictures();

private:
    static void _backdrop(QPainter& p, double width, unsigned seed);
    static void _buttons(QPainter& p, double label_scale);
};

}  // namespace marcha_art
