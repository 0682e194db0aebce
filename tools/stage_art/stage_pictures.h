#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace stage_art {

// One painted picture and the path under the assets folder it is written to.
struct Picture {
    QString path;
    QImage image;
};
using Pictures = QList<Picture>;

// The painters, one per family of pictures.
Pictures result_art();        // presentation_v019/results/{victory,defeat,draw}.png
Pictures bot_face_art();      // ranked/art/desk_bot_*.png, desk_icon_crown.png, mob_first_rival.png
Pictures modal_abandon_art(); // ui_v022/assets/modal_abandon.png
Pictures foliage_art();       // presentation_v019/foliage_backdrop.png

}  // namespace stage_art
