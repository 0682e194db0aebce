#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

namespace account {

// The gold-on-navy look of the sign-in screens, shared by other screens: named colours, the
// two title fonts and small vector drawings. Stateless; every drawing paints on the painter it
// is given, in that painter's units.
class LoginArt {
public:
    LoginArt() = delete;

    static inline const QColor GOLD{0xf1, 0xd5, 0x8a};
    static inline const QColor GOLD_MID{0xc9, 0x9a, 0x45};
    static inline const QColor GOLD_DARK{0x6e, 0x4b, 0x18};
    static inline const QColor GOLD_DEEP{0x3a, 0x27, 0x0c};
    static inline const QColor GREEN_TOP{0x15, 0x1f, 0x33};
    static inline const QColor GREEN_BOTTOM{0x0a, 0x10, 0x1c};
    static inline const QColor CREAM{0xf4, 0xe8, 0xc8};

    // Cinzel Bold and Cinzel SemiBold at `px` pixels (registered once by platform::Fonts).
    static QFont font_bold(double px);
    static QFont font_semi(double px);
    // What the player types: a face with a real lower case, so case can be read.
    static QFont font_typed(double px);

    // A rhombus with its tips r away, up, right, down and left.
    static void diamond(QPainter& canvas, QPointF centre, double r, const QColor& colour);
    // A four-point star: tips r away on the axes, inner corners 0.28 r out on the diagonals.
    static void star4(QPainter& canvas, QPointF centre, double r, const QColor& colour);
    // The six-point outline of a pointed plate: top and bottom shortened by `notch` at both
    // ends, each side pointed at mid-height.
    static QPolygonF pointed(const QRectF& rect, double notch);
    // Fills the polygon with a vertical gradient between its highest and lowest point (a span
    // of at least one unit, so a flat polygon takes the top colour).
    static void vertical_gradient(QPainter& canvas, const QPolygonF& points,
                                  const QColor& top_colour, const QColor& bottom_colour);
    // A line icon centred in `rect`: "mail", "lock", "eye", "eye_off", "person_add", "key",
    // "persons", "google". Any other kind draws nothing.
    static void icon(QPainter& canvas, const QString& kind, const QRectF& rect,
                     const QColor& colour);
    static bool has_icon(const QString& kind);
    // The upper half of an ellipse as 13 points standing on `base` (the person icons).
    static QPolygonF _shoulders(QPointF base, double half_width, double height);
};

}  // namespace account
