/*
 * Animates a backdrop of rays, glow and sparks from one running time `t` and a list of sparks.
 * `advance` moves both and asks for a repaint; painting changes no state. The sparks are created
 * on the first `advance` that finds a sparkle area with some width, so the area, the count and any
 * seed have to be set before then. Rays and glow depend on `t` alone.
 */
#include "ui_kit/reward_fx.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <numbers>

#include "platform/frame_clock.h"

namespace ui_kit {

namespace {

double uniform(QRandomGenerator& rng, double lo, double hi)
{
    return lo + (hi - lo) * rng.generateDouble();
}

QColor with_alpha(QColor c, double alpha)
{
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return c;
}

}  // namespace

RewardFx::RewardFx(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RewardFx::bind_clock(platform::FrameClock* clock)
{
    // Each call with a clock adds a connection, so binding the same clock twice would advance two
    // steps per tick.
    if (!clock) return;
    connect(clock, &platform::FrameClock::ticked, this, &RewardFx::advance);
}

// Negative y points up, so sparks rise 30 to 70 px a second. `full_life` keeps the starting life
// for the fade. The order of the random draws matters: changing it changes what a given seed
// produces.
RewardFx::Spark RewardFx::_new_spark(QPointF pos)
{
    Spark s;
    s.pos = pos;
    s.vel = QPointF(uniform(_rng, -14, 14), uniform(_rng, -70, -30));
    s.life = uniform(_rng, 1.6, 3.4);
    s.full_life = s.life;
    s.radius = uniform(_rng, 1.6, 3.6);
    return s;
}

void RewardFx::advance(double delta)
{
    // A negative step counts as zero, so time never runs backwards.
    delta = std::max(0.0, delta);
    t += delta;
    if (sparkle_area.width() > 0) {
        // The first frame scatters the sparks over the whole area.
        if (!_started) {
            _started = true;
            _sparks.clear();
            for (int i = 0; i < sparkles; ++i)
                _sparks.push_back(
                    _new_spark(QPointF(uniform(_rng, sparkle_area.left(), sparkle_area.right()),
                                       uniform(_rng, sparkle_area.top(), sparkle_area.bottom()))));
        }
        // The margin lets a spark leave the area a little before it is replaced: at the top
        // sideways speed of 14 px a second, crossing 40 px takes almost 2.9 seconds.
        const QRectF bounds =
            sparkle_area.adjusted(-REBIRTH_MARGIN, -REBIRTH_MARGIN, REBIRTH_MARGIN, REBIRTH_MARGIN);
        for (Spark& s : _sparks) {
            s.pos += s.vel * delta;
            s.life -= delta;
            // Spent or drifted away: reborn on the area's bottom edge.
            if (s.life <= 0 || !bounds.contains(s.pos))
                s = _new_spark(QPointF(uniform(_rng, sparkle_area.left(), sparkle_area.right()),
                                       sparkle_area.bottom()));
        }
    }
    update();
}

double RewardFx::glow_pulse() const
{
    // Swings between 0.5 and 1.0, about once every 2.6 seconds.
    return 0.75 + 0.25 * std::sin(2.4 * t);
}

void RewardFx::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // `_paint_rays` divides by `rays`, so a zero count must not reach it. Sparks are drawn either
    // way.
    if (radius > 0 && rays > 0) {
        _paint_rays(painter);
        _paint_glow(painter);
    }
    _paint_sparks(painter);
}

void RewardFx::_paint_rays(QPainter& painter) const
{
    // Half of a ray's angle. With 14 rays each has a slot of about 25.7 degrees and fills 42% of
    // it, about 5.4 degrees to either side.
    const double half = std::numbers::pi / rays * RAY_WIDTH;
    // Each ray fades from its colour at the centre to nothing at its outer corners.
    QRadialGradient fade(center, radius);
    fade.setColorAt(0.0, ray_color);
    fade.setColorAt(1.0, with_alpha(ray_color, 0.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fade);
    for (int i = 0; i < rays; ++i) {
        const double a = turn() + 2.0 * std::numbers::pi * i / rays;
        QPainterPath ray;
        ray.moveTo(center);
        ray.lineTo(center + QPointF(std::cos(a - half), std::sin(a - half)) * radius);
        ray.lineTo(center + QPointF(std::cos(a + half), std::sin(a + half)) * radius);
        ray.closeSubpath();
        painter.drawPath(ray);
    }
}

void RewardFx::_paint_glow(QPainter& painter) const
{
    const double pulse = glow_pulse();
    painter.setPen(Qt::NoPen);
    // Four overlapping discs, larger and fainter in turn, add up to a glow brightest in the
    // middle. For a radius of 300 at full pulse they measure 54, 90, 126 and 162.
    for (int k = 0; k < 4; ++k) {
        const double r = radius * (0.18 + 0.12 * k) * pulse;
        painter.setBrush(with_alpha(glow_color, glow_color.alphaF() * (0.55 - 0.12 * k)));
        painter.drawEllipse(center, r, r);
    }
}

void RewardFx::_paint_sparks(QPainter& painter) const
{
    painter.setPen(Qt::NoPen);
    for (const Spark& s : _sparks) {
        const double f = std::clamp(s.full_life > 0 ? s.life / s.full_life : 0.0, 0.0, 1.0);
        // Zero at birth and at the end of life, strongest halfway, so a spark whose life runs out
        // is replaced without a visible jump.
        const double a = std::sin(f * std::numbers::pi);
        painter.setBrush(QColor::fromRgbF(1.0f, 0.85f, 0.45f, float(0.18 * a)));
        painter.drawEllipse(s.pos, s.radius * 2.4, s.radius * 2.4);
        painter.setBrush(QColor::fromRgbF(1.0f, 0.95f, 0.75f, float(0.85 * a)));
        painter.drawEllipse(s.pos, s.radius, s.radius);
    }
}

}  // namespace ui_kit
