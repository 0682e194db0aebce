#pragma once

#include <QImage>
#include <QList>
#include <QRectF>

#include "xeque_art/xeque_card_art.h"

namespace xeque_art {

// The XEQUE table seen from the players' chairs: a navy hall with gold trims and wall lamps,
// a lacquered oval table with a navy felt lit from a hanging lamp, and on it the square
// chequered cloth where the table's target and pile lie. The scene comes soft (for the
// desktop, whose sharp cloth patch lies over it), with its cloth, blurred for a backdrop, and
// the cloth alone at twice its size.
class XequeSceneArt {
public:
    static constexpr int SCENE_W = 1672;
    static constexpr int SCENE_H = 941;
    // The cloth in the scene's frame; the view lays the sharp patch exactly here.
    static constexpr double CLOTH_X = 714.5;
    static constexpr double CLOTH_Y = 376.5;
    static constexpr double CLOTH_SIDE = 243;
    static constexpr int CLOTH_PX = 486;
    static constexpr int BLUR_RADIUS = 22;

    static QRectF cloth_slot() { return {CLOTH_X, CLOTH_Y, CLOTH_SIDE, CLOTH_SIDE}; }

    static QImage scene_with_cloth();
    static QImage scene_soft();
    static QImage scene_blur();
    static QImage cloth();
    static QList<Picture> pictures();

    // A gaussian-like blur (three box passes) of premultiplied pixels; edges clamp.
    static QImage blurred(const QImage& source, int radius);
};

}  // namespace xeque_art
