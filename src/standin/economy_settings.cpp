/*
 * Lays the settings file over the values the object already holds: each key falls back to its
 * field's present value, so a missing key changes nothing.
 */
#include "standin/economy_settings.h"

#include <QDateTime>
#include <QSettings>

namespace standin {

void EconomySettings::read(const QSettings& s)
{
    enabled = s.value("economy/enabled", enabled).toBool();
    // A value that is no whole number, or lies below `least`, is dropped and the field stays as it
    // was.
    const auto number = [&](const char* key, int& field, int least) {
        bool ok = false;
        const int v = s.value(QLatin1StringView(key), field).toInt(&ok);
        if (ok && v >= least) field = v;
    };
    number("economy/win", crowns.win, 0);
    number("economy/play", crowns.play, 0);
    number("economy/daily", crowns.daily, 0);
    number("economy/streak3", crowns.streak3, 0);
    number("economy/streak7", crowns.streak7, 0);
    number("economy/min_moves", crowns.min_moves, 0);
    number("economy/match_cap", crowns.match_cap, 0);
    number("economy/club_bonus_pct", crowns.club_bonus_pct, 0);
    number("economy/creator_gift", creator_gift, 0);
    number("economy/creator_days", link_days, 1);
    number("pass/xp_win", xp.win, 0);
    number("pass/xp_play", xp.play, 0);
    number("pass/xp_mission", xp.mission, 0);
    number("pass/xp_daily", xp.daily, 0);
    // Lengths and level sizes need at least 1: a file with 0 days keeps the default 56.
    number("pass/days", season_days, 1);
    number("pass/levels", main_levels, 1);
    number("pass/bonus_levels", bonus_levels, 0);
    number("pass/xp_per_level", xp_per_level, 1);
    season_name = s.value("pass/name", season_name).toString();
    const QDateTime start =
        QDateTime::fromString(s.value("pass/start").toString(), Qt::ISODate);
    // A missing or unreadable date keeps the earlier start. A date written without an offset is
    // taken as local time.
    if (start.isValid()) season_start_s = start.toSecsSinceEpoch();
}

}  // namespace standin
