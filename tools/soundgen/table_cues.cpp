#include "table_cues.h"

#include <algorithm>
#include <cmath>

#include "effects.h"

namespace soundgen {

namespace {

// A card meeting the felt: a papery burst of noise with a soft low thump of the table.
Mono slap(double weight, double brightness, uint64_t seed)
{
    Rng rng(seed);
    Mono out(samples(0.16), 0.0f);
    Biquad bp = Biquad::bandpass(2200 * brightness, 0.8);
    Biquad lp = Biquad::lowpass(6500);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        const double env = std::min(1.0, t / 0.0015) * std::exp(-t / 0.018);
        out[i] = float(lp.process(bp.process(float(rng.noise()))) * env);
    }
    const std::vector<Mode> table = {{140, 0.35 * weight, 0.030}, {260, 0.25, 0.018},
                                     {510, 0.12, 0.010}};
    mix(out, modal_hit(table, 0.15, 0.001, 0.1, 1800, seed + 7), 0, 1.0);
    return out;
}

// The air a card moves through: band-passed noise swept from `from` to `to` Hz.
Mono swish(double length, double from, double to, uint64_t seed)
{
    Rng rng(seed);
    Mono out(samples(length), 0.0f);
    Sweep bp;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / double(out.size());
        out[i] = float(bp.process(float(rng.noise()), from * std::pow(to / from, t), 1.2) *
                       std::sin(PI * t));
    }
    Biquad lp = Biquad::lowpass(7000);
    lp.run(out);
    fade_ends(out, 0.005, 0.005);
    return out;
}

// A soft brass-like voice: a few harmonics, a swelling attack and a gentle vibrato.
Mono horn(double freq, double length, double level)
{
    Mono out(samples(length + 0.25), 0.0f);
    const double amps[] = {1.0, 0.55, 0.38, 0.22, 0.12, 0.06};
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / RATE;
        double env = std::min(1.0, t / 0.05);
        if (t > length) env *= std::max(0.0, 1 - (t - length) / 0.25);
        const double vib = 1 + 0.004 * std::min(1.0, t / 0.4) * std::sin(2 * PI * 5.2 * t);
        double v = 0;
        for (int k = 0; k < 6; ++k) v += amps[k] * std::sin(2 * PI * freq * (k + 1) * vib * t);
        out[i] = float(level * env * v);
    }
    Biquad lp = Biquad::lowpass(2600, 0.6);
    lp.run(out);
    return out;
}

Mono drum(double pitch, double length, double weight, uint64_t seed)
{
    const std::vector<Mode> modes = {{60 * pitch, 1.0, 0.25 * length},
                                     {98 * pitch, 0.5, 0.14 * length},
                                     {151 * pitch, 0.3, 0.08 * length}};
    return modal_hit(modes, 1.4 * length + 0.2, 0.003, 0.25 * weight, 900, seed);
}

Mono soft_clip(Mono m, double drive)
{
    normalize(m, 1.0);
    for (float& v : m) v = float(std::tanh(drive * v) / std::tanh(drive));
    return m;
}

// Mixed cues share an end: room, trim and the cue level.
Mono done(Mono m, double wet, double size, double length, uint64_t seed, double fade_out)
{
    Mono room = with_room(m, wet, size, seed);
    room.resize(samples(length), 0.0f);
    finish(room, 0.002, fade_out);
    return room;
}

}  // namespace

Mono cards_laid(int count)
{
    count = std::clamp(count, 1, 3);
    Mono out(samples(0.3 + 0.09 * count), 0.0f);
    for (int i = 0; i < count; ++i) {
        mix(out, swish(0.05, 900, 2400, 100 + uint64_t(i)), samples(0.09 * i), 0.25);
        mix(out, slap(1.0 - 0.15 * i, 1.0 + 0.08 * i, 110 + uint64_t(i)),
            samples(0.09 * i + 0.045), 1.0 - 0.12 * i);
    }
    return done(out, 0.25, 0.2, double(out.size()) / RATE + 0.1, 120, 0.06);
}

