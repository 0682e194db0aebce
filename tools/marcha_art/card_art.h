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
    // The design size every face is painted in.
    static constexpr int W = 276;
    static constexpr int H = 390;
    // Faces are saved at twice that: a portrait phone's hand card is wider than the design
    // size, and a face drawn larger than its picture is resampled on every frame.
    static constexpr int FACE_SCALE = 2;

    // The file stems by rank, "carta_A_copas" to "carta_2_espadas".
    static QList<QString> face_names();
    static QImage face(const QString& rank, const QString& suit);
    static QImage back();
    static QList<Picture> pictures();
};

}  // namespace marcha_art
