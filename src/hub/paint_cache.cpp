#include "hub/paint_cache.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>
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
        // A new look paints the usual way this once; the drawing is taken right after, outside
        // the paint (a widget must not be rendered from inside its own paint).
        if (key != _pending) {
            _pending = key;
            QTimer::singleShot(0, this, [this, key] {
                if (_key() + QStringLiteral("|%1x%2").arg(_widget->width()).arg(_widget->height()) != key)
                    return;
                _image = QImage(_widget->size(), QImage::Format_ARGB32_Premultiplied);
                _image.fill(Qt::transparent);
                _drawing = true;
                _widget->render(&_image, QPoint(), QRegion(), QWidget::RenderFlags());
                _drawing = false;
                _last = key;
                _pending.clear();
                ++_redraws;
            });
        }
        return false;
    }
    QPainter p(_widget);
    p.drawImage(0, 0, _image);
    return true;
}

}  // namespace hub
