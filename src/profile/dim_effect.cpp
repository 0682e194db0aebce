/*
 * Renders the widget to a pixmap, lays black over its opaque parts and draws it back faded,
 * skipping all of this while both values are 1.
 */
#include "profile/dim_effect.h"

#include <QPainter>

namespace profile {

void DimEffect::set_dim(double shade, double opacity)
{
    shade = std::clamp(shade, 0.0, 1.0);
    opacity = std::clamp(opacity, 0.0, 1.0);
    // Unchanged values request no repaint, so repeated calls are cheap.
    if (shade == _shade && opacity == _opacity) return;
    _shade = shade;
    _opacity = opacity;
    update();
}

void DimEffect::draw(QPainter* painter)
{
    if (_shade >= 1.0 && _opacity >= 1.0) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset);
    if (pixmap.isNull()) return;
    if (_shade < 1.0) {
        QPainter dark(&pixmap);
        dark.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        dark.fillRect(pixmap.rect(), QColor::fromRgbF(0, 0, 0, float(1.0 - _shade)));
    }
    painter->save();
    // The pixmap and offset are already in device coordinates; keeping the painter's transform
    // would apply it twice.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * _opacity);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

}  // namespace profile
