// The match presentation pieces the stage shows (plaque, material balance, leave modal,
// forest scenery): made, filled and asked here, so the rest of the stage talks to them
// through these few calls.
#include <QDialog>

#include "bot/bot_ladder.h"
#include "bot/controller.h"
#include "platform/canvas_layer.h"
#include "platform/layer_depths.h"
#include "ranked/board_skin.h"
#include "stage/ambient_life.h"
#include "stage/match_clocks.h"
#include "stage/match_plaque.h"
#include "stage/material_hud.h"
#include "stage/medieval_modal.h"
#include "stage/stage.h"
#include "ui_kit/picture_node.h"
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

void Stage::_create_ambient_life()
{
    ambient_life = new AmbientLife(forest);
    ambient_life->setObjectName(QStringLiteral("AmbientLife"));
    _create(ambient_life);
    ambient_life->bind_clock(&clock);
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

}  // namespace stage
