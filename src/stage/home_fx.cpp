/*
 * Animates a layer of small effects over a still painting: rippling water, swaying flames, a
 * breathing belly, pulsing glows, smoke puffs and flocks of birds. `_build` cuts the moving pieces
 * out of the painting once and stores a weight for each of their pixels. After that `update_frame`
 * advances the time, renders the flames and the belly into their own images, moves puffs and
 * birds, and asks for a repaint of the changed region alone. The water is rippled during painting
 * instead, because it depends on the painter's transform. Positions are in painting pixels, which
 * `paintEvent` scales to the widget. `setup` has to come before the first build, which reads the
 * options and draws random phases.
 */
#include "stage/home_fx.h"

#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "platform/asset_locator.h"
#include "platform/frame_clock.h"
#include "stage/home_fx_regions.h"
#include "platform/raster_bands.h"

namespace stage {

namespace {

using R = HomeFxRegions;
constexpr double TAU = 6.283185307179586;

// Eased ramp from 0 at `lo` to 1 at `hi`, flat at both ends; `lo` must be below `hi`, as equal
// bounds would divide by zero. For 0.55 to 0.85, an x of 0.70 gives t = 0.5 and a result of 0.5.
double smoothstep(double lo, double hi, double x)
{
    const double t = std::clamp((x - lo) / (hi - lo), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// A stateless hash: the same cell and seed give the same value in 0 to 1, so the noise does not
// flicker between frames. The arithmetic is unsigned, so overflow and negative coordinates simply
// wrap.
double hash01(int x, int y, int seed)
{
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + quint32(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xffffff) / double(0xffffff);
}

// Smooth value noise: random values at whole numbers, blended with a cubic curve.
double noise1(double x, int seed)
{
    // `floor`, not truncation, keeps the fraction in 0 to 1 for negative x too.
    const double f = std::floor(x);
    const double t = x - f;
    const double s = t * t * (3.0 - 2.0 * t);
    const int i = int(f);
    return hash01(i, 0, seed) * (1.0 - s) + hash01(i + 1, 0, seed) * s;
}

// Two-dimensional value noise, repeating every `period_y` cells down.
double noise2(double x, double y, int period_y, int seed)
{
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const double tx = x - fx;
    const double ty = y - fy;
    const double sx = tx * tx * (3.0 - 2.0 * tx);
    const double sy = ty * ty * (3.0 - 2.0 * ty);
    const int x0 = int(fx);
    // The second modulo brings negative rows into range: with a period of 14, row -1 becomes 13.
    // The row after 13 is 0, which makes the noise join up without a step.
    const int y0 = ((int(fy) % period_y) + period_y) % period_y;
    const int y1 = (y0 + 1) % period_y;
    const double a = hash01(x0, y0, seed) * (1 - sx) + hash01(x0 + 1, y0, seed) * sx;
    const double b = hash01(x0, y1, seed) * (1 - sx) + hash01(x0 + 1, y1, seed) * sx;
    return a * (1 - sy) + b * sy;
}

QImage cut(const QImage& painting, const QRect& box)
{
    // The callers read these rows as `QRgb`, so the piece must have 32-bit pixels that are not
    // premultiplied.
    return painting.copy(box).convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

HomeFx::HomeFx(QWidget* parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // Mouse input goes to the widgets beneath, and with no background of its own the layer leaves
    // them in view.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(int(R::WIDTH), int(R::HEIGHT));
}

// Call this once, before the layer is built. A second call with the same clock would connect it
// twice, and each tick would then advance the time twice.
void HomeFx::setup(Options options)
{
    _options = std::move(options);
    _rng.seed(_options.seeded ? _options.seed : QRandomGenerator::system()->generate());
    if (_options.painting.isEmpty())
        _options.painting = platform::AssetLocator().path(QString::fromLatin1(PAINTING));
    // Without a clock nothing here drives the animation, and the owner has to call `update_frame`
    // itself.
    if (_options.clock)
        connect(_options.clock, &platform::FrameClock::ticked, this, &HomeFx::update_frame);
}

double HomeFx::_uniform(double lo, double hi)
{
    return std::uniform_real_distribution<double>(lo, hi)(_rng);
}

// Builds ahead of the first show, and also on a phone layout, where `showEvent` does not build.
void HomeFx::set_awake(bool on)
{
    if (on && !_built) _build();
}

// On a phone layout the layer stays unbuilt, so `update_frame` and `paint_layer` return at once
// and the painting is not loaded for it.
void HomeFx::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!_built && !(_options.phone_layout && _options.phone_layout())) _build();
}

// How much a pixel counts as flame, 0 to 1: bright in red or green, and not clearly bluer than
// red. A pixel of (180, 120, 60) has a red of 0.706 and measures about 0.53.
double HomeFx::flame_measure(QRgb p)
{
    const double r = qRed(p) / 255.0;
    const double g = qGreen(p) / 255.0;
    const double b = qBlue(p) / 255.0;
    if (b - r > 0.05) return 0.0;
    return smoothstep(0.55, 0.85, std::max(r, g));
}

// The three ramps are multiplied, so a pixel must be bluer than red, bright in blue and fairly
// green all at once. (90, 150, 220) measures 1; a grey has b - r = 0 and measures 0.
double HomeFx::water_measure(QRgb p)
{
    const double r = qRed(p) / 255.0;
    const double g = qGreen(p) / 255.0;
    const double b = qBlue(p) / 255.0;
    return smoothstep(0.22, 0.37, b - r) * smoothstep(0.62, 0.82, b) * smoothstep(0.30, 0.50, g);
}

void HomeFx::_build()
{
    // Set before the work because the `update_frame` at the end returns early while it is false. A
    // painting that fails to load is therefore not tried again.
    _built = true;
    // 1: the painting, read once (or handed over already read).
    QImage painting = _options.picture.isNull() ? QImage(_options.painting) : _options.picture;
    // Images share their pixels, so this reference must go too, or the full picture would stay in
    // memory after the build.
    _options.picture = QImage();
    // The boxes and centres in the regions are pixels of this exact size, so any other picture is
    // stretched to fit them.
    if (!painting.isNull() && painting.size() != QSize(int(R::WIDTH), int(R::HEIGHT)))
        painting = painting.scaled(int(R::WIDTH), int(R::HEIGHT));
    painting = painting.convertToFormat(QImage::Format_ARGB32);

    // The glow picture: warm orange at 55 % in the centre to nothing at the edge.
    _glow = QImage(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A new `QImage` holds uninitialised memory, and the gradient is blended over whatever is
    // there.
    _glow.fill(Qt::transparent);
    {
        QPainter g(&_glow);
        QRadialGradient grad(QPointF(32, 32), 32);
        grad.setColorAt(0.0, QColor(255, 150, 60, 140));
        grad.setColorAt(1.0, QColor(255, 150, 60, 0));
        g.setPen(Qt::NoPen);
        g.setBrush(grad);
        g.drawEllipse(QPointF(32, 32), 32, 32);
    }

    // Without a painting there is no water, flame or belly, while glows, puffs and birds still
    // run.
    if (!painting.isNull()) {
        // 2: the water, with its measure prepared once.
        const QRect wbox = R::WATER_BOX.toAlignedRect().intersected(painting.rect());
        _water_at = wbox.topLeft();
        _water = cut(painting, wbox).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < _water.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(_water.scanLine(y));
            for (int x = 0; x < _water.width(); ++x) {
                const QRgb p = painting.pixel(wbox.left() + x, wbox.top() + y);
                // The measure becomes the alpha, so drawing needs no separate mask. Full water
                // gets int(0.9 * 255) = 229 and lets a tenth of what lies beneath show through.
                const double a = 0.9 * water_measure(p);
                row[x] = qPremultiply(qRgba(qRed(p), qGreen(p), qBlue(p), int(a * 255)));
            }
        }
        // The brightness ripple: up to 7 % lighter or darker, 38 cells across and 14 down,
        // repeating down the piece so it can flow.
        const int ww = _water.width();
        const int wh = _water.height();
        _water_noise.resize(std::size_t(ww) * std::size_t(wh));
        for (int y = 0; y < wh; ++y) {
            for (int x = 0; x < ww; ++x) {
                const double n = noise2(38.0 * x / ww, 14.0 * y / wh, 14, 11);
                const double v = 2.0 * n - 1.0;
                // Noise of 0.9 gives v = 0.8 and a step of int(14.28) = 14; the largest possible
                // step is 17. The sign is put back below, positive for lighter.
                const int a = int(std::abs(v) * 0.07 * 255);
                _water_noise[std::size_t(y) * std::size_t(ww) + std::size_t(x)] =
                    qint16(v >= 0 ? a : -a);
            }
        }
    }

    // 3: glows and flames.
    for (std::size_t i = 0; i < R::TORCHES.size(); ++i) {
        const auto& torch = R::TORCHES[i];
        // Every torch glows, even one without a flame. The random phase keeps the glows from
        // pulsing in step.
        _glows.push_back({torch.centre, torch.glow_radius, _uniform(0.0, TAU), 0.0});
        if (!torch.flame || painting.isNull()) continue;
        // The torch centre lies at the fraction `FLAME_TOP` of the box's height, measured from the
        // top, and in the middle across.
        const QRectF box(torch.centre.x() - R::FLAME_BOX.width() / 2,
                         torch.centre.y() - R::FLAME_TOP * R::FLAME_BOX.height(),
                         R::FLAME_BOX.width(), R::FLAME_BOX.height());
        Flame f;
        // The box is rounded outwards to whole pixels here and for `top_left` alike, so the piece
        // lands exactly over its place in the painting.
        f.piece = cut(painting, box.toAlignedRect());
        f.frame = QImage(f.piece.size(), QImage::Format_ARGB32_Premultiplied);
        f.measure.reserve(std::size_t(f.piece.width()) * std::size_t(f.piece.height()));
        for (int y = 0; y < f.piece.height(); ++y) {
            const auto* src = reinterpret_cast<const QRgb*>(f.piece.constScanLine(y));
            for (int x = 0; x < f.piece.width(); ++x) f.measure.push_back(float(flame_measure(src[x])));
        }
        f.top_left = box.toAlignedRect().topLeft();
        // Spreads the flames along the noise, 17 cells from one torch index to the next, so that
        // they do not sway together.
        f.seed = 1.7 * double(i);
        _flames.push_back(std::move(f));
    }
    // 4: the cat's belly.
    if (!painting.isNull()) {
        _cat = cut(painting, R::BELLY_BOX.toAlignedRect());
        _cat_frame_img = QImage(_cat.size(), QImage::Format_ARGB32_Premultiplied);
        const int w = _cat.width();
        const int h = _cat.height();
        const QRectF box = R::BELLY_BOX;
        const double cx = (R::BELLY_CENTRE.x() - box.left()) / box.width();
        const double cy = (R::BELLY_CENTRE.y() - box.top()) / box.height();
        const double rx = R::BELLY_RADII.width() / box.width();
        const double ry = R::BELLY_RADII.height() / box.height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // Distance from the belly's centre in units of the ellipse: 0 at the centre, 1 on
                // its edge. `_cat_frame` leaves pixels from 1 outwards transparent.
                const double e = std::hypot(((x + 0.5) / w - cx) / rx, ((y + 0.5) / h - cy) / ry);
                _cat_reach.push_back(float(e));
                // The weight is 1 in the inner third and falls to 0 at the edge, so the swelling
                // fades out before it meets the still painting and shows no seam.
                _cat_weight.push_back(float(1.0 - smoothstep(0.35, 1.0, e)));
            }
        }
    }
    // 5: the puff pool.
    // Drawn once at a generous radius so a grown puff stays round; sized through its scale.
    _discs.assign(PUFF_DISCS, ui_kit::StaticDisc(PUFF_DISC_RADIUS, QColor(232, 232, 228)));
    // An alpha of 0 marks a disc as idle; painting and the changed region both skip it.
    for (auto& d : _discs) d.alpha = 0.0;
    // 6: the painting is released with `painting` here.
    update_frame(0.0);
}

void HomeFx::_flame_frame(Flame& f)
{
    const int w = f.piece.width();
    const int h = f.piece.height();
    // The sway is at most 0.0175 of the width to either side. Sway and brightness use different
    // noise seeds, so they vary independently.
    const double sway = (noise1(_t * 1.4 + f.seed * 10.0, 3) - 0.5) * 0.035 * w;
    const double gain = 1.0 + 0.06 * (2.0 * noise1(_t * 1.6 + f.seed * 10.0, 5) - 1.0);
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(f.piece.constScanLine(y));
        const float* measure = f.measure.data() + std::size_t(y) * std::size_t(w);
        auto* dst = reinterpret_cast<QRgb*>(f.frame.scanLine(y));
        const double lift = double(h - y) / h;
        // The squared lift bends the flame: the top row moves by the full sway, a row half way up
        // by a quarter of it, and the foot hardly at all.
        const int sx = int(std::lround(sway * lift * lift));
        for (int x = 0; x < w; ++x) {
            const int from = std::clamp(x - sx, 0, w - 1);
            // The larger of the two measures covers both the place where the flame is painted and
            // the place it has swayed to. With the moved one alone, the still flame beneath would
            // show at the side it left.
            const double m = std::max(measure[x], measure[from]);
            if (m <= 0.0) {
                dst[x] = 0;
                continue;
            }
            const QRgb moved = src[from];
            const int r = std::min(255, int(qRed(moved) * gain));
            const int g = std::min(255, int(qGreen(moved) * gain));
            const int b = std::min(255, int(qBlue(moved) * gain));
            dst[x] = qPremultiply(qRgba(r, g, b, int(m * 255)));
        }
    }
}

