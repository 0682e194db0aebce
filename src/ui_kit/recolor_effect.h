#pragma once

#include <QGraphicsEffect>
#include <QImage>
#include <QList>
#include <QMargins>

#include "ui_kit/recolor_shader.h"

namespace ui_kit {

// The recolour shader as a graphics effect on a button (material mode of the back pulse): the
// button and every child that draws are rendered, recoloured, breathed and glinted, then
// drawn. Text labels inside the button do not take the effect: they are drawn again on top as
// they are. The colour tests run once per distinct rendering; breathing and glint per frame.
class RecolorEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit RecolorEffect(const RecolorParams& params, QObject* parent = nullptr);

    RecolorParams& params() { return _params; }
    const RecolorParams& params() const { return _params; }
    void set_box(QSizeF box);
    // The plate picture is drawn as a nine-slice frame with these margins over the whole
    // button: the mask is then stretched the same way, so it lies on the plate as drawn.
    void set_mask_frame(const QMargins& margins);

protected:
    void draw(QPainter* painter) override;

private:
    RecolorParams _params;
    QImage _last_source;
    RecolorShader::Prepared _prepared;
    QMargins _mask_margins;
    bool _mask_framed = false;
    // The button's text labels as drawn on their own, and where (button pixels).
    struct LabelShot {
        QPoint at;
        QImage image;
    };
    QList<LabelShot> _labels;
};

}  // namespace ui_kit
