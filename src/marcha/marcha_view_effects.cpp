/*
 * Computes geometry, opacity and colours for the timed animations and paints nothing itself. A
 * caller passes elapsed seconds and gets a fresh state back, with nothing kept between calls, so
 * equal inputs give equal frames. The crown, card and panel motions turn time into progress capped
 * at 1, then bend it with cubic, quadratic or sine curves.
 */
#include "marcha/marcha_view_effects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marcha::effects {

namespace {

constexpr double PI = std::numbers::pi;

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

double smooth(double f)
{
    return f * f * (3 - 2 * f);
}

// Into 0..1 for negative values too.
double fract(double v)
{
    return v - std::floor(v);
}

double posmod(double v, double m)
{
    // fmod keeps the sign of `v`, so a negative remainder is moved up by `m`, which must be
    // positive: -560 over 1080 gives 520.
    const double r = std::fmod(v, m);
    return r < 0 ? r + m : r;
}

constexpr std::array<double, 3> RAY_LENGTHS = {420, 540, 660};

const std::array<QColor, 6> CONFETTI_COLOURS = {QColor(246, 200, 80),  QColor(250, 240, 214),
                                                QColor(214, 52, 60),   QColor(64, 178, 96),
                                                QColor(200, 204, 214), QColor(240, 140, 48)};

}  // namespace

Celebration celebration(double age, QPointF p, QPointF centre, double t, double emblem_aspect)
{
    Celebration c;
    const double k = age / CELEB_T;
    c.k = k;
    if (k >= 1) return c;
    const double appear = clamp01(k / 0.3);
    // The emblem leaves the centre at k 0.7 and lands at 0.92, its size factor falling from 1.8 to
    // 0.16, which is 96 units wide.
    const double fe = smooth(clamp01((k - 0.7) / 0.22));
    const double pop = appear < 1 ? 1 + 0.12 * std::sin(PI * std::min(1.3 * appear, 1.0)) : 1.0;
    const double size = (1.8 + (0.16 - 1.8) * fe) * (1 - std::pow(1 - appear, 3)) * pop;
    if (size <= 0.01) return c;
    c.drawn = true;
    const QPointF target = p - QPointF(0, 60);
    // The sine lift is zero at both ends, so the arc peaks midway without moving the start or the
    // landing point.
    c.centre = centre + (target - centre) * fe - QPointF(0, 260 * std::sin(PI * fe));
    c.width = EMBLEM_W * size;
    // The angle runs from 5π down to 0: two and a half turns, slowing to a stop with the front
    // showing.
    const double cosv = std::cos(std::pow(1 - appear, 2) * 5 * PI);
    c.spin = std::max(std::abs(cosv), 0.04);
    c.back = cosv < 0;
    c.hold = std::min(3 * appear, 1.0) * (1 - fe);

    if (k >= 0.22 && k <= 0.74) {
        c.title = true;
        c.title_alpha = std::min(clamp01((k - 0.22) / 0.10), 1 - clamp01((k - 0.66) / 0.08));
        const double slam = 1 - std::pow(1 - clamp01((k - 0.22) / 0.07), 3);
        const double scale = (1.7 + (1.0 - 1.7) * slam) * (1 + 0.025 * std::sin(6 * t));
        c.title_width = TITLE_W * scale;
        const double shake = 6 * (1 - clamp01((k - 0.29) / 0.06));
        c.title_centre = c.centre + QPointF(0, 0.47 * c.width * emblem_aspect + 0.09 * c.title_width) +
                         QPointF(shake * std::sin(70 * t), shake * std::cos(63 * t));
    }
    if (k >= 0.9) {
        const double u = clamp01((k - 0.9) / 0.1);
        for (double r0 : {30.0, 40.0, 50.0}) c.rings.push_back({r0 + 70 * u, 1 - u});
        c.ring_centre = p - QPointF(0, 20);
    }
    return c;
}

Flight flight(double t, const QRectF& from, const QRectF& pile)
{
    Flight f;
    if (t < 0) return f;
    f.drawn = true;
    // Capped, so a card past CARD_FLY rests on the pile and is still `drawn`; the caller has to
    // end the flight.
    const double k = clamp01(t / CARD_FLY);
    const double e = 1 - std::pow(1 - k, 3);
    f.centre = from.center() + (pile.center() - from.center()) * e - QPointF(0, 120 * std::sin(PI * k));
    f.size = QSizeF(from.width() + (pile.width() - from.width()) * e,
                    from.height() + (pile.height() - from.height()) * e);
    f.angle = 0.13 * e + 0.35 * std::sin(PI * k);
    return f;
}

double panel_scale(double e)
{
    // At e 0 the cubic gives 0, raised to 0.05; it peaks near 1.1 at about 0.32 s.
    const double pk = std::min(e / 0.55, 1.0) - 1;
    return std::max(0.05, 1 + 2.70158 * pk * pk * pk + 1.70158 * pk * pk);
}

Crown crown(double e)
{
    Crown c;
    if (e < 3) {
        const double k = std::min(e / 0.8, 1.0);
        c.lift = 120 * (1 - k * k);
        c.alpha = clamp01(e / 0.5);
    } else {
        c.scale = 1 + 0.04 * std::sin(3 * e);
    }
    return c;
}

std::array<Ray, RAYS> rays(double e)
{
    const double g = std::min(e / 0.8, 1.0);
    std::array<Ray, RAYS> out;
    // Length repeats every 3 rays and brightness every 2, so 18 rays close the circle without a
    // break in the pattern.
    for (int i = 0; i < RAYS; ++i)
        out[std::size_t(i)] = {i * 2 * PI / RAYS + 0.35 * e, RAY_LENGTHS[std::size_t(i % 3)] * g, i % 2 == 0};
    return out;
}

double glow_radius(double e)
{
    return 300 * std::min(e / 0.8, 1.0);
}

std::vector<Confetti> confetti(double e, double w, double h)
{
    std::vector<Confetti> out(CONFETTI);
    for (int i = 0; i < CONFETTI; ++i) {
        Confetti& c = out[std::size_t(i)];
        // Hashed from the index instead of drawn at random, so a piece keeps its column and speed
        // from frame to frame.
        const double h1 = fract(std::sin(12.9898 * i) * 43758.5453);
        const double h2 = fract(std::sin(78.233 * i) * 12345.678);
        const double speed = 160 + 220 * h2;
        // With h 1000 and h2 0.5 a piece starts at y 480, is hidden between 900 and 1000, and
        // wraps to -40 after falling 560.
        const double y = posmod(e * speed - 60 - h2 * h, h + 80) - 40;
        // Until a piece first wraps to the top it starts low; keep the bottom band clear.
        c.drawn = !(e * speed < 20 + h2 * h && y > 0.9 * h);
        c.p = QPointF(h1 * w + 26 * std::sin(e * (1.5 + h2) + i), y);
        c.angle = e * (2 + 4 * h1);
        c.w = 10 + 8 * h2;
        c.h = (6 + 4 * h1) * std::abs(std::sin(5 * e + i));
        c.colour = CONFETTI_COLOURS[std::size_t(i % 6)];
    }
    return out;
}

}  // namespace marcha::effects
