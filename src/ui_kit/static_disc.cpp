/*
 * The constructor rasterises the circle a single time, and each draw stretches that picture to the
 * current scale, leaving fade and glow to the painter's opacity and blend mode.
 */
#include "ui_kit/static_disc.h"

#include <cmath>

#include "platform/raster_bands.h"

namespace ui_kit {

StaticDisc::StaticDisc(double radius, const QColor& colour) : _radius(radius), _color(colour)
{
    // Drawn once; afterwards only moved, scaled and faded.
    const int side = std::max(1, int(std::ceil(radius * 2.0)));
    _picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    _picture.fill(Qt::transparent);
    QPainter painter(&_picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    // Only the side is rounded up: radius 1.2 gives 3 pixels with the centre at 1.5, so a thin
    // transparent margin remains.
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
}

void StaticDisc::draw(QPainter& painter) const
{
    if (!visible || alpha <= 0.0 || scale <= 0.0) return;
    painter.save();
    // Multiplying keeps a fade the caller has already set on the painter.
    painter.setOpacity(painter.opacity() * std::min(1.0, alpha));
    if (additive) painter.setCompositionMode(QPainter::CompositionMode_Plus);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double half = _picture.width() * scale / 2.0;
    const QRectF box(position.x() - half, position.y() - half, half * 2, half * 2);
    platform::draw_in_row_bands(painter, box, [&] { painter.drawImage(box, _picture); });
    painter.restore();
}

}  // namespace ui_kit
