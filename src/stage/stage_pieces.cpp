// The match presentation pieces the stage shows (result overlay, plaque, material balance,
// leave modal, forest scenery, bot result and first rival modals): made, filled and asked
// here, so the rest of the stage talks to them through these few calls.
#include <QDialog>

#include "bot/bot_crowns.h"
#include "bot/bot_ladder.h"
#include "bot/controller.h"
#include "bot/first_rival_modal.h"
#include "bot/reward_modal.h"
#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "ranked/board_skin.h"
#include "stage/ambient_life.h"
#include "stage/analysis_entry.h"
#include "stage/game_result_overlay.h"
#include "stage/match_clocks.h"
#include "stage/match_plaque.h"
#include "stage/material_hud.h"
#include "stage/medieval_modal.h"
#include "stage/stage.h"
#include "telemetry/events.h"
#include "ui_kit/picture_node.h"
#include "hub/home_host.h"
#include "world/world.h"

namespace stage {

void Stage::_create_match_pieces()
{
    match_plaque = new MatchPlaque(navigation);
    match_plaque->setObjectName(QStringLiteral("MatchPlaque"));
    match_plaque->hide();
    // The balance covers the whole screen and draws only its two strips: its own layer lets
    // every click through to the board.
    material_layer = new platform::CanvasLayer(platform::LAYER_STAGE_NAVIGATION, this,
                                               platform::CanvasLayer::Input::PassAll);
    material_layer->setObjectName(QStringLiteral("MaterialLayer"));
    material_layer->show();
    material_hud = new MaterialHud(material_layer);
    material_hud->setObjectName(QStringLiteral("MaterialHud"));
    material_hud->game = game;
    material_hud->bind_clock(&clock);
    material_hud->hide();
    // Both clocks of a bot match, read from the controller every frame.
    match_clocks = new MatchClocks(material_layer);
    match_clocks->setObjectName(QStringLiteral("MatchClocks"));
    match_clocks->source = [this]() -> std::optional<MatchClocks::Reading> {
        // The table skin shows the clocks bare on its cards; the phone HUD has its own.
        const bool skin = mobile_hud_on();
        if (_modes.mode() != QLatin1String("bot") || !game->isVisible() || skin || !_s->bot_controller->active ||
            _s->bot_controller->local_mode)
            return std::nullopt;
        const bot::LocalClock& c = _s->bot_controller->clock();
        const char me = _s->bot_controller->human_color;
        const char them = chess::Rules::other(me);
        const bool playing = _s->bot_controller->status == bot::Controller::STATUS_PLAYING;
        return MatchClocks::Reading{{c.remaining_ms(them), playing && c.active() == them},
                                    {c.remaining_ms(me), playing && c.active() == me}};
    };
    match_clocks->bind_clock(&clock);
    modal_layer = new platform::CanvasLayer(platform::LAYER_STAGE_MODAL, this);
    modal_layer->setObjectName(QStringLiteral("StageModal"));
    modal_layer->show();
    medieval_modal = new MedievalModal(modal_layer, _assets);
    medieval_modal->setup(navigation_dialog, [this] { return _modes.mode(); });
}

void Stage::_create_result_overlay()
{
    result_overlay = new GameResultOverlay(this, _assets);
    result_overlay->set_light_backdrop(_options.tags.web && mobile_layout.active());
    _create(result_overlay);
    result_overlay->bind_clock(&clock);
    connect(result_overlay, &GameResultOverlay::dismissed, this, [this] { _run_after_overlay(); });
}

void Stage::_create_reward_modal()
{
    reward_modal = new bot::RewardModal(this, _assets);
    reward_modal->setObjectName(QStringLiteral("BotRewardModal"));
    reward_modal->avatar_for = [this](const QString& id) { return home->avatar_texture(id); };
    reward_modal->is_mobile = [this] { return mobile_layout.active(); };
    reward_modal->can_analyze = [this] { return _analysis_entry->analysis_available(); };
    _create(reward_modal);
    reward_modal->bind_clock(&clock);
    connect(reward_modal, &bot::RewardModal::advance_requested, this, [this](const QString& next) {
        const QString name = _ladder_name(next);
        telemetry::Events::send(_s->account, QStringLiteral("next_challenge"),
                                {{QStringLiteral("bot"), name.isEmpty() ? next : name}});
        start_bot_match(next, last_bot_side);
    });
    connect(reward_modal, &bot::RewardModal::replay_requested, this,
            [this](const QString& id) { start_bot_match(id, last_bot_side); });
    connect(reward_modal, &bot::RewardModal::home_requested, this, &Stage::open_home);
    connect(reward_modal, &bot::RewardModal::analyze_requested, _analysis_entry.get(),
            &AnalysisEntry::open_analysis);
}

void Stage::_create_ambient_life()
{
    ambient_life = new AmbientLife(forest);
    ambient_life->setObjectName(QStringLiteral("AmbientLife"));
    _create(ambient_life);
    ambient_life->bind_clock(&clock);
}

bool Stage::_overlay_showing() const
{
    return result_overlay && (result_overlay->is_showing() || result_overlay->isVisible());
}

void Stage::_overlay_show(const QString& result)
{
    shown_results.append(QStringLiteral("overlay:") + result);
    if (result_overlay) result_overlay->show_result(result);
}

void Stage::_run_after_overlay()
{
    if (_overlay_showing()) return;
    const auto actions = std::move(_after_overlay_actions);
    _after_overlay_actions.clear();
    for (const auto& action : actions) action();
}

void Stage::_plaque_set_info()
{
    if (!match_plaque) return;
    const QString id = bot::BotLadder::is_bot_id(_s->bot_controller->bot_id())
                           ? _s->bot_controller->bot_id()
                           : _s->bot_controller->difficulty();
    const QString king =
        _s->bot_controller->human_color == chess::BLACK ? QStringLiteral("bK") : QStringLiteral("wK");
    const world::World::Sprite sprite = game->piece_icon(king);
    const QImage king_image =
        sprite.region.isEmpty() ? sprite.image : sprite.image.copy(sprite.region);
    if (match_plaque->level_id != id || match_plaque->level_name != bot_level_name ||
        match_plaque->side_name != bot_side_name || match_plaque->king.isNull()) {
        match_plaque->set_info(id, bot_level_name, bot_side_name, king_image);
    }
}

void Stage::_reward_close()
{
    if (reward_modal) reward_modal->close();
}

void Stage::_reward_show_draw(const QString& bot, const QString& name, const QString& reason)
{
    shown_results.append(QStringLiteral("draw:") + bot);
    if (reward_modal) reward_modal->show_draw(bot, name, reason);
}

void Stage::_reward_show_defeat(const QString& bot, const QString& name)
{
    shown_results.append(QStringLiteral("defeat:") + bot);
    if (reward_modal) reward_modal->show_defeat(bot, name);
}

void Stage::_reward_show_progress(const QString& bot, const QJsonObject& reward, bool fresh)
{
    shown_results.append(QStringLiteral("progress:") + bot);
    if (reward_modal) reward_modal->show_progress(bot, reward, fresh);
}

void Stage::_reward_show_error(const QString& text)
{
    shown_results.append(QStringLiteral("error:") + text);
    if (reward_modal) reward_modal->show_error(text);
}

void Stage::_open_first_rival()
{
    const QString rival = QString::fromLatin1(FIRST_RIVAL);
    if (!first_rival_modal) {
        first_rival_modal = new bot::FirstRivalModal(this, _assets);
        first_rival_modal->setObjectName(QStringLiteral("FirstRivalModal"));
        first_rival_modal->bind_clock(&clock);
        connect(first_rival_modal, &bot::FirstRivalModal::accepted, this, [this, rival] {
            telemetry::Events::send(_s->account, QStringLiteral("first_bot_accept"));
            start_bot_match(rival, QStringLiteral("w"));
        });
        connect(first_rival_modal, &bot::FirstRivalModal::skipped, this,
                [this] { telemetry::Events::send(_s->account, QStringLiteral("first_bot_skip")); });
    }
    first_rival_modal->open(
        rival, [this](const QString& id) { return home->avatar_texture(id); },
        bot::BotCrowns::for_bot(rival));
}

}  // namespace stage
