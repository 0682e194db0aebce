/*
 * Paints the voice icons from arcs, strokes and discs sized mostly as fractions of the target
 * rectangle, so one drawing serves many sizes. Nothing is kept between calls: state, colours and
 * time arrive as arguments, and the draws put the painter's state back when done. The seat mark
 * that takes the service only turns a seat into two flags and hands them to the overload that
 * paints. The status text is drawn from the same line split that callers can ask for on its own.
 */
#include "voice/voice_glyph.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <algorithm>

#include "voice/veldor_voice.h"

namespace voice {

namespace {

// A polyline arc around `c` of radius r from a0 to a1 degrees (clockwise from the right).
void arc(QPainter& p, QPointF c, double r, double a0, double a1, int segments)
{
    // A line of `segments` pieces needs one point more than that. As y grows downwards, 10 to 170
    // degrees in 16 segments gives 17 points, 10 degrees apart, passing straight below the centre
    // at 90.
    QPolygonF line;
    for (int i = 0; i <= segments; ++i) {
        const double a = qDegreesToRadians(a0 + (a1 - a0) * i / segments);
        line << c + QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    p.drawPolyline(line);
}

QPen pen(const QColor& c, double w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Leaves the painter with no pen and with `fill` as its brush, so a stroke drawn after it has to
// set a pen first.
void disc(QPainter& p, QPointF c, double r, const QColor& fill)
{
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(c, r, r);
}

}  // namespace

void VoiceGlyph::draw_mic(QPainter& p, const QRectF& rect, const QString& state,
                          const QColor& colour, bool talking, double t)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Offsets are fractions of the shorter side taken from the centre, so a wide rectangle does
    // not stretch the icon.
    const double s = std::min(rect.width(), rect.height());
    const QPointF c = rect.center();
    // A side of 48 gives a stroke of 3; at 24 the computed 1.5 is raised to 2.
    const double w = std::max(2.0, s / 16.0);
    const QColor main = state == QLatin1String("DISCONNECTED") ? colour.darker(118) : colour;
    const bool filled = state == QLatin1String("CONNECTED") || state == QLatin1String("MUTED");
    // The capsule, in whole units.
    const QRectF capsule(std::round(c.x() - 0.13 * s), std::round(c.y() - 0.36 * s),
                         std::round(0.26 * s), std::round(0.44 * s));
    // For a side of 48 the capsule is 12 by 21 and the radius 6, half the width, so both ends are
    // half circles.
    const double radius = std::round(0.13 * s);
    p.setPen(pen(main, std::round(w)));
    p.setBrush(filled ? QBrush(main) : Qt::NoBrush);
    p.drawRoundedRect(capsule, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(main, w));
    // The arc's lowest point lies at -0.06 + 0.24 = 0.18 of the side below the centre, which is
    // where the stem starts; change them together.
    arc(p, c + QPointF(0, -0.06 * s), 0.24 * s, 10, 170, 16);
    p.drawLine(c + QPointF(0, 0.18 * s), c + QPointF(0, 0.32 * s));
    p.drawLine(c + QPointF(-0.14 * s, 0.33 * s), c + QPointF(0.14 * s, 0.33 * s));

    if (state == QLatin1String("MUTED")) {
        p.setPen(pen(QColor::fromRgba(RED), 1.3 * w));
        p.drawLine(c + QPointF(-0.3 * s, -0.36 * s), c + QPointF(0.3 * s, 0.3 * s));
    } else if (state == QLatin1String("CONNECTED")) {
        disc(p, c + QPointF(0.3 * s, -0.3 * s), (talking ? 0.11 : 0.085) * s,
             QColor::fromRgba(LIVE));
        if (talking) {
            p.setBrush(Qt::NoBrush);
            p.setPen(pen(QColor::fromRgba(LIVE), 0.8 * w));
            for (double r : {0.34, 0.44}) arc(p, c + QPointF(0, -0.12 * s), r * s, -40, 40, 8);
        }
    } else if (state == QLatin1String("REQUESTING_PERMISSION") ||
               state == QLatin1String("CONNECTING") || state == QLatin1String("RECONNECTING")) {
        for (int i = 0; i < 3; ++i) {
            QColor dot = colour;
            // The sine moves the opacity between 0.35 and 1 times the colour's own alpha. Each dot
            // trails the one before it by 0.9 radians, and a cycle lasts 2π / 5, about 1.26
            // seconds.
            dot.setAlphaF(colour.alphaF() *
                          (0.35 + 0.65 * (0.5 + 0.5 * std::sin(5.0 * t - 0.9 * i))));
            disc(p, c + QPointF((0.22 + 0.1 * i) * s, 0.36 * s), 0.04 * s, dot);
        }
    } else if (state == QLatin1String("ERROR")) {
        const QPointF e = c + QPointF(0.3 * s, -0.28 * s);
        disc(p, e, 0.12 * s, QColor::fromRgba(RED));
        const QColor dark(0x10, 0x14, 0x1e);
        p.setPen(pen(dark, 0.9 * w));
        p.drawLine(e + QPointF(0, -0.06 * s), e + QPointF(0, 0.02 * s));
        disc(p, e + QPointF(0, 0.065 * s), 0.45 * w, dark);
    }
    p.restore();
}

void VoiceGlyph::draw_headphones(QPainter& p, const QRectF& rect, bool muted, const QColor& colour)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(rect.width(), rect.height());
    const QPointF c = rect.center();
    const double w = std::max(2.5, s / 12.0);
    const QColor main = muted ? colour.darker(133) : colour;
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(main, w));
    arc(p, c + QPointF(0, 0.06 * s), 0.3 * s, 180, 360, 18);
    for (double side : {-1.0, 1.0}) {
        // The cup drawn for the first side turned the pen off, so the second pass has to set it
        // again.
        p.setPen(pen(main, w));
        p.drawLine(c + QPointF(side * 0.3 * s, 0.06 * s), c + QPointF(side * 0.3 * s, 0.02 * s));
        p.setPen(Qt::NoPen);
        p.setBrush(main);
        p.drawRoundedRect(QRectF(c.x() + side * 0.3 * s - 0.11 * s, c.y(), 0.22 * s, 0.32 * s),
                          0.05 * s, 0.05 * s);
    }
    if (muted) {
        p.setPen(pen(QColor::fromRgba(RED), 1.3 * w));
        p.drawLine(c + QPointF(-0.36 * s, -0.3 * s), c + QPointF(0.36 * s, 0.36 * s));
    }
    p.restore();
}

