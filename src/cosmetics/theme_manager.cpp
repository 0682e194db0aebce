#include "cosmetics/theme_manager.h"

#include <QStringList>

#include "cosmetics/theme_catalog.h"
#include "league/catalog.h"
#include "platform/data_dir.h"
#include "platform/ini_settings.h"

namespace cosmetics {

ThemeManager::ThemeManager(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

void ThemeManager::setup(ThemeTarget* target, const QString& settings_path)
{
    _target = target;
    _path = settings_path.isEmpty() ? platform::DataDir::file(QString::fromLatin1(FILE_NAME))
                                    : settings_path;
    const platform::IniSettings file(_path);
    _saved =
        file.string_value(QStringLiteral("theme"), QStringLiteral("id"), QString::fromLatin1(WOOD));
    migrated_classic = file.string_value(QStringLiteral("theme"), QStringLiteral("pieces")) ==
                       QLatin1String("classic");
    if (_target) _classic = _target->board_piece_textures();
    apply_theme(QString::fromLatin1(WOOD), false);
    _save();
}

bool ThemeManager::review_requested(const QStringList& user_args)
{
    return user_args.contains(QString::fromLatin1(REVIEW_ARG));
}

bool ThemeManager::is_unlocked(const QString& theme_id) const
{
    if (!ThemeCatalog::has_theme(theme_id)) return false;
    if (review_all) return true;
    const ThemeCatalog::Theme theme = ThemeCatalog::get_theme(theme_id);
    if (theme.unlock_league == QLatin1String("wood")) return true;
    if (!theme.exclusive.isEmpty() || theme.unlock_league.isEmpty()) return false;
    const int needed = league::Catalog::index_of(theme.unlock_league);
    return needed >= 0 && needed <= _unlock_index;
}

void ThemeManager::revalidate()
{
    if (is_unlocked(_saved)) {
        if (_saved != active_theme) apply_theme(_saved, false);
    } else if (!is_unlocked(active_theme)) {
        apply_theme(QString::fromLatin1(WOOD), false);
    }
}

void ThemeManager::sync_unlocks(int index, bool confirmed)
{
    _unlock_index = qBound(0, index, league::Catalog::COUNT - 1);
    // The player's choice comes back when the unlocks changed (a new league, a confirmed
    // account); between changes a theme applied without saving (a bot match's wood, the league
    // review) stays until its owner restores it.
    const bool moved = _synced_index != _unlock_index || _synced_confirmed != int(confirmed);
    _synced_index = _unlock_index;
    _synced_confirmed = int(confirmed);
    if (moved && is_unlocked(_saved)) {
        if (_saved != active_theme) apply_theme(_saved, false);
    } else if ((moved && confirmed && !is_unlocked(_saved)) || !is_unlocked(active_theme)) {
        if (active_theme != QLatin1String(WOOD)) apply_theme(QString::fromLatin1(WOOD), false);
    }
}

bool ThemeManager::apply_theme(const QString& theme_id, bool persist)
{
    if (!ThemeCatalog::has_theme(theme_id) || !is_unlocked(theme_id)) return false;
    const ThemeCatalog::Theme theme = ThemeCatalog::get_theme(theme_id);
    active_theme = theme_id;
    active_piece_set = theme_id;
    if (_target) {
        _target->set_home_art(theme.home_path);
        _target->set_board_theme(theme_id);
        _target->show_forest(theme_id == QLatin1String(WOOD));
        QHash<QString, QImage> pieces = ThemeCatalog::piece_textures(theme_id);
        if (pieces.isEmpty()) pieces = _classic;
        if (!pieces.isEmpty()) _target->set_board_piece_textures(pieces);
        _target->relayout();
    }
    if (persist) {
        _saved = theme_id;
        _save();
    }
    emit theme_changed(active_theme, active_piece_set);
    return true;
}

void ThemeManager::layout()
{
}

void ThemeManager::_save()
{
    platform::IniSettings file(_path);
    file.set_value(QStringLiteral("theme"), QStringLiteral("id"), _saved);
    file.set_value(QStringLiteral("theme"), QStringLiteral("pieces"), active_piece_set);
}

}  // namespace cosmetics
