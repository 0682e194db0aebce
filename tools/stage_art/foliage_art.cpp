// The desktop stage's backdrop (1920 × 1080): dense night foliage, moonlight catching the
// upper leaves, warm torchlight from below, darker towards the edges. The stage darkens it
// further and lays the match over it.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>
#include <numbers>
#include <random>

#include "stage_art/frame_kit.h"
#include "stage_art/stage_pictures.h"

namespace stage_art {

namespace {

using B = uikit_art::ArtBrush;

QColor shade(const QColor& c, double k)
{
    return QColor::fromRgbF(float(std::clamp(c.redF() * k, 0.0, 1.0)),
                            float(std::clamp(c.greenF() * k, 0.0, 1.0)),
                            float(std::clamp(c.blueF() * k, 0.0, 1.0)), c.alphaF());
}

// One leaf: a pointed oval with a darker midrib.
void leaf(QPainter& p, QPointF at, double len, double angle, const QColor& colour,
          double rim = 0)
{
    p.save();
    p.translate(at);
    p.rotate(angle);
    QPainterPath l;
    l.moveTo(0, 0);
    l.cubicTo(len * 0.3, -len * 0.34, len * 0.75, -len * 0.26, len, 0);
    l.cubicTo(len * 0.75, len * 0.26, len * 0.3, len * 0.34, 0, 0);
    // Lit on one side of the midrib, shaded on the other.
    QLinearGradient g(QPointF(0, -len * 0.3), QPointF(0, len * 0.3));
    g.setColorAt(0.0, shade(colour, 1.25));
    g.setColorAt(0.5, colour);
    g.setColorAt(1.0, shade(colour, 0.7));
    p.setPen(QPen(shade(colour, 0.45), std::max(0.8, len * 0.025)));
    p.setBrush(g);
    p.drawPath(l);
    p.setPen(QPen(shade(colour, 0.55), std::max(1.0, len * 0.035)));
    p.drawLine(QPointF(len * 0.05, 0), QPointF(len * 0.85, 0));
    if (rim > 0) {
        p.setPen(QPen(QColor(0xb8, 0xd8, 0xc8, int(150 * rim)), std::max(1.0, len * 0.03)));
        p.setBrush(Qt::NoBrush);
        QPainterPath edge;
        edge.moveTo(len * 0.1, -len * 0.12);
        edge.cubicTo(len * 0.35, -len * 0.3, len * 0.75, -len * 0.24, len * 0.98, 0);
        p.drawPath(edge);
    }
    p.restore();
}

QImage foliage()
{
    constexpr int W = 1920, H = 1080;
    QImage image(W, H, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, H);
    ground.setColorAt(0, QColor(0x0c, 0x16, 0x1e));
    ground.setColorAt(0.6, QColor(0x0b, 0x14, 0x12));
    ground.setColorAt(1, QColor(0x10, 0x0d, 0x08));
    p.fillRect(image.rect(), ground);
    std::mt19937 rng(19201080);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    // Layers from far (dark, small) to near (larger, lit).
    const QColor greens[] = {QColor(0x14, 0x2a, 0x22), QColor(0x1c, 0x3a, 0x2a),
                             QColor(0x26, 0x4a, 0x30), QColor(0x30, 0x5a, 0x36)};
    for (int layer = 0; layer < 4; ++layer) {
        const int count = 2600 - layer * 450;
        const double size = 26 + layer * 14;
        for (int i = 0; i < count; ++i) {
            const QPointF at(u(rng) * (W + 80) - 40, u(rng) * (H + 80) - 40);
            // Moonlight from the top right, torchlight from the bottom middle.
            const double moon = std::clamp(1.0 - std::hypot(at.x() - W * 0.8, at.y()) / 1500, 0.0, 1.0);
            const double torch = std::clamp(1.0 - std::hypot(at.x() - W * 0.5, at.y() - H) / 900, 0.0, 1.0);
            const double n = B::fbm(at.x() / 240, at.y() / 240, 3, 77 + layer);
            double k = 0.4 + 0.45 * n + 0.5 * moon * layer / 3.0;
            QColor c = shade(greens[layer], k);
            if (torch > 0) c = B::mix(c, QColor(0x6a, 0x4a, 0x1e), torch * 0.35 * (layer + 1) / 4.0);
            const double rim = layer == 3 ? std::max(0.0, moon - 0.35) : 0.0;
            leaf(p, at, size * (0.7 + 0.6 * u(rng)), u(rng) * 360, c, rim);
        }
    }
    // Fireflies caught in the leaves.
    for (int i = 0; i < 40; ++i) {
        const QPointF at(W * u(rng), H * u(rng));
        B::glow(p, at, 10 + 8 * u(rng), QColor(200, 255, 120, 70));
    }
    // Vignette: the edges fall into the night.
    QRadialGradient vignette(QPointF(W / 2.0, H * 0.5), W * 0.7);
    vignette.setColorAt(0.0, QColor(0, 0, 0, 0));
    vignette.setColorAt(0.65, QColor(0, 0, 0, 70));
    vignette.setColorAt(1.0, QColor(0, 0, 0, 190));
    p.fillRect(image.rect(), vignette);
    return image;
}

}  // namespace

Pictures foliage_art()
{
    return {{QStringLiteral("presentation_v019/foliage_backdrop.png"), foliage()}};
}

}  // namespace stage_art
