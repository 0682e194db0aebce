#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace ranked_art {

// One painted picture and the path under the assets folder it is written to.
struct Picture {
    QString path;
    QImage image;
};
using Pictures = QList<Picture>;

Pictures lobby_art();  // the lobby's desktop panel and the search background
Pictures card_art();   // found, result and resign cards, the resign button
Pictures phone_lobby_art();  // the phone lobby's bands

}  // namespace ranked_art
