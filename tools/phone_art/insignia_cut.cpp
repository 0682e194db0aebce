/*
 * Paints each league badge into its own small image, cuts it from its glow, rims it and sets it at
 * the badge's place in a sheet of the atlas size. paint() drives the work and cut() does the pixel
 * part, which needs a transparent border in its input because the rim cannot grow past the image.
 */
#include "insignia_cut.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "artgen/badge_atlas.h"

namespace phone_art {

QImage InsigniaCut::cut(const QImage& insignia)
{
    // A fixed 32-bit format lets the rows be read as QRgb, and sharing it with the output lets
    // solid pixels be copied unchanged.
    const QImage src = insignia.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = src.width();
    const int h = src.height();
    // The solid part: a pixel counts when its alpha is above a quarter.
    std::vector<unsigned char> solid(std::size_t(w) * h, 0);
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        for (int x = 0; x < w; ++x) solid[std::size_t(y) * w + x] = qAlpha(line[x]) > 64;
    }
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    const QColor rim(0x14, 0x0c, 0x04);
    // One pixel more than the rim, so the softened edge is searched too.
    const int reach = RIM + 1;
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            if (solid[std::size_t(y) * w + x]) {
                line[x] = in[x];
                continue;
            }
            // The rim: distance to the nearest solid pixel, softened over its last pixel.
            double best = reach + 1.0;
            for (int dy = -reach; dy <= reach; ++dy) {
                const int yy = y + dy;
                if (yy < 0 || yy >= h) continue;
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int xx = x + dx;
                    if (xx < 0 || xx >= w || !solid[std::size_t(yy) * w + xx]) continue;
                    best = std::min(best, std::hypot(double(dx), double(dy)));
                }
            }
            // With RIM at 3, a distance of 1 or 2 gives the full 0.92, 3 gives 0.46, and 3.5 or
            // more gives nothing. When no solid pixel is found, best stays 5 and the pixel stays
            // transparent.
            const double a = std::clamp(RIM + 0.5 - best, 0.0, 1.0) * 0.92;
            if (a <= 0) continue;
            const int alpha = int(std::lround(a * 255));
            // The format is premultiplied, so each channel is scaled by alpha: red 20 at alpha 235
            // is stored as 18.
            line[x] = qRgba(rim.red() * alpha / 255, rim.green() * alpha / 255,
                            rim.blue() * alpha / 255, alpha);
        }
    }
    return out;
}

QImage InsigniaCut::paint()
{
    QImage sheet(artgen::BadgeAtlas::WIDTH, artgen::BadgeAtlas::HEIGHT,
                 QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::transparent);
    QPainter p(&sheet);
    for (int i = 0; i < int(artgen::BadgeAtlas::RECTS.size()); ++i) {
        const QRect r = artgen::BadgeAtlas::RECTS[std::size_t(i)];
        // Painted smaller than its region so the rim stays inside it.
        QImage one(r.size(), QImage::Format_ARGB32_Premultiplied);
        one.fill(Qt::transparent);
        {
            // The painter has its own block so that it has finished with the image before cut()
            // reads it.
            QPainter bp(&one);
            bp.setRenderHint(QPainter::Antialiasing);
            artgen::BadgeAtlas::paint_badge(bp, i, QRectF(one.rect()).adjusted(RIM + 1, RIM + 1,
                                                                               -RIM - 1, -RIM - 1));
        }
        p.drawImage(r.topLeft(), cut(one));
    }
    p.end();
    return sheet;
}

}  // namespace phone_art
