#pragma once

#include <cstdint>

namespace xeque {

// The seeded random source of the XEQUE rules and bots. The algorithm (xoshiro256** seeded
// through splitmix64, bounded draws by rejection) is written out here rather than taken from
// <random>, whose distributions differ between standard libraries: a seed must replay the
// same match everywhere, on the client and on the stand-in alike.
class Random {
public:
    // A seed of 0 takes a fresh seed from the system; any other seed replays exactly.
    explicit Random(std::uint64_t seed = 0);

    void seed(std::uint64_t seed);
    std::uint64_t next();
    // A whole number in lo..hi, both included; lo when hi < lo.
    int uniform_int(int lo, int hi);
    // A real in [0, 1).
    double uniform01();
    // A real in [lo, hi).
    double uniform(double lo, double hi);

private:
    std::uint64_t _s[4] = {};
};

}  // namespace xeque
