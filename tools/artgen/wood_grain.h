#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>

#include "artgen/noise.h"

namespace artgen {

// The three colours of one wood: the pale early wood, the darker late wood of each growth
// ring, and the pores that streak along the fibres.
struct WoodTone {
    QColor pale;
    QColor late;
    QColor pore;
};

// Procedural wood: growth rings bent by layered noise, long fibres and pores, with the
// grain running along x. The same seed gives the same grain field for every tone, which is
// how the light and dark squares of a board share one continuous grain.
class WoodGrain {
public:
    WoodGrain(std::uint32_t seed, double ring_spacing);

    // 0 on early wood, towards 1 on the dark rings and pores.
    double density(double x, double y) const;

    // A picture of the grain field from `origin`, `scale` field units per pixel.
    QImage paint(QSize size, const WoodTone& tone, QPointF origin = {}, double scale = 1.0) const;

    static QColor mix(const QColor& a, const QColor& b, double t);

private:
    Noise _noise;
    double _ring_spacing;
};

}  // namespace artgen
