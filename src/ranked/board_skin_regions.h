#pragma once

#include <QPointF>
#include <QRectF>

namespace ranked {

// Where the table pictures (board_pc, board_pc_bot: 1672 x 941) paint each element, in the
// pictures' own pixels. The painter and the skin read the same table, so a change of the art
// moves the controls with it.
struct PcRegions {
    // A text line: its left end and baseline, its width and its font size.
    struct TextSpec {
        double x, baseline, width, size;
    };

    static constexpr double W = 1672;
    static constexpr double H = 941;
    // The strip of forest without any interface on it, which fills the margins.
    static constexpr QRectF CLEAN{0, 86, 300, 855};

    static constexpr QRectF BOARD{338, 112, 752, 752};
    static constexpr QRectF BOARD_FRAME{306, 80, 816, 816};

    static constexpr QRectF HOME{22, 14, 196, 58};
    static constexpr QRectF TOOLBAR{1128, 10, 530, 70};
    static constexpr QRectF MIC{1140, 20, 50, 50};
    static constexpr QRectF EAR{1196, 20, 50, 50};
    static constexpr QRectF OFF{1252, 20, 50, 50};
    static constexpr QRectF STATUS{1308, 20, 116, 50};
    static constexpr QRectF GEAR{1432, 20, 50, 50};
    static constexpr QRectF MUSIC{1488, 20, 50, 50};
    static constexpr QRectF FX{1544, 20, 50, 50};
    static constexpr QRectF FULL{1600, 20, 50, 50};
    // The settings card under the right end of the top bar (266 x 287 frame units).
    static constexpr QRectF SETTINGS{1384, 96, 266, 287};

    // The top player's card; the bottom one is the same moved down by CARD_DY.
    static constexpr QRectF CARD{1140, 112, 510, 120};
    static constexpr double CARD_DY = 632;
    static constexpr QRectF AVATAR{1158, 128, 88, 88};
    static constexpr QRectF EMBLEM{1262, 190, 26, 26};
    static constexpr TextSpec NAME{1262, 160, 214, 26};
    static constexpr TextSpec SUB{1294, 210, 182, 17};
    static constexpr QRectF CLOCK{1522, 140, 114, 64};
    static constexpr double CLOCK_FS = 40;
    static constexpr double CLOCK_W = 94;
    static constexpr QRectF MATERIAL{1262, 174, 220, 20};
    static constexpr double MATERIAL_FS = 17;

    static constexpr QRectF CHAT{1140, 246, 510, 484};
    static constexpr TextSpec TITLE{1166, 290, 124, 22};
    static constexpr QRectF EMOTES{1296, 262, 94, 38};
    static constexpr QRectF MUTE{1394, 262, 98, 38};
    static constexpr QRectF REPORT{1496, 262, 96, 38};
    // The chat's restore button while it is folded: the box's top right.
    static constexpr QRectF RESTORE{1480, 260, 152, 40};
    static constexpr QRectF MIN{1596, 264, 36, 34};
    static constexpr QRectF LIST{1160, 312, 470, 330};
    static constexpr QRectF INPUT{1160, 664, 392, 48};
    static constexpr QRectF SEND{1560, 664, 70, 48};
    static constexpr QRectF LINK{1160, 600, 470, 40};

    static constexpr QRectF RESIGN{1424, 880, 226, 50};
    static constexpr QRectF AFTER{1500, 880, 150, 50};
    // The bot table's "TREINO" engraving, left of the resign place, ends before this x.
    static constexpr double ENGRAVING_RIGHT = 1240;

    static constexpr QRectF card(bool bottom) { return bottom ? CARD.translated(0, CARD_DY) : CARD; }
    static constexpr QRectF down(const QRectF& r, bool bottom)
    {
        return bottom ? r.translated(0, CARD_DY) : r;
    }
    static constexpr TextSpec down(const TextSpec& t, bool bottom)
    {
        return bottom ? TextSpec{t.x, t.baseline + CARD_DY, t.width, t.size} : t;
    }
};

}  // namespace ranked
