/*
 * Draws the ornate panel in layers from back to front: gradient body, lattice, borders, corners,
 * crest and glow. look_of() turns the variant into a set of colours at each paint, and large()
 * decides the corner size and the crest. Content sits in the layout made by the constructor, whose
 * margins are fixed there. A bound clock drives only the glow, through advance() and t.
 */
#include "monetization/premium_frame.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "monetization/premium_art.h"
#include "platform/frame_clock.h"

namespace monetization {

namespace {

struct Look {
    QRgb top, bottom, gem, gem_dark;
    // These defaults serve the variants that list just four colours; "test" and "parchment"
    // replace them.
    QRgb dark = 0x4a2e0c, gold = 0xd9a640, hi = 0xffe39a, shade = 0x7c4f12;
};

Look look_of(const QString& v)
{
    if (v == u"club")
        return {0x12141a, 0x050608, PremiumArt::acc_gem().rgb(), PremiumArt::acc_gem_dark().rgb()};
    if (v == u"founder") return {0x1c140a, 0x080503, 0xff5a4a, 0x8a1712};
    if (v == u"reward") return {0x2a1d08, 0x0e0904, 0xff5a4a, 0x8a1712};
    if (v == u"test") return {0x2a1208, 0x140703, 0xf2a070, 0x8a3a18, 0x4a2e0c, 0xd97a4a, 0xffc09a, 0x7a3414};
    if (v == u"parchment") return {0xead9a8, 0xd8c08a, 0x8a6224, 0x5a3d12, 0x6a4818, 0x9a6c26, 0xc89a4a, 0x5a3d12};
    // Reached by "dark" and by any name not matched above.
    return {0x16120c, 0x070504, 0x5aa8ff, 0x1d4c99};
}

QColor blend(QColor a, QColor b, double k)
{
    // k = 0 gives a and k = 1 gives b. Alpha is not carried over, so the result is opaque.
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * k),
                            float(a.greenF() + (b.greenF() - a.greenF()) * k),
                            float(a.blueF() + (b.blueF() - a.blueF()) * k));
}

// The gem of a corner or of the crest: rings of diamonds and a lit facet up and to the left.
void gem(QPainter& p, QPointF c, const double radii[4], double lift, const Look& k)
{
    // The radii must run from largest to smallest, since each diamond covers the middle of the one
    // before and leaves a ring.
    PremiumArt::diamond(p, c, radii[0], QColor(k.dark));
    PremiumArt::diamond(p, c, radii[1], QColor(k.gold));
    PremiumArt::diamond(p, c, radii[2], QColor(k.gem_dark));
    PremiumArt::diamond(p, c - QPointF(lift, lift), radii[3], QColor(k.gem));
}

}  // namespace

Frame::Frame(const QString& variant, int margin, QWidget* parent)
    : QWidget(parent), _variant(variant), _body(new QVBoxLayout(this))
{
    // With the default margin of 22 the content starts 28 px in, or 24 px on parchment, past the
    // innermost line at 10.5 px.
    const int m = margin + (variant == u"parchment" ? 2 : 6);
    _body->setContentsMargins(m, m, m, m);
}

bool Frame::large(const QString& variant)
{
    return variant == u"founder" || variant == u"reward" || variant == u"club";
}

void Frame::bind_clock(platform::FrameClock* clock)
{
    // Leaves a single connection however often a clock is bound; null only unbinds.
    if (_clock) disconnect(_clock, nullptr, this, nullptr);
    _clock = clock;
    if (clock) connect(clock, &platform::FrameClock::ticked, this, &Frame::advance);
}

void Frame::advance(double dt)
{
    // t holds its value while the glow is off, so the pulse picks up at the same phase.
    if (!glow) return;
    t += dt;
    update();
}

