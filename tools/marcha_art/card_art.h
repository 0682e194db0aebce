#pragma once

#include <QImage>
#include <QList>
#include <QString>

#include "marcha_art/marcha_look.h"

namespace marcha_art {

// The thirteen rank faces of MARCHA REAL, each in the suit the deck shows it in, and the card
// back, at the card's 138:195 shape.
class CardArt {
public:
    static constexpr int W = 276;
    static constexpr int H = 390;

    // The file stems by rank, "carta_A_copas" to "carta_2_espadas".
    static QList<QString> face_names();
    static QImage face(const QString& rank, const QString& suit);
    static QImage back();
    static QList<Picture> pictures();
};

}  // namespace marcha_art
