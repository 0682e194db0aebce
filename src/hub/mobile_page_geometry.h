#pragma once

#include <QRectF>
#include <QSize>

namespace hub {

// Where the phone art pages paint their buttons, plates and slots, in the 900-unit reference
// of MobileRefPage (the pieces' own pixels). The generator paints at these places and the
// pages lay their hotspots and texts over them, so one table keeps both together.
struct MobilePageGeometry {
    static constexpr double W = 900.0;
    // The painted "VOLTAR" button at the top of every page but "mais".
    static constexpr QRectF BACK{40, 40, 300, 110};

    // "mais": one panel, five painted rows.
    static constexpr QSize MAIS_PANEL{900, 1130};
    static constexpr QRectF MAIS_ROWS[5] = {
        {250, 50, 400, 120},  {70, 230, 760, 180}, {70, 450, 760, 180},
        {70, 670, 760, 180},  {70, 890, 760, 180},
    };

    // "about": dark lacquer that grows; the first topic's title lies on the top band.
    static constexpr QSize ABOUT_TOP{900, 440};
    static constexpr QSize ABOUT_TILE{900, 240};
    static constexpr QSize ABOUT_END{900, 170};
    static constexpr QSize ABOUT_TITLE_ROW{632, 120};
    static constexpr QRectF ABOUT_CONTENT{134, 290, 632, 0};

    // "history": parchment that grows.
    static constexpr QSize HIST_TOP{900, 400};
    static constexpr QSize HIST_TILE{900, 240};
    static constexpr QSize HIST_END{900, 150};
    static constexpr QRectF HIST_CONTENT{150, 300, 600, 0};

    // "ranking": the top, one row per league and the board row, the end.
    static constexpr QSize LIGA_TOP{900, 404};
    static constexpr QSize LIGA_ROW{900, 104};
    static constexpr QSize LIGA_END{900, 149};
    static constexpr QRectF LIGA_HEADER{90, 316, 720, 60};
    // Inside a row (y from the row's top).
    static constexpr QRectF LIGA_PLATE{60, 6, 780, 92};
    static constexpr QRectF LIGA_LAUREL{82, 8, 88, 88};
    static constexpr QRectF LIGA_BADGE{98, 22, 56, 56};
    static constexpr QRectF LIGA_NAME{196, 10, 250, 84};
    static constexpr QRectF LIGA_CHIP{640, 30, 164, 44};
    static constexpr QRectF LIGA_BOARD_NAME{196, 10, 430, 84};

    // "bot": the top, one card per bot, the end with its second back button.
    static constexpr QSize BOT_TOP{900, 400};
    static constexpr QSize BOT_CARD{900, 346};
    static constexpr QSize BOT_END{900, 174};
    static constexpr QRectF BOT_END_BACK{300, 36, 300, 100};
    // Inside a card.
    static constexpr QRectF BOT_LAUREL{66, 36, 176, 176};
    static constexpr QRectF BOT_BADGE{99, 66, 110, 110};
    static constexpr QRectF BOT_NAME{266, 40, 400, 56};
    static constexpr QRectF BOT_TITLE{266, 98, 400, 40};
    static constexpr QRectF BOT_CHIP{672, 40, 170, 56};
    static constexpr QRectF BOT_DESC{266, 144, 570, 84};
    static constexpr QRectF BOT_CROWN{70, 246, 48, 48};
    static constexpr QRectF BOT_REWARD{128, 242, 418, 56};
    static constexpr QRectF BOT_BUTTON{570, 232, 266, 80};

    // "profile": dark lacquer that grows, the count over the top band.
    static constexpr QSize PF_TOP{900, 420};
    static constexpr QSize PF_TILE{900, 240};
    static constexpr QSize PF_END{900, 160};
    static constexpr QRectF PF_COUNT{560, 56, 300, 100};
    static constexpr QRectF PF_CONTENT{92, 300, 716, 0};

    // Reference sizes of the small pieces.
    static constexpr QSize LAUREL{176, 176};
    static constexpr QSize CROWN{48, 48};
    static constexpr QSize BUTTON{266, 80};
    static constexpr QSize MID_PLATE{780, 92};
};

}  // namespace hub
