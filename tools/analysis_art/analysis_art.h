#pragma once

#include <QImage>
#include <QString>
#include <QVector>

namespace analysis_art {

struct Picture {
    QString path;  // relative to the assets root
    QImage image;
};

// The duel backdrop: two kings facing over a board in warm light, night blue around.
QImage paint_duel();
// The gold glyphs, 128 px square on a transparent ground, as analysis/art/ico_<name>.png.
QVector<Picture> paint_glyphs();

}  // namespace analysis_art
