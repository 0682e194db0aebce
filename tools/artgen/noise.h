#pragma once

#include <cstdint>

namespace artgen {

// Smooth value noise on a hashed integer lattice, with fractal sums. Deterministic for a
// seed, so every build paints the same pixels; safe to share between threads (no state
// changes after construction).
class Noise {
public:
    explicit Noise(std::uint32_t seed);

    // Noise in 0..1 at a point; the lattice spacing is 1.
    double at(double x, double y) const;

    // Sum of `octaves` layers, each twice the frequency and `gain` times the amplitude of
    // the one before, normalised back to 0..1.
    double fbm(double x, double y, int octaves, double gain = 0.5) const;

    // |noise - 0.5| folded into ridges: 1 on the ridge lines, 0 between them.
    double ridge(double x, double y, int octaves) const;

private:
    double _lattice(std::int64_t x, std::int64_t y) const;

    std::uint32_t _seed;
};

}  // namespace artgen
