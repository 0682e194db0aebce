#pragma once

#include <QImage>
#include <QRect>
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage _image;
    QImage _scaled;
    QRect _core;  // of `_scaled`, without a see-through pixel
    bool _opaque = false;
};

}  // namespace hub
