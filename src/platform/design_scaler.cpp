/*
 * Keeps a uniform scale and an offset derived from the design size, the target rectangle and the
 * mode; each setter recomputes both, and the mapping methods only read them.
 */
#include "platform/design_scaler.h"

#include <algorithm>

namespace platform {

DesignScaler::DesignScaler(QSizeF design, QRectF target, Mode mode)
    : _design(design), _target(target), _mode(mode)
{
    _update();
}

void DesignScaler::set_design_size(QSizeF design)
{
    _design = design;
    _update();
}

void DesignScaler::set_target(QRectF target)
{
    _target = target;
    _update();
}

void DesignScaler::set_mode(Mode mode)
{
    _mode = mode;
    _update();
}

void DesignScaler::_update()
{
    if (_design.width() <= 0 || _design.height() <= 0 || _target.width() <= 0 ||
        _target.height() <= 0) {
        _scale = 0.0;
        _offset = _target.center();
        return;
    }
    const double sx = _target.width() / _design.width();
    const double sy = _target.height() / _design.height();
    // A 1000 x 500 design in a 500 x 500 target has ratios 0.5 and 1.0: Fit takes 0.5 and leaves
    // bars, Cover takes 1.0 and overflows sideways.
    _scale = _mode == Mode::Fit ? std::min(sx, sy) : std::max(sx, sy);
    // Half the scaled design is taken off the target's centre. For that example at (0, 0), Fit
    // gives (250, 250) - (250, 125) = (0, 125), and Cover gives (-250, 0).
    _offset = _target.center() - QPointF(_design.width(), _design.height()) * (_scale / 2.0);
}

QPointF DesignScaler::to_widget(QPointF design_point) const
{
    return _offset + design_point * _scale;
}

QRectF DesignScaler::to_widget(const QRectF& design_rect) const
{
    return QRectF(to_widget(design_rect.topLeft()), design_rect.size() * _scale);
}

QPointF DesignScaler::to_design(QPointF widget_point) const
{
    if (_scale <= 0.0) return QPointF(_design.width() / 2.0, _design.height() / 2.0);
    return (widget_point - _offset) / _scale;
}

QRectF DesignScaler::to_design(const QRectF& widget_rect) const
{
    if (_scale <= 0.0) return QRectF(to_design(widget_rect.topLeft()), QSizeF());
    return QRectF(to_design(widget_rect.topLeft()), widget_rect.size() / _scale);
}

QTransform DesignScaler::transform() const
{
    return QTransform(_scale, 0.0, 0.0, _scale, _offset.x(), _offset.y());
}

}  // namespace platform
