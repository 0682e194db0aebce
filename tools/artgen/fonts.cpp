/*
 * Registers the title font files and builds title fonts from the chosen family, which load() keeps
 * in a shared static; title() falls back to "serif" if load() has not run.
 */
#include "artgen/fonts.h"

#include <QDir>
#include <QFontDatabase>

namespace artgen {

QString Fonts::_title_family;

void Fonts::load(const QString& dir)
{
    if (!dir.isEmpty()) {
        const QDir files(QDir(dir).filePath("cinzel/files"));
        for (const char* name : {"cinzel-latin-700-normal.woff", "cinzel-latin-900-normal.woff"}) {
            const int id = QFontDatabase::addApplicationFont(files.filePath(name));
            // Both weights are registered, but the first usable family name is kept.
            if (id >= 0 && _title_family.isEmpty())
                _title_family = QFontDatabase::applicationFontFamilies(id).value(0);
        }
    }
    if (_title_family.isEmpty())
        _title_family = QFontDatabase::families().contains("FreeSerif") ? "FreeSerif" : "serif";
}

QFont Fonts::title(double pixel_size, int weight)
{
    QFont f(_title_family.isEmpty() ? QStringLiteral("serif") : _title_family);
    // The cast drops the fraction, so 23.9 becomes 23.
    f.setPixelSize(static_cast<int>(pixel_size));
    f.setWeight(static_cast<QFont::Weight>(weight));
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

}  // namespace artgen
