#pragma once

#include <QImage>
#include <QString>

namespace platform {

// Pictures read on workers ahead of need: the program starts reading the big pictures its
// first frame needs before it builds its screens, and the code that needs one takes it here
// (waiting for the read if it is still going) instead of reading the file again.
class Prefetch {
public:
    // Starts reading a picture file on a worker; nothing when one is already started.
    static void start(const QString& file);
    // The picture read for `file` (waiting for it), once; null when none was started.
    static QImage take(const QString& file);
    // The picture read ahead for `file` when there is one, else the file read now.
    static QImage take_or_read(const QString& file);
};

}  // namespace platform