void VoiceGlyph::draw_seat_voice(QPainter& p, const QRectF& avatar, const VeldorVoice* voice,
                                 int seat)
{
    if (!voice || !voice->active() || voice->my_uid <= 0) return;
    // With my_uid 3, seat 2 gives (3 - 1 + 2) % 4 + 1 = 1: the result wraps within 1 to 4.
    const int uid = seat_uid(voice->my_uid, seat);
    const bool own = uid == voice->my_uid;
    // Another seat is marked only while `remote` holds its uid. The player's own seat needs no
    // entry, and the call below never passes it as muted.
    if (!own && !voice->remote.contains(uid)) return;
    draw_seat_voice(p, avatar, voice->is_speaking(uid), !own && voice->is_participant_muted(uid));
}

void VoiceGlyph::draw_seat_voice(QPainter& p, const QRectF& avatar, bool talking, bool muted)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (talking) {
        p.setBrush(Qt::NoBrush);
        const double grow[] = {4, 6, 8};
        const double alpha[] = {0.6, 0.42, 0.24};
        for (int i = 0; i < 3; ++i) {
            QColor ring(0x9c, 0xf0, 0x96);
            ring.setAlphaF(alpha[i]);
            p.setPen(QPen(ring, 2.5));
            p.drawRect(avatar.adjusted(-grow[i], -grow[i], grow[i], grow[i]));
        }
    }
    // An avatar 80 wide gets a badge of 27.2; one of 40 would get 13.6 and is raised to 18, one of
    // 120 would get 40.8 and is held at 34.
    const double side = std::clamp(0.34 * avatar.width(), 18.0, 34.0);
    // The badge hangs over the avatar's bottom left corner, with 0.3 of its side outside on the
    // left and below.
    const QRectF square(avatar.left() - 0.3 * side, avatar.bottom() - 0.7 * side, side, side);
    p.setPen(QPen(QColor::fromRgba(GOLD), 1.5));
    p.setBrush(QColor(0x10, 0x14, 0x1e));
    p.drawEllipse(square.center(), 0.56 * side, 0.56 * side);
    p.restore();
    const double in = 0.12 * side;
    draw_headphones(p, square.adjusted(in, in, -in, -in), muted, QColor::fromRgba(talking ? LIVE : GOLD));
}

