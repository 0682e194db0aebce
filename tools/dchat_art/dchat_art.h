#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace dchat_art {

struct Picture {
    QString path;
    QImage image;
};

// The administrator chat's pictures: the framed window at 1448 x 1086 with its controls'
// plates where src/social/direct_chat_layout.h puts them, the administrator's and the
// player's fixed portraits (drawn at up to 96 px in the rows) and the crown beside the
// administrator's name, on the pill and on crowns gifts.
class DchatArt {
public:
    static QImage frame();
    static QImage admin_avatar();
    static QImage player_avatar();
    static QImage crown();
    static QList<Picture> pictures();
};

}  // namespace dchat_art
