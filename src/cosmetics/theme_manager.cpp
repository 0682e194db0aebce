/*
 * Decides which theme and piece set the board wears and pushes each change to the target: board
 * look, forest, home art, backdrop, pieces and layout. The active ids are what is on show, while
 * the saved ids are the choice to come back to and what the settings file receives. Choices pass
 * through apply_theme and apply_piece_set, which check the unlocks again before touching anything;
 * sync_unlocks and revalidate bring the two pairs back together when the unlocks move. setup has
 * to run first, because it supplies the target, the classic pictures and the path that saving
 * uses.
 */
#include "cosmetics/theme_manager.h"

#include <QStringList>
#include <algorithm>

#include "cosmetics/board_colors.h"
#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace cosmetics {

namespace {

const QString SECTION = QStringLiteral("visual");
const QString KEY_THEME = QStringLiteral("theme");
const QString KEY_PIECES = QStringLiteral("pieces");
constexpr double BOARD_UNITS = 600.0;  // the board's side in board units

bool is_wood(const QString& id)
{
    return id == QLatin1String(ThemeManager::WOOD);
}

}  // namespace

ThemeManager::ThemeManager(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void ThemeManager::setup(ThemeTarget* target, const QString& settings_path)
{
    _target = target;
    // Taken before any set is applied: these pictures are what "classic" and the fallback in
    // apply_piece_set put back later.
    if (_target) classic_pieces = _target->board_piece_textures();
    if (_target) _target->set_backdrop(nullptr);
    _path = settings_path.isEmpty() ? platform::DataDir::file(QString::fromLatin1(FILE_NAME))
                                    : settings_path;
    const platform::IniSettings file(_path);
    const QString stored_theme = file.string_value(SECTION, KEY_THEME, QString::fromLatin1(WOOD));
    const QString stored_pieces = file.string_value(SECTION, KEY_PIECES);
    // The saved choice is reset before _save can run, so a rewrite stores wood and an empty piece
    // set, not the values just read.
    saved_theme = QString::fromLatin1(WOOD);
    saved_piece_set.clear();
    migrated_classic = stored_pieces == QLatin1String(CLASSIC);
    // Every start begins on wood: a file that remembers more is rewritten.
    if (!is_wood(stored_theme) || !stored_pieces.isEmpty() || !file.has(SECTION, KEY_THEME))
        _save();
    // With wood already active, as on a new manager, this returns early and pushes nothing to the
    // target.
    apply_theme(QString::fromLatin1(WOOD), false);
    _restore_piece_set();
}

bool ThemeManager::review_requested(const QStringList& user_args, const QString& page_query)
{
    return user_args.contains(QString::fromLatin1(REVIEW_ARG)) ||
           page_query.contains(QString::fromLatin1(REVIEW_QUERY));
}

// Gives the first league whose reward is this theme. Ids no league awards get NO_LEAGUE, which
// lies above any clamped unlock index and so keeps them locked in _unlocked.
int ThemeManager::league_index_for_theme(const QString& theme_id)
{
    for (int i = 0; i < league::Catalog::COUNT; ++i)
        if (league::Catalog::theme_for(league::Catalog::IDS[size_t(i)]) == theme_id) return i;
    return NO_LEAGUE;
}

// The order of the tests carries the rule: wood and classic are open to everyone, review mode
// opens catalog themes except exclusive ones, then founder and club themes ask the hub, and the
// rest compare leagues. With an unlock index of 3, the themes of leagues 0 to 3 are open.
bool ThemeManager::_unlocked(const QString& id, bool review) const
{
    if (is_wood(id) || id == QLatin1String(CLASSIC)) return true;
    const QString exclusive = ThemeCatalog::exclusive_of(id);
    if (review && ThemeCatalog::has_theme(id) && exclusive.isEmpty()) return true;
    const UnlockSource* hub = _target ? _target->unlocks() : nullptr;
    if (exclusive == QLatin1String("founder")) return hub && hub->is_founder();
    if (exclusive == QLatin1String("club")) return hub && hub->club_active();
    return league_index_for_theme(id) <= _unlock_index;
}

bool ThemeManager::is_unlocked(const QString& id) const
{
    return _unlocked(id, review_all);
}

bool ThemeManager::truly_unlocked(const QString& id) const
{
    return _unlocked(id, false);
}

void ThemeManager::sync_unlocks(int index, bool confirmed)
{
    // An index outside the catalog is pulled to its nearest end, so -1 becomes 0. The synced
    // values start at -1, which neither a clamped index nor a converted bool can equal, so the
    // first call counts as a move.
    _unlock_index = std::clamp(index, 0, league::Catalog::COUNT - 1);
    // The account chip refreshes often: only a change of the unlocks brings the saved theme
    // back, so a theme on show without saving (a bot match's wood) stays until its owner
    // restores it. A theme that became locked always goes.
    const bool moved = _synced_index != _unlock_index || _synced_confirmed != int(confirmed);
    _synced_index = _unlock_index;
    _synced_confirmed = int(confirmed);
    if (moved && is_unlocked(saved_theme)) {
        if (saved_theme != active_theme) apply_theme(saved_theme, true);
    } else if (!is_unlocked(saved_theme) && ((moved && confirmed) || !is_unlocked(active_theme))) {
        // Reached when the saved theme is locked. Saving here replaces that choice with wood, so
        // an unconfirmed index does it only if the theme on show is locked too; otherwise the
        // saved choice waits for a confirmed change.
        apply_theme(QString::fromLatin1(WOOD), true);
    }
    if (!is_unlocked(active_piece_set)) apply_piece_set(active_theme);
}

// Unlike sync_unlocks, this brings the saved theme back on every call, without waiting for a
// change of the unlocks. It applies without persisting, so falling back to wood here keeps the
// saved choice.
void ThemeManager::revalidate()
{
    if (is_unlocked(saved_theme) && saved_theme != active_theme)
        apply_theme(saved_theme, false);
    else if (!is_unlocked(active_theme))
        apply_theme(QString::fromLatin1(WOOD), false);
    _restore_piece_set();
}

bool ThemeManager::choose_theme(const QString& theme_id)
{
    if (!ThemeCatalog::has_theme(theme_id) || !is_unlocked(theme_id)) return false;
    if (!apply_theme(theme_id, true)) return false;
    // apply_theme picks the pieces itself, except when it returns early for a theme already on
    // show; this covers that case.
    _restore_piece_set();
    return true;
}

bool ThemeManager::choose_piece_set(const QString& piece_set_id)
{
    // The empty id means "follow the theme". The saved set is cleared first, so later theme
    // changes bring their own pieces.
    if (piece_set_id.isEmpty()) {
        saved_piece_set.clear();
        _save();
        return apply_piece_set(active_theme);
    }
    if (!apply_piece_set(piece_set_id)) return false;
    if (!truly_unlocked(piece_set_id)) return true;  // on show only, as review mode opened it
    // Stores the id that was asked for, even if apply_piece_set had to show the classic pieces in
    // its place.
    saved_piece_set = piece_set_id;
    _save();
    return true;
}

// Every refusal comes before the first change of state, so a false result leaves the screen, the
// saved choice and the file as they were.
bool ThemeManager::apply_theme(const QString& theme_id, bool persist)
{
    if (!ThemeCatalog::has_theme(theme_id) || !is_unlocked(theme_id)) return false;
    // A theme on show without being saved still goes on when `persist` is set, since the save is
    // then outstanding.
    if (theme_id == active_theme && (!persist || saved_theme == theme_id)) return true;
    const ThemeCatalog::Theme theme = ThemeCatalog::get_theme(theme_id);
    const QString home_path = theme.free_arena ? theme.arena_path : theme.home_path;
    const auto home = ThemeCatalog::texture(home_path);
    const auto arena = ThemeCatalog::texture(theme.arena_path);
    // Art still to be downloaded: the theme cannot show yet.
    if (!is_wood(theme_id) && (!home || !arena)) return false;
    // Set before the pieces are applied: apply_piece_set lets only the active theme's own set fall
    // back to the classic pictures.
    active_theme = theme_id;
    // A theme open merely through review mode is shown but not remembered.
    if (persist && truly_unlocked(theme_id)) {
        saved_theme = theme_id;
        _save();
    }
    if (_target) {
        if (home) _target->hub_apply_theme(home_path, theme_id);
        _target->set_board_theme(theme_id);
        _target->show_forest(is_wood(theme_id));
    }
    _backdrop = is_wood(theme_id) ? nullptr : arena;
    if (_target) _target->set_backdrop(_backdrop);
    // The player's own piece choice wins over the theme's set, as long as it is unlocked and its
    // pictures can be had.
    const bool saved_set = !saved_piece_set.isEmpty() && is_unlocked(saved_piece_set) &&
                           apply_piece_set(saved_piece_set);
    if (!saved_set) apply_piece_set(theme_id);
    if (_target) _target->relayout();
    // A successful apply_piece_set has emitted this signal too, so listeners can hear twice about
    // one theme change; this emission comes after the relayout.
    emit theme_changed(active_theme, active_piece_set);
    return true;
}

bool ThemeManager::apply_piece_set(const QString& piece_set_id)
{
    QString id = piece_set_id;
    if (id != QLatin1String(CLASSIC) && !ThemeCatalog::has_theme(id)) return false;
    if (!is_unlocked(id)) return false;
    QHash<QString, QImage> textures =
        id == QLatin1String(CLASSIC) ? classic_pieces : ThemeCatalog::piece_textures(id);
    // A set counts as usable only with all twelve pictures; a partial one is never handed to the
    // board.
    if (textures.size() != 12) {
        // A theme's own set that cannot be cut leaves the board on the classic pieces.
        if (id != active_theme) return false;
        textures = classic_pieces;
        id = QString::fromLatin1(CLASSIC);
    }
    if (_target) _target->set_board_piece_textures(textures);
    active_piece_set = id;
    emit theme_changed(active_theme, active_piece_set);
    return true;
}

// Prefers the saved set when it is open and not yet worn. Otherwise it steps in only if the set on
// show has become locked, replacing it with the active theme's.
void ThemeManager::_restore_piece_set()
{
    if (!saved_piece_set.isEmpty() && saved_piece_set != active_piece_set &&
        is_unlocked(saved_piece_set)) {
        apply_piece_set(saved_piece_set);
    } else if (!is_unlocked(active_piece_set)) {
        apply_piece_set(active_theme);
    }
}

void ThemeManager::_save()
{
    platform::IniSettings file(_path);
    file.set_value(SECTION, KEY_THEME, saved_theme);
    file.set_value(SECTION, KEY_PIECES, saved_piece_set);
}

// ---------------------------------------------------------------- backdrop

QPointF ThemeManager::reference_point(const QString& theme_id, QSizeF art)
{
    // These points are in the art's own pixels from its top left corner, so they fit art of one
    // size; changed art needs them measured again.
    if (theme_id == QLatin1String("iron")) return {836, 491};
    if (theme_id == QLatin1String("bronze")) return {836, 477};
    if (theme_id == QLatin1String("silver")) return {837, 463};
    if (theme_id == QLatin1String("gold")) return {836, 500};
    return {art.width() / 2.0, art.height() / 2.0};
}

double ThemeManager::painted_board_width(const QString& theme_id)
{
    // Measured in art pixels, like the reference point. backdrop_placement divides by this width,
    // so it must not be zero.
    if (theme_id == QLatin1String("bronze")) return 440;
    if (theme_id == QLatin1String("silver")) return 461;
    if (theme_id == QLatin1String("gold")) return 458;
    return 548;
}

// Finds the scale and centre that put the art's reference point on the chosen screen point, the
// board's centre on a phone and the screen's elsewhere.
ThemeManager::Placement ThemeManager::backdrop_placement(const QString& theme_id, QSizeF art,
                                                         const ThemeTarget::BoardView& view)
{
    const QPointF r = reference_point(theme_id, art);
    const double w = view.visible.width() / 2.0;
    const double h = view.visible.height() / 2.0;
    const auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
    // The smallest scale at which the art reaches all four edges with its reference point at the
    // screen's centre. For 1600 x 900 art, point (836, 500) and a 1920 x 1080 area, the ratios are
    // 1.15, 1.26, 1.08 and 1.35; the bottom side is shortest, so 1.35 wins.
    const double cover = std::max({ratio(w, r.x()), ratio(w, art.width() - r.x()),
                                   ratio(h, r.y()), ratio(h, art.height() - r.y())});
    Placement out;
    // Matches the painted board to the real one: at board scale 1, gold needs 600 / 458 = 1.31. A
    // larger cover takes precedence, so no edge is left bare.
    double factor = std::max(cover, view.board_scale * BOARD_UNITS / painted_board_width(theme_id));
    if (ThemeCatalog::get_theme(theme_id).free_arena && ThemeCatalog::has_theme(theme_id))
        factor = cover;
    const QPointF screen_centre(w, h);
    // Here the rule is turned round: the art merely covers and the board follows it. A cover of
    // 1.2 gives a board scale of 620 * 1.2 / 600 = 1.24.
    if (theme_id == QLatin1String("bronze") && !view.mobile) {
        factor = cover;
        out.board_scale = BRONZE_DESK_BOARD * factor / BOARD_UNITS;
    }
    out.scale = factor;
    const QPointF chosen = view.mobile ? view.board_centre : screen_centre;
    // The backdrop is placed by its middle, so the scaled distance from the reference point to the
    // middle is added. With 1600 x 900 art, point (836, 500) and factor 1.35, that is (-48.6,
    // -67.5).
    out.centre = chosen + (QPointF(art.width() / 2.0, art.height() / 2.0) - r) * factor;
    return out;
}

// Does nothing under wood, which has no backdrop. The bronze desktop factor does not depend on the
// board's current scale, so running this again after place_board gives the same result.
void ThemeManager::layout()
{
    if (!_backdrop || !_target) return;
    const auto view = _target->board_view();
    if (!view) return;
    const Placement placed = backdrop_placement(active_theme, QSizeF(_backdrop->size()), *view);
    if (placed.board_scale) _target->place_board(*placed.board_scale);
    _target->place_backdrop(placed.centre, placed.scale);
}

}  // namespace cosmetics
