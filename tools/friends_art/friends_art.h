#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace friends_art {

struct Picture {
    QString path;
    QImage image;
};

// The friends hub's own pictures: the wide page (its back plate and content window sit where
// src/social/friends_layout.h says) and the small icons of its sections, rows and buttons,
// plain and in the larger wide variant.
class FriendsArt {
public:
    static QImage page();
    static QList<Picture> pictures();
};

}  // namespace friends_art
