#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace platform {

// Maps a design canvas (the board's 1024 x 1024 units, a picture's own pixels) into a widget
// rectangle with one uniform scale, centred: Fit shows all of the design (bars at the sides),
// Cover fills the rectangle (the design's overflow is cut). Compute on resize, then paint in
// design units after `painter.setTransform(scaler.transform())`.
class DesignScaler {
public:
    enum class Mode { Fit, Cover };

    DesignScaler() = default;
    DesignScaler(QSizeF design, QRectF target, Mode mode = Mode::Fit);

    void set_design_size(QSizeF design);
    void set_target(QRectF target);
    void set_mode(Mode mode);

    QSizeF design_size() const { return _design; }
    QRectF target() const { return _target; }
    Mode mode() const { return _mode; }

    // Widget units per design unit; 0 while the target is empty.
    double scale() const { return _scale; }
    // Where the design's origin lands in the widget.
    QPointF offset() const { return _offset; }

    QPointF to_widget(QPointF design_point) const;
    QRectF to_widget(const QRectF& design_rect) const;
    // With an empty target (scale 0) every point maps to the design's centre.
    QPointF to_design(QPointF widget_point) const;
    QRectF to_design(const QRectF& widget_rect) const;

    QTransform transform() const;

private:
    void _update();

    QSizeF _design{1.0, 1.0};
    QRectF _target;
    Mode _mode = Mode::Fit;
    double _scale = 0.0;
    QPointF _offset;
};

}  // namespace platform
