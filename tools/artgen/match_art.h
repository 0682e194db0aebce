#pragma once

#include <QImage>
#include <QString>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The online match screens' painted pieces: the green and red plate buttons of the draw and
// rematch controls (632 x 185) and the league promotion artwork with its shield, bar slot
// and two painted buttons.
class MatchArt {
public:
    static std::vector<ArtJob> jobs();
    static constexpr int BUTTON_W = 632;
    static constexpr int BUTTON_H = 185;
    static QImage button(const QString& color);
    static QImage promotion();
};

}  // namespace artgen