QRectF VoiceGlyph::draw_leave_badge(QPainter& p, const QRectF& rect)
{
    const double rr = 0.2 * std::min(rect.width(), rect.height());
    // The centre sits 0.4 of the radius inside the corner, so the disc sticks out by 0.6. A 50 by
    // 50 rectangle gives a radius of 10 and a returned area of 26 by 26, wider than the disc
    // itself.
    const QPointF c(rect.right() - rr * 0.4, rect.top() + rr * 0.4);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xb9, 0x95, 0x55), 1.5));
    p.setBrush(QColor(0x10, 0x14, 0x1e));
    p.drawEllipse(c, rr, rr);
    p.setPen(pen(QColor(0xef, 0xe3, 0xc4), 2));
    const double d = 0.45 * rr;
    p.drawLine(c + QPointF(-d, -d), c + QPointF(d, d));
    p.drawLine(c + QPointF(-d, d), c + QPointF(d, -d));
    p.restore();
    return QRectF(c.x() - 1.3 * rr, c.y() - 1.3 * rr, 2.6 * rr, 2.6 * rr);
}

QStringList VoiceGlyph::status_lines(const QString& text, int font_size, double width)
{
    if (text == QLatin1String("Voz desligada")) return {};
    QFont font;
    font.setPixelSize(font_size);
    const QString sep = QStringLiteral(" · ");
    // Searching from index 1 keeps a leading separator from producing an empty first line. Only
    // the first match splits the text: later separators stay in the second line, and a text
    // without one stays whole however wide it is.
    const int cut = text.indexOf(sep, 1);
    if (QFontMetricsF(font).horizontalAdvance(text) > width && cut > 0)
        return {text.left(cut), text.mid(cut + sep.size())};
    return {text};
}

void VoiceGlyph::draw_status(QPainter& p, double right_x, double center_y, double width,
                             const QString& text, int font_size, const QColor& colour)
{
    const QStringList lines = status_lines(text, font_size, width);
    if (lines.isEmpty()) return;
    QFont font;
    font.setPixelSize(font_size);
    const QFontMetricsF fm(font);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Baseline of the first line: the block is centred on center_y, then lowered by 0.35 of the
    // font size because text is placed by its baseline. At size 20 around 100, two lines land on
    // 95 and 119, a single one on 107.
    double y = center_y - (lines.size() - 1) * 0.6 * font_size + 0.35 * font_size;
    for (const QString& line : lines) {
        QPainterPath path;
        path.addText(QPointF(right_x - fm.horizontalAdvance(line), y), font, line);
        // The outline goes first: the fill then covers the inner half of the 4 unit stroke,
        // leaving 2 units of dark edge around the letters.
        p.strokePath(path,
                     QPen(QColor(0x10, 0x14, 0x1e), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.fillPath(path, colour);
        y += 1.2 * font_size;
    }
    p.restore();
}

}  // namespace voice
