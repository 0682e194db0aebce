#include "music.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace soundgen {

namespace {

// One cycle of a waveform, read with a phase accumulator.
class Table {
public:
    explicit Table(const std::vector<double>& harmonics)
    {
        for (size_t i = 0; i < SIZE; ++i) {
            double v = 0;
            for (size_t k = 0; k < harmonics.size(); ++k) {
                v += harmonics[k] * std::sin(2 * PI * double(k + 1) * double(i) / SIZE);
            }
            _t[i] = float(v);
        }
    }
    float at(double phase) const  // phase in cycles
    {
        const double p = (phase - std::floor(phase)) * SIZE;
        const auto i = size_t(p);
        const double f = p - double(i);
        return float(_t[i % SIZE] * (1 - f) + _t[(i + 1) % SIZE] * f);
    }

private:
    static constexpr size_t SIZE = 2048;
    std::array<float, SIZE> _t{};
};

const Table& warm_table()  // soft saw: pads and drone
{
    static const Table t({1.0, 0.45, 0.25, 0.14, 0.08, 0.05, 0.03, 0.02});
    return t;
}

const Table& flute_table()  // recorder
{
    static const Table t({1.0, 0.18, 0.07, 0.02});
    return t;
}

double freq_of(const TrackStyle& s, int degree, int octave)
{
    const int oct = octave + (degree >= 0 ? degree / 7 : -((-degree + 6) / 7));
    const int d = ((degree % 7) + 7) % 7;
    return s.tonic * std::pow(2.0, oct + s.mode[d] / 12.0);
}

// The loop buffer: notes are written at their start modulo the loop, into a buffer with room
// for the longest ring, and the overhang is folded back onto the start at the end.
class Canvas {
public:
    Canvas(size_t loop, double tail_s) : loop(loop), out(loop + samples(tail_s)) {}

    void add(const Mono& m, double start_s, double pan, double gain)
    {
        const double l = std::cos((pan + 1) * PI / 4) * gain,
                     r = std::sin((pan + 1) * PI / 4) * gain;
        size_t at = samples(std::fmod(start_s, double(loop) / RATE));
        for (size_t i = 0; i < m.size() && at + i < out.size(); ++i) {
            out.l[at + i] += float(m[i] * l);
            out.r[at + i] += float(m[i] * r);
        }
    }

    Stereo folded() const
    {
        Stereo s(loop);
        for (size_t i = 0; i < out.size(); ++i) {
            s.l[i % loop] += out.l[i];
            s.r[i % loop] += out.r[i];
        }
        return s;
    }

    size_t loop;
    Stereo out;
};

// Karplus-Strong with a fractional delay, so high notes stay in tune; the string is damped
// by a short fade once its ring time is over.
Mono string_note(double freq, double ring, double brightness, double sustain, Rng& rng)
{
    const double delay = RATE / freq - 0.5;
    const size_t size = size_t(delay) + 4;
    std::vector<float> buf(size * 2, 0.0f);
    const size_t n = samples(ring + 0.08);
    Mono out(n, 0.0f);
    const auto period = size_t(delay);
    float pick = 0;
    for (size_t i = 0; i < n; ++i) {
        float x = 0;
        if (i < period) {
            pick += float((rng.noise() - pick) * brightness);
            x = pick * float(std::sin(PI * double(i) / period));
        }
        auto read = [&](double back) {
            const double pos = double(i) - back;
            if (pos < 0) return 0.0f;
            const auto a = size_t(pos);
            const double f = pos - double(a);
            return float(buf[a % buf.size()] * (1 - f) + buf[(a + 1) % buf.size()] * f);
        };
        const float y = x + float(sustain * 0.5 * (read(delay) + read(delay + 1)));
        buf[i % buf.size()] = y;
        out[i] = y;
    }
    const size_t damp = samples(0.08);
    for (size_t i = 0; i < damp && i < n; ++i) {
        out[n - 1 - i] *= float(double(i) / damp);
    }
    Biquad hp = Biquad::highpass(60);
    hp.run(out);
    return out;
}

// A sustained voice from a table, with slow attack and release and a gentle low-pass.
Mono held_note(const Table& table, double freq, double length, double attack, double release,
               double cutoff, double detune_cents, double vibrato, Rng& rng)
{
    const size_t n = samples(length + release);
    Mono out(n, 0.0f);
    double phase = rng.uniform();
    const double f = freq * std::pow(2.0, detune_cents / 1200.0);
    for (size_t i = 0; i < n; ++i) {
        const double t = double(i) / RATE;
        const double vib = vibrato * std::min(1.0, t / 0.6) * std::sin(2 * PI * 4.8 * t);
        phase += f * (1 + vib) / RATE;
        double env = std::min(1.0, t / attack);
        if (t > length) env *= std::max(0.0, 1 - (t - length) / release);
        env = env * env * (3 - 2 * env);  // smoothstep, no corners
        out[i] = float(table.at(phase) * env);
    }
    Biquad lp = Biquad::lowpass(cutoff, 0.6);
    lp.run(out);
    return out;
}

Mono breath(double length, double freq, Rng& rng)
{
    Mono out(samples(length), 0.0f);
    Biquad bp = Biquad::bandpass(freq * 2, 1.5);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        out[i] = float(bp.process(float(rng.noise())) * std::exp(-t / 0.05) * 0.6);
    }
    fade_ends(out, 0.004, 0.01);
    return out;
}

