#pragma once

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QStringView>
#include <algorithm>

namespace monetization {

// The premium look's icons, drawn from code so they stay sharp at any size: a crown, a
// shield, a trophy and the rest of the emote glyphs, plus the two small filled shapes they
// are built from. Any kind not drawn here gives the small diamond.
class PremiumIcons {
public:
    PremiumIcons() = delete;

    // Draws `kind` in the square of the smaller side of `rect`, centred in it.
    static void icon(QPainter& canvas, QStringView kind, const QRectF& rect, const QColor& colour);
    // A rhombus with its corners `r` above, right of, below and left of `centre`.
    static void diamond(QPainter& canvas, QPointF centre, double r, const QColor& colour);
    // A five-pointed star, first point straight up, inner corners at 0.45 r.
    static void star(QPainter& canvas, QPointF centre, double r, const QColor& colour);
    // Whether `kind` has a drawing of its own (else it is the diamond).
    static bool knows(QStringView kind);
    // The line width of an icon of side `s`.
    static double line_width(double s) { return std::max(1.5, 0.07 * s); }
    // Each of red, green and blue times (1 - p), alpha kept.
    static QColor darkened(const QColor& colour, double p);
};

}  // namespace monetization
