/*
 * Keeps the colour tests and the label pictures from one draw to the next and rebuilds them when
 * the button's rendering differs, while breathing and glint are worked out in each draw from the
 * pulse clock. The setters store their values and ask for a repaint.
 */
#include "ui_kit/recolor_effect.h"

#include <QLabel>
#include <QPainter>

#include "ui_kit/back_pulse.h"
#include "ui_kit/nine_slice.h"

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

void RecolorEffect::set_mask_frame(const QMargins& margins)
{
    _mask_margins = margins;
    _mask_framed = true;
    // A null source differs from whatever is rendered next, so the mask is stretched again even if
    // the button looks the same.
    _last_source = QImage();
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
        // The stretched mask goes into a copy, so _params keeps the original picture for the next
        // rebuild.
        RecolorParams params = _params;
        if (_mask_framed && !params.plate_mask.isNull()) {
            // The mask drawn like the plate: corners kept, edges and middle stretched.
            QImage stretched(image.size(), QImage::Format_ARGB32_Premultiplied);
            stretched.fill(Qt::transparent);
            QPainter p(&stretched);
            // The margins are in button pixels: at a ratio of 2, a 200 x 60 button has a 400 x 120
            // image but is still drawn as 200 x 60.
            p.scale(dpr, dpr);
            NineSlice(params.plate_mask, _mask_margins)
                .draw(p, QRectF(QPointF(0, 0), QSizeF(image.size()) / dpr));
            p.end();
            params.plate_mask = stretched;
        }
        _prepared = RecolorShader::prepare(image, params);
        _labels.clear();
        if (auto* button = qobject_cast<QWidget*>(parent())) {
            for (QLabel* label : button->findChildren<QLabel*>()) {
                if (!label->isVisibleTo(button) || label->size().isEmpty()) continue;
                QImage shot(label->size() * dpr, QImage::Format_ARGB32_Premultiplied);
                shot.setDevicePixelRatio(dpr);
                shot.fill(Qt::transparent);
                label->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
                _labels.push_back({label->mapTo(button, QPoint(0, 0)), shot});
            }
        }
    }
    RecolorParams params = _params;
    // Without use_uv the glint position is image pixels divided by the box, so both must be in
    // device pixels.
    params.box = _params.box * dpr;
    QImage out = RecolorShader::finish(_prepared, params, BackPulse::time());
    out.setDevicePixelRatio(dpr);
    painter->drawImage(offset, out);
    for (const LabelShot& label : _labels) painter->drawImage(offset + label.at, label.image);
}

}  // namespace ui_kit
