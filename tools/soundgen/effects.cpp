#include "effects.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace soundgen {

// A struck wooden body: damped sine modes with a short contact burst. The modes start at a
// zero crossing and rise over `attack` seconds, so the impact is crisp but never a click.
Mono modal_hit(const std::vector<Mode>& modes, double length, double attack, double contact,
               double bright, uint64_t seed)
{
    Rng rng(seed);
    Mono out(samples(length), 0.0f);
    for (const Mode& m : modes) {
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / RATE;
            const double env = std::exp(-t / m.decay) * std::min(1.0, t / attack);
            out[i] += float(m.amp * env * std::sin(2 * PI * m.freq * t));
        }
    }
    // Contact: a few milliseconds of band-passed noise, the "tick" of wood meeting wood.
    Mono burst(samples(0.006), 0.0f);
    for (size_t i = 0; i < burst.size(); ++i) {
        const double t = double(i) / burst.size();
        burst[i] = float(rng.noise() * std::sin(PI * t) * std::exp(-4 * t));
    }
    Biquad bp = Biquad::bandpass(bright, 0.9);
    bp.run(burst);
    mix(out, burst, 0, contact);
    fade_ends(out, 0.0, std::min(0.05, length * 0.2));
    return out;
}

// A short dry room: the board and the table a piece is put down on.
Mono with_room(const Mono& dry, double wet, double size, uint64_t seed)
{
    Room room(size, 0.45, seed);
    Mono padded = dry;
    padded.resize(dry.size() + samples(0.35), 0.0f);
    Mono tail = room.process(padded, false);
    Biquad lp = Biquad::lowpass(4200);
    lp.run(tail);
    for (size_t i = 0; i < padded.size(); ++i) padded[i] += float(tail[i] * wet);
    return padded;
}

namespace {

// The warm wooden knock: a low thump of the board under a boxwood piece, with a faint
// second contact as the felt settles.
Mono knock(double pitch, double weight, uint64_t seed)
{
    const std::vector<Mode> modes = {
        {118 * pitch, 0.55 * weight, 0.050}, {196 * pitch, 0.70, 0.034},
        {431 * pitch, 0.55, 0.024},          {688 * pitch, 0.42, 0.017},
        {1043 * pitch, 0.30, 0.012},         {1577 * pitch, 0.18, 0.008},
        {2381 * pitch, 0.09, 0.005},         {3490 * pitch, 0.04, 0.0035},
    };
    Mono hit = modal_hit(modes, 0.42, 0.0009, 0.35, 2600 * pitch, seed);
    Mono settle = modal_hit(modes, 0.25, 0.0012, 0.12, 3000 * pitch, seed + 1);
    mix(hit, settle, samples(0.019), 0.16);
    // Warmth: soften the top, lift the body a little.
    Biquad lp = Biquad::lowpass(5200, 0.6);
    lp.run(hit);
    Biquad body = Biquad::peaking(220 * pitch, 1.0, 2.5);
    body.run(hit);
    // A touch of soft saturation: the body of the knock comes up against its first peak, so
    // it carries over the music at the cue level instead of being one thin spike.
    normalize(hit, 1.0);
    for (float& v : hit) v = float(std::tanh(1.8 * v) / std::tanh(1.8));
    return hit;
}

// A felt base gliding on lacquered wood: quiet band-passed noise that swells and stops just
// before the piece lands.
Mono slide(double length, double level, uint64_t seed)
{
    Rng rng(seed);
    Mono s(samples(length), 0.0f);
    Biquad bp = Biquad::bandpass(700, 0.6);
    Biquad lp = Biquad::lowpass(1800);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i) / double(s.size());
        const double env = std::pow(std::sin(PI * std::min(1.0, t * 1.05)), 1.6) * (0.6 + 0.4 * t);
        s[i] = float(lp.process(bp.process(float(rng.noise()))) * env * level);
    }
    fade_ends(s, 0.03, 0.03);
    return s;
}

}  // namespace

void finish(Mono& m, double fade_in, double fade_out)
{
    Biquad hp = Biquad::highpass(25.0);
    hp.run(m);
    fade_ends(m, fade_in, fade_out);
    remove_dc(m);
    normalize(m, 0.89);  // -1 dBFS
}

// A plucked string by Karplus-Strong, with a soft pick so it sounds like gut, not steel.
Mono pluck(double freq, double length, double brightness, uint64_t seed)
{
    Rng rng(seed);
    const auto period = size_t(RATE / freq);
    std::vector<float> line(period);
    float prev = 0;
    for (float& v : line) {
        prev = float(prev + (rng.noise() - prev) * brightness);  // a one-pole soft pick
        v = prev;
    }
    Mono out(samples(length), 0.0f);
    size_t at = 0;
    float last = 0;
    for (float& v : out) {
        const float cur = line[at];
        const float next = 0.5f * (cur + last) * 0.9965f;
        last = cur;
        line[at] = next;
        v = cur;
        at = (at + 1) % period;
    }
    fade_ends(out, 0.0, 0.12);  // the string is damped, not cut
    return out;
}

