#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <memory>

#include "world/pending_texture.h"

namespace world {

// The packaged pictures the board draws from besides the scenery: the wooden squares and the
// promotion panel, read from set-up on (never in paint) on a worker. When a picture is missing the
// board falls back to plain drawing; for pieces it makes simple discs with the Portuguese
// letter, painted once here so a frame still only composes images.
class BoardArt {
public:
    static constexpr const char* SQUARES_PATH = "visual_v018/casas_madeira.png";
    static constexpr const char* PROMOTION_PATH = "visual_v018/promocao.png";

    void load();

    const QImage* squares() const { return _squares.get(); }
    const QImage* promotion_panel() const { return _promotion.get(); }

    // The board's default twelve piece images ("wood" set), with fallback discs for any the
    // package lacks.
    static QHash<QString, QImage> default_pieces();
    // A plain disc with the piece's Portuguese letter (R, D, T, B, C, P).
    static QImage fallback_piece(const QString& code);

private:
    PendingTexture _squares;
    PendingTexture _promotion;
};

}  // namespace world
