#include "hub/paint_cache.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace hub {

PaintCache::PaintCache(QWidget* widget, std::function<QString()> key)
    : QObject(widget), _widget(widget), _key(std::move(key))
{
    widget->installEventFilter(this);
}

bool PaintCache::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != _widget || event->type() != QEvent::Paint || _drawing) return false;
    const QString key = _key() + QStringLiteral("|%1x%2").arg(_widget->width()).arg(_widget->height());
    if (key != _last || _image.isNull()) {
        _last = key;
        _image = QImage(_widget->size(), QImage::Format_ARGB32_Premultiplied);
        _image.fill(Qt::transparent);
        _drawing = true;
        _widget->render(&_image, QPoint(), QRegion(), QWidget::RenderFlags());
        _drawing = false;
        ++_redraws;
    }
    QPainter p(_widget);
    p.drawImage(0, 0, _image);
    return true;
}

}  // namespace hub
