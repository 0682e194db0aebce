#include "ui_kit/picture_node.h"

#include <QImageReader>
#include <QPainter>

namespace ui_kit {

PictureNode::PictureNode(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureNode::set_image(const QImage& image)
{
    _image = image;
    _path.clear();
    update();
}

bool PictureNode::load(const QString& path)
{
    _path = path;
    QImageReader reader(path);
    _image = reader.read();
    update();
    return !_image.isNull();
}

void PictureNode::set_image_from(const QImage& image, const QString& path)
{
    _image = image;
    _path = path;
    update();
}

void PictureNode::set_region(const QRect& region)
{
    _region = region;
    update();
}

QRect PictureNode::shown_region() const
{
    if (_image.isNull()) return {};
    if (_region.isEmpty()) return _image.rect();
    return _region.intersected(_image.rect());
}

void PictureNode::set_fit(Fit fit)
{
    _fit = fit;
    update();
}

void PictureNode::set_smooth(bool smooth)
{
    _smooth = smooth;
    update();
}

void PictureNode::set_opacity(double opacity)
{
    _opacity = std::clamp(opacity, 0.0, 1.0);
    update();
}

void PictureNode::set_modulate(const QColor& colour)
{
    _modulate = colour;
    update();
}

void PictureNode::set_min_size(QSize size)
{
    _min_size = size;
    setMinimumSize(size);
    updateGeometry();
}

QSize PictureNode::sizeHint() const
{
    if (!_min_size.isEmpty()) return _min_size;
    return shown_region().size();
}

QRectF PictureNode::picture_rect() const
{
    const QRectF area(rect());
    const QSizeF source = shown_region().size();
    if (_fit == Fit::Stretch || source.isEmpty()) return area;
    const double kx = area.width() / source.width();
    const double ky = area.height() / source.height();
    const double k = _fit == Fit::KeepAspect ? std::min(kx, ky) : std::max(kx, ky);
    const QSizeF shown = source * k;
    return QRectF(area.center() - QPointF(shown.width() / 2, shown.height() / 2), shown);
}

void PictureNode::paintEvent(QPaintEvent*)
{
    if (_image.isNull() || _opacity <= 0.0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    painter.setOpacity(_opacity * _modulate.alphaF());
    if (_fit == Fit::Cover) painter.setClipRect(rect());
    const QRect source = shown_region();
    if (_modulate.rgb() == qRgb(255, 255, 255)) {
        painter.drawImage(picture_rect(), _image, source);
        return;
    }
    // A colour multiplier: draw, then multiply by the colour inside the picture's own alpha.
    QImage tinted = _image.copy(source).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter tp(&tinted);
    tp.setCompositionMode(QPainter::CompositionMode_Multiply);
    tp.fillRect(tinted.rect(), QColor(_modulate.rgb()));
    tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    tp.drawImage(0, 0, _image.copy(source));
    tp.end();
    painter.drawImage(picture_rect(), tinted);
}

}  // namespace ui_kit
