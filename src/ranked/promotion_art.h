#pragma once

#include <QRectF>
#include <QSizeF>

namespace ranked {

// Where things lie on the league promotion artwork (ranked/art/promo_modal.png), in its own
// pixels. The art generator paints to these areas and the modal lays its texts and invisible
// buttons over them, so both read this one table.
struct PromotionArt {
    static constexpr int WIDTH = 812;
    static constexpr int HEIGHT = 740;
    // The reference scene the modal lays out in, and the artwork's corner in it.
    static constexpr double SCENE_W = 1672;
    static constexpr double SCENE_H = 941;
    static constexpr double ART_X = 430;
    static constexpr double ART_Y = 14;

    static constexpr QRectF SHIELD{306, 34, 200, 232};
    static constexpr QRectF TITLE{96, 276, 620, 64};
    static constexpr QRectF CHANGE{96, 342, 620, 34};
    static constexpr QRectF OUTCOME{96, 392, 620, 34};
    static constexpr QRectF BAR_LABEL{96, 452, 620, 30};
    static constexpr QRectF BAR{96, 486, 620, 34};
    static constexpr QRectF PLAY{96, 566, 300, 92};
    static constexpr QRectF BACK{416, 566, 300, 92};
};

}  // namespace ranked
