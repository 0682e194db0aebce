/*
 * Loads font files into Qt's process-wide font database and builds QFont objects from what was
 * loaded. Registration walks a fixed table of role, package and weight and records the family name
 * Qt reports for each file in a shared map. The font helpers later look up the nearest recorded
 * weight there. Until registration has filled that map, the helpers use a fixed family name and
 * the family getters return an empty string.
 */
#include "platform/fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMap>
#include <cstdlib>

#include "platform/build_paths.h"

namespace platform {

namespace {

// Key of the shared family map; a role groups the weights of one typeface.
enum class Role { Title, Body, Condensed, Display, Pixel, Blackletter, Mono };

// One file to load: package and weight together form its path, and role says where its family is
// recorded.
struct FontFile {
    Role role;
    const char* package;  // the @fontsource package folder and file prefix
    int weight;
};

// The weights the screens use; latin files cover Portuguese and the typographic dashes.
inline constexpr FontFile FONT_FILES[] = {
    {Role::Title, "cinzel", 600},     {Role::Title, "cinzel", 700},
    {Role::Body, "alegreya", 500},    {Role::Body, "alegreya", 700},
    {Role::Condensed, "oswald", 400}, {Role::Condensed, "oswald", 600},
    {Role::Condensed, "oswald", 700}, {Role::Display, "grenze", 700},
    {Role::Pixel, "jersey-20", 400},  {Role::Blackletter, "jacquard-24", 400},
    {Role::Mono, "vt323", 400},
};

// What the font database knows is process-wide, so the families it gave us are too.
QMap<int, QString>& families(Role role)
{
    // operator[] adds an empty map for a role not seen yet. That insertion may move the other
    // entries, so do not hold a returned reference across a call for a different role.
    static QHash<int, QMap<int, QString>> by_role;
    return by_role[int(role)];
}

// Picks the family of the nearest registered weight. Weights are visited in ascending order and
// only a strictly smaller distance wins, so a tie goes to the lighter one: with 600 and 700
// loaded, 650 gives the family of 600.
QString family_for(Role role, int weight)
{
    const QMap<int, QString>& known = families(role);
    if (known.isEmpty()) return {};
    auto best = known.constBegin();
    for (auto it = known.constBegin(); it != known.constEnd(); ++it)
        if (std::abs(it.key() - weight) < std::abs(best.key() - weight)) best = it;
    return best.value();
}

// Follows the same nearest-weight and tie rule as family_for, so that family and weight come from
// the same file; change both together. With 500 and 700 loaded, 900 becomes 700. With nothing
// registered the requested weight comes back unchanged for the fallback family.
int weight_for(Role role, int weight)
{
    const QMap<int, QString>& known = families(role);
    int best = weight;
    // -1 means no candidate yet, since a real distance is never negative.
    int best_distance = -1;
    for (auto it = known.constBegin(); it != known.constEnd(); ++it) {
        const int distance = std::abs(it.key() - weight);
        if (best_distance < 0 || distance < best_distance) {
            best = it.key();
            best_distance = distance;
        }
    }
    return best;
}

QFont make_font(Role role, const char* fallback_family, QFont::StyleHint hint, int px, int weight)
{
    const QString family = family_for(role, weight);
    QFont font(family.isEmpty() ? QString::fromLatin1(fallback_family) : family);
    font.setStyleHint(hint);
    // Qt accepts only pixel sizes above zero, so 0 or less becomes 1.
    font.setPixelSize(std::max(px, 1));
    font.setWeight(QFont::Weight(weight_for(role, weight)));
    return font;
}

}  // namespace

QStringList Fonts::search_folders()
{
    QStringList folders;
    if (QCoreApplication::instance())
        folders.append(QCoreApplication::applicationDirPath() +
                       QStringLiteral("/fonts/@fontsource"));
    folders.append(QString::fromUtf8(SOURCE_FONTSOURCE_DIR));
    return folders;
}

int Fonts::register_from(const QString& fontsource_dir)
{
    int failures = 0;
    for (const FontFile& f : FONT_FILES) {
        // The package fills both uses of %2 and the weight fills %3, giving for example
        // "<dir>/cinzel/files/cinzel-latin-600-normal".
        const QString base = QStringLiteral("%1/%2/files/%2-latin-%3-normal")
                                 .arg(fontsource_dir, QLatin1String(f.package))
                                 .arg(f.weight);
        QString file = base + QStringLiteral(".woff2");
        if (!QFileInfo::exists(file)) file = base + QStringLiteral(".woff");
        // addApplicationFont also returns -1 on failure, so a missing file and an unreadable one
        // take the same failure path below.
        const int id = QFileInfo::exists(file) ? QFontDatabase::addApplicationFont(file) : -1;
        const QStringList names =
            id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        if (names.isEmpty()) {
            qCritical("[fontes] não carregou %s", qUtf8Printable(base + QStringLiteral(".woff2")));
            ++failures;
            continue;
        }
        // Inserting replaces an entry of the same weight, so registering again leaves no
        // duplicates here.
        families(f.role).insert(f.weight, names.first());
    }
    return failures;
}

bool Fonts::apply()
{
    // The static initialiser runs the lambda once. A failed result is kept too, so later calls do
    // not try again.
    static const bool ok = [] {
        const QStringList folders = search_folders();
        for (const QString& folder : folders) {
            if (!QFileInfo(folder).isDir()) continue;
            // The first folder that exists decides the result; the next one is tried only when
            // this one is absent.
            return register_from(folder) == 0;
        }
        qCritical(
            "[fontes] pasta das fontes não encontrada (%s); rode scripts/setup. "
            "Usando as fontes do sistema.",
            qUtf8Printable(folders.join(QStringLiteral(", "))));
        return false;
    }();
    return ok;
}

QFont Fonts::title_font(int px, int weight)
{
    return make_font(Role::Title, "Cinzel", QFont::Serif, px, weight);
}

QFont Fonts::body_font(int px, int weight)
{
    return make_font(Role::Body, "Alegreya", QFont::Serif, px, weight);
}

QFont Fonts::display_font(int px, int weight)
{
    return make_font(Role::Display, "Grenze", QFont::Serif, px, weight);
}

QFont Fonts::pixel_font(int px)
{
    return make_font(Role::Pixel, "Jersey 20", QFont::SansSerif, px, QFont::Normal);
}

QFont Fonts::blackletter_font(int px)
{
    return make_font(Role::Blackletter, "Jacquard 24", QFont::Serif, px, QFont::Normal);
}

QFont Fonts::mono_font(int px)
{
    return make_font(Role::Mono, "VT323", QFont::Monospace, px, QFont::Normal);
}

QString Fonts::display_family(int weight)
{
    return family_for(Role::Display, weight);
}

QFont Fonts::condensed_font(int px, int weight)
{
    return make_font(Role::Condensed, "Oswald", QFont::SansSerif, px, weight);
}

QString Fonts::title_family(int weight)
{
    return family_for(Role::Title, weight);
}

QString Fonts::body_family(int weight)
{
    return family_for(Role::Body, weight);
}

QString Fonts::condensed_family(int weight)
{
    return family_for(Role::Condensed, weight);
}

}  // namespace platform