// Swells the belly by looking backwards: each target pixel reads a source pixel nearer the centre.
// At full breath and weight m is 1.06, so a pixel 0.106 from the centre shows the one at 0.1. The
// fractions must be computed as in `_build`, where reach and weight were prepared.
void HomeFx::_cat_frame()
{
    const int w = _cat.width();
    const int h = _cat.height();
    const QRectF box = R::BELLY_BOX;
    const double cx = (R::BELLY_CENTRE.x() - box.left()) / box.width();
    const double cy = (R::BELLY_CENTRE.y() - box.top()) / box.height();
    for (int y = 0; y < h; ++y) {
        auto* dst = reinterpret_cast<QRgb*>(_cat_frame_img.scanLine(y));
        const float* reach = _cat_reach.data() + std::size_t(y) * std::size_t(w);
        const float* weight = _cat_weight.data() + std::size_t(y) * std::size_t(w);
        const double v = (y + 0.5) / h;
        for (int x = 0; x < w; ++x) {
            if (reach[x] >= 1.0f) {
                dst[x] = 0;
                continue;
            }
            const double u = (x + 0.5) / w;
            const double m = 1.0 + 0.06 * _breath * weight[x];
            const int sx = std::clamp(int((cx + (u - cx) / m) * w), 0, w - 1);
            const int sy = std::clamp(int((cy + (v - cy) / m) * h), 0, h - 1);
            // Forced opaque so that the breathing belly fully covers the still one.
            dst[x] = qPremultiply(reinterpret_cast<const QRgb*>(_cat.constScanLine(sy))[sx] | 0xff000000u);
        }
    }
}

