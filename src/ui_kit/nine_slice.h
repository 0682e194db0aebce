#pragma once

#include <QColor>
#include <QImage>
#include <QMargins>
#include <QMarginsF>
#include <QRectF>

class QPainter;

namespace ui_kit {

// A nine-slice frame style: a picture with four margins in the picture's own pixels. The
// corners keep their shape, the edges and the middle stretch (never tile) to fill a rectangle.
// The tint multiplies every pixel's colour (values above 1 brighten). Content margins say how
// much room the frame leaves around its content, in screen pixels. An empty style (no
// picture) draws nothing. A value type: copies share the picture's pixels.
class NineSlice {
public:
    NineSlice() = default;
    NineSlice(QImage image, QMargins margins, QColor tint = Qt::white);

    bool is_empty() const { return _image.isNull(); }

    const QImage& image() const { return _image; }
    QMargins margins() const { return _margins; }
    // Tint as multipliers (1.18, 1.14, 1.05 brightens a hover look); white leaves it as is.
    void set_tint(double r, double g, double b, double a = 1.0);
    double tint_r() const { return _tint[0]; }
    double tint_g() const { return _tint[1]; }
    double tint_b() const { return _tint[2]; }
    double tint_a() const { return _tint[3]; }

    QMarginsF content_margins() const { return _content; }
    void set_content_margins(const QMarginsF& content) { _content = content; }

    // Draws the frame over `target` (painter coordinates). Margins larger than half the target
    // shrink in proportion so opposite corners never overlap.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    QImage _tinted() const;

    QImage _image;
    QMargins _margins;
    double _tint[4] = {1.0, 1.0, 1.0, 1.0};
    QMarginsF _content;
    mutable QImage _tinted_cache;
    mutable qint64 _tinted_key = 0;
};

}  // namespace ui_kit
