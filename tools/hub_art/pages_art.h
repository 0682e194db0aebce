#pragma once

#include <QList>

#include "desk_chrome_art.h"

namespace hub_art {

// The history, about and leagues pages of the desk home and their small pictures (filter
// tabs, row plates, topic rows, mode and topic icons), in the house style. Rectangles come from
// src/hub/pages_geometry.h.
class PagesArt {
public:
    static QList<DeskPicture> pictures();
};

}  // namespace hub_art
