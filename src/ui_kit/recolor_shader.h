#pragma once

#include <QImage>
#include <QPointF>
#include <QRgb>
#include <QSizeF>

namespace ui_kit {

// The exit-button recolour "shader", run on the processor: navy and dark pixels turn wine,
// wine pixels breathe (their brightness swells and fades over `breath` seconds), and a warm
// slanted band of light sweeps across the button during the first second of every five.
// One parameter set per use; time is the run's clock (the same for every button), passed in.
struct RecolorParams {
    double breath = 2.6;
    double recolor = 1.0;
    double breathe = 1.0;
    double shine = 1.0;
    bool use_uv = false;
    QSizeF box{200, 60};
    double phase = 0.0;
    QImage plate_mask;
    QSizeF mask_size{0, 0};
};

class RecolorShader {
public:
    static constexpr double GLINT_PERIOD = 5.0;
    static constexpr double BREATH_DEPTH = 0.08;

    // Breathing factor k at a time.
    static double breath_factor(const RecolorParams& params, double time);
    // Glint band strength (0..1) at a point p (0..1 over the button) and time.
    static double band(const RecolorParams& params, QPointF p, double time);

    // One pixel: `colour` (straight alpha) at point p of the button (uv or local, see
    // use_uv), `inside` the plate mask. The opacity is never changed.
    static QRgb shade(QRgb colour, const RecolorParams& params, double time, QPointF p,
                      bool inside = true);

    // The whole picture, as drawn over `draw_size` pixels (for the mask test and for local
    // coordinates). The image is premultiplied ARGB32 in and out.
    static QImage apply(const QImage& image, const RecolorParams& params, double time);

    // Work split for per-frame drawing: `prepare` does the colour tests once per source
    // picture (recoloured colours, which pixels are wine, which take the glint); `finish`
    // applies breathing and glint for one time.
    struct Prepared {
        QImage base;   // recoloured, premultiplied
        QImage flags;  // Format_Grayscale8: bit 0 wine, bit 1 takes the glint
    };
    static Prepared prepare(const QImage& image, const RecolorParams& params);
    static QImage finish(const Prepared& prepared, const RecolorParams& params, double time);
};

}  // namespace ui_kit
