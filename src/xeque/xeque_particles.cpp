/*
 * Advances the particles by one time step, in place, and removes those whose life has run out.
 */
#include "xeque/xeque_particles.h"

#include <algorithm>

namespace xeque {

void step_particles(std::vector<Particle>& particles, double delta)
{
    for (Particle& p : particles) {
        p.life -= delta;
        p.vel.ry() += p.gravity * delta;
        const double c = p.kind == QLatin1String("smoke") ? 2.5 : 0.6;
        // A step of 0.1 s leaves smoke 75% of its speed; the cap keeps long steps from reversing
        // it.
        p.vel *= 1.0 - std::min(0.9, delta * c);
        p.pos += p.vel * delta;
        p.angle += p.spin * delta;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.life <= 0; }),
                    particles.end());
}

}  // namespace xeque
