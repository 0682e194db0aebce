#pragma once

#include <QImage>

namespace premium_art {

// The loading splash: a night hall in gold and ebony with a group of founder pieces standing
// in the band the founder showcase crops (1672 x 547 from y 178, the group's middle at x 825).
class SplashArt {
public:
    static constexpr char PATH[] = "branding/veldor_loading_splash_r63.png";
    static constexpr int WIDTH = 1672;
    static constexpr int HEIGHT = 941;
    static constexpr int BAND_Y = 178;
    static constexpr int BAND_H = 547;
    static constexpr int PIECES_X = 825;

    static QImage paint();
};

}  // namespace premium_art
