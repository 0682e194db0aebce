#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace ranked {

// Where things lie on the online screens' pictures, in each picture's own pixels. The art
// generator paints its plates under these areas and the screens lay their texts and invisible
// buttons over them, so both read this one table.
struct OnlineArt {
    // The queue lobby's desktop panel ("ranked/art/online_panel.png").
    struct Panel {
        static constexpr QSizeF SIZE{1122, 965};
        static constexpr QRectF TITLE{161, 92, 800, 78};
        static constexpr QRectF SUBTITLE{161, 176, 800, 34};
        static constexpr QRectF TAB_L{127, 257, 430, 75};
        static constexpr QRectF TAB_R{562, 257, 435, 75};
        static constexpr QRectF INVITE{402, 344, 320, 42};
        // Ranked: the description under the subtitle, then the notice.
        static constexpr QRectF DESCRIPTION{131, 340, 860, 26};
        static constexpr QRectF NOTICE_RANKED{131, 366, 860, 24};
        // Casual: the notice stands low, above the back button.
        static constexpr QRectF NOTICE_CASUAL{131, 852, 860, 28};
        static constexpr QRectF CARD_AREA{44, 392, 1036, 474};
        static constexpr QRectF CARD{56, 398, 508, 226};
        static constexpr QPointF SLOT_STEP{512, 230};
        static constexpr QRectF QUEUE{82, 552, 450, 55};
        // On a card, relative to the card's corner.
        static constexpr QRectF CARD_NAME{150, 20, 330, 50};
        static constexpr QRectF CARD_MINUTES{150, 72, 330, 32};
        static constexpr QRectF CARD_LINE{150, 106, 330, 32};
        static constexpr QRectF CARD_CREST{26, 22, 108, 108};
        static constexpr QRectF BACK{352, 882, 420, 85};
    };

    // The search screen's background ("ui_kit/pages/buscando_bg.png").
    struct Search {
        static constexpr QSizeF SIZE{1448, 1086};
        static constexpr QRectF MODE_LINE{274, 560, 900, 70};
        static constexpr QRectF TIME_LINE{474, 652, 500, 120};
        static constexpr QRectF CANCEL{250, 820, 950, 140};
    };

    // The found card ("ranked/art/desk_found.png") and the six result cards share one size.
    struct Card {
        static constexpr QSizeF SIZE{1122, 1402};
    };
    struct Found {
        static constexpr QRectF AVATAR{391, 236, 340, 340};
        static constexpr QRectF NAME{131, 610, 860, 80};
        static constexpr QRectF NAME_LOW{131, 650, 860, 90};
        static constexpr QRectF TITLE{231, 700, 660, 56};
        static constexpr QRectF LEAGUE{131, 800, 860, 56};
        static constexpr QRectF MODE{131, 880, 860, 50};
        static constexpr QRectF COUNTDOWN{231, 1060, 660, 110};
    };
    struct Result {
        static constexpr QRectF MODE_LINE{111, 430, 900, 52};
        static constexpr QRectF PL{131, 500, 860, 110};
        static constexpr QRectF LEAGUE{131, 616, 860, 56};
        static constexpr QRectF PROGRESS{111, 684, 900, 44};
        static constexpr QRectF BAR{211, 752, 700, 40};
        static constexpr QRectF CASUAL{131, 530, 860, 96};
        static constexpr QRectF AGAINST{131, 650, 860, 60};
        // With a rematch row the casual block draws closer, so the row fits inside the card:
        // its line at the foot of the block, its button between the block and the ornament.
        static constexpr QRectF CASUAL_TIGHT{131, 514, 860, 80};
        static constexpr QRectF AGAINST_TIGHT{131, 598, 860, 46};
        static constexpr QRectF PLAY{171, 880, 780, 118};
        static constexpr QRectF ANALYZE{171, 1024, 780, 108};
        static constexpr QRectF BACK{171, 1158, 780, 108};
        // The back caption is written by the code over its plate.
        static constexpr QRectF BACK_CAPTION{251, 1176, 640, 72};
        static constexpr QRectF REMATCH_INFO{131, 652, 860, 50};
        static constexpr QRectF REMATCH{331, 728, 460, 106};
    };

    // The confirm-resign card ("ranked/art/desk_resign_modal.png").
    struct Resign {
        static constexpr QSizeF SIZE{1254, 1254};
        static constexpr QRectF TEXT{197, 440, 860, 280};
        static constexpr QRectF CONTINUE{197, 800, 860, 128};
        static constexpr QRectF RESIGN{197, 962, 860, 128};
    };

    // The phone lobby's bands ("ui_kit/mobile/rk_*.png"), drawn for a 900-unit-wide page:
    // the top band, one card per rhythm and the end band with the back plate.
    struct Phone {
        static constexpr double W = 900;
        static constexpr double TOP_H = 545;
        static constexpr double CARD_H = 414;
        // The end band lies this far below the last card's top, over that card's foot.
        static constexpr double END_AT = 395;
        static constexpr double END_H = 240;
        // On the casual top band: the two-line title and the line under it.
        static constexpr QRectF TITLE{170, 120, 560, 210};
        static constexpr QRectF INTRO{110, 372, 680, 120};
        // On a card, from its top.
        static constexpr QRectF CREST{74, 62, 164, 164};
        static constexpr QRectF NAME{270, 58, 570, 70};
        static constexpr QRectF MINUTES{270, 132, 570, 44};
        static constexpr QRectF LINE{270, 180, 570, 40};
        static constexpr QRectF BAR{274, 232, 540, 22};
        static constexpr QRectF RECORD{70, 262, 760, 36};
        static constexpr QRectF BUTTON{170, 304, 560, 84};
        // The painted caption on a card's button, which the invite card covers with a patch
        // of the plain plate (`BUTTON_PLAIN`) before it writes its own.
        static constexpr QRectF BUTTON_TEXT{196, 314, 508, 64};
        static constexpr QRectF BUTTON_PLAIN{184, 314, 10, 64};
        // Over a card with nothing to queue for: the closed board and its two texts.
        static constexpr QRectF CLOSED{74, 50, 752, 346};
        static constexpr QRectF CLOSED_TITLE{110, 90, 680, 150};
        static constexpr QRectF CLOSED_LINE{110, 256, 680, 90};
        // On the end band, from its top.
        static constexpr QRectF BACK{260, 64, 380, 104};
    };

    // The match screen's resign button ("ranked/art/desk_resign_btn.png").
    struct ResignButton {
        static constexpr QSizeF SIZE{632, 185};
    };
};

}  // namespace ranked
