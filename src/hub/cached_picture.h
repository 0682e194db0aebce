#pragma once

#include <QImage>
#include <QRect>
#include <QList>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>

namespace hub {

// A picture stretched over the widget, scaled once per size and then drawn pixel for pixel:
// the desk artwork and the large page pictures are drawn every frame, and a smooth scale of a
// full-window picture on every frame would cost more than the whole rest of the home.
class CachedPicture : public QWidget {
    Q_OBJECT

public:
    explicit CachedPicture(QWidget* parent = nullptr);

    void set_image(const QImage& image);
    const QImage& image() const { return _image; }
    bool has_image() const { return !_image.isNull(); }
    // Whether a scaled copy for the current size is kept.
    bool cached() const { return !_scaled.isNull() && _scaled.size() == size(); }
    // Where the kept copy has no see-through pixel, in this widget's pixels: empty until it is
    // kept for the current size.
    QRect solid_rect() const { return cached() ? _core : QRect(); }
    // A picture drawn above this one in the same window (a page over the home's art). While it
    // shows without an effect, the part of this picture under its solid middle is left undrawn:
    // the picture above copies its own pixels there at once.
    void add_cover(CachedPicture* above);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QRegion _covered() const;
    void _draw(QPainter& p, const QRect& r);

    QList<QPointer<CachedPicture>> _covers;
    QImage _image;
    QImage _scaled;
    QRect _core;  // of `_scaled`, without a see-through pixel
    bool _opaque = false;
};

}  // namespace hub
