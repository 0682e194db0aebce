/*
 * Shows a match outcome over the whole layer as an animated picture with glow, particles and a
 * hint, then fades out and reports the outcome. show_result resets the animation state; while
 * processing is on, each clock tick runs advance, which works out the entrance or the fade from
 * elapsed time, moves the particles and asks for a repaint. The paint methods only read that
 * state. A click, a wheel turn, a closing key or the countdown leads to hide_result, which starts
 * the fade, and _finish_fade hides the layer and emits dismissed.
 */
#include "stage/game_result_overlay.h"

#include <QApplication>
#include <QEasingCurve>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"

namespace stage {

namespace {

constexpr double PI = std::numbers::pi;

// One timed tween of the entrance: from `from` to `to` over `dur` seconds from `start`.
struct Track {
    double start;
    double dur;
    double from;
    double to;
    QEasingCurve::Type curve = QEasingCurve::Linear;

    // Holds `from` until the start and `to` after the end, so callers can evaluate it at any time
    // without tracking whether it has begun. For start 0.2, duration 0.12, from 0 to 0.32, time
    // 0.26 gives k = 0.5 and the value 0.16. A curve such as OutBack can pass `to` briefly before
    // settling on it.
    double at(double t) const
    {
        if (t <= start) return from;
        const double k = dur <= 0 ? 1.0 : std::clamp((t - start) / dur, 0.0, 1.0);
        return from + (to - from) * QEasingCurve(curve).valueForProgress(k);
    }
};

// The fade's tween, which starts at zero and holds `to` once `dur` has passed, so the shorter
// parts stay finished while the longest one still runs. From 0.8 to 0 over 0.35 s, time 0.07 gives
// 0.64.
double linear_to(double from, double to, double t, double dur)
{
    return from + (to - from) * std::clamp(t / dur, 0.0, 1.0);
}

// Components are clamped because callers compute them from tweens and sines, and QColor expects
// alpha within 0 to 1.
QColor rgb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(static_cast<float>(std::clamp(r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(b, 0.0, 1.0)),
                            static_cast<float>(std::clamp(a, 0.0, 1.0)));
}

QColor with_alpha(QColor c, double a)
{
    c.setAlphaF(static_cast<float>(std::clamp(a, 0.0, 1.0)));
    return c;
}

}  // namespace

GameResultOverlay::GameResultOverlay(QWidget* parent, platform::AssetLocator locator)
    : platform::CanvasLayer(platform::LAYER_GAME_RESULT_OVERLAY, parent, Input::Block),
      _locator(std::move(locator))
{
    setObjectName(QStringLiteral("GameResultOverlay"));
    // Keys reach it through an application filter while it is up; it never takes the focus.
    setFocusPolicy(Qt::NoFocus);
    // The veil is translucent, so Qt has to draw what lies behind before this widget paints.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    hide();
    // Escape may arrive through this registration, the application filter or keyPressEvent;
    // hide_result ignores a second call, so the routes can't start two fades.
    ui_kit::EscStack::register_member(
        this, {.esc_open = [this] { return is_showing(); }, .esc_close = [this] { hide_result(); }});
}

// The old clock is disconnected first, since two connections would run advance twice per tick and
// double the animation's speed. Passing null leaves the overlay without ticks: the entrance,
// countdown and fade all stand still.
void GameResultOverlay::bind_clock(platform::FrameClock* clock)
{
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (_clock) connect(_clock, &platform::FrameClock::ticked, this, &GameResultOverlay::advance);
}

// Starts a showing from zero, also when another one is up or fading. An unknown outcome returns
// before anything changes, which matters because the outcome also forms the image's file name.
void GameResultOverlay::show_result(const QString& outcome)
{
    if (outcome != QLatin1String(VICTORY) && outcome != QLatin1String(DEFEAT) &&
        outcome != QLatin1String(DRAW))
        return;
    // A new showing: whatever fade was running belongs to an older generation and can no
    // longer hide this one or announce its end.
    ++_generation;
    result = outcome;
    _art = QImage(_locator.path(QString::fromLatin1(ART_FOLDER) + outcome + ".png"));
    // Cleared because _layout rescales only when the size differs; a new picture with the same
    // shown size would otherwise keep the previous outcome's pixels.
    _art_shown = QImage();
    _layout();
    _particles.clear();
    _t = 0;
    _fade_t = 0;
    _shake = 0;
    _shake_offset = {};
    _impact_done = false;
    _showing = true;
    _hide_countdown = AUTO_HIDE;
    // These starting values equal the `from` values of the tracks in _animate_entrance, so a paint
    // before the first tick matches the first frame. Change both together, such as the art scale
    // of 1.18 for a defeat and 0.8 otherwise.
    _amount = 0;
    _tint = _defeat() ? rgb(0.06, 0, 0) : rgb(0, 0.01, 0.029);
    _glow_alpha = 0;
    _glow_scale = 0.2;
    _art_alpha = 0;
    _art_scale = _defeat() ? 1.18 : 0.8;
    _hint_alpha = 0;
    _flash_alpha = 0;
    _set_processing(true);
    show();
    raise();
    platform::CanvasLayer::restack(parentWidget());
    update();
}

// Only begins the fade; the layer stays visible and processing stays on until _finish_fade. The
// current values are stored as the fade's starting points, so closing in mid-entrance continues
// from the scale and opacity on screen. The outcome and generation are stored too, tying the fade
// to this showing.
void GameResultOverlay::hide_result()
{
    if (!_showing) return;
    _showing = false;
    _fade_t = 0;
    _fade_result = result;
    _fade_generation = _generation;
    _fade_from_art_alpha = _art_alpha;
    _fade_from_art_scale = _art_scale;
    _fade_from_glow_alpha = _glow_alpha;
    _fade_from_hint_alpha = _hint_alpha;
}

void GameResultOverlay::advance(double dt)
{
    // Ticks keep coming while the clock is bound, so an idle overlay leaves here without moving or
    // repainting anything.
    if (!_processing) return;
    dt = std::max(0.0, dt);
    // 1. Time and the countdown.
    _t += dt;
    if (_showing) {
        _hide_countdown -= dt;
        // hide_result clears _showing, so the branch below already runs the first fade step within
        // this same tick.
        if (_hide_countdown <= 0) hide_result();
    }
    if (_showing) _animate_entrance();
    else _animate_fade(dt);
    if (!_processing) return;  // the fade ended this frame
    // 2. Shake: decays linearly; the last frame puts the art back exactly.
    if (_shake > 0) {
        // The offset is drawn anew each frame from a square whose half-side is the remaining
        // shake. At 4 the art moves by up to 4 pixels along each axis.
        _shake = std::max(0.0, _shake - SHAKE_DECAY * dt);
        _shake_offset = _shake > 0 ? QPointF(_rand(-_shake, _shake), _rand(-_shake, _shake))
                                   : QPointF();
    }
    // 3. Particles.
    const double floor_y = height() + PARTICLE_FLOOR;
    // Velocity is updated before position, so a particle moves with this frame's gravity and drag.
    // With drag 1.2 and a step of 0.05 s, velocity keeps 94 percent of its value.
    for (Particle& q : _particles) {
        q.life -= dt;
        q.vel += q.grav * dt;
        q.vel *= (1.0 - q.drag * dt);
        q.pos += q.vel * dt;
        q.rot += q.spin * dt;
    }
    _particles.erase(std::remove_if(_particles.begin(), _particles.end(),
                                    [&](const Particle& q) {
                                        return q.life <= 0 || q.pos.y() >= floor_y;
                                    }),
                     _particles.end());
    // 4. The trickle after the entrance.
    if (_showing && _t > TRICKLE_START) {
        // Scaling the chance by dt makes the average rate independent of the frame rate: at 60
        // frames a second 26 * dt is about 0.43, giving some 26 pieces a second. At most one piece
        // is added per frame, so steps longer than 1/26 s yield fewer.
        if (_victory() && _chance(26 * dt)) _particles.push_back(_confetti());
        else if (result == QLatin1String(DRAW) && _chance(10 * dt))
            _particles.push_back(_confetti());
        else if (_defeat() && _chance(18 * dt)) _particles.push_back(_ember());
    }
    // 5. Redraw.
    update();
}

// Each value is recomputed from _t instead of being accumulated, so a long or uneven frame lands
// on the right pose. Only the impact is an event, and _impact_done limits it to one per showing.
void GameResultOverlay::_animate_entrance()
{
    const bool defeat = _defeat();
    _amount = Track{0, 0.45, 0, 1}.at(_t);
    if (defeat) {
        // The flash rises and falls on two tracks that must meet at the same point: both give 0.32
        // at time 0.32, so there is no jump.
        _flash_alpha = _t < 0.32 ? Track{0.2, 0.12, 0, 0.32}.at(_t)
                                 : Track{0.32, 0.6, 0.32, 0}.at(_t);
        _glow_alpha = Track{0.2, 0.5, 0, 1}.at(_t);
        _glow_scale = Track{0.2, 0.5, 0.2, 1, QEasingCurve::OutCubic}.at(_t);
        _art_alpha = Track{0.22, 0.22, 0, 1}.at(_t);
        _art_scale = Track{0.22, 0.38, 1.18, 1, QEasingCurve::OutExpo}.at(_t);
    } else {
        _glow_alpha = Track{0.15, 0.6, 0, 1}.at(_t);
        _glow_scale = Track{0.15, 0.9, 0.2, 1, QEasingCurve::OutCubic}.at(_t);
        _art_alpha = Track{0.25, 0.35, 0, 1}.at(_t);
        _art_scale = Track{0.25, 0.7, 0.8, 1, QEasingCurve::OutBack}.at(_t);
    }
    _hint_alpha = Track{1.4, 0.5, 0, 1}.at(_t);
    // The burst comes shortly before the art's scale tween ends, at 0.58 of 0.60 s for a defeat
    // and 0.78 of 0.95 s otherwise. The test is `>=`, since a frame rarely falls exactly on that
    // time.
    if (!_impact_done && _t >= (defeat ? 0.58 : 0.78)) {
        _impact_done = true;
        _impact();
    }
}

void GameResultOverlay::_animate_fade(double dt)
{
    // The dismissal stops the entrance where it was and fades from there.
    _fade_t += dt;
    _art_alpha = linear_to(_fade_from_art_alpha, 0, _fade_t, 0.35);
    _art_scale = linear_to(_fade_from_art_scale, 1.04, _fade_t, 0.35);
    _glow_alpha = linear_to(_fade_from_glow_alpha, 0, _fade_t, 0.3);
    _hint_alpha = linear_to(_fade_from_hint_alpha, 0, _fade_t, 0.2);
    _amount = linear_to(1, 0, _fade_t, FADE_OUT);
    _flash_alpha = 0;
    // The small tolerance keeps rounding in the summed steps from costing one more frame.
    if (_fade_t >= FADE_OUT - 1e-9) _finish_fade(_fade_generation);
}

void GameResultOverlay::_finish_fade(int generation)
{
    // Only the fade of the showing on screen may end it.
    if (generation != _generation || _showing) return;
    // Also removes the key filter, and must come before the signal. Because dismissed is emitted
    // last, a slot that calls show_result at once doesn't have its new showing hidden or its
    // particles cleared by these lines.
    _set_processing(false);
    hide();
    _particles.clear();
    emit dismissed(_fade_result);
}

void GameResultOverlay::_set_processing(bool on)
{
    _processing = on;
    _watch_keys(on);
}

// Skips the call when the state is unchanged, so installs and removals stay paired. The filter
// remains during the fade, but eventFilter then lets keys through because _showing is false.
void GameResultOverlay::_watch_keys(bool on)
{
    if (on == _key_filter || !qApp) return;
    _key_filter = on;
    if (on) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

void GameResultOverlay::_impact()
{
    if (_defeat()) {
        _shake = 7;
        _burst_embers(60);
        _burst_shards(36);
    } else {
        _shake = 4;
        _burst_confetti(90);
        _burst_sparks(40);
    }
}

double GameResultOverlay::_rand(double lo, double hi)
{
    // The standard distribution requires lo <= hi, so an empty or reversed range returns `lo`
    // instead.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<double>(lo, hi)(_rng);
}

bool GameResultOverlay::_chance(double p)
{
    return _rand(0.0, 1.0) < p;
}

QColor GameResultOverlay::_confetti_colour()
{
    // A victory mixes about 55 percent gold with blue; a draw mixes about 60 percent near-white, a
    // bluish hue at very low saturation, with the same blue.
    if (_victory()) {
        if (_chance(0.55)) return rgb(1.0, _rand(0.75, 0.9), _rand(0.25, 0.45));
        return rgb(_rand(0.15, 0.3), _rand(0.4, 0.6), 1.0);
    }
    if (_chance(0.6))
        return QColor::fromHsvF(0.6f, static_cast<float>(_rand(0, 0.15)),
                                static_cast<float>(_rand(0.8, 1.0)));
    return rgb(_rand(0.15, 0.3), _rand(0.4, 0.6), 1.0);
}

GameResultOverlay::Particle GameResultOverlay::_confetti()
{
    const QRectF a = art_draw_rect();
    const QPointF c = a.center();
    Particle q;
    // About 60 percent start in a band 1.3 art widths wide, from 0.3 to 0.8 art heights above the
    // centre, and drift down; the rest are thrown up and outward from near the centre. Screen y
    // grows downward, so negative y is up.
    if (_chance(0.6)) {
        q.pos = {c.x() + _rand(-0.65, 0.65) * a.width(),
                 c.y() + _rand(-0.8, -0.3) * a.height()};
        q.vel = {_rand(-90, 90), _rand(-40, 60)};
    } else {
        q.pos = c + QPointF(_rand(-80, 80), _rand(-60, 60));
        q.vel = {_rand(-320, 320), _rand(-420, -120)};
    }
    q.grav = {0, _rand(160, 260)};
    q.drag = 1.2;
    q.life = _rand(2.0, 3.5);
    q.col = _confetti_colour();
    q.size = _rand(5, 10);
    q.kind = QStringLiteral("confetti");
    q.rot = _rand(0, 2 * PI);
    q.spin = _rand(-6, 6);
    return q;
}

GameResultOverlay::Particle GameResultOverlay::_ember()
{
    const QRectF a = art_draw_rect();
    Particle q;
    q.pos = a.center() + QPointF(_rand(-0.5, 0.5) * a.width(), _rand(0.1, 0.5) * a.height());
    q.vel = {_rand(-30, 30), _rand(-140, -50)};
    // The negative vertical pull keeps embers rising against drag, unlike the other kinds, which
    // fall.
    q.grav = {_rand(-20, 20), -30};
    q.drag = 0.4;
    q.life = _rand(1.2, 2.6);
    q.col = rgb(1.0, _rand(0.25, 0.6), _rand(0, 0.15));
    q.size = _rand(1.5, 3.5);
    q.kind = QStringLiteral("ember");
    return q;
}

void GameResultOverlay::_burst_confetti(int count)
{
    for (int i = 0; i < count; ++i) _particles.push_back(_confetti());
}

void GameResultOverlay::_burst_sparks(int count)
{
    const QPointF c = art_draw_rect().center();
    for (int i = 0; i < count; ++i) {
        Particle q;
        // A uniform angle with a separate speed sends the sparks evenly in all directions; cosine
        // and sine turn the pair into a velocity.
        const double a = _rand(0, 2 * PI);
        const double speed = _rand(180, 520);
        q.pos = c;
        q.vel = {std::cos(a) * speed, std::sin(a) * speed};
        q.grav = {0, 240};
        q.drag = 1.6;
        q.life = _rand(0.6, 1.3);
        q.col = _victory() ? rgb(1.0, _rand(0.8, 0.95), _rand(0.4, 0.7))
                           : rgb(_rand(0.8, 0.95), _rand(0.88, 0.97), 1.0);
        q.size = _rand(2, 4.5);
        q.kind = QStringLiteral("spark");
        _particles.push_back(q);
    }
}

void GameResultOverlay::_burst_embers(int count)
{
    for (int i = 0; i < count; ++i) _particles.push_back(_ember());
}

void GameResultOverlay::_burst_shards(int count)
{
    const QRectF a = art_draw_rect();
    for (int i = 0; i < count; ++i) {
        Particle q;
        // Angles from -PI to 0 have a negative sine, so shards leave upward before the strong
        // gravity brings them down. One going straight up at 420 would, without drag, turn after
        // about 0.81 s.
        const double angle = _rand(-PI, 0);
        const double speed = _rand(120, 420);
        q.pos = a.center() + QPointF(_rand(-0.35, 0.35) * a.width(), _rand(-20, 60));
        q.vel = {std::cos(angle) * speed, std::sin(angle) * speed};
        q.grav = {0, 520};
        q.drag = 0.6;
        q.life = _rand(1.0, 1.8);
        const double g = _rand(0.3, 0.55);
        q.col = rgb(g, 0.95 * g, 0.9 * g);
        q.size = _rand(3, 7);
        q.kind = QStringLiteral("shard");
        q.rot = _rand(0, 2 * PI);
        q.spin = _rand(-9, 9);
        _particles.push_back(q);
    }
}

// Fits the art by height first and falls back to the width limit, keeping its proportions. Art of
// 800 by 400 at height 300 would be 600 wide; with a limit of 500 it becomes 500 by 250. Glow and
// hint are placed from the result, so they follow it. Without a loaded picture the rectangles stay
// as they were.
void GameResultOverlay::_layout()
{
    if (_art.isNull()) return;
    const double W = width(), H = height();
    double h = ART_HEIGHT * H;
    double w = h * _art.width() / std::max(1, _art.height());
    if (w > ART_MAX_WIDTH * W) {
        w = ART_MAX_WIDTH * W;
        h = w * _art.height() / std::max(1, _art.width());
    }
    _art_rect = QRectF((W - w) / 2, (H - h) / 2 - ART_RAISE * H, w, h);
    const QSizeF g = _art_rect.size() * GLOW_SIZE;
    _glow_rect = QRectF(_art_rect.center() - QPointF(g.width() / 2, g.height() / 2), g);
    _hint_rect = QRectF(0, _art_rect.bottom() + 8, W, 24);
    // The art is scaled once per layout with a good filter; frames only nudge it around 1.
    const QSize shown = _art_rect.size().toSize();
    if (shown.isValid() && !shown.isEmpty() && _art_shown.size() != shown)
        _art_shown = _art.scaled(shown, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Scales about the centre, so growth is even on both sides: 400 pixels at 1.18 become 472, or 36
// more per side. New particles take their positions from this rectangle too, so they follow the
// shake and the current scale.
QRectF GameResultOverlay::art_draw_rect() const
{
    const QPointF c = _art_rect.center() + _shake_offset;
    const QSizeF s = _art_rect.size() * _art_scale;
    return {c - QPointF(s.width() / 2, s.height() / 2), s};
}

void GameResultOverlay::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    _layout();
}

void GameResultOverlay::mousePressEvent(QMouseEvent* event)
{
    // Accepted during the fade as well, when hide_result does nothing, so the press isn't passed
    // on to the parent.
    event->accept();
    hide_result();
}

void GameResultOverlay::wheelEvent(QWheelEvent* event)
{
    event->accept();
    hide_result();
}

void GameResultOverlay::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    if (_showing && (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Space)) {
        event->accept();
        hide_result();
        return;
    }
    platform::CanvasLayer::keyPressEvent(event);
}

bool GameResultOverlay::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach the overlay wherever the focus is while it is up.
    if (_showing && event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const int k = key->key();
        if (k == Qt::Key_Escape || k == Qt::Key_Return || k == Qt::Key_Space) {
            hide_result();
            return true;
        }
    }
    return platform::CanvasLayer::eventFilter(watched, event);
}

// Painted back to front: the flash tints the veil but stays beneath the glow, the art and the
// particles.
void GameResultOverlay::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _paint_backdrop(p);
    if (_flash_alpha > 0) p.fillRect(rect(), rgb(1, 0.15, 0.1, _flash_alpha));
    _paint_glow(p);
    _paint_art(p);
    _paint_particles(p);
    _paint_hint(p);
}

