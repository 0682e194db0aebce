#pragma once

#include <QImage>

namespace avatar_art {

// The phone profile page's avatar card art: a gilded wooden frame of 222 x 296 design units
// with a clear window for the portrait (12, 12, 198 x 181), a name plate (8, 196, 206 x 42)
// and a status ribbon (26, 244, 170 x 38). The locked card is the same frame in cold iron.
class CardArt {
public:
    static constexpr int DESIGN_W = 222;
    static constexpr int DESIGN_H = 296;

    static QImage paint(bool locked, double scale = 2.0);
};

}  // namespace avatar_art
