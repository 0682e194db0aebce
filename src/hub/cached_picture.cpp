#include "hub/cached_picture.h"

#include <QPaintEvent>
#include <QPainter>

namespace hub {

CachedPicture::CachedPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CachedPicture::set_image(const QImage& image)
{
    _image = image;
    _scaled = QImage();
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
        _scaled = (_image.size() == size() ? _image
                                           : _image.scaled(size(), Qt::IgnoreAspectRatio,
                                                           Qt::SmoothTransformation))
                      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    QPainter p(this);
    const QRect r = event->rect();
    p.drawImage(r.topLeft(), _scaled, r);
}

}  // namespace hub