Mono card_played()
{
    Mono out(samples(0.35), 0.0f);
    mix(out, swish(0.08, 700, 2600, 130), 0, 0.35);
    mix(out, slap(1.1, 0.95, 131), samples(0.07));
    return done(out, 0.3, 0.2, 0.4, 132, 0.06);
}

Mono card_discarded()
{
    // Tossed aside: a longer glide and a lighter, duller landing.
    Mono out(samples(0.5), 0.0f);
    mix(out, swish(0.18, 500, 1800, 140), 0, 0.5);
    mix(out, slap(0.7, 0.75, 141), samples(0.16), 0.7);
    return done(out, 0.3, 0.2, 0.55, 142, 0.08);
}

Mono card_turned()
{
    // A flick of the corner, the card in the air, then it settles face up.
    Mono out(samples(0.4), 0.0f);
    mix(out, slap(0.3, 1.6, 150), 0, 0.4);
    mix(out, swish(0.12, 1200, 3800, 151), samples(0.02), 0.6);
    mix(out, slap(0.8, 1.1, 152), samples(0.15), 0.9);
    return done(out, 0.3, 0.2, 0.45, 153, 0.06);
}

Mono deck_intro()
{
    // Riffle: two half-decks let go card by card, quick then quicker; the bridge as the cards
    // fall together; two taps squaring the deck on the table.
    Mono out(samples(3.0), 0.0f);
    Rng rng(160);
    double t = 0.1;
    for (int k = 0; k < 52; ++k) {
        const double gap = 0.032 - 0.018 * double(k) / 52 + 0.004 * rng.uniform();
        mix(out, slap(0.15, 1.4 + 0.3 * rng.uniform(), 200 + uint64_t(k)), samples(t),
            0.35 + 0.1 * rng.uniform());
        t += gap;
    }
    mix(out, swish(0.55, 2400, 900, 161), samples(t - 0.05), 0.5);
    mix(out, slap(1.0, 0.9, 162), samples(t + 0.6), 0.9);
    mix(out, slap(1.2, 0.8, 163), samples(t + 0.85), 1.0);
    return done(out, 0.3, 0.25, 3.0, 164, 0.15);
}

Mono your_turn()
{
    // Two small bells, a fourth apart, rising: a call, never an alarm.
    Mono out(samples(1.1), 0.0f);
    mix(out, bell(880.0, 0.9, 0.5), 0);
    mix(out, bell(1174.66, 0.9, 0.45), samples(0.12));
    Biquad lp = Biquad::lowpass(7000);
    lp.run(out);
    return done(out, 0.6, 0.4, 1.1, 170, 0.3);
}

Mono target_shown()
{
    // A harp sweep up A minor, ending on a bell: the round's card laid open.
    Mono out(samples(1.5), 0.0f);
    const double notes[] = {220.0, 261.63, 329.63, 440.0, 523.25};
    for (int i = 0; i < 5; ++i) {
        mix(out, pluck(notes[i], 1.2, 0.55, 180 + uint64_t(i)), samples(0.05 * i), 0.5);
    }
    mix(out, bell(880.0, 1.2, 0.2), samples(0.22));
    return done(out, 0.8, 0.5, 1.5, 181, 0.35);
}

Mono challenge_hit()
{
    // A fist on the table: a low drum, a wooden knock and a dull crack, driven hard.
    Mono out(samples(1.6), 0.0f);
    mix(out, drum(0.9, 1.0, 1.0, 190), 0);
    const std::vector<Mode> wood = {{180, 0.8, 0.05}, {410, 0.5, 0.03}, {900, 0.3, 0.015}};
    mix(out, modal_hit(wood, 0.4, 0.0008, 0.6, 2400, 191), 0, 0.9);
    Mono hit = soft_clip(out, 2.2);
    return done(hit, 0.6, 0.6, 1.6, 192, 0.4);
}

