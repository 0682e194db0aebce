/*
 * Animates a picture that bobs and breathes among soft glows, with small lights drifting up around
 * it. setup() seeds the random source, loads the picture and ties update_frame() to the clock.
 * Each tick while visible moves time and particles on, lays out the figure and discs, and asks for
 * a repaint; painting then reads that state without changing it. A particle holds a slot number
 * for life, and the slot picks its halo and core discs.
 */
#include "stage/water_spirit.h"

#include <QPainter>
#include <QRandomGenerator>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "platform/raster_bands.h"

namespace stage {

WaterSpirit::WaterSpirit(QWidget* parent)
    : QWidget(parent),
      _glows{ui_kit::StaticDisc(32, QColor(150, 210, 255)), ui_kit::StaticDisc(32, QColor(150, 210, 255)),
             ui_kit::StaticDisc(32, QColor(150, 210, 255))},
      _lights{ui_kit::StaticDisc(32, QColor(190, 230, 255)), ui_kit::StaticDisc(32, QColor(190, 230, 255)),
              ui_kit::StaticDisc(32, QColor(190, 230, 255))}
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    for (auto& d : _halos) d = ui_kit::StaticDisc(8, QColor(180, 220, 255));
    for (auto& d : _cores) d = ui_kit::StaticDisc(8, QColor(244, 250, 255));
    for (auto& d : _glows) d.additive = true;
    for (auto& d : _lights) d.additive = true;
}

// Seeding comes first because the starting time is already drawn from it; that random start keeps
// spirits from moving in step. A given seed repeats the same draws. If the picture can't be loaded
// the figure stays null, and the glows and particles still appear. Without a clock nothing drives
// the animation.
void WaterSpirit::setup(platform::FrameClock* clock, std::optional<quint32> seed,
                        const QString& picture)
{
    _rng.seed(seed ? *seed : QRandomGenerator::system()->generate());
    _t = _uniform(0.0, 10.0);
    _figure = QImage(picture.isEmpty() ? platform::AssetLocator().path(QString::fromLatin1(PICTURE))
                                       : picture)
                  .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &WaterSpirit::update_frame);
}

double WaterSpirit::_uniform(double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(_rng);
}

// `life` counts down. The second factor fades a particle in, reaching 1 when life is half a second
// below LIFE_SCALE_S; the first fades it out in a straight line to 0. A life above LIFE_SCALE_S
// makes the product negative, and the clamp turns that into invisible.
double WaterSpirit::particle_alpha(double life)
{
    return std::clamp(std::min(1.0, life / LIFE_SCALE_S) * std::min(1.0, 2.0 * (LIFE_SCALE_S - life)),
                      0.0, 1.0);
}

void WaterSpirit::update_frame(double delta)
{
    // Time stands still while hidden, so the motion resumes where it stopped.
    if (!isVisible()) return;
    delta = std::max(0.0, delta);
    _t += delta;
    // 1
    for (Particle& p : _particles) {
        p.life -= delta;
        p.vel.rx() += std::sin(2.0 * _t + p.phase) * 6.0 * delta;
        p.pos += p.vel * delta;
    }
    // Dead particles go before the birth step, so their slots can be reused in the same frame.
    std::erase_if(_particles, [](const Particle& p) { return p.life <= 0.0; });
    // 2: about five births a second, each in the lowest free slot.
    if (int(_particles.size()) < SLOTS && _uniform(0.0, 1.0) < 5.0 * delta) {
        // Slots are distinct and fewer than SLOTS are in use here, so the search below finds a
        // free one inside the array.
        std::array<bool, SLOTS> taken{};
        for (const Particle& p : _particles) taken[std::size_t(p.slot)] = true;
        int slot = 0;
        while (taken[std::size_t(slot)]) ++slot;
        Particle p;
        p.slot = slot;
        p.pos = QPointF(_uniform(0.25, 0.80) * width(), _uniform(0.35, 0.95) * height());
        // Negative y is upward: newborns rise at 6 to 14 pixels a second with a slight sideways
        // drift.
        p.vel = QPointF(_uniform(-4.0, 4.0), -_uniform(6.0, 14.0));
        p.life = _uniform(2.0, 4.0);
        p.phase = _uniform(0.0, 6.283185307179586);
        p.radius = _uniform(0.8, 1.8);
        _particles.push_back(p);
    }
    _layout();
    update();
}

