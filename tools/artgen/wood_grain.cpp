/*
 * Computes wood grain as a darkness value for any point of a plane, then turns it into pixels.
 * density() adds rings, fibres and pores drawn from one noise source into a value in 0..1, and
 * paint() samples it once per pixel and maps it through mix() onto the three tones. Nothing
 * changes after construction, so equal seed, spacing, origin and scale repeat the same grain
 * whatever the tone.
 */
#include "artgen/wood_grain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen {

WoodGrain::WoodGrain(std::uint32_t seed, double ring_spacing)
    : _noise(seed), _ring_spacing(ring_spacing)
{
}

double WoodGrain::density(double x, double y) const
{
    // 1. Slow bends of the whole log, then smaller wobbles: the rings follow both.
    const double bend = _noise.fbm(x * 0.0011, y * 0.0042, 3);
    const double wobble = _noise.fbm(x * 0.0045, y * 0.016, 4);
    const double t = y / _ring_spacing + bend * 4.5 + wobble * 0.7;
    // 2. Late wood: a darker band at the end of each ring, with a fainter ring between.
    const double ring = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * t);
    const double ring2 = 0.5 + 0.5 * std::sin(2.0 * std::numbers::pi * (t * 2.7 + bend * 3.0));
    const double late = 0.75 * std::pow(ring, 2.8) + 0.25 * std::pow(ring2, 3.0);
    // 3. Fibres: long thin streaks along x; pores: short dark dashes among them.
    const double fibre = _noise.at(x * 0.012, y * 0.75);
    const double pore_n = _noise.at(x * 0.05, y * 1.4 + 31.0);
    // Keeps only the peaks of the noise: 0.72 and below give no pore, 0.82 gives 0.4, and 0.97
    // upwards a full one.
    const double pore = std::clamp((pore_n - 0.72) * 4.0, 0.0, 1.0);
    const double v = 0.46 * late + 0.3 * fibre + 0.2 * bend + 0.3 * pore * (0.4 + late);
    return std::clamp(v, 0.0, 1.0);
}

QColor WoodGrain::mix(const QColor& a, const QColor& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t),
                            static_cast<float>(a.alphaF() + (b.alphaF() - a.alphaF()) * t));
}

QImage WoodGrain::paint(QSize size, const WoodTone& tone, QPointF origin, double scale) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double fx = origin.x() + x * scale;
            const double fy = origin.y() + y * scale;
            const double d = density(fx, fy);
            // Both ramps meet at tone.late, so no step shows at 0.62: a density of 0.31 is halfway
            // from pale to late, 0.81 halfway from late to pore.
            const QColor c = d < 0.62 ? mix(tone.pale, tone.late, d / 0.62)
                                      : mix(tone.late, tone.pore, (d - 0.62) / 0.38);
            line[x] = qRgba(c.red(), c.green(), c.blue(), 255);
        }
    }
    return image;
}

}  // namespace artgen