void GameResultOverlay::_paint_backdrop(QPainter& p) const
{
    if (_amount <= 0) return;
    // A deep tinted veil, darker towards the edges; the light form is the flat veil only.
    QColor base = _tint.isValid() ? _tint : rgb(0, 0.01, 0.029);
    p.fillRect(rect(), with_alpha(base, 0.78 * _amount));
    if (_light_backdrop) return;
    const QPointF c(width() / 2.0, height() * 0.46);
    // The radius reaches past the corners, so the darkest stop is never met in full. At 1600 by
    // 900 it is about 1138, the farthest corner lies 936 from the centre, or 0.82 of the way, and
    // the black there has an alpha of about 0.37.
    const double r = std::hypot(width(), height()) * 0.62;
    QRadialGradient vignette(c, r);
    const bool defeat = _defeat();
    vignette.setColorAt(0.0, defeat ? rgb(0.35, 0.04, 0.02, 0.35 * _amount)
                                    : rgb(0.12, 0.18, 0.32, 0.35 * _amount));
    vignette.setColorAt(0.45, rgb(0, 0, 0, 0.0));
    vignette.setColorAt(1.0, rgb(0, 0, 0, 0.55 * _amount));
    p.fillRect(rect(), vignette);
}

void GameResultOverlay::_paint_glow(QPainter& p) const
{
    if (_glow_alpha <= 0 || _glow_rect.isEmpty()) return;
    const QPointF c = _glow_rect.center();
    const double r = 0.5 * std::min(_glow_rect.width(), _glow_rect.height()) * _glow_scale;
    const double t = _t;
    const double ga = _glow_alpha;
    p.save();
    p.setPen(Qt::NoPen);
    // Additive blending makes overlapping discs and rays brighten each other. The save and restore
    // around it matter, since the art painted next needs normal blending.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    auto disc = [&](double radius, const QColor& colour) {
        QRadialGradient g(c, radius);
        g.setColorAt(0.0, colour);
        g.setColorAt(0.7, with_alpha(colour, colour.alphaF() * 0.6));
        g.setColorAt(1.0, with_alpha(colour, 0));
        p.setBrush(g);
        p.drawEllipse(c, radius, radius);
    };
    // A wedge from the centre around angle `a`, with `w` as its half-width in radians, fading to
    // nothing at its outer edge.
    auto ray = [&](double a, double w, double len, const QColor& colour) {
        QPainterPath path;
        path.moveTo(c);
        path.lineTo(c + QPointF(std::cos(a - w), std::sin(a - w)) * len);
        path.lineTo(c + QPointF(std::cos(a + w), std::sin(a + w)) * len);
        path.closeSubpath();
        QRadialGradient g(c, len);
        g.setColorAt(0.0, colour);
        g.setColorAt(1.0, with_alpha(colour, 0));
        p.setBrush(g);
        p.drawPath(path);
    };
    if (_defeat()) {
        // Nested discs of 0.6, 0.48, 0.36 and 0.24 of the radius add up towards the middle. Using
        // the index as a phase keeps them from pulsing in step.
        for (int i = 0; i < 4; ++i)
            disc(r * (0.6 - 0.12 * i), rgb(0.9, 0.08, 0.04, ga * (0.09 + 0.03 * std::sin(3 * t + i))));
        for (int i = 0; i < 14; ++i) {
            const double a = -0.12 * t + 2 * PI * i / 14;
            const double w = 0.07 + 0.03 * std::sin(2.1 * t + i);
            const double len = r * (0.9 + 0.1 * std::sin(1.9 * t + 0.9 * i));
            ray(a, w, len, rgb(1.0, 0.2, 0.08, ga * (0.05 + 0.03 * std::sin(2.4 * t + i))));
        }
    } else {
        const bool win = _victory();
        for (int i = 0; i < 3; ++i) {
            const QColor col = win ? rgb(1.0, 0.82, 0.35) : rgb(0.72, 0.82, 1.0);
            disc(r * (0.55 - 0.12 * i), with_alpha(col, ga * (0.1 + 0.04 * std::sin(2 * t + i))));
        }
        for (int i = 0; i < 18; ++i) {
            // The rays turn once in about 25 s, opposite to the defeat's slower 52 s turn. They
            // stand 0.35 radians apart and are at most 0.28 wide, so gaps always remain.
            const double a = 0.25 * t + 2 * PI * i / 18;
            const double w = 0.1 + 0.04 * std::sin(1.7 * t + 1.3 * i);
            const double len = r * (0.95 + 0.08 * std::sin(2.3 * t + i));
            const QColor col = win ? rgb(1.0, 0.85, 0.4) : rgb(0.78, 0.86, 1.0);
            ray(a, w, len, with_alpha(col, ga * (0.07 + 0.03 * std::sin(3 * t + 0.7 * i))));
        }
        const QColor core = win ? rgb(1.0, 0.93, 0.7) : rgb(0.9, 0.94, 1.0);
        disc(0.32 * r, with_alpha(core, ga * (0.14 + 0.06 * std::sin(2.6 * t))));
    }
    p.restore();
}

