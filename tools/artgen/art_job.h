#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

namespace artgen {

// One picture to make: where it goes under the assets folder, the size the game relies on,
// and how to paint it. Jobs share nothing, so they run on any thread.
struct ArtJob {
    QString path;
    QSize size;
    std::function<QImage()> paint;
};

// A small data file that belongs to a picture (positions read off the painting).
struct DataJob {
    QString path;
    std::function<QByteArray()> make;
};

}  // namespace artgen
