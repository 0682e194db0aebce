#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace hub {

// The account's ranked map (rhythm -> league, pl, highest_league) reduced to the one standing
// the home shows: the highest league, then the most league points, an earlier rhythm winning
// a full tie. And the texts of the leagues page that follow from the catalog.
class RankedStanding {
public:
    // {league 0..10, pl 0..100, mode, highest league..10}, or empty without any standing.
    static QVariantMap best(const QVariant& ranked);
    // The greatest highest league over every rhythm (the unlock index), 0 without any. Frames,
    // board colours and the league tiles all follow this one index.
    static int unlock_index(const QVariantMap& ranked);
    static QString motto(const QString& league_id);
    // The motto, a line break, then what the league rewards.
    static QString rewards_text(const QString& league_id);
};

}  // namespace hub
