/*
 * Decides whether an engine may run or a game may be analysed, given the stage's current state.
 * engine_blocked and can_analyze share the test for a running human game, and guard wraps
 * engine_blocked as a callable bound to one role.
 */
#include "analysis/fair_play.h"

namespace analysis {

namespace {

// A human game on the stage's board that is still running (or no board to tell).
bool human_game_running(const FairPlay::StageView& stage)
{
    return FairPlay::is_human_mode(stage.mode) && (!stage.has_board || !stage.game_over);
}

}  // namespace

bool FairPlay::is_human_mode(QStringView mode)
{
    return mode == u"ranked" || mode == u"casual" || mode == u"online" || mode == u"local";
}

bool FairPlay::engine_blocked(const std::optional<StageView>& stage, QStringView role)
{
    if (!stage) return false;
    if (stage->ranked_in_match || stage->casual_in_match) return true;
    if (human_game_running(*stage)) return true;
    // The "bot" role is limited to bot games; other roles pass here.
    return role == u"bot" && stage->mode != u"bot";
}

bool FairPlay::can_analyze(bool record_finished, const std::optional<StageView>& stage)
{
    if (!record_finished) return false;
    if (!stage) return true;
    if (stage->ranked_in_match || stage->casual_in_match) return false;
    return !human_game_running(*stage);
}

std::function<bool()> FairPlay::guard(StageSource stage, QString role)
{
    // The stage is read anew at each call, so one guard follows the game as it changes; an empty
    // source counts as no stage and blocks nothing.
    return [stage = std::move(stage), role = std::move(role)] {
        return engine_blocked(stage ? stage() : std::nullopt, role);
    };
}

QString FairPlay::blocked_line(QStringView role)
{
    return QStringLiteral("FAIR PLAY: consulta de engine (%1) bloqueada — partida humana ativa")
        .arg(role);
}

}  // namespace analysis
