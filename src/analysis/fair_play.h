#pragma once

#include <QString>
#include <QStringView>
#include <functional>
#include <optional>

namespace analysis {

// The fair-play rule: no engine is consulted while a game between humans is running. The
// tests are class-level; the stage installs them as the guards of both engines and of the
// bot controller.
class FairPlay {
public:
    // What the rule reads of the stage, filled by the stage when asked.
    struct StageView {
        QString mode;                  // the stage mode: "home", "bot", "local", "ranked", …
        bool ranked_in_match = false;  // the ranked controller's in_match()
        bool casual_in_match = false;  // the casual controller's in_match()
        bool has_board = false;        // the stage's board (`game`) exists
        bool game_over = false;        // that board's game is over
    };
    // The stage as the guard sees it now; no value when there is no stage.
    using StageSource = std::function<std::optional<StageView>()>;

    // The stage modes in which people play each other.
    static bool is_human_mode(QStringView mode);

    // Engine use is forbidden for that role ("analysis" or "bot"): during a ranked or casual
    // match, in a human mode whose board is missing or still playing, and for the bot role
    // outside bot mode. Without a stage it is allowed.
    static bool engine_blocked(const std::optional<StageView>& stage, QStringView role);

    // A finished match record may be analysed, unless a human game is running.
    static bool can_analyze(bool record_finished, const std::optional<StageView>& stage);

    // A guard for an engine or the bot controller: true while the rule forbids that role.
    static std::function<bool()> guard(StageSource stage, QString role);

    // The console line printed for each refused engine consultation.
    static QString blocked_line(QStringView role);
};

}  // namespace analysis
