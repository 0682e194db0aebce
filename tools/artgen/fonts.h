#pragma once

#include <QFont>
#include <QString>

namespace artgen {

// The title face for painted lettering. Cinzel when its files are at hand, else FreeSerif
// Bold, else any serif: a missing font never stops the build.
class Fonts {
public:
    // Registers the fonts found under a fontsource folder; call on the main thread.
    static void load(const QString& fontsource_dir);
    static QFont title(double pixel_size, int weight = QFont::Bold);

private:
    static QString _title_family;
};

}  // namespace artgen
