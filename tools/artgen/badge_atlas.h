#pragma once

#include <QPainter>
#include <QRect>
#include <array>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The eleven league badges on one sheet, each filling its fixed region. Material and shape
// climb with the league: a wooden shield at the bottom; metals, laurels, gems, wings, crowns
// and rays on the way up to the radiant Challenger crest.
class BadgeAtlas {
public:
    static std::vector<ArtJob> jobs();
    static QImage paint();

    static constexpr int WIDTH = 1536;
    static constexpr int HEIGHT = 1024;
    // League order: madeira .. challenger.
    static constexpr std::array<QRect, 11> RECTS = {
        QRect(68, 6, 253, 318),    QRect(450, 6, 254, 317),    QRect(834, 6, 252, 318),
        QRect(1218, 5, 256, 319),  QRect(38, 333, 312, 323),   QRect(428, 334, 297, 322),
        QRect(810, 334, 302, 322), QRect(1198, 333, 295, 325), QRect(47, 662, 293, 341),
        QRect(425, 661, 302, 351), QRect(776, 662, 369, 350)};

    // One badge into a rectangle (also used by previews).
    static void paint_badge(QPainter& p, int league, const QRectF& r);
};

}  // namespace artgen
