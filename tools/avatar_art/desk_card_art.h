#pragma once

#include <QImage>

namespace avatar_art {

// The desktop profile page's avatar card grounds, drawn as nine-patches with 14 px margins:
// a dark blue-grey plate inside a thin rim, gilded for a card the player has, emerald for
// the card in use and cold iron, on a darker plate, for a locked one. Only the corners and
// the rim lie in the margins, so any card size stretches the flat middle.
class DeskCardArt {
public:
    enum class Look { Standard, Selected, Locked };
    static constexpr int MARGIN = 14;
    static constexpr int SIDE = 64;

    static QImage paint(Look look);
};

}  // namespace avatar_art