Mono frame_drum(double weight, Rng& rng)
{
    Mono out(samples(0.6), 0.0f);
    const double modes[][3] = {{68, 1.0, 0.16}, {113, 0.4, 0.09}, {171, 0.25, 0.05}};
    for (const auto& m : modes) {
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / RATE;
            out[i] += float(weight * m[1] * std::exp(-t / m[2]) * std::min(1.0, t / 0.003) *
                            std::sin(2 * PI * m[0] * t));
        }
    }
    Mono skin(samples(0.02), 0.0f);
    for (size_t i = 0; i < skin.size(); ++i) {
        skin[i] = float(rng.noise() * (1 - double(i) / skin.size()) * 0.15 * weight);
    }
    Biquad lp = Biquad::lowpass(1500);
    lp.run(skin);
    mix(out, skin, 0);
    fade_ends(out, 0.002, 0.1);
    return out;
}

// A rope-tensioned side drum: a crisp rattle of snares over a short body.
Mono snare(double weight, Rng& rng)
{
    Mono out(samples(0.25), 0.0f);
    Biquad bp = Biquad::bandpass(1900, 0.7);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        const double env = std::min(1.0, t / 0.001) * std::exp(-t / 0.045);
        out[i] = float(weight * (bp.process(float(rng.noise())) * env +
                                 0.5 * std::exp(-t / 0.03) * std::sin(2 * PI * 190 * t)));
    }
    Biquad lp = Biquad::lowpass(5000);
    lp.run(out);
    fade_ends(out, 0.001, 0.05);
    return out;
}

// A melody note: degree in the mode, start and length in beats.
struct Note {
    int degree;
    double beat;
    double len;
};

// Rhythms of one three-beat bar, as note lengths.
const std::vector<std::vector<double>> RHYTHMS = {
    {2, 1}, {1, 1, 1}, {3}, {1.5, 0.5, 1}, {1, 2}, {0.5, 0.5, 1, 1}, {2, 0.5, 0.5},
};

int chord_tone(int root, Rng& rng)
{
    const int tones[] = {0, 2, 4};
    return root + tones[rng.below(3)];
}

// A four-bar phrase over one chord root: mostly steps, a leap now and then, strong beats on
// chord tones, the last bar held on a chord tone (or the tonic when `cadence`).
// The chord tone (in any octave within the range) nearest to `from`, so a phrase begins
// close to where the last one ended.
int nearest_chord_tone(int root, int from, int low, int high)
{
    int best = std::clamp(root, low, high);
    for (int octave = -2; octave <= 2; ++octave) {
        for (int tone : {0, 2, 4}) {
            const int d = root + tone + 7 * octave;
            if (d >= low && d <= high && std::abs(d - from) < std::abs(best - from)) best = d;
        }
    }
    return best;
}

