/*
 * Each capture restarts the single shared flash and adds its own sparks to those still flying, and
 * advance ages both until they vanish.
 */
#include "world/capture_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace world {

void CaptureEffects::spawn(QPointF point, chess::Piece victim)
{
    flash = 1.0;
    flash_pos = point;
    const std::uint32_t rgb = victim.color == chess::WHITE ? SPARK_GOLD : SPARK_RED;
    for (int i = 0; i < CAPTURE_SPARKS; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / CAPTURE_SPARKS;
        // Varies the speed without randomness: i = 0, 1, 2, 3 give 70, 107, 144, 91, so every
        // capture scatters alike.
        const double speed = 70.0 + ((37 * i) % 90);
        particles.push_back(
            {point, QPointF(std::cos(angle), std::sin(angle)) * speed, 0.45 + 0.05 * (i % 5), rgb});
    }
}

void CaptureEffects::advance(double delta)
{
    for (Spark& s : particles) {
        s.position += s.velocity * delta;
        s.velocity *= SPARK_DRAG;
        s.life -= delta;
    }
    std::erase_if(particles, [](const Spark& s) { return s.life <= 0.0; });
    flash = std::max(0.0, flash - FLASH_FALL * delta);
}

void CaptureEffects::clear()
{
    flash = 0.0;
    particles.clear();
}

double CaptureEffects::spark_alpha(const Spark& spark)
{
    // Opaque down to half a second of life, then fading linearly: 0.25 left gives 0.5.
    return std::min(1.0, spark.life * 2.0);
}

}  // namespace world
