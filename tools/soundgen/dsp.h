#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace soundgen {

inline constexpr int RATE = 44100;
inline constexpr double PI = 3.14159265358979323846;

using Mono = std::vector<float>;

struct Stereo {
    Mono l;
    Mono r;
    explicit Stereo(std::size_t n = 0) : l(n, 0.0f), r(n, 0.0f) {}
    std::size_t size() const { return l.size(); }
};

inline std::size_t samples(double seconds)
{
    return std::size_t(seconds * RATE + 0.5);
}

// A small deterministic generator, so every build makes the same files.
class Rng {
public:
    explicit Rng(uint64_t seed) : _s(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t next();
    double uniform();  // [0, 1)
    double noise();    // [-1, 1)
    int below(int n) { return int(uniform() * n); }

private:
    uint64_t _s;
};

// A second-order filter (RBJ cookbook forms).
class Biquad {
public:
    static Biquad lowpass(double freq, double q = 0.7071);
    static Biquad highpass(double freq, double q = 0.7071);
    static Biquad bandpass(double freq, double q);
    static Biquad peaking(double freq, double q, double gain_db);
    float process(float x);
    void run(Mono& m);

private:
    double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
    double _z1 = 0, _z2 = 0;
};

// A state-variable band-pass whose centre may move every sample without a click (the
// state is kept); meant for centres below about 6 kHz.
class Sweep {
public:
    float process(float x, double freq, double q);

private:
    double _low = 0, _band = 0;
};

// Raised-cosine fades at both ends, so a sound never starts or stops on a jump.
void fade_ends(Mono& m, double in_s, double out_s);
// Takes out the mean, leaving the ends untouched; run it after `fade_ends`.
void remove_dc(Mono& m);
// Scales so the largest sample is `peak` (linear).
void normalize(Mono& m, double peak);
void normalize(Stereo& s, double peak);
// Adds `src` into `dst` from sample `at`, scaled.
void mix(Mono& dst, const Mono& src, std::size_t at, double gain = 1.0);
double peak_of(const Mono& m);

// A plain Schroeder-Freeverb style room: parallel combs into series all-passes. `circular`
// runs the input twice and keeps the second pass, so the tail wraps into the start of a loop.
class Room {
public:
    Room(double size, double damping, uint64_t seed);
    Mono process(const Mono& in, bool circular);

private:
    std::vector<std::size_t> _comb_len;
    std::vector<std::size_t> _ap_len;
    double _feedback;
    double _damping;
};

}  // namespace soundgen
