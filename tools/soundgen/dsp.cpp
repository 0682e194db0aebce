/*
 * Makes and shapes the raw samples that sounds are built from: seeded noise, filters, fades, level
 * and mixing helpers, and a room echo. Most functions change a buffer in place, while Room returns
 * a new one of equal length. Filters carry state from sample to sample, so a separate sound needs
 * a fresh object. Fades come before the mean is removed, and scaling to the peak goes last because
 * both earlier steps change the level.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

uint64_t Rng::next()
{
    // splitmix64
    uint64_t z = (_s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform()
{
    // Dropping 11 bits leaves 53, which a double holds exactly, so the result stays below 1 and
    // below(n) cannot return n.
    return double(next() >> 11) / double(1ull << 53);
}

double Rng::noise()
{
    return uniform() * 2.0 - 1.0;
}

Biquad Biquad::lowpass(double f, double q)
{
    const double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    Biquad b;
    // Dividing every coefficient by a0 here spares process a division per sample.
    const double a0 = 1 + a;
    b._b0 = (1 - c) / 2 / a0;
    b._b1 = (1 - c) / a0;
    b._b2 = (1 - c) / 2 / a0;
    b._a1 = -2 * c / a0;
    b._a2 = (1 - a) / a0;
    return b;
}

Biquad Biquad::highpass(double f, double q)
{
    const double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    Biquad b;
    const double a0 = 1 + a;
    // The three input coefficients add up to zero, so a constant offset dies away.
    b._b0 = (1 + c) / 2 / a0;
    b._b1 = -(1 + c) / a0;
    b._b2 = (1 + c) / 2 / a0;
    b._a1 = -2 * c / a0;
    b._a2 = (1 - a) / a0;
    return b;
}

Biquad Biquad::bandpass(double f, double q)
{
    const double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    Biquad b;
    const double a0 = 1 + a;
    b._b0 = a / a0;
    b._b1 = 0;
    b._b2 = -a / a0;
    b._a1 = -2 * c / a0;
    b._a2 = (1 - a) / a0;
    return b;
}

Biquad Biquad::peaking(double f, double q, double gain_db)
{
    // A acts in both numerator and denominator, hence 40 instead of 20: 20 dB gives A of about
    // 3.16 and a centre gain of 10. At 0 dB the filter changes nothing.
    const double A = std::pow(10.0, gain_db / 40.0);
    const double w = 2 * PI * f / RATE, c = std::cos(w), a = std::sin(w) / (2 * q);
    Biquad b;
    const double a0 = 1 + a / A;
    b._b0 = (1 + a * A) / a0;
    b._b1 = -2 * c / a0;
    b._b2 = (1 - a * A) / a0;
    b._a1 = -2 * c / a0;
    b._a2 = (1 - a / A) / a0;
    return b;
}

float Biquad::process(float x)
{
    // transposed direct form II
    const double y = _b0 * x + _z1;
    // Needs the old _z2, so it must come before the next line.
    _z1 = _b1 * x - _a1 * y + _z2;
    _z2 = _b2 * x - _a2 * y;
    return float(y);
}

void Biquad::run(Mono& m)
{
    for (float& v : m) v = process(v);
}

float Sweep::process(float x, double freq, double q)
{
    // The cap of RATE / 6, or 7350 Hz, keeps this coefficient at 1 or less.
    const double f = 2 * std::sin(PI * std::min(freq, RATE / 6.0) / RATE);
    _low += f * _band;
    const double high = x - _low - _band / q;
    _band += f * high;
    return float(_band);
}

void fade_ends(Mono& m, double in_s, double out_s)
{
    const size_t n = m.size();
    // Clamped so a fade never runs past a short buffer.
    const size_t fi = std::min(n, samples(in_s)), fo = std::min(n, samples(out_s));
    for (size_t i = 0; i < fi; ++i) m[i] *= float(0.5 - 0.5 * std::cos(PI * double(i) / fi));
    for (size_t i = 0; i < fo; ++i) {
        m[n - 1 - i] *= float(0.5 - 0.5 * std::cos(PI * double(i) / fo));
    }
}

void remove_dc(Mono& m)
{
    // Take the mean out with a Hann-shaped bump rather than a constant, so the ends, which
    // are already faded to silence, stay exactly there.
    const size_t n = m.size();
    // With two samples or fewer the weights offer no usable sum to divide by.
    if (n < 3) return;
    double sum = 0, wsum = 0;
    std::vector<double> w(n);
    for (size_t i = 0; i < n; ++i) {
        w[i] = 0.5 - 0.5 * std::cos(2 * PI * double(i) / double(n - 1));
        sum += m[i];
        wsum += w[i];
    }
    const double c = sum / wsum;
    for (size_t i = 0; i < n; ++i) m[i] -= float(c * w[i]);
}

double peak_of(const Mono& m)
{
    double p = 0;
    for (float v : m) p = std::max(p, double(std::abs(v)));
    return p;
}

void normalize(Mono& m, double peak)
{
    const double p = peak_of(m);
    if (p <= 0) return;
    for (float& v : m) v = float(v * peak / p);
}

void normalize(Stereo& s, double peak)
{
    // One peak for both channels keeps their balance: 0.5 and 0.25 scaled to 1 become 1 and 0.5.
    const double p = std::max(peak_of(s.l), peak_of(s.r));
    if (p <= 0) return;
    for (float& v : s.l) v = float(v * peak / p);
    for (float& v : s.r) v = float(v * peak / p);
}

void mix(Mono& dst, const Mono& src, size_t at, double gain)
{
    // Also keeps the unsigned subtraction below from wrapping. The destination never grows; a
    // source running past its end is cut.
    if (at >= dst.size()) return;
    const size_t n = std::min(src.size(), dst.size() - at);
    for (size_t i = 0; i < n; ++i) dst[at + i] += float(src[i] * gain);
}

Room::Room(double size, double damping, uint64_t seed) : _damping(damping)
{
    // Mutually prime-ish delays around the classic Freeverb lengths, spread per channel.
    const int base[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
    Rng rng(seed);
    for (int b : base) _comb_len.push_back(size_t(b * (0.6 + 0.5 * size)) + size_t(rng.below(23)));
    for (int b : {556, 441, 341, 225}) _ap_len.push_back(size_t(b) + size_t(rng.below(11)));
    // Size 1 gives 0.96; the value must stay below 1 or the echo would not die out.
    _feedback = 0.70 + 0.26 * size;
}

Mono Room::process(const Mono& in, bool circular)
{
    const size_t n = in.size();
    const size_t passes = circular ? 2 : 1;
    Mono out(n, 0.0f);
    std::vector<std::vector<float>> combs;
    std::vector<size_t> cpos(_comb_len.size(), 0);
    std::vector<float> lp(_comb_len.size(), 0.0f);
    for (size_t L : _comb_len) combs.emplace_back(L, 0.0f);
    std::vector<std::vector<float>> aps;
    std::vector<size_t> apos(_ap_len.size(), 0);
    for (size_t L : _ap_len) aps.emplace_back(L, 0.0f);
    for (size_t pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            const float x = in[i] * 0.015f;
            float acc = 0;
            for (size_t c = 0; c < combs.size(); ++c) {
                // Each comb is a ring: the cell holds what was written one full length ago, and is
                // read before being overwritten.
                float& cell = combs[c][cpos[c]];
                const float y = cell;
                lp[c] = float(y * (1 - _damping) + lp[c] * _damping);
                cell = float(x + lp[c] * _feedback);
                cpos[c] = (cpos[c] + 1) % combs[c].size();
                acc += y;
            }
            for (size_t a = 0; a < aps.size(); ++a) {
                float& cell = aps[a][apos[a]];
                const float b = cell;
                cell = acc + b * 0.5f;
                acc = b - acc;
                apos[a] = (apos[a] + 1) % aps[a].size();
            }
            // In circular mode the first pass only fills the delay lines.
            if (pass + 1 == passes) out[i] = acc;
        }
    }
    return out;
}

}  // namespace soundgen
