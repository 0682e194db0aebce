/*
 * Paints a gold picture stretched over the widget and, for the first fifth of each glint period,
 * passes it through the recolour shader. It starts no timer and never calls `update`, so the sweep
 * moves only when something else repaints it.
 */
#include "ui_kit/glint_layer.h"

#include <QPainter>
#include <cmath>

#include "ui_kit/back_pulse.h"
#include "ui_kit/recolor_shader.h"

namespace ui_kit {

GlintLayer::GlintLayer(const QImage& gold, double phase, QWidget* parent)
    : QWidget(parent), _gold(gold), _phase(phase)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GlintLayer::paintEvent(QPaintEvent*)
{
    if (_gold.isNull() || width() <= 0 || height() <= 0) return;
    // The stretched copy is kept until the size changes, as smooth scaling on each paint would be
    // costly.
    if (_scaled.size() != size())
        _scaled = _gold.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(this);
    RecolorParams params = BackPulse::recolor_material();
    params.recolor = 0;
    params.breathe = 0;
    params.use_uv = true;
    params.phase = _phase;
    const double time = BackPulse::time();
    // Between sweeps the gold layer is just drawn; the per-pixel pass runs only while the band
    // crosses the button.
    const double c = (time + _phase) / RecolorShader::GLINT_PERIOD;
    // The fraction of the period decides: c = 3.15 runs the shader, c = 3.5 draws the plain copy.
    if (c - std::floor(c) >= 0.2) {
        painter.drawImage(0, 0, _scaled);
        return;
    }
    painter.drawImage(0, 0, RecolorShader::apply(_scaled, params, time));
}

}  // namespace ui_kit