std::vector<Note> phrase(int root, int start_bar, int low, int high, bool cadence, int from,
                         Rng& rng)
{
    std::vector<Note> out;
    int degree = nearest_chord_tone(root, from, low, high);
    for (int bar = 0; bar < 4; ++bar) {
        const bool last = bar == 3;
        const std::vector<double>& rhythm =
            last ? RHYTHMS[2] : RHYTHMS[size_t(rng.below(int(RHYTHMS.size())))];
        double beat = (start_bar + bar) * 3.0;
        for (size_t k = 0; k < rhythm.size(); ++k) {
            if (last) {
                degree = cadence ? (degree > 3 ? 7 : 0) : chord_tone(root, rng);
            } else if (k == 0) {
                const int target = chord_tone(root, rng);
                degree =
                    std::abs(target - degree) <= 3 ? target : degree + (target > degree ? 2 : -2);
            } else {
                const double r = rng.uniform();
                const int step = r < 0.62 ? 1 : r < 0.88 ? 2 : 4;
                degree += rng.uniform() < 0.5 ? step : -step;
            }
            degree = std::clamp(degree, low, high);
            out.push_back({degree, beat, rhythm[k]});
            beat += rhythm[k];
        }
    }
    return out;
}

// The same phrase with a changed ending and a few neighbour-note turns: heard as a variation.
std::vector<Note> vary(std::vector<Note> p, int shift_bars, int low, int high, Rng& rng)
{
    for (Note& n : p) {
        n.beat += shift_bars * 3.0;
        if (n.len <= 1 && rng.uniform() < 0.3)
            n.degree = std::clamp(n.degree + (rng.uniform() < 0.5 ? 1 : -1), low, high);
    }
    return p;
}

}  // namespace

