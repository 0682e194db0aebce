/*
 * Shows an image or the output of a painter callback through a cached picture. Setters mark the
 * cache stale, and the next paint has cached() render it again, which also happens when the pixel
 * size changes. Each render also finds the opaque core that paintEvent copies instead of blending.
 */
#include "ranked/mobile_hud_picture.h"

#include <QPaintEvent>
#include <QPainter>

#include "ui_kit/nine_slice.h"
#include "ui_kit/opaque_core.h"
#include "ui_kit/picture_draw.h"

namespace ranked {

HudPicture::HudPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HudPicture::_dirty()
{
    _valid = false;
    update();
}

void HudPicture::set_image(const QImage& image)
{
    // Copies of one QImage share this key, so setting the same picture again costs no new render.
    if (image.cacheKey() == _image.cacheKey()) return;
    _image = image;
    _dirty();
}

void HudPicture::set_fit(Fit fit)
{
    if (fit == _fit) return;
    _fit = fit;
    _dirty();
}

void HudPicture::set_nine(QMargins margins)
{
    _nine = margins;
    _is_nine = true;
    _dirty();
}

// Callbacks cannot be compared, so each call drops the cache; a set painter takes precedence over
// the image.
void HudPicture::set_painter(Painter paint)
{
    _paint = std::move(paint);
    _dirty();
}

const QImage& HudPicture::cached()
{
    const qreal dpr = devicePixelRatioF();
    const QSize px = (QSizeF(size()) * dpr).toSize().expandedTo(QSize(1, 1));
    if (_valid && _cache.size() == px) return _cache;
    _valid = true;
    ++_renders;
    _cache = QImage(px, QImage::Format_ARGB32_Premultiplied);
    // Set before painting starts, so drawing uses widget units: 101 units at ratio 1.5 fill 152
    // pixels.
    _cache.setDevicePixelRatio(dpr);
    _cache.fill(Qt::transparent);
    QPainter p(&_cache);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r(QPointF(0, 0), QSizeF(size()));
    if (_paint) {
        _paint(p, r);
    } else if (!_image.isNull()) {
        if (_is_nine) {
            ui_kit::NineSlice(_image, _nine).draw(p, r);
        } else if (_fit == Fit::KeepAspect) {
            // A 200 x 100 image in a 100 x 100 widget becomes 100 x 50, placed 25 down.
            const QSizeF s = QSizeF(_image.size()).scaled(r.size(), Qt::KeepAspectRatio);
            p.drawImage(QRectF(r.center() - QPointF(s.width(), s.height()) / 2, s), _image);
        } else {
            p.drawImage(r, _image);
        }
    }
    p.end();
    _core = ui_kit::opaque_core(_cache);
    return _cache;
}

void HudPicture::paintEvent(QPaintEvent* event)
{
    if (_image.isNull() && !_paint) return;
    const QImage& image = cached();
    QPainter p(this);
    const QRect r = event->rect();
    if (image.devicePixelRatio() == 1.0) {
        // The plates and bars are solid inside their rims: that part is copied.
        ui_kit::draw_copying_core(p, r.topLeft(), image, r, _core);
        return;
    }
    // Here widget units and cache pixels differ, so the source rectangle is scaled: 10 at ratio
    // 1.5 reads from 15.
    p.drawImage(r, image, QRectF(QPointF(r.topLeft()) * image.devicePixelRatio(),
                                 QSizeF(r.size()) * image.devicePixelRatio()));
}

}  // namespace ranked
