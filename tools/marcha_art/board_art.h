#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPointF>
#include <QRect>

#include "marcha/board_layout_r57.h"
#include "marcha_art/marcha_look.h"

namespace marcha_art {

// The board of the table plate, drawn from the board geometry: every track cell, throne-lane
// cell and home slot is painted at its point of the layout tables, so the picture and the
// game can never disagree. The kingdom colours of a seat live only in three pieces (its lane
// channel, its home's courtyard and its gate), which are also the overlays that recolour the
// board when the player sits at another kingdom.
class BoardArt {
public:
    using L = marcha::BoardLayoutR57;
    static constexpr int PLATE_W = 1672;
    static constexpr int PLATE_H = 941;
    // Plate pixels per board unit.
    static constexpr double SCALE = double(L::ART_RECT.width) / L::SIZE;

    // Radii in plate pixels. The flat middle of every cell is at least 4 px across either way.
    static constexpr double CELL_R = 10.5;
    static constexpr double GATE_R = 11.0;
    static constexpr double LANE_CELL_R = 10.0;
    static constexpr double SLOT_R = 15.5;
    static constexpr double SLOT_RING_R = 19.0;
    static constexpr double ROAD_W = 26.0;

    // Flat colours at the middle of the painted places, and of the ways between them.
    static inline const QColor TRACK_CELL{0xd2, 0xbd, 0x8c};
    static inline const QColor ROAD{0x58, 0x4b, 0x3e};
    static inline const QColor SLOT{0x9e, 0xa8, 0xb2};
    // A lane cell shows its kingdom's light colour, the channel between cells its deep one;
    // a gate and a courtyard its main colour.

    // A board point on the table plate.
    static QPointF to_plate(marcha::BoardPoint q);
    // Where the table view lays each display seat's lane overlay (before growing it by 1 px).
    static QRect lane_rect(int seat);

    // The whole board in plate pixels, each seat in its own kingdom's colours, on a
    // transparent plate-sized picture.
    static QImage board();

    // The pieces, each centred on its point at one picture pixel per plate pixel.
    static QImage home_piece(int kingdom);
    static QImage gate_piece(int kingdom);
    // A piece centred on a plate point, as the table view lays it.
    static QRectF centred(const QImage& piece, QPointF plate_point);

    // The colour overlays: cores/pista_l<seat>_c<c>, base_<c>, saida_<c>.
    static QList<Picture> overlays();

private:
    static QImage _layer();
    static void _lane(QPainter& p, int seat, int kingdom);
    static void _slots(QPainter& p, int seat);
};

}  // namespace marcha_art
