/*
 * Each clock tick goes through advance(), which steps the particle lists, refreshes the glow discs
 * and asks for a redraw of the old and new places; paintEvent() then draws the state it finds.
 * Torch flicker, firefly paths, pulses and wing beats are not stored but computed from the shared
 * _time, so a tick and the paint after it agree. Positions stay in centred art pixels until
 * to_widget() or the painter's transform maps them. The constructor fills the halos and firefly
 * discs first, because later steps address them by index.
 */
#include "stage/ambient_life.h"

#include <QEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/frame_clock.h"
#include "platform/node_marks.h"
#include "stage/water_spots.h"
#include "ui_kit/picture_node.h"

namespace stage {

namespace {

constexpr double PI = std::numbers::pi;
constexpr double HALF_W = AmbientLife::ART_W / 2;
constexpr double HALF_H = AmbientLife::ART_H / 2;

// Components are clamped because callers compute them; QColor::fromRgbF gives an invalid colour
// for an alpha outside 0 to 1.
QColor rgb(double r, double g, double b, double a = 1.0)
{
    return QColor::fromRgbF(static_cast<float>(std::clamp(r, 0.0, 1.0)),
                            static_cast<float>(std::clamp(g, 0.0, 1.0)),
                            static_cast<float>(std::clamp(b, 0.0, 1.0)),
                            static_cast<float>(std::clamp(a, 0.0, 1.0)));
}

// Whole art pixels, not screen pixels: the painter scales the result afterwards.
QPointF rounded(QPointF p)
{
    return {std::round(p.x()), std::round(p.y())};
}

// A null parent or another widget type fails the cast and counts as no forest. Only the end of the
// path is compared, so any leading folder fits, with or without ".png".
bool shows_forest(const QWidget* parent)
{
    const auto* sprite = qobject_cast<const ui_kit::PictureNode*>(parent);
    if (!sprite) return false;
    const QString wanted = QString::fromLatin1(AmbientLife::WOOD_ART_PATH);
    auto matches = [&](const QString& path) {
        return path.endsWith(wanted + ".png") || path.endsWith(wanted);
    };
    // A sleeping sprite gave its picture up but remembers where it came from.
    return matches(sprite->path()) ||
           matches(platform::mark(sprite, platform::MARK_SLEEPY_PATH).toString());
}

}  // namespace

AmbientLife::AmbientLife(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("AmbientLife"));
    // The widget covers the whole sprite, so without this it would take the mouse events meant for
    // what lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    // Set-up: a random seed, the torch halos, the water table and twelve fireflies.
    _rng.seed(QRandomGenerator::global()->generate());
    for (const QPointF& torch : TORCHES) {
        const QPointF at = art_point(torch.x(), torch.y()) + QPointF(0, -4);
        ui_kit::StaticDisc big(30, rgb(1.0, 0.42, 0.06));
        ui_kit::StaticDisc small(14, rgb(1.0, 0.62, 0.18));
        for (ui_kit::StaticDisc* d : {&big, &small}) {
            d->position = at;
            d->additive = true;
        }
        // The order matters: torch i owns entries 2i (big) and 2i + 1 (small), which is how
        // _update_discs() finds them.
        _halos.push_back(big);
        _halos.push_back(small);
    }
    set_water_spots(WaterSpots::SPOTS);
    for (int i = 0; i < FLY_COUNT; ++i) {
        _flies.push_back(new_fly());
        ui_kit::StaticDisc disc(5, rgb(0.85, 1.0, 0.45));
        disc.additive = true;
        // Disc i belongs to firefly i, so both lists must keep the same length and order.
        _fly_discs.push_back(disc);
    }
    if (parent) {
        parent->installEventFilter(this);
        _follow_parent();
    }
}

// Bind a clock once: a second call would add a second connection and each tick would advance the
// scene twice. A null clock is ignored.
void AmbientLife::bind_clock(platform::FrameClock* clock)
{
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &AmbientLife::advance);
}

// The art's middle (0.5, 0.5) becomes (0, 0) and its top left corner (0, 0) becomes (-836,
// -470.5).
QPointF AmbientLife::art_point(double u, double v)
{
    return {u * ART_W - HALF_W, v * ART_H - HALF_H};
}

// With a picture 836 wide at left 0, art x = 0 lands at 836 * 836 / 1672 = 418. Without an image
// the widget's own rectangle stands in for the picture's.
QPointF AmbientLife::to_widget(QPointF art) const
{
    const auto* sprite = qobject_cast<const ui_kit::PictureNode*>(parentWidget());
    const QRectF pr = sprite && sprite->has_image() ? sprite->picture_rect() : QRectF(rect());
    return {pr.left() + (art.x() + HALF_W) * pr.width() / ART_W,
            pr.top() + (art.y() + HALF_H) * pr.height() / ART_H};
}

