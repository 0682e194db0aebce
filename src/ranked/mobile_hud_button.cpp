/*
 * Pressing the button sets a warm tint on its graphics effect, which then takes the rendered
 * widget as a pixmap, scales its pixels and draws the result; releasing sets white again, which
 * disables the effect.
 */
#include "ranked/mobile_hud_button.h"

#include <QPainter>
#include <algorithm>

namespace ranked {

TintEffect::TintEffect(QObject* parent) : QGraphicsEffect(parent)
{
    // The tint starts white, and set_tint returns early on equal values, so the disabled state has
    // to be set here.
    setEnabled(false);
}

void TintEffect::set_tint(double r, double g, double b)
{
    if (r == _r && g == _g && b == _b) return;
    _r = r;
    _g = g;
    _b = b;
    setEnabled(!white());
    update();
}

void TintEffect::multiply(QImage& image, double r, double g, double b)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Fixed-point factors with 256 as one: 1.18 becomes 302, so a channel of 100 gives 30200 >> 8
    // = 117.
    const int fr = int(r * 256), fg = int(g * 256), fb = int(b * 256);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            const int a = qAlpha(p);
            if (!a) continue;
            // Premultiplied: no channel may pass the alpha.
            line[x] = qRgba(std::min(a, (qRed(p) * fr) >> 8), std::min(a, (qGreen(p) * fg) >> 8),
                            std::min(a, (qBlue(p) * fb) >> 8), a);
        }
    }
}

void TintEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
    if (source.isNull()) return;
    QImage image = source.toImage();
    multiply(image, _r, _g, _b);
    painter->save();
    // The pixmap and its offset are in device coordinates; under the painter's own transform they
    // would be moved twice.
    painter->setWorldTransform(QTransform());
    painter->drawImage(offset, image);
    painter->restore();
}

MobileHudButton::MobileHudButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setFlat(true);
    setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; }"));
    _tint = new TintEffect(this);
    setGraphicsEffect(_tint);
    connect(this, &QPushButton::pressed, this, [this] {
        _tint->set_tint(PRESS_R, PRESS_G, PRESS_B);
        // Calling an empty std::function throws, so an unset tap is skipped.
        if (tap) tap();
    });
    connect(this, &QPushButton::released, this, [this] { _tint->set_tint(1, 1, 1); });
}

}  // namespace ranked
