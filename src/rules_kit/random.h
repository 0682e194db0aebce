#pragma once

#include <cstdint>

namespace rules_kit {

// The seeded random source of the card games' rules and bots: xoshiro256** seeded through
// splitmix64, bounded draws by rejection, written out rather than taken from <random>, whose
// distributions differ between standard libraries, so that a seed replays the same game on
// the client and on the stand-in alike.
//
// A generator made without a seed (or with 0) takes its seed from the system at its first
// draw, not when it is made: the bots copy a game dozens of times per decision and most
// copies never draw.
class Random {
public:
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
    void _seed_words(std::uint64_t seed);

    std::uint64_t _s[4] = {};
    bool _seeded = false;
};

}  // namespace rules_kit
