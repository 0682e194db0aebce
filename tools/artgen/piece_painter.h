#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

#include "artgen/piece_material.h"
#include "artgen/piece_shapes.h"

namespace artgen {

// Paints one piece so that its outlined silhouette fills `target` exactly; `target` should
// have the kind's box shape (PieceShapes::box) or the piece is squeezed.
class PiecePainter {
public:
    static void paint(QPainter& painter, char kind, const QRectF& target,
                      const PieceMaterial& material);

    // A transparent picture of exactly `size` with the piece filling it.
    static QImage render(char kind, QSize size, const PieceMaterial& material);

    // The picture size at `scale` pixels per board unit.
    static QSize size_at(char kind, double scale);

    // Outline width as a share of the box width.
    static constexpr double OUTLINE = 0.043;

private:
    static QImage _surface(const PieceMaterial& material, QSize size);
};

}  // namespace artgen
