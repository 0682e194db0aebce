#pragma once

#include <QImage>
#include <QMargins>
#include <QWidget>
#include <functional>

namespace ranked {

// A picture of the phone match HUD drawn once at its size and then only copied: stretched,
// kept in aspect, as a nine-slice frame (corners at the art's size), or painted by a function.
// The HUD draws the same plates, bars and buttons every frame while their sizes rarely change,
// so scaling the art each frame would be wasted work. Lets the pointer through.
class HudPicture : public QWidget {
    Q_OBJECT

public:
    enum class Fit { Stretch, KeepAspect };
    using Painter = std::function<void(QPainter&, const QRectF&)>;

    explicit HudPicture(QWidget* parent = nullptr);

    void set_image(const QImage& image);
    const QImage& image() const { return _image; }
    void set_fit(Fit fit);
    Fit fit() const { return _fit; }
    // Draws the picture as a nine-slice frame with these margins (art pixels).
    void set_nine(QMargins margins);
    QMargins nine() const { return _nine; }
    bool is_nine() const { return _is_nine; }
    // Paints the content with a function instead of a picture.
    void set_painter(Painter paint);

    // How many times the content was drawn at a new size or look.
    int renders() const { return _renders; }
    const QImage& cached();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void _dirty();

    QImage _image;
    Fit _fit = Fit::Stretch;
    QMargins _nine;
    bool _is_nine = false;
    Painter _paint;
    QImage _cache;
    QRect _core;  // of `_cache`, without a see-through pixel
    bool _valid = false;
    int _renders = 0;
};

}  // namespace ranked
