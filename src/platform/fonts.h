#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The game's fonts: Cinzel for titles, Alegreya for body text, Oswald (condensed) for the
// MARCHA REAL screens, Grenze for display texts, and the XEQUE table's pixel face (Jersey 20)
// and blackletter title face (Jacquard 24), registered from the font files that set-up
// installs (the @fontsource packages' latin files). Looked for beside the executable ("fonts/@fontsource") and in the
// source tree this program was built from. When they are missing the console names the folder
// and the helpers fall back to the system's fonts; the program runs on.
class Fonts {
public:
    // Registers the fonts once per run; later calls only return the first result (true when
    // every file was registered).
    static bool apply();

    // Registers from one @fontsource folder (holding cinzel/, alegreya/, oswald/); for tests
    // and for apply. Returns the number of files that failed or were missing.
    static int register_from(const QString& fontsource_dir);

    static QStringList search_folders();

    static QFont title_font(int px, int weight = QFont::Bold);
    static QFont body_font(int px, int weight = QFont::Medium);
    static QFont condensed_font(int px, int weight = QFont::Bold);
    static QFont display_font(int px, int weight = QFont::Bold);
    // One weight each.
    static QFont pixel_font(int px);
    static QFont blackletter_font(int px);
    // The terminal face of the XEQUE result sheets (VT323).
    static QFont mono_font(int px);

    // The registered family for a role and weight, or empty before registration.
    static QString title_family(int weight = QFont::Bold);
    static QString body_family(int weight = QFont::Medium);
    static QString condensed_family(int weight = QFont::Bold);
    static QString display_family(int weight = QFont::Bold);
};

}  // namespace platform
