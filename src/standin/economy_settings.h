#pragma once

#include <QString>

#include "protocol/crowns.h"
#include "protocol/pass.h"
#include "protocol/tourn.h"

class QSettings;

namespace standin {

// The economy's numbers, from the settings file.
struct EconomySettings {
    // The [economy] and [pass] sections; a value that does not fit keeps the one before.
    void read(const QSettings& s);

    bool enabled = true;
    protocol::crowns::Rules crowns;
    protocol::pass::XpRules xp;
    protocol::tourn::Rules tourn;
    QString season_name = QStringLiteral("Temporada da Coroa");
    // Unix seconds of the first season's start; seasons follow one another.
    qint64 season_start_s = 1798761600;  // 2027-01-01 00:00 UTC
    int season_days = 56;
    int main_levels = 30;
    int bonus_levels = 5;
    int xp_per_level = 150;
    int link_days = 30;
    int creator_gift = 100;
};

}  // namespace standin
