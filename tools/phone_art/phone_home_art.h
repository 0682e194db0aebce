#pragma once

#include <QList>

#include "phone_kit.h"

namespace phone_art {

// The portrait art home (854 x 1842, ui_v022/assets/home_mobile_v9.png): the night forest cut
// to a phone with the Club plaque, the logo, the player card, the three menu plates, the
// season pass card, the 2 x 2 grid, the help strip and the five-tab navigation band painted
// in; the band alone (home_nav5.png) and the empty shield plate. Places come from
// src/hub/mobile_home_geometry.h.
class PhoneHomeArt {
public:
    static QImage paint_home();
    static QList<Picture> pictures();
};

}  // namespace phone_art
