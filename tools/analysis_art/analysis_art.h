#pragma once

#include <QImage>

namespace analysis_art {

// The duel backdrop: two kings facing over a board in warm light, night blue around.
QImage paint_duel();

}  // namespace analysis_art
