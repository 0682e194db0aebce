/*
 * Recolours a picture in two passes. The first sorts each pixel by hue, saturation and brightness,
 * and stores its new colour with two flag bits; the second reads these to scale the brightness and
 * add the band of light for one moment. The single-pixel path uses the same helpers without the
 * stored step. Nothing is kept between calls: the time and the parameters come from the caller.
 */
#include "ui_kit/recolor_shader.h"

#include <QColor>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui_kit {

namespace {

// Separate bits, because one pixel can both breathe and take the glint.
constexpr quint8 WINE = 1;
constexpr quint8 GLINT = 2;

struct Rgb {
    double r, g, b;
};

void to_hsv(const Rgb& c, double& h, double& s, double& v)
{
    const double mx = std::max({c.r, c.g, c.b});
    const double mn = std::min({c.r, c.g, c.b});
    const double d = mx - mn;
    h = 0.0;
    // Greys have no hue; they keep 0 and skip the division by a zero spread.
    if (d > 1e-12) {
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d, 6.0);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2.0;
        else
            h = (c.r - c.g) / d + 4.0;
        h /= 6.0;
        // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5 / 6 = -0.083, which wraps
        // to 0.917.
        if (h < 0) h += 1.0;
    }
    s = mx > 0 ? d / mx : 0.0;
    v = mx;
}

Rgb from_hsv(double h, double s, double v)
{
    const double hh = (h - std::floor(h)) * 6.0;
    // A tiny negative hue can round up to a full turn, giving 6 here; the remainder brings it back
    // to sector 0.
    const int i = int(hh) % 6;
    const double f = hh - std::floor(hh);
    const double p = v * (1 - s);
    const double q = v * (1 - s * f);
    const double t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p};
        case 1:
            return {q, v, p};
        case 2:
            return {p, v, t};
        case 3:
            return {p, q, v};
        case 4:
            return {t, p, v};
        default:
            return {v, p, q};
    }
}

double smoothstep(double a, double b, double x)
{
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Only the sign of mask_size matters: at the default 0 x 0 the mask is ignored even when a picture
// is set.
bool mask_active(const RecolorParams& params)
{
    return !params.plate_mask.isNull() && params.mask_size.width() > 0 &&
           params.mask_size.height() > 0;
}

// The mask is read at the pixel's texture coordinates, without filtering.
bool inside_mask(const RecolorParams& params, QPointF uv)
{
    if (!mask_active(params)) return true;
    const QImage& m = params.plate_mask;
    // A coordinate of 1.0 on a 200-pixel mask gives 200, one past the end, so it is held at 199.
    const int x = std::clamp(int(uv.x() * m.width()), 0, m.width() - 1);
    const int y = std::clamp(int(uv.y() * m.height()), 0, m.height() - 1);
    return qAlpha(m.pixel(x, y)) > 127;
}

// Steps 1 and 3-5 of the shader for one pixel: the recoloured colour and its flags.
Rgb classify(QRgb colour, const RecolorParams& params, bool inside, quint8& flags)
{
    Rgb c{qRed(colour) / 255.0, qGreen(colour) / 255.0, qBlue(colour) / 255.0};
    double h, s, v;
    to_hsv(c, h, s, v);
    // Tested on the source colour, before any recolouring, so gold outside the mask still takes
    // the glint.
    const bool goldish = h > 0.05 && h < 0.19 && s > 0.38 && v > 0.38;
    bool wine = false;
    if (params.recolor > 0.5 && inside) {
        if (s > 0.16 && h > 0.24 && h < 0.80 && v >= 0.24) {
            // Only the hue really changes; shading survives through s and v. For example, (40, 60,
            // 120) has s 0.67 and v 0.47 and becomes about (114, 36, 40).
            c = from_hsv(0.992, std::min(1.0, s * 1.02), v * 0.95);
            wine = true;
        } else if (v < 0.30 || (s < 0.25 && v < 0.55) || (h > 0.24 && h < 0.80 && v < 0.24)) {
            // Dark and dull pixels have too little hue to turn, so they are mixed 85% towards a
            // wine tone that brightens with v. Black gives k = 0.72 and ends near (56, 9, 11).
            const double k = 0.72 + 2.0 * v;
            const Rgb target{0.36 * k, 0.06 * k, 0.07 * k};
            c = {c.r + (target.r - c.r) * 0.85, c.g + (target.g - c.g) * 0.85,
                 c.b + (target.b - c.b) * 0.85};
            wine = true;
        }
    } else {
        // Reached with recolouring off or outside the mask: the colour stays and the pixel may
        // still breathe. Inside the mask, pixels that match neither test above, such as bright
        // gold, hold still.
        wine = params.breathe > 0.5;
    }
    flags = quint8((wine ? WINE : 0) | ((inside || goldish) ? GLINT : 0));
    return c;
}

// The half-pixel offset takes the pixel's centre. With a box, coordinates pass 1 when the image is
// larger than the box, so both must use the same pixel unit.
QPointF point_of(const RecolorParams& params, int x, int y, QSize size)
{
    if (params.use_uv)
        return QPointF((x + 0.5) / std::max(1, size.width()),
                       (y + 0.5) / std::max(1, size.height()));
    return QPointF((x + 0.5) / std::max(1.0, params.box.width()),
                   (y + 0.5) / std::max(1.0, params.box.height()));
}

QPointF uv_of(int x, int y, QSize size)
{
    return QPointF((x + 0.5) / std::max(1, size.width()), (y + 0.5) / std::max(1, size.height()));
}

QRgb finish_pixel(Rgb c, int alpha, quint8 flags, double k, double glint)
{
    // Breathing comes before the glint, so the added light does not swell with it. Clamping before
    // the alpha step keeps each channel at or below alpha, as premultiplied pixels require.
    if (flags & WINE) c = {c.r * k, c.g * k, c.b * k};
    if (flags & GLINT) c = {c.r + 1.0 * glint, c.g + 0.88 * glint, c.b + 0.62 * glint};
    const double a = alpha / 255.0;
    auto ch = [a](double x) { return int(std::lround(std::clamp(x, 0.0, 1.0) * a * 255.0)); };
    return qRgba(ch(c.r), ch(c.g), ch(c.b), alpha);
}

}  // namespace

