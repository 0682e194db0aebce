#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// Finds packaged files (art, sounds, data) by a path relative to the assets root. Roots are
// tried in order: $VELDOR_ASSETS when set, "<executable dir>/assets", then the assets folder
// of the build tree this program was built in (where tools/ write what they generate).
// A relative path that is absolute or climbs out of the root ("..") is refused.
//
// Typical use: const QString png = platform::AssetLocator().path("board/wood.png");
class AssetLocator {
public:
    AssetLocator();
    explicit AssetLocator(QStringList roots);

    static QStringList standard_roots();

    // The first root that exists, or empty.
    QString root() const;

    // Absolute path of the first root holding the file, or empty when none does or when the
    // relative path is refused.
    QString path(const QString& relative) const;

    QStringList roots() const { return _roots; }

    static bool is_safe_relative(const QString& relative);

private:
    QStringList _roots;
};

}  // namespace platform
