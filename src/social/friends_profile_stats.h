#pragma once

#include <QJsonObject>
#include <QString>
#include <array>

namespace social {

// The numbers of a player's profile page, as plain functions of the server's record: the
// ranked rhythms and their names, the league names by index, the best rhythm and the win
// percentages.
struct FriendsProfileStats {
    struct Rhythm {
        const char* id;
        const char* name;
    };
    static constexpr std::array<Rhythm, 4> RHYTHMS{{{"ranked_3min", "RELÂMPAGO"},
                                                    {"ranked_5min", "RÁPIDA"},
                                                    {"ranked_10min", "NORMAL"},
                                                    {"ranked_20min", "CONVENCIONAL"}}};
    struct Mode {
        const char* id;
        const char* name;
    };
    static constexpr std::array<Mode, 3> MODES{
        {{"casual", "RIVORU CASUAL"}, {"xeque", "XEQUE"}, {"marcha", "MARCHA"}}};

    static int clamp_league(int index);
    // "Madeira" .. "Challenger" for an index (clamped) and the league id ("madeira" ..).
    static QString league_name(int index);
    static QString league_id(int index);

    // The `ranked` object of a record (empty when missing or not an object), one rhythm's
    // stats (empty when missing).
    static QJsonObject ranked_of(const QJsonObject& profile);
    static QJsonObject rhythm_of(const QJsonObject& profile, int rhythm);
    static int matches(const QJsonObject& stats);
    // Among the rhythms with matches, the one with the largest league x 1000 + PL, the earlier
    // on a tie; -1 when none has matches.
    static int best_rhythm(const QJsonObject& profile);

    // 0 for no games, else 100 x wins / count to the nearest whole number, halves away from 0.
    static int percent(int wins, int count);
    // "%dV · %dD · %dE".
    static QString record_text(const QJsonObject& stats);
};

}  // namespace social