Mono clock_tension()
{
    // An escapement ticking faster and higher over a low swell that climbs with it.
    const double length = 2.4;
    Mono out(samples(length), 0.0f);
    double t = 0.0;
    int k = 0;
    while (t < length - 0.1) {
        const double x = t / length;
        const std::vector<Mode> tick = {{1800 * (1 + 0.5 * x), 0.6, 0.006},
                                        {3100 * (1 + 0.5 * x), 0.3, 0.004}};
        mix(out, modal_hit(tick, 0.05, 0.0004, 0.3, 4000, 210 + uint64_t(k)), samples(t),
            (k % 2 ? 0.6 : 0.8) * (0.6 + 0.4 * x));
        t += 0.30 - 0.21 * x;
        ++k;
    }
    Mono swell(out.size(), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < swell.size(); ++i) {
        const double x = double(i) / double(swell.size());
        phase += (55.0 * (1 + 0.6 * x)) / RATE;
        swell[i] = float(0.25 * x * x * (std::sin(2 * PI * phase) + 0.4 * std::sin(4 * PI * phase)));
    }
    mix(out, swell, 0);
    return done(out, 0.25, 0.3, length, 211, 0.05);
}

Mono relief()
{
    // A held breath let go: a soft major chord that falls on to its root.
    Mono out(samples(1.8), 0.0f);
    const double notes[] = {587.33, 440.0, 369.99, 293.66};
    for (int i = 0; i < 4; ++i) {
        mix(out, pluck(notes[i], 1.5, 0.4, 220 + uint64_t(i)), samples(0.07 * i), 0.45);
    }
    mix(out, horn(146.83, 1.0, 0.12), samples(0.2));
    return done(out, 0.9, 0.6, 1.8, 221, 0.5);
}

Mono clock_boom()
{
    // The clock goes off: a falling low boom under a crack, with a long dark tail.
    const double length = 2.6;
    Mono boom(samples(length), 0.0f);
    double phase = 0;
    for (size_t i = 0; i < boom.size(); ++i) {
        const double t = double(i) / RATE;
        phase += (38 + 60 * std::exp(-t / 0.12)) / RATE;
        boom[i] = float(std::min(1.0, t / 0.003) * std::exp(-t / 0.55) * std::sin(2 * PI * phase));
    }
    Rng rng(230);
    Mono crack(samples(0.25), 0.0f);
    Biquad lp = Biquad::lowpass(3000);
    for (size_t i = 0; i < crack.size(); ++i) {
        const double t = double(i) / RATE;
        crack[i] = float(lp.process(float(rng.noise())) * std::exp(-t / 0.04));
    }
    mix(boom, crack, 0, 0.6);
    mix(boom, drum(0.7, 1.6, 1.0, 231), 0, 0.6);
    return done(soft_clip(boom, 1.8), 0.9, 0.85, length, 232, 0.8);
}

Mono seat_out()
{
    // A seat leaves the table: a low drum and a falling three-note line on the strings.
    Mono out(samples(1.8), 0.0f);
    mix(out, drum(0.8, 0.8, 0.6, 240), 0, 0.7);
    const double notes[] = {293.66, 261.63, 207.65};
    for (int i = 0; i < 3; ++i) {
        mix(out, pluck(notes[i], 1.2, 0.35, 241 + uint64_t(i)), samples(0.05 + 0.18 * i), 0.5);
    }
    return done(out, 0.8, 0.6, 1.8, 244, 0.5);
}

