#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <algorithm>

namespace social {

// Where the administrator chat's controls sit on its framed art, in art units, and how the
// art is fitted to the screen. The landscape art is 1448 x 1086; in portrait its left side
// panel goes and everything right of it moves 330 units left (the portrait art is made from
// the landscape one). The painter of the art reads the same zones.
struct DirectChatLayout {
    static constexpr QSizeF ART{1448, 1086};
    static constexpr QRectF CLOSE{1289, 155, 76, 76};
    static constexpr QRectF PROFILE{143, 692, 297, 76};
    static constexpr QRectF CHANNEL{143, 780, 297, 76};
    static constexpr QRectF LIST{496, 300, 800, 520};
    static constexpr QRectF PLUS{480, 857, 66, 66};
    static constexpr QRectF INPUT{580, 866, 546, 48};
    static constexpr QRectF EMOTE{1132, 864, 54, 54};
    static constexpr QRectF SEND{1212, 850, 84, 84};
    // The side panel's administrator portrait and name plate (painted, not controls).
    static constexpr QRectF PORTRAIT{171, 300, 241, 241};
    static constexpr QRectF NAME_PLATE{143, 566, 297, 96};

    // The portrait art: columns PANEL_END.. of the landscape art start at KEPT_LEFT, and the
    // first KEPT_LEFT + FADE columns of the landscape art lie over them, the last FADE fading.
    static constexpr double PANEL_END = 440;
    static constexpr double KEPT_LEFT = 110;
    static constexpr double FADE = 26;
    static constexpr double SHIFT = PANEL_END - KEPT_LEFT;                    // 330
    static constexpr QSizeF PORTRAIT_ART{ART.width() - SHIFT, ART.height()};  // 1118 x 1086

    static constexpr double DIM = 0.62;
    static constexpr double MAX_SCALE = 1.15;
    static constexpr double PORTRAIT_TEXT = 1.45;

    static bool portrait(QSizeF screen) { return screen.height() > 1.05 * screen.width(); }
    static QSizeF source(bool portrait) { return portrait ? PORTRAIT_ART : ART; }

    // k: art units to pixels.
    static double scale(QSizeF screen)
    {
        const bool p = portrait(screen);
        const QSizeF s = source(p);
        const double k = std::min(screen.width() * (p ? 0.99 : 0.94) / s.width(),
                                  screen.height() * 0.94 / s.height());
        return p ? k : std::min(k, MAX_SCALE);
    }
    // The art's top-left corner on the screen.
    static QPointF origin(QSizeF screen)
    {
        const QSizeF s = source(portrait(screen)) * scale(screen);
        return {(screen.width() - s.width()) / 2, (screen.height() - s.height()) / 2};
    }
    // A landscape zone on the screen.
    static QRectF place(const QRectF& zone, QSizeF screen)
    {
        const double k = scale(screen);
        const QRectF z = portrait(screen) ? zone.translated(-SHIFT, 0) : zone;
        const QPointF o = origin(screen);
        return {o.x() + z.x() * k, o.y() + z.y() * k, z.width() * k, z.height() * k};
    }
    // A text's base size on the screen.
    static double text_px(double base, QSizeF screen)
    {
        return base * scale(screen) * (portrait(screen) ? PORTRAIT_TEXT : 1.0);
    }
};

}  // namespace social
