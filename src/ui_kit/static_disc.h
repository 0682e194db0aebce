#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>

namespace ui_kit {

// One filled circle of a radius and colour, drawn once into a picture and from then on only
// moved, scaled and faded: the glow discs of torches and fireflies and small particles. A
// value, not a widget: the scenery owns many and draws them in its own paintEvent. Blending is
// the user's choice (additive glows set `additive`).
class StaticDisc {
public:
    explicit StaticDisc(double radius = 1.0, const QColor& colour = Qt::white);

    double radius() const { return _radius; }
    QColor color() const { return _color; }

    QPointF position;
    double scale = 1.0;
    double alpha = 1.0;
    bool additive = false;
    bool visible = true;

    // Draws the circle centred on `position` (painter coordinates).
    void draw(QPainter& painter) const;
    // The prepared picture (2 * radius pixels across, at least 1).
    const QImage& picture() const { return _picture; }

private:
    double _radius;
    QColor _color;
    QImage _picture;
};

}  // namespace ui_kit