// With breathe at 1 the factor runs from 0.92 to 1.08: for a period of 2.6 it peaks at 0.65 s and
// is lowest at 1.95 s. A period of zero or less falls back to 2.6.
double RecolorShader::breath_factor(const RecolorParams& params, double time)
{
    const double period = params.breath > 0 ? params.breath : 2.6;
    return 1.0 + BREATH_DEPTH * std::sin(2.0 * std::numbers::pi * time / period) * params.breathe;
}

double RecolorShader::band(const RecolorParams& params, QPointF p, double time)
{
    const double phase_time = (time + params.phase) / GLINT_PERIOD;
    const double c = phase_time - std::floor(phase_time);
    const double r = std::min(c / 0.2, 1.0);
    if (r >= 1.0) return 0.0;
    // The centre line travels from -0.35 to 1.35, starting and ending beyond the slanted corners
    // at -0.25 and 1.25. At 0.5 s with no phase q is 0.5, so the peak lies at x 0.75 on the top
    // edge and 0.25 on the bottom.
    const double q = -0.35 + 1.7 * r;
    const double d = p.x() + (p.y() - 0.5) * 0.5 - q;
    return 1.0 - smoothstep(0.0, 0.12, std::abs(d));
}

QRgb RecolorShader::shade(QRgb colour, const RecolorParams& params, double time, QPointF p,
                          bool inside)
{
    quint8 flags = 0;
    const Rgb c = classify(colour, params, inside, flags);
    const double glint = band(params, p, time) * 0.36 * params.shine;
    return qUnpremultiply(
        finish_pixel(c, qAlpha(colour), flags, breath_factor(params, time), glint));
}

RecolorShader::Prepared RecolorShader::prepare(const QImage& image, const RecolorParams& params)
{
    Prepared out;
    // Straight alpha lets the tests see the real colour; premultiplied values would make
    // translucent pixels look dark. The base stays straight, and finish multiplies by alpha.
    const QImage src = image.convertToFormat(QImage::Format_ARGB32);
    out.base = QImage(src.size(), QImage::Format_ARGB32);
    out.flags = QImage(src.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < src.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* base = reinterpret_cast<QRgb*>(out.base.scanLine(y));
        uchar* flags = out.flags.scanLine(y);
        for (int x = 0; x < src.width(); ++x) {
            if (qAlpha(in[x]) == 0) {
                base[x] = 0;
                flags[x] = 0;
                continue;
            }
            quint8 f = 0;
            const Rgb c = classify(in[x], params, inside_mask(params, uv_of(x, y, src.size())), f);
            base[x] = qRgba(int(std::lround(std::clamp(c.r, 0.0, 1.0) * 255)),
                            int(std::lround(std::clamp(c.g, 0.0, 1.0) * 255)),
                            int(std::lround(std::clamp(c.b, 0.0, 1.0) * 255)), qAlpha(in[x]));
            flags[x] = f;
        }
    }
    return out;
}

// The recolor switch and the mask have no effect here, being already settled in the prepared data;
// breath, shine, phase and box can change from frame to frame.
QImage RecolorShader::finish(const Prepared& prepared, const RecolorParams& params, double time)
{
    const QSize size = prepared.base.size();
    QImage out(size, QImage::Format_ARGB32_Premultiplied);
    const double k = breath_factor(params, time);
    const double strength = 0.36 * params.shine;
    for (int y = 0; y < size.height(); ++y) {
        const auto* base = reinterpret_cast<const QRgb*>(prepared.base.constScanLine(y));
        const uchar* flags = prepared.flags.constScanLine(y);
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const int a = qAlpha(base[x]);
            if (a == 0) {
                line[x] = 0;
                continue;
            }
            const double glint = (flags[x] & GLINT)
                                     ? band(params, point_of(params, x, y, size), time) * strength
                                     : 0.0;
            line[x] = finish_pixel(
                {qRed(base[x]) / 255.0, qGreen(base[x]) / 255.0, qBlue(base[x]) / 255.0}, a,
                flags[x], k, glint);
        }
    }
    return out;
}

QImage RecolorShader::apply(const QImage& image, const RecolorParams& params, double time)
{
    return finish(prepare(image, params), params, time);
}

}  // namespace ui_kit