void WaterSpirit::_layout()
{
    // 3
    const QSizeF box = size();
    // Fits the picture into the widget without distortion: 400 by 800 in a 300 by 300 box gives
    // 150 by 300. Without a picture the whole box serves, so the glows still have a width to scale
    // by.
    QSizeF fig = _figure.isNull() ? box : QSizeF(_figure.size()).scaled(box, Qt::KeepAspectRatio);
    _bob = std::sin(0.8 * _t) * 0.012 * box.height();
    // Stays between 0.68 and 0.96, so the opacities multiplied by it remain below one.
    _breath = 0.82 + 0.1 * std::sin(1.3 * _t) + 0.04 * std::sin(3.1 * _t);
    _figure_rect = QRectF((box.width() - fig.width()) / 2, box.height() - fig.height() + _bob,
                          fig.width(), fig.height());
    const QPointF centre(_figure_rect.left() + 0.45 * fig.width(),
                         _figure_rect.top() + 0.55 * fig.height());
    // 4
    if (size() != _last_size) {
        // Disc scales depend on size alone, so they are refreshed when it changes, while positions
        // and alphas follow below in every layout. A figure 200 pixels wide asks for a first glow
        // radius of 44.
        _last_size = size();
        const double gr[3] = {0.22, 0.32, 0.42};
        const double lr[3] = {0.25, 0.37, 0.49};
        for (int i = 0; i < 3; ++i) {
            _glows[std::size_t(i)].scale = gr[i] * fig.width() / _glows[std::size_t(i)].radius();
            _lights[std::size_t(i)].scale = lr[i] * fig.width() / _lights[std::size_t(i)].radius();
        }
    }
    // 5
    const double ga[3] = {0.05, 0.037, 0.024};
    const double la[3] = {0.07, 0.05, 0.03};
    for (int i = 0; i < 3; ++i) {
        _glows[std::size_t(i)].position = centre;
        _glows[std::size_t(i)].alpha = ga[i] * _breath;
        _lights[std::size_t(i)].position = QPointF(centre.x(), box.height() + 2.0);
        _lights[std::size_t(i)].alpha = la[i] * _breath;
    }
    // Hidden first and switched on again for living particles, so the discs of a freed slot
    // disappear.
    for (auto& d : _halos) d.visible = false;
    for (auto& d : _cores) d.visible = false;
    for (const Particle& p : _particles) {
        auto& halo = _halos[std::size_t(p.slot)];
        auto& core = _cores[std::size_t(p.slot)];
        const double a = particle_alpha(p.life);
        // The bob is added to the drawn position, not to the particle's own, where it would pile
        // up frame after frame.
        core.position = halo.position = p.pos + QPointF(0, _bob);
        core.scale = p.radius / core.radius();
        halo.scale = 2.4 * p.radius / halo.radius();
        halo.alpha = 0.18 * a;
        core.alpha = 0.75 * a;
        halo.visible = core.visible = true;
    }
}

void WaterSpirit::paint_spirit(QPainter& p)
{
    for (const auto& d : _glows) d.draw(p);
    p.save();
    p.scale(1.0, 0.28);
    for (auto d : _lights) {
        // The squashed painter flattens the discs into ellipses but would also pull them upward.
        // Dividing first cancels that: y 280 becomes 1000 and is drawn at 280 again. The loop
        // works on copies, so the layout keeps its values.
        d.position.ry() /= 0.28;
        d.draw(p);
    }
    p.restore();
    if (!_figure.isNull()) {
        // 6: the reflection, band by band from the figure's bottom, then the figure.
        const QRectF fig = _figure_rect;
        const double top = height() + _bob / 2.0;
        const double reflect_h = 0.42 * fig.height();
        const double band_h = reflect_h / BANDS;
        const double src_band = double(_figure.height()) / BANDS * 0.42;
        for (int i = 0; i < BANDS; ++i) {
            const double shift = 2.0 * std::sin(2.2 * _t + 0.9 * i) + 1.5 * std::sin(1.1 * _t + 0.4 * i);
            // Band 0 takes the lowest strip of the picture and later bands climb, covering its
            // bottom 42 percent: 420 rows of a picture 1000 high.
            const QRectF src(0, _figure.height() - (i + 1) * src_band, _figure.width(), src_band);
            const QRectF dst(fig.left() + shift, top + i * band_h, fig.width(), band_h);
            // Bands fade with distance from the figure, from full strength at the first towards a
            // fifth of it.
            p.setOpacity(0.22 * _breath * (1.0 - 0.8 * i / double(BANDS)));
            p.save();
            // Moving to the band's lower edge and flipping y makes the strip, drawn from 0, fill
            // its place upside down; the strips join into one mirror image.
            p.translate(0, dst.top() + dst.height());
            p.scale(1, -1);
            p.drawImage(QRectF(dst.left(), 0, dst.width(), dst.height()), _figure, src);
            p.restore();
        }
        p.setOpacity(0.78 * _breath);
        platform::draw_in_row_bands(p, fig, [&] { p.drawImage(fig, _figure); });
        // Put back to full, or the particle discs would be drawn through the figure's opacity.
        p.setOpacity(1.0);
    }
    // The halo goes first so that the brighter core lies on top of it.
    for (int i = 0; i < SLOTS; ++i) {
        if (_halos[std::size_t(i)].visible) _halos[std::size_t(i)].draw(p);
        if (_cores[std::size_t(i)].visible) _cores[std::size_t(i)].draw(p);
    }
}

void WaterSpirit::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paint_spirit(p);
}

}  // namespace stage
