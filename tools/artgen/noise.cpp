/*
 * Blends hashed values at integer grid points into smooth noise and stacks layers of it, with no
 * tables and no state beyond the seed.
 */
#include "artgen/noise.h"

#include <cmath>

namespace artgen {

namespace {

double smooth(double t)
{
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

}  // namespace

Noise::Noise(std::uint32_t seed) : _seed(seed)
{
}

double Noise::_lattice(std::int64_t x, std::int64_t y) const
{
    // A small integer hash (xorshift-multiply); good enough spread for art, and fast.
    std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<std::uint64_t>(y) * 0xC2B2AE3D27D4EB4Full;
    h ^= static_cast<std::uint64_t>(_seed) * 0x165667B19E3779F9ull;
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return static_cast<double>(h & 0xFFFFFF) / static_cast<double>(0xFFFFFF);
}

double Noise::at(double x, double y) const
{
    // floor, not truncation: x = -0.25 belongs to cell -1 at fraction 0.75.
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const auto ix = static_cast<std::int64_t>(fx);
    const auto iy = static_cast<std::int64_t>(fy);
    const double tx = smooth(x - fx);
    const double ty = smooth(y - fy);
    const double a = _lattice(ix, iy);
    const double b = _lattice(ix + 1, iy);
    const double c = _lattice(ix, iy + 1);
    const double d = _lattice(ix + 1, iy + 1);
    const double top = a + (b - a) * tx;
    const double bottom = c + (d - c) * tx;
    return top + (bottom - top) * ty;
}

// Needs at least one octave, since the sum is divided by the total amplitude: 1.75 for three at
// gain 0.5.
double Noise::fbm(double x, double y, int octaves, double gain) const
{
    double sum = 0.0;
    double amp = 1.0;
    double norm = 0.0;
    for (int i = 0; i < octaves; ++i) {
        // Each octave is shifted so the lattices do not line up at the origin.
        sum += amp * at(x + 17.31 * i, y - 9.77 * i);
        norm += amp;
        amp *= gain;
        x *= 2.0;
        y *= 2.0;
    }
    return sum / norm;
}

double Noise::ridge(double x, double y, int octaves) const
{
    return 1.0 - 2.0 * std::abs(fbm(x, y, octaves) - 0.5);
}

}  // namespace artgen
