/*
 * Draws a chess clock in two independent passes, the plate with its hourglass and the outlined
 * time, and works out the text, colours, glow and font size they need. Everything is computed from
 * the arguments and no state is kept, so the caller supplies the advancing `pulse` that makes the
 * halo throb and the hourglass rock. The plate pass picks its own colours, while the time pass
 * draws with whatever text, font and colour it is handed. Both passes save and restore the
 * painter.
 */
#include "ui_kit/clock_face.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "platform/fonts.h"

namespace ui_kit {

QString ClockFace::format(qint64 ms)
{
    // Adding 999 before the division rounds up: 1 ms gives "00:01" and 59001 ms already gives
    // "01:00". Zero and negative times give "00:00".
    const qint64 seconds = ms <= 0 ? 0 : (ms + 999) / 1000;
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

ClockFace::Look ClockFace::look(bool running, bool is_low, bool bare)
{
    Look l;
    if (running && is_low) {
        l = {QColor(0x4a, 0x14, 0x10), QColor(0xff, 0x7a, 0x5c), QColor(0xff, 0xb3, 0xa1),
             QColor(0xff, 0x7a, 0x5c)};
    } else if (running) {
        l = {QColor(0x18, 0x2a, 0x4e), QColor(0xf1, 0xd5, 0x8a), QColor(0xff, 0xf1, 0xc4),
             QColor(0xf6, 0xd2, 0x7a)};
    } else {
        l = {QColor(0x0c, 0x10, 0x1a, 224), QColor(0x6e, 0x5a, 0x2a),
             is_low ? QColor(0xff, 0x9d, 0x86) : QColor(0xb9, 0xb0, 0x8f), QColor(0x9a, 0x90, 0x6f)};
    }
    // Applied after the state is chosen, so the low-time text colour survives on a bare face and
    // only the other text colours are replaced.
    if (bare) {
        l.fill = Qt::transparent;
        l.border = Qt::transparent;
        // On a painted plate the idle time stays light enough to read.
        if (!is_low) l.text = running ? QColor(0xff, 0xe9, 0xa8) : QColor(0xf3, 0xed, 0xe0);
    }
    return l;
}

double ClockFace::glow(bool running, bool is_low, bool bare, double pulse)
{
    if (!running || bare) return 0.0;
    // The sine is mapped to 0..1, so the opacity stays between 0.15 and 0.40. One throb takes
    // about 2.1 s normally and about 0.8 s when low.
    const double g = 0.5 + 0.5 * std::sin(pulse * (is_low ? 8.0 : 3.0));
    return 0.15 + 0.25 * g;
}

void ClockFace::paint_plate(QPainter& p, const QRectF& rect, bool running, bool is_low, double pulse)
{
    if (rect.isEmpty()) return;
    const Look l = look(running, is_low, false);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The halo and the shadow below reach outside `rect`: the 3 px pen on a frame grown by 2 ends
    // 3.5 px out. A caller that clips or repaints exactly `rect` cuts them off.
    if (const double g = glow(running, is_low, false, pulse); g > 0) {
        QColor c = l.border;
        c.setAlphaF(float(g));
        p.setPen(QPen(c, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(rect.adjusted(-2, -2, 2, 2), 10, 10);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 70));
    p.drawRoundedRect(rect.translated(0, 2), 8, 8);
    p.setPen(QPen(l.border, 2));
    p.setBrush(l.fill);
    p.drawRoundedRect(rect.adjusted(1, 1, -1, -1), 8, 8);
    // The hourglass: bars top and bottom, two sand triangles, rocking while it runs.
    const double h = std::min(20.0, rect.height() / 2.0);
    const double w = h * 0.7;
    // Moves the origin to the waist of the hourglass, so the rotation rocks it about its middle
    // and the shapes below can use coordinates around zero.
    p.translate(rect.left() + 16, rect.center().y());
    // The swing is 0.12 radians, converted because QPainter rotates in degrees: about 6.9 degrees
    // to each side.
    if (running) p.rotate(0.12 * std::sin(pulse * 2.0) * 180.0 / M_PI);
    p.setPen(QPen(l.glass, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2));
    p.drawLine(QPointF(-w / 2, h / 2), QPointF(w / 2, h / 2));
    QPainterPath upper;
    upper.moveTo(-w / 2 + 1, -h / 2 + 2);
    upper.lineTo(w / 2 - 1, -h / 2 + 2);
    upper.lineTo(0, 0);
    upper.closeSubpath();
    QPainterPath lower;
    lower.moveTo(0, 0);
    lower.lineTo(w / 2 - 1, h / 2 - 2);
    lower.lineTo(-w / 2 + 1, h / 2 - 2);
    lower.closeSubpath();
    QColor sand = l.glass;
    sand.setAlphaF(0.85f);
    p.fillPath(upper, sand);
    sand.setAlphaF(0.55f);
    p.fillPath(lower, sand);
    p.restore();
}

void ClockFace::paint_time(QPainter& p, const QRectF& rect, const QString& text, const QFont& font,
                           const QColor& colour)
{
    QPainterPath path;
    const QFontMetricsF fm(font);
    const double tx = rect.center().x() - fm.horizontalAdvance(text) / 2.0;
    // Baseline that centres the line's ascent and descent: with ascent 20, descent 6 and a centre
    // at 50 it is 57, so the line spans 37 to 63.
    const double ty = rect.center().y() + (fm.ascent() - fm.descent()) / 2.0;
    path.addText(QPointF(tx, ty), font, text);
    // Glyphs whose contours overlap (the bar of a 4) would get holes under the even-odd rule.
    path.setFillRule(Qt::WindingFill);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 153), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    // Filled after the stroke, so the colour covers the inner half of the 4 px outline and 2 px
    // stay visible around each glyph.
    p.fillPath(path, colour);
    p.restore();
}

QFont ClockFace::time_font(double height)
{
    QFont f = platform::Fonts::title_font(22, QFont::Bold);
    // Half the plate height, within 12 to 30 px: a plate of 40 gives 20, one of 20 gives 12. This
    // replaces the size requested above.
    f.setPixelSize(int(std::clamp(height * 0.5, 12.0, 30.0)));
    return f;
}

}  // namespace ui_kit