// How many rows the ripple has flowed. A piece 280 high has cells of 20 pixels, which makes 11
// pixels a second. Wrapping at the height cannot be seen because the noise repeats there. It needs
// a water piece: with a height of 0 the `fmod` has no valid result.
int HomeFx::_water_shift() const
{
    const int h = _water.height();
    const double speed = 0.55 * h / 14.0;  // cells a second, in pixels
    return int(std::fmod(_t * speed, double(h)));
}

void HomeFx::_place_water(WaterView& view, const QTransform& device) const
{
    view.device = device;
    // No real shift is negative, so the next `_ripple` is sure to compute the frame.
    view.shift = -1;
    // The device pixels whose centres fall on the piece, each taking the painting pixel under
    // its centre, as a plain scaled drawing of the piece picks them.
    const QRectF at = device.mapRect(QRectF(_water_at, QSizeF(_water.size())));
    // Gives the first pixel whose centre is not left of the edge: 10.3 yields 10 (centre 10.5),
    // while 10.6 yields 11. The end columns and rows follow the same rule and are exclusive.
    const int c0 = int(std::ceil(at.left() - 0.5));
    const int c1 = int(std::ceil(at.right() - 0.5));
    const int r0 = int(std::ceil(at.top() - 0.5));
    const int r1 = int(std::ceil(at.bottom() - 0.5));
    view.origin = QPoint(c0, r0);
    view.col.clear();
    view.row.clear();
    const double kx = at.width() / _water.width();
    const double ky = at.height() / _water.height();
    for (int c = c0; c < c1; ++c)
        view.col.push_back(std::clamp(int(std::floor((c + 0.5 - at.left()) / kx)), 0, _water.width() - 1));
    for (int r = r0; r < r1; ++r)
        view.row.push_back(std::clamp(int(std::floor((r + 0.5 - at.top()) / ky)), 0, _water.height() - 1));
    const int w = int(view.col.size());
    const int h = int(view.row.size());
    // At least one pixel each way, because `paint_layer` takes a null image to mean that the view
    // was never placed.
    view.water = QImage(std::max(1, w), std::max(1, h), QImage::Format_ARGB32_Premultiplied);
    view.water.fill(Qt::transparent);
    view.runs.assign(std::size_t(h), {0, 0});
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const QRgb*>(_water.constScanLine(view.row[std::size_t(y)]));
        auto* dst = reinterpret_cast<QRgb*>(view.water.scanLine(y));
        int first = w;
        int last = 0;
        for (int x = 0; x < w; ++x) {
            dst[x] = src[view.col[std::size_t(x)]];
            if (qAlpha(dst[x])) {
                first = std::min(first, x);
                last = x + 1;
            }
        }
        // A half-open range of columns holding water; a row without any becomes {w, w}, which
        // readers recognise as empty.
        view.runs[std::size_t(y)] = {first, std::max(first, last)};
    }
    // `_ripple` writes only inside the runs, so the rest of the frame must already be transparent.
    view.frame = view.water.copy();
    view.strips.clear();
    // Each strip is only as wide as the water in its rows, which spares drawing empty sides. A
    // height of 70 gives strips of 32, 32 and 6 rows, and a strip without water is left out.
    constexpr int STRIP = 32;
    for (int y0 = 0; y0 < h; y0 += STRIP) {
        const int y1 = std::min(h, y0 + STRIP);
        int first = w;
        int last = 0;
        for (int y = y0; y < y1; ++y) {
            const auto [a, b] = view.runs[std::size_t(y)];
            if (a >= b) continue;
            first = std::min(first, a);
            last = std::max(last, b);
        }
        if (first < last) view.strips.emplace_back(first, y0, last - first, y1 - y0);
    }
    const int ww = _water.width();
    // Only the columns are matched to the device. The rows stay in painting pixels because the
    // shift is applied to them later.
    view.noise.resize(std::size_t(w) * std::size_t(_water.height()));
    for (int y = 0; y < _water.height(); ++y)
        for (int x = 0; x < w; ++x)
            view.noise[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                _water_noise[std::size_t(y) * std::size_t(ww) + std::size_t(view.col[std::size_t(x)])];
}

