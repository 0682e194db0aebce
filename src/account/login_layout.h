#pragma once

#include <QRectF>
#include <QSizeF>

namespace account {

// Where things stand on the login panel's art canvas, in its reference units (1 unit = 1
// pixel of the page art). The overlay places its controls here and the art generator paints
// the plates of the login page at the same rectangles, so the two never drift apart.
struct LoginLayout {
    inline static constexpr QSizeF CANVAS{1122.0, 1402.0};
    // The body of the art, without the ornaments that reach past its sides.
    inline static constexpr double BODY_WIDTH = 1002.0;
    inline static constexpr QRectF BODY{60.0, 96.0, 1002.0, 1262.0};
    inline static constexpr QRectF TITLE_BAND{222.0, 168.0, 678.0, 90.0};
    inline static constexpr QRectF INNER{192.0, 292.0, 738.0, 825.0};
    inline static constexpr double STATUS_WIDTH = 662.0;
    inline static constexpr double STATUS_HEIGHT = 56.0;

    // The login page, from the top.
    inline static constexpr QRectF EMAIL{192.0, 300.0, 738.0, 120.0};
    inline static constexpr QRectF PASSWORD{192.0, 428.0, 738.0, 120.0};
    inline static constexpr QRectF ENTRAR{192.0, 560.0, 738.0, 150.0};
    inline static constexpr QRectF GOOGLE{192.0, 722.0, 738.0, 104.0};
    // Three link rows (desktop), one under the other.
    inline static constexpr QRectF ROW_FIRST{286.0, 842.0, 550.0, 72.0};
    inline static constexpr double ROW_STEP = 72.0;
    // Phones: the large guest button over the first two rows, and the two small links side by
    // side on the third row's plate.
    inline static constexpr QRectF GUEST_BIG{192.0, 842.0, 738.0, 140.0};
    inline static constexpr QRectF SMALL_LEFT{250.0, 986.0, 250.0, 72.0};
    inline static constexpr QRectF SMALL_RIGHT{500.0, 986.0, 360.0, 72.0};
    inline static constexpr QRectF LOGIN_STATUS{230.0, 1062.0, 662.0, 56.0};
};

}  // namespace account
