#pragma once

#include <QString>
#include <QVariantMap>
#include <array>

namespace ranked {

// The player's standing in each of the four ranked rhythms, and the one summary of a rhythm
// every page shows (the profile page's cells among them). The game server's account state (`ranked`, keyed by mode id) is the truth and
// is read with `load_account`; the old local file ranked_foundation.cfg is still read when
// present, as a fallback for a player who is not signed in.
class Progression {
public:
    struct Mode {
        const char* id;
        const char* name;
        int minutes;
        const char* server_id;  // the account state's key
    };
    static constexpr std::array<Mode, 4> MODES{{
        {"blitz", "Relâmpago", 3, "ranked_3min"},
        {"rapid", "Rápida", 5, "ranked_5min"},
        {"normal", "Normal", 10, "ranked_10min"},
        {"classical", "Convencional", 20, "ranked_20min"},
    }};
    struct Standing {
        int league = 0;
        int lp = 0;
        int wins = 0;
        int losses = 0;
        int draws = 0;
        int games = 0;
        int highest_league = 0;
    };
    inline static constexpr char FILE_NAME[] = "ranked_foundation.cfg";

    // The default path: ranked_foundation.cfg in the per-user data folder.
    static QString default_path();
    // Reads the file; a missing or unreadable file changes nothing.
    void load_local(const QString& path = default_path());
    // Takes the account state's `ranked` map: `pl` is read as `lp`, `matches` as `games`;
    // rhythms the map lacks keep what they had.
    void load_account(const QVariantMap& ranked);
    const Standing& standing(const QString& rhythm_id) const;
    // The rhythm's name ("Relâmpago"), empty for an unknown id.
    static QString title(const QString& rhythm_id);
    // Three lines under the name: minutes, league and PL; the counts; the highest league.
    QString summary(const QString& rhythm_id) const;

private:
    static Standing _clamped(Standing s);
    std::array<Standing, 4> _standings{};
};

}  // namespace ranked
