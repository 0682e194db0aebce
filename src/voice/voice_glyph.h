#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

namespace voice {

class VeldorVoice;

// The voice icons, drawn from lines for a given state on any painter: the microphone, the
// headphones, a seat's speaking rings and badge, the leave badge and the status text.
struct VoiceGlyph {
    static constexpr QRgb RED = 0xffe07a5f;
    static constexpr QRgb LIVE = 0xff7fd17a;
    static constexpr QRgb GOLD = 0xfff4ce7f;

    // `t` is seconds since the start: the waiting dots run a wave on it.
    static void draw_mic(QPainter& p, const QRectF& rect, const QString& state,
                         const QColor& colour, bool talking = false, double t = 0.0);
    static void draw_headphones(QPainter& p, const QRectF& rect, bool muted, const QColor& colour);
    // A drawn seat of a four-seat table (0 the player) over its avatar.
    static void draw_seat_voice(QPainter& p, const QRectF& avatar, const VeldorVoice* voice,
                                int seat);
    // The same marks from what the table was told of the seat.
    static void draw_seat_voice(QPainter& p, const QRectF& avatar, bool talking, bool muted);
    // The leave badge in the rectangle's top right corner; its hit rectangle.
    static QRectF draw_leave_badge(QPainter& p, const QRectF& rect);
    static void draw_status(QPainter& p, double right_x, double center_y, double width,
                            const QString& text, int font_size, const QColor& colour);

    // The voice uid of a drawn seat at a four-seat table.
    static int seat_uid(int my_uid, int seat) { return ((my_uid - 1 + seat) % 4 + 4) % 4 + 1; }
    // The status text's lines as `draw_status` writes them in `width` (none for "Voz desligada").
    static QStringList status_lines(const QString& text, int font_size, double width);
};

}  // namespace voice
