#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

#include "artgen/art_job.h"

namespace artgen {

// The player's looks: the 21 portrait frames (the eleven league frames and the ten "m_"
// frames), each a gilded band around a transparent hole at the fractions the frame widget
// keeps, and the four badge seals in a large and a small cut.
class LookArt {
public:
    static std::vector<ArtJob> jobs();

    static constexpr int SEAL_LARGE = 256;
    static constexpr int SEAL_SMALL = 96;

    // The frame's own colour (league or gem).
    static QColor frame_colour(const QString& id);
    static QImage frame(const QString& id, int size);
    static QImage seal(const QString& id, int size);
};

}  // namespace artgen