Mono victory_fanfare()
{
    // Horns in D: a short-short-long call up the triad, drums, a bell on top.
    Mono out(samples(3.4), 0.0f);
    struct Hit {
        double at, freq, len;
    } call[] = {{0.0, 293.66, 0.14}, {0.18, 293.66, 0.14}, {0.36, 369.99, 0.14},
                {0.54, 440.0, 0.5},  {1.1, 369.99, 0.14}, {1.28, 587.33, 1.5}};
    for (const Hit& h : call) {
        mix(out, horn(h.freq, h.len, 0.25), samples(h.at));
        mix(out, horn(h.freq / 2, h.len, 0.12), samples(h.at));
    }
    for (double at : {0.0, 0.54, 1.1, 1.28}) mix(out, drum(1.0, 0.6, 0.6, 250), samples(at), 0.5);
    for (int i = 0; i < 3; ++i) {
        mix(out, pluck(293.66 * (i == 0 ? 1 : i == 1 ? 1.25 : 1.5), 1.8, 0.5, 251 + uint64_t(i)),
            samples(1.28 + 0.03 * i), 0.35);
    }
    mix(out, bell(1174.66, 2.0, 0.15), samples(1.3));
    return done(out, 0.8, 0.7, 3.4, 254, 0.8);
}

Mono defeat_final()
{
    // A slow fall in D minor on a low horn over a muffled drum, ending on the open root.
    Mono out(samples(3.4), 0.0f);
    const double notes[] = {293.66, 261.63, 233.08, 220.0};
    for (int i = 0; i < 4; ++i) {
        mix(out, horn(notes[i] / 2, i == 3 ? 1.4 : 0.42, 0.25), samples(0.5 * i));
        mix(out, pluck(notes[i], 1.4, 0.3, 260 + uint64_t(i)), samples(0.5 * i), 0.3);
    }
    mix(out, drum(0.75, 1.2, 0.4, 264), 0, 0.6);
    mix(out, drum(0.7, 1.4, 0.4, 265), samples(1.5), 0.7);
    mix(out, bell(293.66, 2.0, 0.12), samples(1.5));
    return done(out, 0.9, 0.7, 3.4, 266, 0.9);
}

Mono defeat_short()
{
    Mono out(samples(2.0), 0.0f);
    const double notes[] = {293.66, 246.94, 220.0};
    for (int i = 0; i < 3; ++i) {
        mix(out, horn(notes[i] / 2, i == 2 ? 0.9 : 0.3, 0.25), samples(0.34 * i));
    }
    mix(out, drum(0.75, 1.0, 0.4, 270), samples(0.68), 0.6);
    return done(out, 0.8, 0.6, 2.0, 271, 0.6);
}

Mono pawn_leaves()
{
    // A piece knocked forward off its home row, answered by two rising harp notes.
    Mono out(samples(1.1), 0.0f);
    const std::vector<Mode> wood = {{200, 0.7, 0.034}, {430, 0.55, 0.024}, {690, 0.4, 0.017},
                                    {1040, 0.3, 0.012}};
    mix(out, modal_hit(wood, 0.4, 0.0009, 0.35, 2600, 280), 0);
    mix(out, pluck(440.0, 0.9, 0.5, 281), samples(0.08), 0.35);
    mix(out, pluck(587.33, 0.9, 0.5, 282), samples(0.18), 0.35);
    return done(out, 0.6, 0.4, 1.1, 283, 0.3);
}

Mono pawn_crowned()
{
    // Crowned: a bright arpeggio up to a bell and a short horn chord.
    Mono out(samples(2.0), 0.0f);
    const double notes[] = {293.66, 369.99, 440.0, 587.33, 739.99};
    for (int i = 0; i < 5; ++i) {
        mix(out, pluck(notes[i], 1.4, 0.55, 290 + uint64_t(i)), samples(0.06 * i), 0.45);
    }
    mix(out, bell(1174.66, 1.6, 0.22), samples(0.3));
    mix(out, horn(293.66, 0.7, 0.12), samples(0.3));
    mix(out, horn(440.0, 0.7, 0.09), samples(0.3));
    return done(out, 0.9, 0.6, 2.0, 295, 0.5);
}

}  // namespace soundgen
