#include "ui_kit/kept_drawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>
#include <cmath>

namespace ui_kit {

namespace {

// Device pixels per logical pixel where the painter draws: the screen's ratio, or the scale
// of a render into a finer picture.
double device_scale(const QPainter& painter)
{
    const QTransform t = painter.deviceTransform();
    if (t.type() <= QTransform::TxScale && t.m11() > 0 && qFuzzyCompare(t.m11(), t.m22()))
        return t.m11() / std::max(1e-6, std::abs(painter.worldTransform().m11()));
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

}  // namespace

void KeptDrawing::paint(QPainter& painter, const QSize& size, const QString& key,
                        const std::function<void(QPainter&)>& draw)
{
    if (size.isEmpty()) return;
    const double scale = device_scale(painter);
    const QSize pixels(int(std::ceil(size.width() * scale - 1e-6)),
                       int(std::ceil(size.height() * scale - 1e-6)));
    if (_image.isNull() || key != _key || scale != _scale || _image.size() != pixels) {
        // A new look at the same size draws into the picture it has.
        if (_image.size() != pixels || scale != _scale) {
            _image = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
            _image.setDevicePixelRatio(scale);
        }
        _image.fill(Qt::transparent);
        QPainter p(&_image);
        // The widget painter's own starting pen, brush and font, as a direct paint has them.
        p.setFont(painter.font());
        p.setPen(painter.pen());
        p.setBrush(painter.brush());
        draw(p);
        p.end();
        _key = key;
        _scale = scale;
        ++_redraws;
    }
    painter.drawImage(QPointF(0, 0), _image);
}

}  // namespace ui_kit
