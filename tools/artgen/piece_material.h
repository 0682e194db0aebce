#pragma once

#include <QColor>

namespace artgen {

// How a piece's surface is painted: the turned-cylinder gradient (shadow at the edges, a
// highlight left of the middle), a surface texture, trim lines on rings and collars, and the
// outline that keeps the silhouette readable on either square colour.
struct PieceMaterial {
    enum class Surface { Smooth, Grain, Brushed, Marble, Facets };

    QColor outline;
    QColor shadow;
    QColor base;
    QColor light;
    QColor rim;     // reflected light on the right edge
    QColor detail;  // carved lines, the knight's eye
    QColor trim;    // alpha 0: no trim
    Surface surface = Surface::Smooth;
    double surface_strength = 0.0;  // 0..1, how much the texture shows
    double shine = 0.35;            // strength of the specular streak
    unsigned seed = 1;
};

}  // namespace artgen