void AmbientLife::set_water_spots(const std::vector<int>& flat)
{
    _water_spots.clear();
    // The table is x, y pairs counted from the art's top left corner. An odd number left at the
    // end is dropped: five numbers give two spots.
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2)
        _water_spots.push_back(QPointF(flat[i] - HALF_W, flat[i + 1] - HALF_H));
    if (_water_spots.isEmpty()) _glints.clear();
}

bool AmbientLife::should_run() const
{
    const QWidget* parent = parentWidget();
    return parent && shows_forest(parent) && parent->isVisible();
}

double AmbientLife::_rand(double lo, double hi)
{
    // An empty or reversed range gives lo without drawing from the generator, as the standard
    // distribution needs lo <= hi.
    if (hi <= lo) return lo;
    return std::uniform_real_distribution<double>(lo, hi)(_rng);
}

bool AmbientLife::_chance(double p)
{
    return _rand(0.0, 1.0) < p;
}

bool AmbientLife::in_board(QPointF art)
{
    const QPointF tl = art_point(BOARD.left(), BOARD.top());
    const QPointF br = art_point(BOARD.right(), BOARD.bottom());
    return QRectF(tl, br).contains(art);
}

// Tries up to 20 homes and takes the first one off the board. The limit keeps the loop finite; if
// all tries fail, the last home is used even though it is on the board.
AmbientLife::Fly AmbientLife::new_fly()
{
    QPointF home;
    for (int i = 0; i < 20; ++i) {
        home = art_point(_rand(0.03, 0.97), _rand(0.08, 0.95));
        if (!in_board(home)) break;
    }
    Fly f;
    f.home = home;
    f.phase = _rand(0, 2 * PI);
    f.speed = _rand(0.35, 0.7);
    f.life = _rand(5, 11);
    f.age = 0;
    return f;
}

void AmbientLife::advance(double dt)
{
    // 1. Only under the forest art, and only while it is on screen.
    const QWidget* parent = parentWidget();
    const bool forest = parent && shows_forest(parent);
    // isVisibleTo(parent) tells this widget's own shown state even while the parent is hidden, so
    // setVisible() is called only when that state has to change.
    if (forest != isVisibleTo(parentWidget())) setVisible(forest);
    if (!forest || !parent->isVisible()) return;
    // A negative step would run ages and _time backwards.
    dt = std::max(0.0, dt);
    // Taken before anything moves: the old places must be redrawn too, or moved particles would
    // leave trails.
    const QRegion before = _dirty_region();
    // 2..6.
    _time += dt;
    _step_embers(dt);
    _step_glints(dt);
    _step_flies(dt);
    _step_birds(dt);
    // 7. Discs, then the redraw of what moved.
    _update_discs();
    update(before.united(_dirty_region()));
}

void AmbientLife::_step_embers(double dt)
{
    for (const QPointF& torch : TORCHES) {
        // About five embers a second per torch: a 0.016 s frame gives a chance of 0.08. A torch
        // emits at most one per frame, however long the frame is.
        if (!_chance(5 * dt)) continue;
        Ember e;
        e.pos = art_point(torch.x(), torch.y()) + QPointF(_rand(-3, 3), -14);
        e.vel = {_rand(-7, 7), _rand(-62, -40)};
        e.life = _rand(1.2, 2.2);
        _embers.push_back(e);
    }
    for (Ember& e : _embers) {
        e.life -= dt;
        e.pos += e.vel * dt;
        // Sways the ember by changing its sideways speed, not its position; the height term puts
        // embers at different heights out of step.
        e.vel.rx() += std::sin(6 * _time + 0.2 * e.pos.y()) * 12 * dt;
    }
    _embers.erase(std::remove_if(_embers.begin(), _embers.end(),
                                 [](const Ember& e) { return e.life <= 0; }),
                  _embers.end());
}

void AmbientLife::_step_glints(double dt)
{
    if (_water_spots.isEmpty()) {
        _glints.clear();
        return;
    }
    // Tops the list up to 22, so the first tick creates them all at once. Later ticks replace
    // those that expired on the tick before.
    while (_glints.size() < GLINT_COUNT) {
        Glint g;
        const auto last = static_cast<int>(_water_spots.size()) - 1;
        g.pos = _water_spots[std::uniform_int_distribution<int>(0, last)(_rng)];
        g.age = 0;
        g.life = _rand(0.9, 1.8);
        g.len = std::uniform_int_distribution<int>(3, 7)(_rng);
        _glints.push_back(g);
    }
    for (Glint& g : _glints) {
        g.age += dt;
        g.pos.rx() += 5 * dt;
    }
    _glints.erase(std::remove_if(_glints.begin(), _glints.end(),
                                 [](const Glint& g) { return g.age >= g.life; }),
                  _glints.end());
}

