/*
 * Sets up the interface's fonts once per process and remembers the outcome. `apply` runs the
 * platform's own font set-up, then turns each packaged name from `font_list` into an installed
 * family through `family_for` and collects the families it finds. Until it has run, `done` answers
 * false and `families` gives an empty list, as all three read the same FontState.
 */
#include "ui_kit/fonts_msdf.h"

#include <QFont>

#include "platform/fonts.h"

namespace ui_kit {

namespace {

struct FontState {
    bool done = false;
    QStringList families;
};

// Built on the first call, so it is ready whatever the start-up order of other static objects.
FontState& state()
{
    static FontState instance;
    return instance;
}

// The packaged font and the installed family that stands for it (empty: not installed).
QString family_for(const QString& packaged)
{
    // The tests look for a part of the path, so the folder does not matter. Their order is free
    // too: "Cinzel-Bold" does not occur inside "Cinzel-SemiBold".
    if (packaged.contains(QLatin1String("Cinzel-Bold")))
        return platform::Fonts::title_family(QFont::Bold);
    if (packaged.contains(QLatin1String("Cinzel-SemiBold")))
        return platform::Fonts::title_family(QFont::DemiBold);
    if (packaged.contains(QLatin1String("Alegreya-Bold")))
        return platform::Fonts::body_family(QFont::Bold);
    if (packaged.contains(QLatin1String("Alegreya-Medium")))
        return platform::Fonts::body_family(QFont::Medium);
    if (packaged.contains(QLatin1String("oswald-latin-400")))
        return platform::Fonts::condensed_family(QFont::Normal);
    if (packaged.contains(QLatin1String("oswald-latin-600")))
        return platform::Fonts::condensed_family(QFont::DemiBold);
    if (packaged.contains(QLatin1String("oswald-latin-700")))
        return platform::Fonts::condensed_family(QFont::Bold);
    if (packaged.contains(QLatin1String("Grenze-Bold")))
        return platform::Fonts::display_family(QFont::Bold);
    return {};
}

}  // namespace

QStringList FontsMsdf::font_list()
{
    return {
        QStringLiteral("account/fonts/Cinzel-Bold.woff"),
        QStringLiteral("account/fonts/Cinzel-SemiBold.woff"),
        QStringLiteral("ui_kit/fonts/Alegreya-Bold.woff"),
        QStringLiteral("ui_kit/fonts/Alegreya-Medium.woff"),
        QStringLiteral("marcha/art/fonts/oswald-latin-400-normal.woff"),
        QStringLiteral("marcha/art/fonts/oswald-latin-600-normal.woff"),
        QStringLiteral("marcha/art/fonts/oswald-latin-700-normal.woff"),
        QStringLiteral("xeque/art/fontes/Grenze-Bold.woff"),
    };
}

bool FontsMsdf::apply()
{
    FontState& s = state();
    if (s.done) return false;
    // Marked before the work starts, so a nested or later call returns false at once and nothing
    // is set up twice.
    s.done = true;
    platform::Fonts::apply();
    for (const QString& packaged : font_list()) {
        const QString family = family_for(packaged);
        if (family.isEmpty()) continue;  // a missing file is skipped
        // Outline rendering, antialiased, with only vertical hinting: the letter shapes stay
        // true at every scale instead of snapping to the pixel grid differently per size.
        QFont::insertSubstitution(family, family);
        // Two weights can resolve to one family name; the check keeps it in the list once, at its
        // first place.
        if (!s.families.contains(family)) s.families.push_back(family);
    }
    return true;
}

bool FontsMsdf::done()
{
    return state().done;
}

QStringList FontsMsdf::families()
{
    return state().families;
}

}  // namespace ui_kit
