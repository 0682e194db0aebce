#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "xeque_art/xeque_card_art.h"

namespace xeque_art {

// The rest of the XEQUE table's pictures: the roulette clock in its five states of danger,
// the big XEQUE button in its five states, the "XEQUE!" announcement, the crown and the lost
// crown, the gold and dark nine-slice button frames and the mode's logo with its plaque.
class XequeTableArt {
public:
    static constexpr int CLOCK_SIDE = 512;
    static constexpr int BUTTON_W = 864;
    static constexpr int BUTTON_H = 520;
    static constexpr int SLAM_W = 1180;
    static constexpr int SLAM_H = 420;
    static constexpr int CROWN_W = 228;
    static constexpr int CROWN_H = 192;
    static constexpr int FRAME_W = 240;
    static constexpr int FRAME_H = 100;
    static constexpr int FRAME_MARGIN = 26;
    static constexpr int LOGO_W = 684;
    static constexpr int LOGO_H = 422;
    // The logo's plaque as fractions of the logo: left, top, width, height.
    static constexpr double PLAQUE[4] = {0.1951, 0.8086, 0.6112, 0.0747};

    // State is neutro, pulsando, perigo, quase or disparado.
    static QImage clock(const QString& state);
    // State is normal, hover, pressionado, desabilitado or ativado.
    static QImage button(const QString& state);
    static QImage announcement();
    static QImage crown(bool lost);
    static QImage frame(bool gold);
    static QImage logo();
    static QList<Picture> pictures();
};

}  // namespace xeque_art
