/*
 * Builds the lists of universes and piece sets a player can choose from, and the picture for each.
 * The theme table gives ids and titles, while the manager passed in tells what is selected and
 * unlocked; nothing is stored here, so a list shows the manager's state at the time of the call.
 * The pictures are fetched separately by id.
 */
#include "cosmetics/theme_choices.h"

#include "cosmetics/theme_catalog.h"
#include "cosmetics/theme_manager.h"
#include "league/catalog.h"

namespace cosmetics {

namespace {

ThemeChoice choice(const ThemeManager& m, const QString& id, const QString& title, bool selected)
{
    ThemeChoice c;
    c.id = id;
    c.title = title.toUpper();
    c.selected = selected;
    c.locked = !id.isEmpty() && !m.is_unlocked(id);  // following the universe is always open
    if (c.locked) c.hint = ThemeChoices::lock_hint(id);
    return c;
}

}  // namespace

QString ThemeChoices::lock_hint(const QString& id)
{
    // Exclusive themes are answered first, as their records carry no unlock league. An index past
    // the last league has no name to show, so the hint stays empty.
    const QString exclusive = ThemeCatalog::exclusive_of(id);
    if (exclusive == QLatin1String("founder")) return QStringLiteral("Exclusivo do Pacote Fundador");
    if (exclusive == QLatin1String("club")) return QStringLiteral("Exclusivo do Club VELDOR");
    const int league = ThemeManager::league_index_for_theme(id);
    if (league >= league::Catalog::COUNT) return {};
    return QStringLiteral("Alcance a liga %1 no Ranked").arg(league::Catalog::name_at(league));
}

QList<ThemeChoice> ThemeChoices::universes(const ThemeManager& m)
{
    QList<ThemeChoice> out;
    const auto add = [&](QStringView id) {
        const ThemeCatalog::Theme t = ThemeCatalog::get_theme(id);
        out << choice(m, t.id, t.name, m.active_theme == t.id);
    };
    // These three lead the list, and the loop skips them so that none appears twice. The others
    // follow in catalog order, from iron to challenger.
    for (QStringView id : {u"wood", u"club", u"fundador"}) add(id);
    for (const auto& r : ThemeCatalog::THEME_DATA)
        if (r.exclusive.isEmpty() && r.id != u"wood") add(r.id);
    return out;
}

QList<ThemeChoice> ThemeChoices::piece_sets(const ThemeManager& m)
{
    QList<ThemeChoice> out;
    // An empty saved set means the pieces follow the universe, which selects the first entry.
    const QString saved = m.saved_piece_set;
    out << choice(m, QString(), QStringLiteral("Acompanhar o cenário"), saved.isEmpty());
    out << choice(m, QString::fromLatin1(ThemeManager::CLASSIC), QStringLiteral("Clássicas"),
                  saved == QLatin1String(ThemeManager::CLASSIC));
    // Holds back the league sets so that the exclusive ones come first: after the two fixed
    // entries the order is fundador, club, then iron to challenger.
    QList<ThemeChoice> rest;
    for (const auto& r : ThemeCatalog::THEME_DATA) {
        // Wood's set is the classic one again.
        if (r.id == u"wood") continue;
        const QString id = r.id.toString();
        ThemeChoice c = choice(m, id, r.name.toString(), saved == id);
        if (!r.exclusive.isEmpty())
            out << c;
        else
            rest << c;
    }
    out << rest;
    return out;
}

QImage ThemeChoices::universe_picture(const QString& id)
{
    // An id outside the catalog shows wood's arena, because get_theme falls back to wood.
    const auto art = ThemeCatalog::texture(ThemeCatalog::get_theme(id).arena_path);
    return art ? *art : QImage();
}

QImage ThemeChoices::piece_picture(const ThemeManager& m, const QString& id)
{
    // The entry that follows the universe has no picture of its own.
    if (id.isEmpty()) return {};
    if (id == QLatin1String(ThemeManager::CLASSIC) || id == QLatin1String(ThemeManager::WOOD))
        return m.classic_pieces.value(QStringLiteral("wK"));
    const auto atlas = ThemeCatalog::texture(ThemeCatalog::get_theme(id).pieces_path);
    if (!atlas || atlas->isNull()) return {};
    // The king's cell of the white row, uncut: the tile fits it whole.
    const int w = atlas->width() / ThemeCatalog::ATLAS_COLUMNS;
    const int h = atlas->height() / ThemeCatalog::ATLAS_ROWS;
    // Column 5 is "K" in PIECE_ORDER. A 600 x 200 atlas gives the cell (500, 0, 100, 100); an
    // atlas under 6 pixels wide gives an empty region and so a null image. The view keeps the
    // atlas alive after this returns.
    return ThemeCatalog::region_view(atlas, QRect(5 * w, 0, w, h));
}

}  // namespace cosmetics
