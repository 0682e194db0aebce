/*
 * Draws images and pixmaps from cached copies resampled to the pixel size they cover, so a
 * repeated draw at the same size costs a lookup. Both draw overloads meet in _draw, which maps the
 * target to whole pixels and asks _scaled for a copy, while scaled goes to _scaled directly. A
 * rotated or sheared target bypasses the cache.
 */
#include "platform/picture.h"

#include <QPaintDevice>
#include <QTransform>
#include <cmath>

namespace platform {

namespace {

// Whatever alters the copy is part of the key: source "logo" at 64 by 32, ratio 2, nearest, gives
// "logo|64x32@2|n".
QString cache_key(const QString& source_key, QSize size, Picture::Filter filter, double dpr)
{
    return source_key + QLatin1Char('|') + QString::number(size.width()) + QLatin1Char('x') +
           QString::number(size.height()) + QLatin1Char('@') + QString::number(dpr) +
           (filter == Picture::Filter::Nearest ? QLatin1String("|n") : QLatin1String("|s"));
}

// Without a source key the identity is Qt's cacheKey, which changes when the image is modified, so
// a changed picture gets a new copy. With one, only that name counts: a caller that changes the
// picture must change the name or call clear.
QString key_of(const QImage& image, const QString& source_key)
{
    return source_key.isEmpty() ? QStringLiteral("img:") + QString::number(image.cacheKey())
                                : source_key;
}

QString key_of(const QPixmap& pixmap, const QString& source_key)
{
    return source_key.isEmpty() ? QStringLiteral("pix:") + QString::number(pixmap.cacheKey())
                                : source_key;
}

QImage image_of(const QImage& image)
{
    return image;
}

QImage image_of(const QPixmap& pixmap)
{
    return pixmap.toImage();
}

// Edges rounded on their own (not position plus size), so neighbouring tiles meet exactly.
QRect snapped(const QRectF& r)
{
    // Two tiles sharing an edge at 10.5 both round it to 11: the left one ends on pixel 10, since
    // QRect's second corner is inclusive, and the right one starts on 11.
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    return QRect(QPoint(left, top),
                 QPoint(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1));
}

}  // namespace

Picture::Picture(qsizetype budget_bytes) : _cache(budget_bytes)
{
}

template <typename MakeImage>
QPixmap Picture::_scaled(const QString& key, QSize size, Filter filter, double dpr,
                         MakeImage make_image)
{
    if (size.isEmpty()) return {};
    const QString full_key = cache_key(key, size, filter, dpr);
    if (const QPixmap* hit = _cache.object(full_key)) {
        ++_hits;
        return *hit;
    }
    ++_misses;
    // The source is made only on a miss, which spares a pixmap its conversion to an image on every
    // hit.
    const QImage source = make_image();
    if (source.isNull()) return {};
    const QImage copy = source.size() == size
                            ? source
                            : source.scaled(size, Qt::IgnoreAspectRatio,
                                            filter == Filter::Nearest ? Qt::FastTransformation
                                                                      : Qt::SmoothTransformation);
    QPixmap pixmap = QPixmap::fromImage(copy);
    pixmap.setDevicePixelRatio(dpr);
    // A copy larger than the whole budget is not kept (QCache drops it), but still drawn.
    _cache.insert(full_key, new QPixmap(pixmap), qsizetype(size.width()) * size.height() * 4);
    // The local pixmap is returned because the cache owns the inserted one and may already have
    // deleted it.
    return pixmap;
}

QPixmap Picture::scaled(const QImage& image, QSize size, Filter filter, const QString& source_key)
{
    return _scaled(key_of(image, source_key), size, filter, 1.0, [&] { return image; });
}

template <typename Source>
void Picture::_draw(QPainter& painter, const QRectF& target, const Source& source, Filter filter,
                    const QString& key)
{
    if (source.isNull() || target.isEmpty()) return;
    const QTransform world = painter.combinedTransform();
    if (world.type() > QTransform::TxScale) {
        // Turned or sheared: no copy would match the pixels, so let the painter filter.
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, filter == Filter::Smooth);
        painter.drawImage(target, image_of(source));
        painter.restore();
        return;
    }
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF logical = world.mapRect(target);
    const QRect pixels = snapped(QRectF(logical.topLeft() * dpr, logical.size() * dpr));
    const QPixmap pixmap =
        _scaled(key_of(source, key), pixels.size(), filter, dpr, [&] { return image_of(source); });
    if (pixmap.isNull()) return;
    painter.save();
    // The position already includes the caller's transform, which would otherwise be applied a
    // second time.
    painter.resetTransform();
    painter.drawPixmap(QPointF(pixels.topLeft()) / dpr, pixmap);
    painter.restore();
}

void Picture::draw(QPainter& painter, const QRectF& target, const QImage& image, Filter filter,
                   const QString& source_key)
{
    _draw(painter, target, image, filter, source_key);
}

void Picture::draw(QPainter& painter, const QRectF& target, const QPixmap& pixmap, Filter filter,
                   const QString& source_key)
{
    _draw(painter, target, pixmap, filter, source_key);
}

void Picture::clear()
{
    _cache.clear();
}

}  // namespace platform