Stereo compose(const TrackStyle& s)
{
    Rng rng(s.seed);
    const double beat_s = 60.0 / s.bpm;
    const size_t loop = samples(s.bars * 3 * beat_s);
    const double loop_s = double(loop) / RATE;
    // Room for the longest note to ring past the end before it is folded back.
    Canvas canvas(loop, 13 * 3 * beat_s);

    // 1. The drone: root and fifth, each note eight bars long with a bar of overlap, so the
    //    crossfades never leave a hole. A slow swell whose period divides the loop breathes
    //    through it.
    const double bar_s = 3 * beat_s;
    for (int bar = 0; bar < s.bars; bar += 8) {
        const double start = bar * bar_s - bar_s;
        const double len = 9 * bar_s;
        for (int k = 0; k < 2; ++k) {
            const double f = s.tonic * (k == 0 ? 1.0 : 1.5);
            Mono d = held_note(warm_table(), f, len, 2 * bar_s, 2 * bar_s, 520, k ? 3 : -3, 0, rng);
            for (size_t i = 0; i < d.size(); ++i) {
                const double t = std::fmod(start + double(i) / RATE + loop_s, loop_s);
                d[i] *= float(0.8 + 0.2 * std::sin(2 * PI * 2 * t / loop_s));
            }
            canvas.add(d, start + loop_s, k ? 0.25 : -0.25, k ? 0.05 : 0.07);
        }
    }

    // 2. Pads: the chord of each four-bar section, two detuned voices spread left and right.
    for (int sec = 0; sec < s.bars / 4; ++sec) {
        const int root = s.progression[sec % 8];
        const double start = sec * 4 * bar_s - 0.5 * bar_s;
        for (int tone : {0, 2, 4}) {
            const double f = freq_of(s, root + tone, 1);
            for (int side = 0; side < 2; ++side) {
                Mono p = held_note(warm_table(), f, 4 * bar_s, 1.2 * bar_s, 1.2 * bar_s, 1400,
                                   side ? 6 : -6, 0, rng);
                canvas.add(p, start + loop_s, side ? 0.7 : -0.7, s.pad_level);
            }
        }
    }

    // 3. A quiet harp arpeggio under everything: root, fifth, octave, fifth — resting every
    //    fourth bar so the texture breathes.
    for (int bar = 0; bar < s.bars; ++bar) {
        if (bar % 4 == 3) continue;
        const int root = s.progression[(bar / 4) % 8];
        const int pattern[] = {0, 4, 7, 4, 2, 4};
        for (int k = 0; k < 6; ++k) {
            const double start = bar * bar_s + k * beat_s / 2;
            Mono n = string_note(freq_of(s, root + pattern[k], 1), 1.4, 0.45, 0.996, rng);
            canvas.add(n, start, 0.45, s.arp_level * (k == 0 ? 1.0 : 0.7));
        }
    }

    // 4. The melody: A A' B A'' over the loop, with rests between phrases. B lies higher.
    const int low = -2, high = 9;
    std::vector<Note> melody;
    // Each phrase starts near where the one before it ended.
    auto append = [&melody](const std::vector<Note>& p) {
        melody.insert(melody.end(), p.begin(), p.end());
        return p.back().degree;
    };
    const std::vector<Note> a = phrase(s.progression[0], 0, low, high, false, 2, rng);
    for (int rep = 0; rep < s.bars / 16; ++rep) {
        const int base = rep * 16;
        int last = append(vary(a, base, low, high, rng));
        last = append(
            phrase(s.progression[(base / 4 + 1) % 8], base + 4, low, high, false, last, rng));
        last = append(phrase(s.progression[(base / 4 + 2) % 8], base + 8, low + 2, high + 2, false,
                             last + 2, rng));
        // Bars base+12..15 leave the melody resting, except for a closing phrase every other
        // time round.
        if (rep % 2 == 1) {
            append(
                phrase(s.progression[(base / 4 + 3) % 8], base + 12, low, high, true, last, rng));
        }
    }
    for (const Note& n : melody) {
        const double f = freq_of(s, n.degree, s.lead_octave);
        const double start = n.beat * beat_s;
        const double len = n.len * beat_s;
        if (s.lead == 2) {
            Mono v = held_note(flute_table(), f, len * 0.92, 0.06, 0.18, 3200, 0, 0.006, rng);
            canvas.add(v, start, -0.2, 0.16);
            canvas.add(breath(0.12, f, rng), start, -0.2, 0.05);
        } else {
            const double ring = s.lead == 1 ? std::max(1.8, len * 1.6) : std::min(2.2, len + 0.6);
            Mono v = string_note(f, ring, s.lead == 1 ? 0.6 : 0.42, 0.9975, rng);
            canvas.add(v, start, -0.25, 0.30);
        }
    }

    // 5. A soft frame drum on the first beat, a lighter tap on the third.
    if (s.drum) {
        for (int bar = 0; bar < s.bars; ++bar) {
            if (bar % 8 == 7) continue;
            canvas.add(frame_drum(1.0, rng), bar * bar_s, 0.0, 0.22);
            canvas.add(frame_drum(0.45, rng), bar * bar_s + 2 * beat_s, 0.1, 0.16);
        }
    }

    // 5b. The march: every beat on the side drum, the first accented, a flam leading on.
    if (s.side_drum) {
        for (int bar = 0; bar < s.bars; ++bar) {
            const double at = bar * bar_s;
            canvas.add(snare(1.0, rng), at, -0.1, 0.10);
            canvas.add(snare(0.5, rng), at + beat_s, -0.1, 0.10);
            canvas.add(snare(0.45, rng), at + 2 * beat_s, -0.1, 0.10);
            canvas.add(snare(0.35, rng), at + 2.5 * beat_s, -0.1, 0.10);
        }
    }

    // 6. Fold the overhang round, add the room round the loop, and settle the level.
    Stereo dry = canvas.folded();
    Room room_l(0.85, 0.5, s.seed + 1), room_r(0.85, 0.5, s.seed + 2);
    Mono wet_l = room_l.process(dry.l, true), wet_r = room_r.process(dry.r, true);
    Stereo out(loop);
    for (size_t i = 0; i < loop; ++i) {
        out.l[i] = dry.l[i] * 0.8f + wet_l[i] * 0.9f;
        out.r[i] = dry.r[i] * 0.8f + wet_r[i] * 0.9f;
    }
    Biquad hl = Biquad::highpass(35), hr = Biquad::highpass(35);
    // Run the high-pass round twice as well, so it has settled when the loop begins.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < loop; ++i) {
            const float l = hl.process(out.l[i]), r = hr.process(out.r[i]);
            if (pass == 1) {
                out.l[i] = l;
                out.r[i] = r;
            }
        }
    }
    normalize(out, 0.5);  // -6 dBFS: the music sits well under the cues
    return out;
}

}  // namespace soundgen
