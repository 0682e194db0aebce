#pragma once

#include <QRect>
#include <vector>

#include "artgen/art_job.h"
#include "artgen/piece_material.h"

namespace artgen {

// Every piece picture: the board's twelve classic pieces, one 6 x 2 atlas per theme, the
// "original" match set with its fixed visible regions, and the two colour sets that share
// its layout.
class PieceSets {
public:
    static std::vector<ArtJob> jobs();

    // Atlas geometry: columns P R N B Q K, row 0 white, row 1 black.
    static constexpr int CELL_W = 160;
    static constexpr int CELL_H = 232;
    // The iron atlas's black P..Q cells are read 24 px lower; nothing may be drawn above.
    static constexpr int IRON_OFFSET = 24;
    static constexpr double SCALE = 3.0;  // pixels per board unit

    static QString atlas_path(const QString& theme_id);
    static QImage atlas(const QString& theme_id);

    // The "original" set: file name and visible region of each piece code.
    struct Original {
        const char* code;
        const char* file;
        QRect region;
    };
    static const std::vector<Original>& originals();
    static constexpr int ORIGINAL_SIZE = 96;
    static QImage original(const Original& entry, const PieceMaterial& material);
};

}  // namespace artgen
