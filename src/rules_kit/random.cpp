/*
 * Draws 64-bit numbers from four state words and shapes them into bounded integers and reals.
 * Every draw goes through next, which fills the state from the system's random device first if no
 * seed was given.
 */
#include "rules_kit/random.h"

#include <random>

namespace rules_kit {

namespace {

std::uint64_t splitmix64(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k)
{
    return (x << k) | (x >> (64 - k));
}

}  // namespace

Random::Random(std::uint64_t seed)
{
    this->seed(seed);
}

void Random::seed(std::uint64_t seed)
{
    _seeded = false;
    if (seed != 0) {
        _seed_words(seed);
    }
}

void Random::_seed_words(std::uint64_t seed)
{
    for (auto& word : _s) {
        word = splitmix64(seed);
    }
    _seeded = true;
}

std::uint64_t Random::next()
{
    if (!_seeded) {
        std::random_device device;
        std::uint64_t fresh = (std::uint64_t(device()) << 32) ^ device();
        _seed_words(fresh == 0 ? 1 : fresh);
    }
    const std::uint64_t result = rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    // Each line reads words changed by the lines above it, so another order would give another
    // sequence for the same seed.
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = rotl(_s[3], 45);
    return result;
}

int Random::uniform_int(int lo, int hi)
{
    if (hi <= lo) {
        return lo;
    }
    // Rejection keeps every value equally likely: draws from the incomplete last block of
    // the 64-bit range are thrown away.
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo) + 1;
    // For 1..6 the span is 6 and UINT64_MAX % 6 is 3, so the top four values are redrawn.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x = next();
    while (x >= limit) {
        x = next();
    }
    return int(std::int64_t(lo) + std::int64_t(x % span));
}

double Random::uniform01()
{
    // The top 53 bits fit a double exactly; the largest result is 1 - 2^-53.
    return double(next() >> 11) * 0x1.0p-53;
}

double Random::uniform(double lo, double hi)
{
    return lo + (hi - lo) * uniform01();
}

}  // namespace rules_kit
