#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace uikit_art {

// One painted picture and the path under the assets folder it is written to.
struct PaintedPicture {
    QString path;
    QImage image;
};

using ArtSet = QList<PaintedPicture>;

}  // namespace uikit_art
