#pragma once

#include <QList>

#include "phone_kit.h"

namespace phone_art {

// The phone art pages' pieces, drawn for the 900-unit reference width (ui_kit/mobile): for each
// page its top band with the painted "VOLTAR" button, its tileable middle or its rows and
// cards, its end band; plates, laurels, the crown and the button; two icons in ui_kit/pages;
// and the scenery the pages lie over. Places come from src/hub/mobile_page_geometry.h.
class PhonePageArt {
public:
    static QList<Picture> pictures();
};

}  // namespace phone_art