void HomeFx::_ripple(WaterView& view, int shift) const
{
    // The ripple laid on the water only where the water shows: a lighter ripple adds towards
    // white, a darker one towards black, the water's own coverage kept.
    if (view.shift == shift) return;
    view.shift = shift;
    const int w = int(view.col.size());
    const int wh = _water.height();
    for (int y = 0; y < int(view.row.size()); ++y) {
        const auto [first, last] = view.runs[std::size_t(y)];
        if (first >= last) continue;
        // Subtracting the shift moves the pattern downwards. `%` keeps the sign in C++, so row 5
        // with a shift of 8 gives -3, which a height of 280 turns into 277.
        int ny = (view.row[std::size_t(y)] - shift) % wh;
        if (ny < 0) ny += wh;
        const qint16* noise = view.noise.data() + std::size_t(ny) * std::size_t(w);
        // Reads the untouched water each time, so ripples do not pile up from frame to frame.
        const auto* src = reinterpret_cast<const quint32*>(view.water.constScanLine(y));
        auto* dst = reinterpret_cast<quint32*>(view.frame.scanLine(y));
        // Two channels at a time and without branches, so the loop stays a straight run.
        for (int x = first; x < last; ++x) {
            const quint32 p = src[x];
            const int n = noise[x];
            const quint32 keep = quint32(255 - (n < 0 ? -n : n));
            // Red and blue sit 16 bits apart and a product is at most 255 * 255 = 65025, so
            // neither spills into the other, even with the rounding added. An opaque channel of
            // 200 becomes 189 for n = -14, and 189 + 14 = 203 for n = 14.
            quint32 rb = (p & 0xff00ffu) * keep;
            rb = ((rb + ((rb >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
            quint32 g = ((p >> 8) & 0xffu) * keep;
            g = ((g + (g >> 8) + 0x80u) >> 8) & 0xffu;
            // n * alpha / 255 rounded down, so a full water pixel never passes white.
            const quint32 lift = quint32(n > 0 ? n : 0);
            const quint32 add = (lift * (p >> 24) * 257u + 257u) >> 16;
            dst[x] = ((p & 0xff000000u) | rb | (g << 8)) + add * 0x010101u;
        }
    }
}

void HomeFx::update_frame(double delta)
{
    // Time stands still while the layer is hidden, so it resumes where it stopped.
    if (!_built || !isVisible()) return;
    delta = std::max(0.0, delta);
    _t += delta;
    // 1
    for (Glow& g : _glows)
        g.alpha = 0.42 + 0.05 * std::sin(1.3 * _t + g.phase) + 0.03 * std::sin(2.9 * _t + 2 * g.phase);
    // 2
    _breath = 0.5 + 0.5 * std::sin(1.6 * _t);
    for (Flame& f : _flames) _flame_frame(f);
    if (!_cat.isNull()) _cat_frame();
    // 3-4
    _smoke(delta);
    // 5
    _next_flock -= delta;
    // Even a very long delta starts just one flock, since the wait is drawn afresh.
    if (_next_flock <= 0.0) {
        _next_flock = _uniform(10.0, 18.0);
        _flock();
    }
    // The last bird of a flock of five starts 84 pixels outside the band, so a limit of 120 does
    // not remove birds before they have flown in.
    const QRectF band = R::SKY_BAND;
    for (Bird& b : _birds) b.x += b.dir * b.speed * delta;
    std::erase_if(_birds, [&](const Bird& b) {
        return b.x < band.left() - 120.0 || b.x > band.right() + 120.0;
    });
    // 6: only what moved is drawn again, in widget pixels: the layer covers the whole window
    // and everything over it would otherwise be drawn again every frame too.
    update(_changed());
}

// Also records what is now on screen for the next comparison, so it must run once per frame.
QRegion HomeFx::_changed()
{
    std::vector<QRectF> parts;
    for (const Flame& f : _flames) parts.emplace_back(f.top_left, QSizeF(f.piece.size()));
    if (!_cat.isNull()) parts.push_back(R::BELLY_BOX);
    for (const Glow& g : _glows)
        parts.emplace_back(g.centre.x() - g.radius, g.centre.y() - g.radius, 2 * g.radius, 2 * g.radius);
    // The ripple moves a whole pixel only every few frames.
    if (!_water.isNull() && _water_shift() != _shift_shown) {
        _shift_shown = _water_shift();
        parts.emplace_back(_water_at, QSizeF(_water.size()));
    }
    // Birds, wings and beat included, where they are now or were last frame.
    const bool birds = !_birds.empty();
    // One more frame after the last bird has gone wipes it away. The margin of 14 holds the widest
    // wing, 7 * 1.15 = 8.05 pixels, of a bird whose body is at the band's edge.
    if (birds || _birds_last_frame) parts.push_back(R::SKY_BAND.adjusted(-14, -14, 14, 14));
    _birds_last_frame = birds;
    // Puffs where they are drawn now and where they were.
    QRectF puffs;
    for (const ui_kit::StaticDisc& d : _discs) {
        if (d.alpha <= 0.0) continue;
        const double half = d.picture().width() * d.scale / 2.0 + 1.0;
        puffs |= QRectF(d.position.x() - half, d.position.y() - half, 2 * half, 2 * half);
    }
    // Last frame's area is repainted too, or the puffs would leave traces where they were.
    if (!_puffs_shown.isEmpty()) parts.push_back(_puffs_shown);
    if (!puffs.isEmpty()) parts.push_back(puffs);
    _puffs_shown = puffs;
    const double kx = width() / R::WIDTH;
    const double ky = height() / R::HEIGHT;
    QRegion region;
    for (const QRectF& r : parts) {
        const QRectF w(r.left() * kx, r.top() * ky, r.width() * kx, r.height() * ky);
        // Rounded outwards with a margin for soft edges: at half scale, 100 to 150 becomes 50 to
        // 75 and then 48 to 77. The scale must match the one in `paintEvent`.
        region += w.toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    return region;
}

void HomeFx::_smoke(double delta)
{
    _next_smoke -= delta;
    if (_next_smoke <= 0.0) {
        _next_smoke = _uniform(7.0, 13.0);
        const auto& nostril = R::NOSTRILS[std::size_t(_uniform(0.0, 1.0) < 0.5 ? 0 : 1)];
        for (int burst = 0; burst < 2; ++burst) {
            for (int k = 0; k < 5; ++k) {
                Puff puff;
                puff.pos = nostril.at + QPointF(nostril.direction * _uniform(0.0, 2.0),
                                                _uniform(-1.0, 1.5));
                puff.vel = QPointF(nostril.direction * _uniform(15.0, 23.0), _uniform(-3.0, 3.0));
                // A negative age is a delay. The last puff of the second burst starts at -0.71 s,
                // and until its age passes 0 it neither moves nor shows.
                puff.age = -(0.55 * burst + 0.04 * k);
                puff.life = _uniform(1.3, 1.8);
                puff.r0 = _uniform(1.6, 2.6);
                _puffs.push_back(puff);
            }
        }
    }
    for (Puff& puff : _puffs) {
        puff.age += delta;
        if (puff.age <= 0.0) continue;
        puff.pos += puff.vel * delta;
        // The puff slows, keeping 91 % of its speed over a step of 0.1 s, and then drifts upwards,
        // as y grows downwards.
        puff.vel *= 1.0 - 0.9 * delta;
        puff.vel.ry() -= 2.5 * delta;
    }
    std::erase_if(_puffs, [](const Puff& p) { return p.age >= p.life; });
    // Discs are handed out afresh each frame in the order of the puffs. Puffs beyond the pool
    // still age and move, but are not drawn.
    std::size_t used = 0;
    for (const Puff& puff : _puffs) {
        if (puff.age <= 0.0 || used >= _discs.size()) continue;
        ui_kit::StaticDisc& d = _discs[used++];
        const double k = puff.age / puff.life;
        d.position = puff.pos;
        d.scale = (puff.r0 + 10.0 * k) / PUFF_DISC_RADIUS;
        // Starts and ends at 0, so puffs neither pop in nor vanish abruptly; half way through its
        // life a puff has an alpha of about 0.13.
        d.alpha = 0.26 * std::sin(M_PI * std::min(1.0, 1.15 * k)) * (1.0 - k);
    }
    // Discs left over must be cleared, or a finished puff would stay on screen.
    for (; used < _discs.size(); ++used) _discs[used].alpha = 0.0;
}

void HomeFx::_flock()
{
    const QRectF band = R::SKY_BAND;
    const double dir = _uniform(0.0, 1.0) < 0.5 ? 1.0 : -1.0;
    // With the offsets below, each bird flies between 4 pixels under the band's top and 2 above
    // its bottom, so only x decides whether it is visible.
    const double height = _uniform(band.top() + 14.0, band.bottom() - 24.0);
    const double speed = _uniform(26.0, 36.0);
    const int count = std::uniform_int_distribution<int>(2, 5)(_rng);
    for (int k = 0; k < count; ++k) {
        Bird b;
        b.dir = dir;
        // Each bird starts 16 pixels behind the one before, on the side it flies in from.
        const double outside = 20.0 + 16.0 * k;
        b.x = dir > 0 ? band.left() - outside : band.right() + outside;
        b.y = height + 3.0 * k + _uniform(-10.0, 10.0);
        b.speed = speed * _uniform(0.92, 1.08);
        b.phase = _uniform(0.0, TAU);
        b.size = _uniform(0.8, 1.15);
        _birds.push_back(b);
    }
}

bool HomeFx::bird_visible(const Bird& b) const
{
    return R::SKY_BAND.contains(QPointF(b.x, b.y));
}

// Expects a painter already scaled to painting pixels. The order matters: glows add light to
// water, flames and belly, while puffs and birds lie on top unlit.
void HomeFx::paint_layer(QPainter& p)
{
    if (!_built) return;
    if (!_water.isNull()) {
        // The water is made at the device's own pixels and copied there unscaled: a scaled
        // drawing of the whole piece every frame costs more than the rest of the layer.
        // deviceTransform holds the widget's place and the screen's pixel ratio too.
        const QTransform device = p.deviceTransform();
        if (device.type() <= QTransform::TxScale && device.m11() > 0 && device.m22() > 0 &&
            !p.testRenderHint(QPainter::SmoothPixmapTransform)) {
            // Placing is the costly step, so it is repeated only when the transform changes, as on
            // a resize.
            if (_water_view.water.isNull() || _water_view.device != device)
                _place_water(_water_view, device);
            _ripple(_water_view, _water_shift());
            // A world transform under which the frame's pixels land one to one on the device.
            const QTransform world = p.worldTransform();
            const QPoint o = _water_view.origin;
            // Qt applies the left factor first. The inverse cancels the whole path to the device,
            // leaving only the move to the view's origin.
            p.setWorldTransform(QTransform::fromTranslate(o.x(), o.y()) * device.inverted() * world);
            for (const QRect& strip : _water_view.strips)
                p.drawImage(QPointF(strip.topLeft()), _water_view.frame, QRectF(strip));
            p.setWorldTransform(world);
        } else {
            // Turned, mirrored or smoothed: the piece at its own pixels, through the transform.
            if (_flat_water.water.isNull()) _place_water(_flat_water, QTransform());
            // This view is placed with the identity transform, so one placing serves whatever
            // transform the painter has.
            _ripple(_flat_water, _water_shift());
            p.drawImage(_water_at, _flat_water.frame);
        }
    }
    for (const Flame& f : _flames) p.drawImage(f.top_left, f.frame);
    if (!_cat_frame_img.isNull()) p.drawImage(R::BELLY_BOX.topLeft(), _cat_frame_img);
    p.save();
    // Adds the glow's colour to what is already drawn, so it brightens and does not cover. The
    // `restore` ends this mode and the opacity before the puffs.
    p.setCompositionMode(QPainter::CompositionMode_Plus);
    for (const Glow& g : _glows) {
        p.setOpacity(std::clamp(g.alpha, 0.0, 1.0));
        const QRectF box(g.centre.x() - g.radius, g.centre.y() - g.radius, 2 * g.radius,
                         2 * g.radius);
        platform::draw_in_row_bands(p, box, [&] { p.drawImage(box, _glow); });
    }
    p.restore();
    for (const ui_kit::StaticDisc& d : _discs)
        if (d.alpha > 0.0) d.draw(p);
    _birds_drawn = 0;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 24, 52, 178), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (const Bird& b : _birds) {
        if (!bird_visible(b)) continue;
        ++_birds_drawn;
        const double wing = 7.0 * b.size;
        const double beat = std::sin(7.0 * _t + b.phase);
        const QPointF body(b.x, b.y + 2.0 * std::sin(2.0 * _t + b.phase));
        // Wing tip, bend, body, bend, wing tip. At size 1 and a beat of 1 the tips are 7 pixels
        // out and 3 above the body.
        const QPointF pts[5] = {body + QPointF(-wing, -beat * 3.0 * b.size),
                                body + QPointF(-wing * 0.45, -1.5 * b.size),
                                body,
                                body + QPointF(wing * 0.45, -1.5 * b.size),
                                body + QPointF(wing, -beat * 3.0 * b.size)};
        p.drawPolyline(pts, 5);
    }
    p.restore();
}

void HomeFx::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.scale(width() / R::WIDTH, height() / R::HEIGHT);
    paint_layer(p);
}

}  // namespace stage
