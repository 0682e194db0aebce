#include "ui_kit/recolor_effect.h"

#include <QPainter>

#include "ui_kit/back_pulse.h"

namespace ui_kit {

RecolorEffect::RecolorEffect(const RecolorParams& params, QObject* parent)
    : QGraphicsEffect(parent), _params(params)
{
}

void RecolorEffect::set_box(QSizeF box)
{
    _params.box = box;
    update();
}

void RecolorEffect::draw(QPainter* painter)
{
    QPoint offset;
    const QPixmap source = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (source.isNull()) return;
    const double dpr = source.devicePixelRatio();
    QImage image = source.toImage();
    // The colour tests run again only when the button's own drawing changed.
    if (image.size() != _last_source.size() || image != _last_source) {
        _last_source = image;
        _prepared = RecolorShader::prepare(image, _params);
    }
    RecolorParams params = _params;
    params.box = _params.box * dpr;
    QImage out = RecolorShader::finish(_prepared, params, BackPulse::time());
    out.setDevicePixelRatio(dpr);
    painter->drawImage(offset, out);
}

}  // namespace ui_kit
