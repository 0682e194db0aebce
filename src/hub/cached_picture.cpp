#include "hub/cached_picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace hub {

namespace {

// Whether every pixel is fully opaque, alpha channel or not: painted art is often saved with
// one it never uses, and such a picture can be copied instead of blended.
bool covers(const QImage& image)
{
    if (!image.hasAlphaChannel()) return true;
    const QImage argb = image.format() == QImage::Format_ARGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb all = 0xff000000u;
        for (int x = 0; x < argb.width(); ++x) all &= row[x];
        if ((all & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

}  // namespace

CachedPicture::CachedPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CachedPicture::set_image(const QImage& image)
{
    _image = image;
    _scaled = QImage();
    _opaque = !image.isNull() && covers(image);
    // A picture without see-through pixels covers its place: what lies under it need not be
    // painted.
    setAttribute(Qt::WA_OpaquePaintEvent, _opaque);
    update();
}

void CachedPicture::resizeEvent(QResizeEvent*)
{
    _scaled = QImage();
}

void CachedPicture::paintEvent(QPaintEvent* event)
{
    if (_image.isNull() || size().isEmpty()) return;
    if (!cached()) {
        // An opaque picture is kept without alpha, so drawing it is a plain copy, not a blend.
        _scaled = (_image.size() == size() ? _image
                                           : _image.scaled(size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation))
                      .convertToFormat(_opaque ? QImage::Format_RGB32
                                               : QImage::Format_ARGB32_Premultiplied);
    }
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), _scaled, r);
}

}  // namespace hub
