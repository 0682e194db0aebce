#pragma once

#include <QRect>
#include <array>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The promotion plaque the board shows while a pawn waits for its new piece: a carved
// walnut plaque with gold trim, the title, and four green wells at the fixed choice areas
// (queen, rook, bishop, knight, left to right) where the board draws the pieces.
class PromotionPanel {
public:
    static std::vector<ArtJob> jobs();
    static QImage paint();

    static constexpr int WIDTH = 1842;
    static constexpr int HEIGHT = 854;
    // Pixel columns 267..567, 614..900, 950..1234, 1284..1578 over rows 438..710.
    static constexpr std::array<QRect, 4> CHOICES = {
        QRect(267, 438, 301, 273), QRect(614, 438, 287, 273), QRect(950, 438, 285, 273),
        QRect(1284, 438, 295, 273)};
};

}  // namespace artgen
