#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

namespace artgen {

// The house trim: GOLD with a bevel (light upper edge, deep lower edge) and a dark outline,
// on any path; plus lettering painted the same way.
class Gilding {
public:
    static inline const QColor GOLD{0xf2, 0xc6, 0x6d};
    static inline const QColor GOLD_LIGHT{0xff, 0xf0, 0xb8};
    static inline const QColor GOLD_DEEP{0x9a, 0x68, 0x1c};
    static inline const QColor OUTLINE{0x1e, 0x10, 0x04};
    static inline const QColor CREAM{0xf1, 0xe6, 0xc8};

    // A vertical gold gradient across a rectangle.
    static QBrush brush(const QRectF& r);
    // Fills a path in gold with a dark outline of `outline` px and a bevel.
    static void fill(QPainter& p, const QPainterPath& path, double outline);
    // A gold band of `width` px along a path (a frame), outlined and bevelled.
    static void band(QPainter& p, const QPainterPath& path, double width);
    // Gold capitals centred on a point (the baseline centre).
    static void text(QPainter& p, const QString& s, const QFont& font, QPointF baseline_centre,
                     double outline);
    // Text as a path, centred on the baseline point.
    static QPainterPath text_path(const QString& s, const QFont& font, QPointF baseline_centre);
    // A mix of two colours.
    static QColor mix(const QColor& a, const QColor& b, double t);
};

}  // namespace artgen
