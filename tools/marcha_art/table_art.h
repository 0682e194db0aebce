#pragma once

#include <QImage>
#include <QList>
#include <QPainter>
#include <QRectF>

#include "marcha_art/marcha_look.h"

namespace marcha_art {

// The table plate and the pictures laid over or beside it: the plate with its board, title,
// icon strip, turn panel, play button and the player's seat; its wide twin for the sides and
// the phone background; the portrait turn panel; the play button without its label; and the
// plates of seats 1 to 3 with their bots' pictures.
class TableArt {
public:
    static constexpr int W = 1672;
    static constexpr int H = 941;
    static constexpr int WIDE_W = 2400;
    static constexpr int PLATE_W = 240;
    static constexpr int PLATE_H = 108;

    // Places on the table plate, in plate pixels.
    static constexpr QRectF PLAY{62, 840, 273, 62};
    static constexpr QRectF TURN{62, 720, 265, 107};
    static constexpr QRectF SEAT0{1312, 790, 333, 107};
    static constexpr QRectF SEAT0_PORTRAIT{1342, 807, 78, 79};
    static constexpr QRectF PANEL{30, 700, 330, 220};
    static constexpr QRectF ICON_STRIP{1290, 0, 360, 80};
    static constexpr double ICON_X[5] = {1300, 1370, 1440, 1510, 1577};
    static constexpr double ICON_Y = 12;
    static constexpr double ICON_W = 54;
    static constexpr double ICON_H = 53;
    // On a seat plate: the avatar, and the name's start, baseline and end.
    static constexpr QRectF PLATE_AVATAR{36, 15, 81, 75};

    static QImage table();
    static QImage table_wide();
    static QImage turn_panel_portrait();
    static QImage blank_play_button();
    // Seat 1, 2 or 3.
    static QImage seat_plate(int seat);
    static QList<Picture> pictures();

private:
    static void _command_panel(QPainter& p);
    static void _backdrop(QPainter& p, double width, double height, unsigned seed);
};

}  // namespace marcha_art
