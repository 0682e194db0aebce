#pragma once

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

namespace xeque {

// One particle of the screen's bursts (shards, smoke, sparks) and of the result screen's
// falling confetti and ash, in design units and seconds.
struct Particle {
    QString kind;  // "shard", "smoke", "spark", "confetti", "ash"
    QPointF pos;
    QPointF vel;
    double life = 0;
    double max_life = 0;
    double size = 0;
    double gravity = 0;
    double angle = 0;
    double spin = 0;
    QColor colour;
};

// Ages, pulls, damps, moves and spins every particle by `delta`; drops the spent ones.
// Smoke is damped harder than the rest.
void step_particles(std::vector<Particle>& particles, double delta);

}  // namespace xeque
