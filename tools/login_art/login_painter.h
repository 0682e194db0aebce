#pragma once

#include <QImage>
#include <QList>
#include <QString>

namespace login_art {

// One painted picture and the path under the assets folder it is written to.
struct PaintedPicture {
    QString path;
    QImage image;
};

// The login overlay's pictures: the full login page art, the blank page art, the field,
// button, Google button and link-row plates, and the divider.
class LoginPainter {
public:
    static QList<PaintedPicture> paint();
};

}  // namespace login_art
