#pragma once

#include <QString>

namespace hub {

// The texts of the leagues page that follow from the catalog: each league's motto and what
// it rewards.
class LeagueTexts {
public:
    static QString motto(const QString& league_id);
    // The motto, a line break, then what the league rewards.
    static QString rewards_text(const QString& league_id);
};

}  // namespace hub
