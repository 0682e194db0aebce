#include "ui_kit/picture_node.h"

#include "ui_kit/opaque_core.h"

#include <QImageReader>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace ui_kit {

PictureNode::PictureNode(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureNode::set_image(const QImage& image)
{
    _image = image;
    _path.clear();
    _sync_opaque();
    update();
}

bool PictureNode::load(const QString& path)
{
    _path = path;
    QImageReader reader(path);
    _image = reader.read();
    _sync_opaque();
    update();
    return !_image.isNull();
}

void PictureNode::set_image_from(const QImage& image, const QString& path)
{
    _image = image;
    _path = path;
    _sync_opaque();
    update();
}

// A picture that fills the node with no see-through pixel tells Qt so: what lies under it
// (the window's background, lower layers) is then not drawn at all.
void PictureNode::_sync_opaque()
{
    if (_image.cacheKey() != _opaque_of) {
        _opaque_of = _image.cacheKey();
        _image_opaque = fully_opaque(_image);
    }
    const bool fills = _fit != Fit::KeepAspect && _opacity >= 1.0 && _modulate.alpha() == 255;
    setAttribute(Qt::WA_OpaquePaintEvent, fills && _image_opaque);
}

void PictureNode::set_region(const QRect& region)
{
    _region = region;
    _sync_opaque();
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
    _sync_opaque();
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
    _sync_opaque();
    update();
}

void PictureNode::set_modulate(const QColor& colour)
{
    _modulate = colour;
    _sync_opaque();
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

// The picture as the screen shows it: cut to the region, tinted, and scaled to the device
// pixels it covers. Kept until one of these changes, so a frame is a plain copy instead of a
// smooth scale of the whole picture (which is what a full-window backdrop costs otherwise).
const QImage& PictureNode::_shown_image(const QSize& device_size, double dpr)
{
    const QRect source = shown_region();
    const QRgb tint = _modulate.rgb();
    if (_shown.cacheKey() != 0 && _shown_key.image == _image.cacheKey() &&
        _shown_key.source == source && _shown_key.size == device_size &&
        _shown_key.smooth == _smooth && _shown_key.tint == tint && _shown_key.dpr == dpr)
        return _shown;
    QImage cut = source == _image.rect() ? _image : _image.copy(source);
    if (tint != qRgb(255, 255, 255)) {
        // A colour multiplier: multiply by the colour inside the picture's own alpha.
        QImage tinted = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter tp(&tinted);
        tp.setCompositionMode(QPainter::CompositionMode_Multiply);
        tp.fillRect(tinted.rect(), QColor(tint));
        tp.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        tp.drawImage(0, 0, cut);
        tp.end();
        cut = tinted;
    }
    if (cut.size() != device_size)
        cut = cut.scaled(device_size, Qt::IgnoreAspectRatio,
                         _smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    // Opaque pictures are copied line by line; premultiplied ones are blended. Many opaque
    // pictures are stored with an alpha channel all the same.
    // Scaling keeps an opaque picture opaque; only a cut-out part of a see-through one may be.
    if (!cut.hasAlphaChannel() || _image_opaque || (source != _image.rect() && fully_opaque(cut)))
        cut = cut.convertToFormat(QImage::Format_RGB32);
    else if (cut.format() != QImage::Format_ARGB32_Premultiplied)
        cut = cut.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cut.setDevicePixelRatio(dpr);
    _shown = cut;
    _shown_key = {_image.cacheKey(), source, device_size, _smooth, tint, dpr};
    return _shown;
}

void PictureNode::paintEvent(QPaintEvent* event)
{
    if (_image.isNull() || _opacity <= 0.0) return;
    QPainter painter(this);
    painter.setOpacity(_opacity * _modulate.alphaF());
    if (_fit == Fit::Cover) painter.setClipRect(rect());
    const QRectF target = picture_rect();
    const QTransform device = painter.deviceTransform();
    const double dpr = device.m11();
    // Only a plain move and an even scale map the picture straight onto device pixels.
    if (device.type() <= QTransform::TxScale && dpr > 0.0 && qFuzzyCompare(dpr, device.m22())) {
        const QRectF on_device = device.mapRect(target);
        // Grown to whole pixels, so an opaque node leaves no edge line undrawn.
        const QPoint corner(int(std::floor(on_device.left() + 1e-6)),
                            int(std::floor(on_device.top() + 1e-6)));
        const QSize size(int(std::ceil(on_device.right() - 1e-6)) - corner.x(),
                         int(std::ceil(on_device.bottom() - 1e-6)) - corner.y());
        if (size.isEmpty()) return;
        const QImage& shown = _shown_image(size, dpr);
        // Only the exposed part, less what opaque layers above will cover anyway: a backdrop
        // larger than the window, under a painted panel, copies just what shows.
        QRegion exposed(event->rect());
        if (covered) exposed -= covered();
        const QTransform back = device.inverted();
        for (const QRect& area : exposed) {
            const QRect on = device.mapRect(QRectF(area)).toAlignedRect();
            const QRect part = on.intersected(QRect(corner, size)).translated(-corner);
            if (part.isEmpty()) continue;
            painter.drawImage(back.map(QPointF(corner + part.topLeft())), shown, part);
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    const QImage& shown = _shown_image(shown_region().size(), 1.0);
    painter.drawImage(target, shown);
}

}  // namespace ui_kit
