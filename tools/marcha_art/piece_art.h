#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

#include "marcha_art/marcha_look.h"

namespace marcha_art {

// The pieces over the board: the pawns of the four kingdoms plain and crowned, the crown
// over a crowned pawn, the crowning emblem and its pixel title, the sheet of action symbols
// and the three bot portraits.
class PieceArt {
public:
    // Pawns are drawn 84 board units high at home and 62 on the track: painted at about twice
    // the home size on a large window.
    static constexpr int PAWN_H = 128;
    static constexpr int CROWN_SIDE = 128;
    static constexpr int EMBLEM_SIDE = 512;
    static constexpr int TITLE_W = 800;
    static constexpr int TITLE_H = 200;
    static constexpr int PORTRAIT_SIDE = 256;

    static QSize pawn_size();
    static QImage pawn(int kingdom, bool crowned);
    static QImage crown();
    static QImage emblem();
    static QImage crowned_title();
    static QImage symbols();
    // Id is rei_do_blitz, lady_torre or cavalo_louco.
    static QImage portrait(const QString& id);
    static QList<Picture> pictures();
};

}  // namespace marcha_art
