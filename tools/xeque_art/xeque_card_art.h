#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace xeque_art {

struct Picture {
    QString path;
    QImage image;
};

// The XEQUE cards: for each kind (rei, rainha, cavalo, peao) the full face at 360 x 504 with
// its name, word, caption and corners painted in, the clean face at 720 x 1008 (and its phone
// twin at 360 x 504) whose text fields are left flat for the table to write on, and the
// common back.
class XequeCardArt {
public:
    static constexpr int FULL_W = 360;
    static constexpr int FULL_H = 504;
    static constexpr int CLEAN_W = 720;
    static constexpr int CLEAN_H = 1008;
    static constexpr int PHONE_W = 360;
    static constexpr int PHONE_H = 504;

    static QImage face(const QString& id);
    static QImage clean_face(const QString& id, int width);
    static QImage back();
    static QList<Picture> pictures();
};

}  // namespace xeque_art