void Frame::paintEvent(QPaintEvent*)
{
    const int w = width(), h = height();
    // A panel under 12 px either way draws nothing at all.
    if (w < 12 || h < 12) return;
    const Look k = look_of(_variant);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.fillRect(QRectF(4, 7, w, h), QColor(0, 0, 0, 115));
    // Bands one pixel taller than their share, so no seam shows between them.
    const int n = std::max(8, h / 4);
    for (int i = 0; i < n; ++i) {
        const double y = double(h) * i / n;
        // A height of 400 gives 100 bands 4 px apart and 5 px tall. The blend stops at (n - 1) /
        // n, just short of the bottom colour.
        p.fillRect(QRectF(0, y, w, double(h) / n + 1), blend(QColor(k.top), QColor(k.bottom), double(i) / n));
    }
    if (_variant != u"parchment") {
        p.save();
        p.setClipRect(rect());
        p.setPen(QPen(QColor::fromRgbF(1.0f, 0.85f, 0.45f, 0.035f), 1));
        // Lines leaning right must start as far left as -h, and those leaning left as far right as
        // w + h, for the lattice to reach every corner.
        for (int x = -h; x < w + h; x += 26) {
            p.drawLine(QPointF(x, 0), QPointF(x + h, h));
            p.drawLine(QPointF(x, 0), QPointF(x - h, h));
        }
        p.restore();
        // Six strips overlap at the top edge and only the tallest reaches 36 px, so the faint warm
        // light fades downwards in steps.
        for (int band = 6; band <= 36; band += 6) p.fillRect(QRectF(0, 0, w, band), QColor::fromRgbF(1.0f, 0.8f, 0.4f, 0.012f));
    }
    const QRectF r(0, 0, w, h);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(k.dark), 3));
    // A 3 px pen inset by 1.5 covers pixels 0 to 3, and the gold one inset by 4.5 covers 3 to 6,
    // so the two borders meet without overlap. The 1 px lines after them light the gold's top and
    // left and shade its bottom and right.
    p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    p.setPen(QPen(QColor(k.gold), 3));
    p.drawRect(r.adjusted(4.5, 4.5, -4.5, -4.5));
    p.setPen(QPen(QColor(k.hi), 1));
    p.drawLine(QPointF(3, 3.5), QPointF(w - 3, 3.5));
    p.drawLine(QPointF(3.5, 3), QPointF(3.5, h - 3));
    p.setPen(QPen(QColor(k.shade), 1));
    p.drawLine(QPointF(3, h - 3.5), QPointF(w - 3, h - 3.5));
    p.drawLine(QPointF(w - 3.5, 3), QPointF(w - 3.5, h - 3));
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawRect(r.adjusted(6.5, 6.5, -6.5, -6.5));
    QColor faint(k.gold);
    faint.setAlphaF(0.32f);
    p.setPen(QPen(faint, 1));
    p.drawRect(r.adjusted(10.5, 10.5, -10.5, -10.5));

    const bool big = large(_variant);
    const double arm = big ? 22 : 15, gr = big ? 5 : 3.5;
    p.setPen(Qt::NoPen);
    // Each corner is the top-left one mirrored; sx, sy say which way "inwards" runs.
    for (const auto& [cx, cy, sx, sy] : {std::tuple{0.0, 0.0, 1, 1}, std::tuple{double(w), 0.0, -1, 1},
                                         std::tuple{0.0, double(h), 1, -1}, std::tuple{double(w), double(h), -1, -1}}) {
        const auto box = [&](double x, double y, double bw, double bh) {
            // Mirroring makes widths negative, hence normalized(): at the top right of a 300 px
            // panel, box(1, 1, 22, 4) runs from 299 back to 277 and becomes a rectangle starting
            // at 277.
            return QRectF(QPointF(cx + sx * x, cy + sy * y), QPointF(cx + sx * (x + bw), cy + sy * (y + bh))).normalized();
        };
        p.fillRect(box(1, 1, arm, 4), QColor(k.gold));
        p.fillRect(box(1, 1, 4, arm), QColor(k.gold));
        p.fillRect(box(5, 5, arm - 6, 2), QColor(k.hi));
        p.fillRect(box(5, 5, 2, arm - 6), QColor(k.hi));
        const double radii[4] = {gr + 2, gr + 1, gr, 0.55 * gr};
        // The centre is mirrored but the lift is not, so the light falls from the upper left in
        // all four corners.
        gem(p, QPointF(cx + sx * 9, cy + sy * 9), radii, 0.25 * gr, k);
    }
    // The crest's plate is 68 px wide, so narrow panels go without it to keep it apart from the
    // corners.
    if (big && w > 160) {
        const double x0 = w / 2.0 - 34;
        p.fillRect(QRectF(x0, 1, 68, 5), QColor(k.gold));
        p.fillRect(QRectF(x0, 1, 68, 1), QColor(k.hi));
        const double radii[4] = {9, 7.5, 5, 2.6};
        gem(p, QPointF(w / 2.0, 4), radii, 1, k);
    }
    if (glow) {
        // The outline sits on the panel's own edge: a widget cannot paint outside itself.
        const double a = 0.18 + 0.14 * std::sin(2.4 * t);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor::fromRgbF(1.0f, 0.85f, 0.4f, float(a)), 3));
        p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

}  // namespace monetization
