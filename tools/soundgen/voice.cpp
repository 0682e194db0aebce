#include "voice.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects.h"

namespace soundgen {

namespace {

// One sound of a word. Formants in Hz; `voiced` and `noise` are source levels; the pitch
// glides from `f0_from` to `f0_to` across the sound.
struct Phone {
    double len;
    double f1, f2, f3;
    double voiced;
    double noise;
    double noise_freq;
    double f0_from, f0_to;
};

struct Params {
    double f1, f2, f3, voiced, noise, noise_freq;
};

Params lerp(const Phone& a, const Phone& b, double w)
{
    const auto l = [w](double x, double y) { return x + (y - x) * w; };
    return {l(a.f1, b.f1),         l(a.f2, b.f2),       l(a.f3, b.f3),
            l(a.voiced, b.voiced), l(a.noise, b.noise), l(a.noise_freq, b.noise_freq)};
}

// Each sound holds, then glides into the next over its last `glide` seconds.
Mono speak(const std::vector<Phone>& word, double pitch, double glide, uint64_t seed)
{
    double total = 0;
    for (const Phone& p : word) total += p.len;
    Mono out(samples(total + 0.05), 0.0f);
    Rng rng(seed);
    Sweep s1, s2, s3, fric;
    double phase = 0, prev = 0, start = 0;
    size_t i = 0;
    for (size_t k = 0; k < word.size(); ++k) {
        const Phone& p = word[k];
        const Phone& next = word[std::min(k + 1, word.size() - 1)];
        const size_t end = std::min(out.size(), samples(start + p.len));
        for (; i < end; ++i) {
            const double u = double(i) / RATE - start;
            const double g = std::min(glide, p.len * 0.5);
            double w = u > p.len - g ? (u - (p.len - g)) / g : 0.0;
            w = w * w * (3 - 2 * w);
            const Params a = lerp(p, next, w);
            const double t = double(i) / RATE;
            const double f0 = pitch * (p.f0_from + (p.f0_to - p.f0_from) * u / p.len) *
                              (1 + 0.012 * std::sin(2 * PI * 5.5 * t) + 0.004 * rng.noise());
            phase += f0 / RATE;
            phase -= std::floor(phase);
            // The folds open slowly and snap shut (a Rosenberg pulse); the snap carries the
            // upper harmonics the formants shape. Its difference is what the lips radiate.
            const double open = phase < 0.4    ? 0.5 * (1 - std::cos(PI * phase / 0.4))
                                : phase < 0.56 ? std::cos(PI / 2 * (phase - 0.4) / 0.16)
                                               : 0.0;
            const double src = (open - prev) * 8.0 * a.voiced + 0.02 * a.voiced * rng.noise();
            prev = open;
            double v = s1.process(float(src), a.f1, a.f1 / 80) +
                       0.6 * s2.process(float(src), a.f2, a.f2 / 110) +
                       0.35 * s3.process(float(src), a.f3, a.f3 / 160);
            v *= 0.25;
            v += 0.15 * a.noise * fric.process(float(rng.noise()), a.noise_freq, 1.6);
            out[i] = float(v);
        }
        start += p.len;
    }
    fade_ends(out, 0.01, 0.04);
    return out;
}

}  // namespace

Mono shout_xeque()
{
    // "shé-ki": the fricative, a long open e rising as it is shouted, the k, a falling i.
    const std::vector<Phone> word = {
        {0.14, 530, 1850, 2500, 0.0, 1.0, 2600, 230, 230},
        {0.26, 560, 1850, 2550, 1.0, 0.0, 2600, 225, 260},
        {0.05, 400, 2000, 2700, 0.0, 0.0, 1800, 250, 250},
        {0.025, 320, 2200, 2900, 0.0, 0.9, 1900, 250, 250},
        {0.24, 320, 2250, 2950, 0.9, 0.0, 1900, 245, 170},
        {0.06, 320, 2250, 2950, 0.0, 0.0, 1900, 170, 160},
    };
    Mono v = speak(word, 1.0, 0.025, 300);
    // Shouted: pushed into the throat's limit, then a hall answers.
    normalize(v, 1.0);
    for (float& x : v) x = float(std::tanh(2.0 * x) / std::tanh(2.0));
    Biquad presence = Biquad::peaking(2800, 1.0, 3.0);
    presence.run(v);
    Mono room = with_room(v, 0.5, 0.6, 301);
    room.resize(samples(1.2), 0.0f);
    finish(room, 0.002, 0.3);
    return room;
}

Mono doomed_xeque_mate()
{
    // "shé-ki-ma-tchi", slow, each syllable lower, the last breathed out.
    const std::vector<Phone> word = {
        {0.16, 500, 1700, 2450, 0.0, 0.9, 2400, 130, 130},
        {0.22, 500, 1700, 2450, 1.0, 0.0, 2400, 130, 124},
        {0.06, 400, 1900, 2600, 0.0, 0.0, 1600, 124, 124},
        {0.03, 330, 2100, 2800, 0.0, 0.8, 1600, 124, 124},
        {0.12, 330, 2100, 2800, 0.9, 0.0, 1600, 122, 118},
        {0.12, 260, 1100, 2300, 0.45, 0.0, 1600, 118, 116},
        {0.45, 750, 1150, 2500, 1.0, 0.0, 1600, 116, 92},
        {0.05, 500, 1600, 2600, 0.0, 0.0, 3000, 92, 92},
        {0.12, 320, 2100, 2800, 0.0, 0.9, 3000, 92, 90},
        {0.38, 300, 2100, 2800, 0.7, 0.05, 3000, 90, 68},
    };
    Mono v = speak(word, 1.0, 0.03, 310);
    Mono low = speak(word, 0.5, 0.03, 311);
    mix(v, low, 0, 0.7);
    Biquad dark = Biquad::lowpass(3200, 0.7);
    dark.run(v);
    Mono room = with_room(v, 1.0, 0.85, 312);
    room.resize(samples(2.4), 0.0f);
    finish(room, 0.002, 0.6);
    return room;
}

}  // namespace soundgen