void AmbientLife::_step_flies(double dt)
{
    for (Fly& f : _flies) {
        f.age += dt;
        // Replaced in place so that the index still matches its disc. The jump to a new home is
        // not seen, since fly_fade() is 0 at both ends of a life.
        if (f.age > f.life) f = new_fly();
    }
}

void AmbientLife::_step_birds(double dt)
{
    _next_flock -= dt;
    // The countdown goes on while birds are flying and may pass below zero; the next flock still
    // waits until the last bird is gone.
    if (_next_flock <= 0 && _birds.isEmpty()) _start_flock();
    for (Bird& b : _birds) b.pos += b.vel * dt;
    const bool had = !_birds.isEmpty();
    _birds.erase(std::remove_if(_birds.begin(), _birds.end(),
                                [](const Bird& b) {
                                    // Only x is tested. A flock starts about 903 px from the
                                    // centre and its fourth bird up to 48 px further out, near
                                    // 951, which is inside the limit of 976; a smaller margin
                                    // could remove birds before they enter.
                                    return std::abs(b.pos.x()) >= HALF_W + BIRD_MARGIN;
                                }),
                 _birds.end());
    _clear_birds = had && _birds.isEmpty();
}

void AmbientLife::_start_flock()
{
    _next_flock = _rand(14, 26);
    const bool rightwards = _chance(0.5);
    // Both height bands avoid the board, which spans 0.165 to 0.78: the first passes above it, the
    // second below.
    const double v = _chance(0.6) ? _rand(0.03, 0.13) : _rand(0.84, 0.95);
    const QPointF start = art_point(rightwards ? -0.04 : 1.04, v);
    QPointF heading(rightwards ? 1.0 : -1.0, _rand(-0.08, 0.08));
    // Scaled to length 1 so that the speed drawn below is in art pixels per second whatever the
    // slant.
    heading /= std::hypot(heading.x(), heading.y());
    const int count = std::uniform_int_distribution<int>(2, 4)(_rng);
    for (int i = 0; i < count; ++i) {
        Bird b;
        // Each bird trails the one before by 16 px along x, with zigzag heights: -5, 8, -1 and 12
        // for i = 0 to 3.
        b.pos = start + QPointF(-heading.x() * 16 * i, 11 * (i % 2) - 5 + 2 * i);
        b.vel = heading * _rand(80, 105);
        b.phase = _rand(0, 2 * PI);
        _birds.push_back(b);
    }
}

double AmbientLife::flicker(int i) const
{
    // The amplitudes add up to 0.5, so the value stays within 0 to 1. The i terms keep the torches
    // out of step.
    return 0.5 + 0.3 * std::sin(9 * _time + 1.7 * i) + 0.2 * std::sin(23 * _time + 3.1 * i);
}

QPointF AmbientLife::fly_position(const Fly& fly) const
{
    const double t = _time * fly.speed + fly.phase;
    // The fly strays at most 24 px sideways and 12 px up or down from its home.
    return fly.home + QPointF(18 * std::sin(t) + 6 * std::sin(2.3 * t), 12 * std::cos(0.8 * t));
}

double AmbientLife::fly_fade(const Fly& fly)
{
    // With a life of 8 s, age 0.4 gives 0.4, age 4 gives 1 and age 7.5 gives 0.5.
    return std::clamp(std::min(fly.age, fly.life - fly.age), 0.0, 1.0);
}

double AmbientLife::fly_pulse(const Fly& fly) const
{
    // Ranges from 0.45 to 1; the negative half of the sine is cut off, so the fly rests at its
    // dimmest for half of each cycle.
    return 0.45 + 0.55 * std::max(0.0, std::sin(2.2 * _time + 3 * fly.phase));
}

void AmbientLife::_update_discs()
{
    for (int i = 0; i < static_cast<int>(TORCHES.size()); ++i) {
        const double f = flicker(i);
        ui_kit::StaticDisc& big = _halos[2 * i];
        ui_kit::StaticDisc& small = _halos[2 * i + 1];
        // Flicker 0 keeps scale 1 and alpha 0.07; flicker 1 gives scale 36 / 30 = 1.2 and alpha
        // 0.13.
        big.scale = (30 + 6 * f) / 30;
        big.alpha = 0.07 + 0.06 * f;
        small.scale = (14 + 3 * f) / 14;
        small.alpha = 0.1 + 0.08 * f;
    }
    for (int i = 0; i < _flies.size(); ++i) {
        const Fly& fly = _flies[i];
        _fly_discs[i].position = fly_position(fly);
        _fly_discs[i].alpha = 0.1 * fly_pulse(fly) * fly_fade(fly);
    }
}

