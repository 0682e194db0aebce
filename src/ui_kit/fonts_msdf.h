#pragma once

#include <QString>
#include <QStringList>

namespace ui_kit {

// Font set-up, once at start-up, before any service is made. The game's packaged fonts are
// registered (platform::Fonts, from the installed font files) and set to render sharp at every
// size and scale. Where other ports render from multi-channel signed distance fields, Qt's own
// outline rasteriser already draws each size from the outlines, so this sets antialiased,
// unhinted-horizontally rendering with full outlines for the game's families; the interface
// (`apply` once, later calls do nothing, missing files skipped) is kept.
class FontsMsdf {
public:
    // The packaged fonts, by their packaged names.
    static QStringList font_list();

    // Sets up the fonts once; later calls change nothing. Returns true on the call that did
    // the set-up.
    static bool apply();
    static bool done();

    // The families that were set up (those whose files were found).
    static QStringList families();
};

}  // namespace ui_kit
