#pragma once

#include <QPointF>
#include <QString>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The backdrops of the league and exclusive themes: a hall in the theme's material around
// the board, lit from the middle. The four metal themes paint the board's plate into the
// art at the reference point and width the theme manager aligns the board with; the others
// leave a calm, lit centre, since the board brings its own frame there. The metal themes'
// home pictures are the same halls without the plate.
class ArenaArt {
public:
    static std::vector<ArtJob> jobs();

    static constexpr int WIDTH = 1672;
    static constexpr int HEIGHT = 941;

    // The painted plate under the board: centre and width in art pixels, or width 0.
    struct Plate {
        QPointF centre;
        double width = 0.0;
    };
    static Plate plate(const QString& theme_id);

    static QImage paint(const QString& theme_id, bool with_plate);
    static QString arena_path(const QString& theme_id);
    static QString home_path(const QString& theme_id);  // empty for free-arena themes
};

}  // namespace artgen
