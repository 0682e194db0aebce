#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

namespace ui_kit {

// The one face of a chess clock, drawn by every clock of the game: the time as "mm:ss" on a
// dark plate with a drawn hourglass; the running side is lit and glows, and under 30 seconds
// it turns red and blinks faster, so a player never loses on time without having seen it.
// Bare, only the time shows (for skins that paint their own plates).
class ClockFace {
public:
    static constexpr qint64 LOW_MS = 30000;
    // Room left of the time for the hourglass.
    static constexpr double HOURGLASS_ROOM = 30;

    struct Look {
        QColor fill;
        QColor border;
        QColor text;
        QColor glass;
    };

    ClockFace() = delete;

    // "mm:ss", the seconds rounded up so a clock shows a second until it has fully run out;
    // minutes take more digits when needed.
    static QString format(qint64 ms);
    static bool low(qint64 ms) { return ms < LOW_MS; }
    static Look look(bool running, bool low, bool bare);
    // The glow's opacity at `pulse` seconds (0 when not running or bare).
    static double glow(bool running, bool low, bool bare, double pulse);

    // The plate: shadow, glow, panel and the rocking hourglass inside `rect`.
    static void paint_plate(QPainter& p, const QRectF& rect, bool running, bool low, double pulse);
    // The time, outlined, centred in `rect`.
    static void paint_time(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
                           const QColor& colour);
    // The font of the time for a plate `height` tall.
    static QFont time_font(double height);
};

}  // namespace ui_kit