void GameResultOverlay::_paint_art(QPainter& p) const
{
    if (_art.isNull() || _art_alpha <= 0) return;
    p.save();
    p.setOpacity(std::clamp(_art_alpha, 0.0, 1.0));
    // The prescaled copy is stretched to the animated rectangle; the full picture serves when no
    // copy exists.
    p.drawImage(art_draw_rect(), _art_shown.isNull() ? _art : _art_shown);
    p.restore();
}

void GameResultOverlay::_paint_particles(QPainter& p) const
{
    if (_particles.isEmpty()) return;
    p.save();
    p.setPen(Qt::NoPen);
    const double flutter_t = 4 * _t;
    for (const Particle& q : _particles) {
        // Opacity stays full until the last 0.6 s of life, then falls linearly: 0.3 s left gives
        // 0.5.
        const double alpha = std::clamp(q.life / 0.6, 0.0, 1.0);
        if (q.kind == QLatin1String("confetti")) {
            const double w = q.size, h = 0.6 * q.size;
            // Narrows the height to between 0.4 and 1 of its size, as if the paper were turning
            // over. Adding the rotation makes pieces flutter out of step. The squash is applied
            // after the rotation, so it acts along the screen's vertical whichever way the piece
            // points.
            const double squash = 0.4 + 0.6 * std::abs(std::sin(flutter_t + q.rot));
            const double cs = std::cos(q.rot), sn = std::sin(q.rot);
            QPolygonF poly;
            for (const QPointF corner : {QPointF(-w / 2, -h / 2), QPointF(w / 2, -h / 2),
                                         QPointF(w / 2, h / 2), QPointF(-w / 2, h / 2)}) {
                const QPointF r(corner.x() * cs - corner.y() * sn,
                                corner.x() * sn + corner.y() * cs);
                poly << q.pos + QPointF(r.x(), r.y() * squash);
            }
            p.setBrush(with_alpha(q.col, alpha));
            p.drawPolygon(poly);
        } else if (q.kind == QLatin1String("shard")) {
            const double s = q.size, cs = std::cos(q.rot), sn = std::sin(q.rot);
            QPolygonF poly;
            for (const QPointF corner : {QPointF(0, -s), QPointF(0.8 * s, 0.5 * s),
                                         QPointF(-0.7 * s, 0.6 * s)})
                poly << q.pos + QPointF(corner.x() * cs - corner.y() * sn,
                                        corner.x() * sn + corner.y() * cs);
            p.setBrush(with_alpha(q.col, alpha));
            p.drawPolygon(poly);
        } else if (q.kind == QLatin1String("ember")) {
            // A wide disc at a quarter of the opacity goes down first as a halo, with the solid
            // ember on top.
            p.setBrush(with_alpha(q.col, alpha * 0.25));
            p.drawEllipse(q.pos, 2.2 * q.size, 2.2 * q.size);
            p.setBrush(with_alpha(q.col, alpha));
            p.drawEllipse(q.pos, q.size, q.size);
        } else {
            // Sparks land here, as does any kind not named above: a coloured disc with a smaller
            // near-white core.
            p.setBrush(with_alpha(q.col, alpha));
            p.drawEllipse(q.pos, q.size, q.size);
            p.setBrush(rgb(1, 1, 0.95, alpha));
            p.drawEllipse(q.pos, 0.45 * q.size, 0.45 * q.size);
        }
    }
    p.restore();
}

void GameResultOverlay::_paint_hint(QPainter& p) const
{
    if (_hint_alpha <= 0 || _hint_rect.isEmpty()) return;
    p.save();
    QFont f = platform::Fonts::body_font(15, QFont::Bold);
    f.setPixelSize(15);
    p.setFont(f);
    const QString text = QString::fromUtf8(HINT_TEXT);
    // The dark copy, one pixel lower, is drawn first so it reads as a shadow and keeps the text
    // legible over the glow.
    p.setPen(rgb(0, 0, 0, 0.8 * _hint_alpha));
    p.drawText(_hint_rect.translated(0, 1), Qt::AlignCenter, text);
    p.setPen(rgb(0.95, 0.9, 0.75, 0.85 * _hint_alpha));
    p.drawText(_hint_rect, Qt::AlignCenter, text);
    p.restore();
}

}  // namespace stage
