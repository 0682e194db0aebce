#pragma once

#include <QImage>

#include "artgen/piece_material.h"
#include "avatar_art/avatar_recipes.h"

namespace avatar_art {

// Paints one avatar picture, square, in design units of 256 scaled to `side`.
class AvatarPainter {
public:
    static constexpr int DESIGN = 256;

    static QImage paint(const Recipe& recipe, int side = DESIGN);
    // The piece materials the recipes name (the league materials and a few stones).
    static artgen::PieceMaterial material(const QString& name);
};

}  // namespace avatar_art
