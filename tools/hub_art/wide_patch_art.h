#pragma once

#include <QImage>
#include <QList>

#include "desk_chrome_art.h"

namespace hub_art {

// The wide home's patches: the piece of the desk's painted chrome under each chrome group,
// clear around it, so that it can travel with its group over another part of the forest.
// Our desk paints nothing under the icons and the signs, so their patches are clear.
class WidePatchArt {
public:
    // `plates` is DeskChromeArt::paint_plates_alone at the desk art's size.
    static QList<DeskPicture> pictures(const QImage& plates);
};

}  // namespace hub_art