Mono bell(double freq, double length, double level)
{
    // Slightly inharmonic partials of a small bronze bell.
    const std::vector<Mode> partials = {
        {freq, 1.0, 0.9},          {freq * 2.01, 0.45, 0.55}, {freq * 2.76, 0.30, 0.38},
        {freq * 4.07, 0.16, 0.22}, {freq * 5.43, 0.08, 0.15},
    };
    Mono out(samples(length), 0.0f);
    for (const Mode& p : partials) {
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / RATE;
            const double env = std::exp(-t / p.decay) * std::min(1.0, t / 0.002);
            out[i] += float(level * p.amp * env * std::sin(2 * PI * p.freq * t));
        }
    }
    fade_ends(out, 0.0, 0.3);
    return out;
}

Mono move_knock()
{
    Mono out(samples(MOVE_HIT), 0.0f);
    Mono glide = slide(0.40, 0.05, 11);
    mix(out, glide, samples(MOVE_HIT - 0.405));
    Mono k = with_room(knock(1.0, 1.0, 21), 0.35, 0.25, 31);
    out.resize(samples(MOVE_HIT) + k.size(), 0.0f);
    mix(out, k, samples(MOVE_HIT));
    finish(out, 0.003, 0.06);
    return out;
}

Mono capture_clack()
{
    // Piece against piece (a bright clack) and the heavier knock of the taker landing, then
    // the taken piece set down beside the board.
    Mono out(samples(1.0), 0.0f);
    mix(out, slide(0.06, 0.03, 12), 0);
    const std::vector<Mode> clack = {
        {1320, 0.6, 0.010},
        {2110, 0.5, 0.007},
        {2990, 0.35, 0.005},
        {4300, 0.2, 0.003},
    };
    Mono tick = modal_hit(clack, 0.12, 0.0006, 0.5, 3500, 13);
    Biquad soften = Biquad::lowpass(8000);  // a clack, not a crack
    soften.run(tick);
    mix(out, tick, samples(CAPTURE_HIT), 0.55);
    mix(out, knock(0.9, 1.3, 22), samples(CAPTURE_HIT + 0.004), 1.0);
    mix(out, knock(1.15, 0.8, 23), samples(CAPTURE_HIT + 0.21), 0.28);
    Mono room = with_room(out, 0.4, 0.3, 32);
    room.resize(samples(0.85));
    finish(room, 0.003, 0.08);
    return room;
}

Mono castle_knocks()
{
    // King, then rook: two knocks a little apart, the rook's lighter and higher.
    Mono out(samples(0.9), 0.0f);
    mix(out, slide(0.06, 0.03, 14), 0);
    mix(out, knock(0.95, 1.1, 24), samples(CASTLE_HIT), 1.0);
    mix(out, slide(0.14, 0.02, 15), samples(CASTLE_HIT + 0.06));
    mix(out, knock(1.1, 0.9, 25), samples(CASTLE_HIT + 0.2), 0.8);
    Mono room = with_room(out, 0.35, 0.25, 33);
    room.resize(samples(0.8));
    finish(room, 0.003, 0.08);
    return room;
}

Mono promotion_chime()
{
    // A rising harp figure in D dorian, D-F-A-D, over a soft bell: heard at once.
    Mono out(samples(1.6), 0.0f);
    const double notes[] = {293.66, 349.23, 440.0, 587.33};
    for (int i = 0; i < 4; ++i) {
        Mono p = pluck(notes[i], 1.2, 0.5, 40 + uint64_t(i));
        mix(out, p, samples(0.075 * i), 0.55 - 0.06 * i);
    }
    mix(out, bell(1174.66, 1.4, 0.18), samples(0.225));
    Mono room = with_room(out, 0.9, 0.6, 34);
    room.resize(samples(1.6));
    Biquad lp = Biquad::lowpass(7000);
    lp.run(room);
    finish(room, 0.002, 0.3);
    return room;
}

Mono game_end()
{
    // A low frame drum and an open fifth on strings and bell: solemn, neither won nor lost.
    Mono out(samples(2.8), 0.0f);
    const std::vector<Mode> drum = {{72, 1.0, 0.22}, {118, 0.5, 0.12}, {181, 0.3, 0.07}};
    mix(out, modal_hit(drum, 1.2, 0.004, 0.15, 900, 50), 0, 0.8);
    const double chord[] = {146.83, 220.0, 293.66, 440.0};
    for (int i = 0; i < 4; ++i) {
        mix(out, pluck(chord[i], 2.4, 0.35, 60 + uint64_t(i)), samples(0.03 * i), 0.4);
    }
    mix(out, bell(587.33, 2.4, 0.22), samples(0.12));
    mix(out, bell(880.0, 2.0, 0.10), samples(0.30));
    Mono room = with_room(out, 1.1, 0.7, 35);
    room.resize(samples(2.8));
    Biquad lp = Biquad::lowpass(6500);
    lp.run(room);
    finish(room, 0.003, 0.6);
    return room;
}

Mono ui_tap()
{
    // A small, dry wooden tap: the same family as the move knock, higher and shorter.
    const std::vector<Mode> modes = {
        {520, 0.6, 0.014},
        {910, 0.5, 0.010},
        {1480, 0.3, 0.007},
        {2350, 0.15, 0.004},
    };
    Mono out = modal_hit(modes, 0.09, 0.0007, 0.25, 3000, 70);
    Biquad lp = Biquad::lowpass(6000);
    lp.run(out);
    finish(out, 0.001, 0.02);
    return out;
}

}  // namespace soundgen