QRegion AmbientLife::_dirty_region() const
{
    // Everything that moves is small: the region of its rectangles is what needs a redraw,
    // so the forest beneath is recomposed only there.
    QRegion region;
    auto add = [&](QPointF art, double half_w, double half_h) {
        const QPointF a = to_widget(art - QPointF(half_w, half_h));
        const QPointF b = to_widget(art + QPointF(half_w, half_h));
        // Rounded outwards with 2 px to spare, since painting rounds positions and smooths the
        // birds' edges.
        region += QRectF(a, b).toAlignedRect().adjusted(-2, -2, 2, 2);
    };
    for (const ui_kit::StaticDisc& d : _halos) add(d.position, 40, 40);
    for (const Ember& e : _embers) add(e.pos, 3, 3);
    // A glint's position is its left end, so the box is centred half a length along: length 6
    // covers x from -2 to 8.
    for (const Glint& g : _glints) add(g.pos + QPointF(g.len / 2.0, 1), g.len / 2.0 + 2, 3);
    for (const ui_kit::StaticDisc& d : _fly_discs) add(d.position, 7, 7);
    for (const Bird& b : _birds) {
        add(b.pos, 10, 8);
        add(b.pos + QPointF(10, 16), 10, 8);
    }
    return region;
}

bool AmbientLife::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) _follow_parent();
    return QWidget::eventFilter(watched, event);
}

void AmbientLife::_follow_parent()
{
    if (parentWidget()) setGeometry(parentWidget()->rect());
}

void AmbientLife::paintEvent(QPaintEvent*)
{
    if (!should_run()) return;
    QPainter p(this);
    // Art pixels with the origin at the art's centre.
    const QPointF o = to_widget({0, 0});
    // Mapping two art points yields the scale, so painting and the redraw region share the one
    // mapping in to_widget().
    const QPointF one = to_widget({1, 1});
    p.translate(o);
    p.scale(one.x() - o.x(), one.y() - o.y());
    _paint_glow(p);
    _paint_birds(p);
}

void AmbientLife::_paint_glow(QPainter& p) const
{
    p.save();
    // Plus adds light to the forest beneath. The save and restore around it matter: in this mode
    // the birds' black shadows would add nothing.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const ui_kit::StaticDisc& d : _halos) d.draw(p);
    for (const ui_kit::StaticDisc& d : _fly_discs) d.draw(p);
    p.setPen(Qt::NoPen);
    for (const Ember& e : _embers) {
        // An ember stays at full strength until 1.4 s remain, then fades and reddens: at 0.7 s
        // left, k = 0.5 and green is 0.675.
        const double k = std::clamp(e.life / 1.4, 0.0, 1.0);
        const QPointF at = rounded(e.pos);
        p.fillRect(QRectF(at.x() - 1.5, at.y() - 1.5, 3, 3),
                   rgb(1.0, 0.45 + 0.45 * k, 0.15 + 0.3 * k, k));
    }
    for (const Glint& g : _glints) {
        const QPointF at = rounded(g.pos);
        // Half a sine wave over the life: alpha starts at 0, peaks at 0.7 midway and returns to 0,
        // so glints never pop in or out.
        p.fillRect(QRectF(at.x(), at.y(), g.len, 2),
                   rgb(0.6, 0.85, 1.0, 0.7 * std::sin(PI * g.age / g.life)));
    }
    for (const Fly& f : _flies) {
        const QPointF at = rounded(fly_position(f));
        p.fillRect(QRectF(at.x() - 1, at.y() - 1, 2, 2),
                   rgb(0.95, 1.0, 0.6, 0.8 * fly_pulse(f) * fly_fade(f)));
    }
    p.restore();
}

void AmbientLife::_paint_birds(QPainter& p) const
{
    if (_birds.isEmpty()) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (const Bird& b : _birds) {
        // Both wings share this value, so they beat together, with tips moving up to 3 px either
        // way.
        const double flap = std::sin(11 * _time + b.phase);
        const QPointF at = rounded(b.pos);
        // The shadow first: 10 px right, 16 px down, wing tips mirrored.
        const QPointF s = at + QPointF(10, 16);
        p.setPen(QPen(rgb(0, 0, 0, 0.18), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(s + QPointF(-7, 3 * flap), s);
        p.drawLine(s, s + QPointF(7, 3 * flap));
        const QColor ink = rgb(0.1, 0.08, 0.07, 0.85);
        p.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(at + QPointF(-7, -3 * flap), at);
        p.drawLine(at, at + QPointF(7, -3 * flap));
        p.fillRect(QRectF(at.x() - 1, at.y() - 1, 2, 2), ink);
    }
    p.restore();
}

}  // namespace stage
