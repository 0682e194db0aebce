#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QPainter;

namespace ui_kit {

// A widget's drawing kept for one look: drawn once into a picture at the device's pixels and
// copied on later paints, drawn again only when the look's key, the size or the pixel scale
// changes. For widgets that would otherwise rebuild gradients, paths or scaled pictures on
// every frame of an animated screen.
class KeptDrawing {
public:
    // Copies the drawing for `key` onto `painter` at (0, 0), first drawing it through `draw`
    // (in logical pixels over `size`) when it is not kept yet.
    void paint(QPainter& painter, const QSize& size, const QString& key,
               const std::function<void(QPainter&)>& draw);
    // Forgets the drawing, so the next paint draws afresh.
    void clear() { _image = QImage(); }
    // How many times the drawing was made (for tests).
    int redraws() const { return _redraws; }

private:
    QImage _image;
    QString _key;
    double _scale = 0.0;
    int _redraws = 0;
};

}  // namespace ui_kit
