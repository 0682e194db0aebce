#include "splash_art.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <cmath>

#include "artgen/piece_materials.h"
#include "artgen/piece_painter.h"

namespace premium_art {

namespace {

struct Standing {
    char kind;
    bool light;
    double dx;     // from the group's middle, in band heights
    double scale;  // pixels per board unit
};

// Back to front, so the nearer pieces overlap the farther ones.
constexpr Standing GROUP[] = {
    {'R', false, -0.78, 3.4}, {'N', false, 0.80, 3.5}, {'B', true, -0.52, 4.1},
    {'P', false, 0.58, 3.6},  {'Q', true, -0.24, 4.8}, {'N', true, 0.30, 4.6},
    {'K', true, 0.02, 5.4},
};

}  // namespace

QImage SplashArt::paint()
{
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);

    QLinearGradient sky(0, 0, 0, HEIGHT);
    sky.setColorAt(0, QColor(10, 8, 6));
    sky.setColorAt(0.55, QColor(28, 20, 11));
    sky.setColorAt(1, QColor(8, 6, 4));
    p.fillRect(img.rect(), sky);

    // A warm glow behind the group and a faint star dust above it.
    QRadialGradient glow(QPointF(PIECES_X, BAND_Y + BAND_H * 0.55), BAND_H * 1.1);
    glow.setColorAt(0, QColor(255, 196, 96, 120));
    glow.setColorAt(0.45, QColor(200, 130, 50, 50));
    glow.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(img.rect(), glow);
    QRandomGenerator rng(63);
    for (int i = 0; i < 260; ++i) {
        const QPointF at(rng.bounded(double(WIDTH)), rng.bounded(double(BAND_Y + BAND_H * 0.6)));
        const double r = 0.6 + rng.bounded(1.6);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 226, 160, 40 + rng.bounded(120)));
        p.drawEllipse(at, r, r);
    }

    // The floor: a polished dais with gold rings.
    const double floor_y = BAND_Y + BAND_H * 0.86;
    QLinearGradient dais(0, floor_y - 30, 0, HEIGHT);
    dais.setColorAt(0, QColor(46, 32, 16));
    dais.setColorAt(1, QColor(6, 4, 2));
    p.setBrush(dais);
    p.drawEllipse(QPointF(PIECES_X, floor_y + 20), BAND_H * 1.05, 90);
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(QColor(201, 154, 69, 150 - 40 * i), 3 - i));
        p.drawEllipse(QPointF(PIECES_X, floor_y + 20), BAND_H * (0.92 + 0.09 * i), 72 + 10 * i);
    }

    for (const Standing& s : GROUP) {
        const artgen::PieceMaterial m =
            artgen::PieceMaterials::theme(QStringLiteral("fundador"), s.light);
        const QSize size = artgen::PiecePainter::size_at(s.kind, s.scale);
        const double cx = PIECES_X + s.dx * BAND_H;
        const double foot = floor_y + (s.light ? 18 : 4);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 110));
        p.drawEllipse(QPointF(cx, foot - 4), size.width() * 0.42, size.width() * 0.1);
        artgen::PiecePainter::paint(
            p, s.kind,
            QRectF(cx - size.width() / 2.0, foot - size.height(), size.width(), size.height()), m);
    }

    // Gold lines at the band's top and bottom, as the splash frames its scene.
    p.setPen(QPen(QColor(201, 154, 69, 180), 2));
    p.drawLine(QPointF(0, BAND_Y + 6), QPointF(WIDTH, BAND_Y + 6));
    p.drawLine(QPointF(0, BAND_Y + BAND_H - 6), QPointF(WIDTH, BAND_Y + BAND_H - 6));
    p.end();
    return img;
}

}  // namespace premium_art
