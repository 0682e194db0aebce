#include "hub/cached_picture.h"

#include <QGraphicsEffect>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

#include "ui_kit/opaque_core.h"

namespace hub {

CachedPicture::CachedPicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CachedPicture::set_image(const QImage& image)
{
    _image = image;
    _scaled = QImage();
    _opaque = ui_kit::fully_opaque(image);
    // A picture without see-through pixels covers its place: what lies under it need not be
    // painted.
    setAttribute(Qt::WA_OpaquePaintEvent, _opaque);
    update();
}

void CachedPicture::add_cover(CachedPicture* above)
{
    if (!above || above == this || _covers.contains(above)) return;
    _covers.append(above);
}

namespace {

// Whether `w` reaches the window's pixels directly, not through an effect's own picture.
bool drawn_plainly(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QGraphicsEffect* effect = w->graphicsEffect();
        if (effect && effect->isEnabled()) return false;
        if (w->isWindow()) break;
    }
    return true;
}

// Whether `above` is painted after `below`: of their two branches under the nearest common
// parent, its branch comes later among the children.
bool painted_after(const QWidget* above, const QWidget* below)
{
    for (const QWidget* a = above; a && !a->isWindow(); a = a->parentWidget()) {
        const QWidget* parent = a->parentWidget();
        const QWidget* b = below;
        while (b && b->parentWidget() != parent) b = b->parentWidget();
        if (!b) continue;
        if (b == a) return false;  // `above` lies inside `below`
        const QObjectList& order = parent->children();
        return order.indexOf(a) > order.indexOf(b);
    }
    return false;
}

}  // namespace

QRegion CachedPicture::_covered() const
{
    QRegion hidden;
    if (_covers.isEmpty() || !drawn_plainly(this)) return hidden;
    const QPoint here = mapTo(window(), QPoint());
    for (const QPointer<CachedPicture>& above : _covers) {
        if (!above || !above->isVisible() || above->window() != window()) continue;
        const QRect solid = above->solid_rect();
        if (solid.isEmpty() || !drawn_plainly(above) || !painted_after(above, this)) continue;
        hidden += (above->visibleRegion() & solid).translated(above->mapTo(window(), QPoint()) - here);
    }
    return hidden;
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
        _core = _opaque ? _scaled.rect() : ui_kit::opaque_core(_scaled);
    }
    QPainter p(this);
    const QRegion hidden = _covered();
    if (!hidden.isEmpty()) {
        for (const QRect& part : event->region().subtracted(hidden)) _draw(p, part);
        return;
    }
    _draw(p, event->rect());
}

void CachedPicture::_draw(QPainter& p, const QRect& r)
{
    // Where the picture has no see-through pixel a copy gives what a blend would, for a
    // fraction of the work; only the soft rim is blended.
    const QRect copied = r & _core;
    if (copied.isEmpty()) {
        p.drawImage(r.topLeft(), _scaled, r);
        return;
    }
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(copied.topLeft(), _scaled, copied);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    for (const QRect& rim : QRegion(r).subtracted(copied)) p.drawImage(rim.topLeft(), _scaled, rim);
}

}  // namespace hub
