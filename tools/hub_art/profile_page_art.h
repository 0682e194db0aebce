#pragma once

#include <QList>

#include "desk_chrome_art.h"

namespace hub_art {

// The profile page's pictures in the desk home's style: the page ground with its panels
// (collections, detail, identity, standings), the tabs, the detail ring, the apply button.
struct ProfilePageArt {
    static QList<DeskPicture> pictures();
};

}  // namespace hub_art
