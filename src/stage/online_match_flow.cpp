/*
 * Takes a ranked or casual match from the found message to the board and back to its lobby, and
 * passes the start and end of each game to the recorder. Both kinds share the same methods:
 * comparing the controller with _s.casual picks the screen, the mode and the other controller.
 * setup has to run first, since most services are used without a null check. on_online_finished
 * settles the result without changing the mode; that is left to back_to_lobby. Private rooms send
 * nothing through here and are noticed by polling in track_room_record.
 */
#include "stage/online_match_flow.h"

#include <QWidget>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "analysis/match_recorder.h"
#include "bot/controller.h"
#include "online/room_client.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "social/match_chat.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "voice/veldor_voice.h"
#include "world/board_geometry.h"
#include "world/world.h"

namespace stage {

OnlineMatchFlow::OnlineMatchFlow(QObject* parent) : QObject(parent) {}

OnlineMatchFlow::~OnlineMatchFlow() = default;

void OnlineMatchFlow::setup(const Services& services, Hooks hooks)
{
    _s = services;
    _hooks = std::move(hooks);
    // Both screens are dereferenced here, so neither may be null.
    for (ranked::RankedUi* ui : {_s.ranked_ui, _s.casual_ui}) _follow_board(ui);
}

void OnlineMatchFlow::_follow_board(ranked::RankedUi* screen)
{
    // On phones the draw banner and toast follow the board node's corners.
    ranked::DrawRematchUi* draw = screen->match_hud()->draw();
    QWidget* scene = _s.scene;
    world::World* game = _s.board;
    // The corners are worked out at each call, so the banner follows a board that moves or changes
    // size. A point goes from the board up to the scene and then down to the banner, which needs
    // the scene to be an ancestor of both. The pointers are captured plainly and must outlive the
    // callback.
    draw->board_source = [scene, game, draw] {
        const QPointF far(world::ORIGIN_X + 8 * world::TILE, world::ORIGIN_Y + 8 * world::TILE);
        const auto here = [&](QPointF p) { return draw->mapFrom(scene, game->mapTo(scene, p)); };
        return QRectF(here(game->to_widget(world::ORIGIN)), here(game->to_widget(far)));
    };
}

void OnlineMatchFlow::on_online_found(ranked::RankedController* controller, const QJsonObject& msg)
{
    Q_UNUSED(msg);
    const bool is_casual = controller == _s.casual;
    // Only a casual match closes the overlays and drops a room connection here; a ranked one goes
    // straight to the next step.
    if (is_casual) {  // 1
        if (_s.social_ui->is_open()) _s.social_ui->hide_ui();
        if (_s.account_ui) _s.account_ui->hide_ui();
        _s.room->cancel_connection();
    }
    (is_casual ? _s.ranked : _s.casual)->detach();  // 2
    _s.bot->stop();
    _hooks.hide_home();
    // The mode must be set before the record begins, because begin below reads it back through
    // _hooks.mode(). The other controller and the bot have let go by now, so attach finds the
    // board given up.
    _hooks.set_mode(is_casual ? QStringLiteral("casual") : QStringLiteral("ranked"));  // 3
    controller->attach();
    // An opponent without a nickname is recorded as "Adversário".
    const QString nick = controller->opponent.value(QStringLiteral("nickname")).toString();  // 4
    _s.recorder->begin(_hooks.mode(), QString(QChar::fromLatin1(controller->human_color)),
                       _hooks.player_name(), nick.isEmpty() ? QStringLiteral("Adversário") : nick,
                       controller->match_id);
    _hooks.show_board(true);  // 5
    _hooks.clear_selection();
    // The screen layer was made after the stage was shown, so it starts hidden.
    ranked::RankedUi* screen = is_casual ? _s.casual_ui : _s.ranked_ui;
    screen->show();
    screen->hud->show();
    _s.match_chat->bind(controller->match_id, QString(QChar::fromLatin1(controller->human_color)));
    // Input and layout come last, when the mode, the board and the HUD are already in their match
    // state.
    _hooks.refresh_input();
    _hooks.layout();
}

void OnlineMatchFlow::back_to_lobby(ranked::RankedController* controller)
{
    const bool is_casual = controller == _s.casual;
    _s.match_chat->unbind();
    if (_s.profile_popup) _s.profile_popup->close();
    // The record is not touched on the way back; only on_online_finished closes it.
    controller->detach();
    (is_casual ? _s.casual_ui : _s.ranked_ui)->hud->hide();
    _hooks.show_board(false);
    _hooks.set_mode(is_casual ? QStringLiteral("casual_lobby") : QStringLiteral("ranked_lobby"));
    _hooks.refresh_input();
}

void OnlineMatchFlow::on_online_finished(const QJsonObject& msg)
{
    // Done before the early return below, so the voice is left for an unknown result too.
    _s.voice->exit_match(QStringLiteral("match_end"));  // 1
    if (msg.value(QStringLiteral("unknown")).toBool()) {  // 2
        // The standing stays as it was, but the game still reaches the history.
        _s.recorder->abandon_online(msg.value(QStringLiteral("match_id")).toString(),
                                    msg.value(QStringLiteral("reason_text")).toString());
        return;
    }
    const QString mode_id = msg.value(QStringLiteral("mode")).toString();
    // Both conditions are needed: a casual result, or a ranked one without a stats object, leaves
    // the standing alone. The hook comes after the entry is set, so its checks can see the new
    // standing.
    if (msg.value(QStringLiteral("stats")).isObject() &&  // 3
        mode_id.startsWith(QLatin1String("ranked_"))) {
        _s.account->set_ranked_entry(mode_id,
                                     msg.value(QStringLiteral("stats")).toObject().toVariantMap());
        _hooks.standing_changed();
    }
    QString reason = msg.value(QStringLiteral("reason_text")).toString();  // 4
    // The readable text is preferred and the plain reason is the fallback; with neither, the
    // record gets an empty reason.
    if (reason.isEmpty()) reason = msg.value(QStringLiteral("reason")).toString();
    _s.recorder->finish_online(msg.value(QStringLiteral("match_id")).toString(),
                               msg.value(QStringLiteral("outcome")).toString(), reason);
}

void OnlineMatchFlow::track_room_record()
{
    // Each game of a private room is a record of its own, begun as the room's board starts
    // from the first move: a new room, or a rematch after the last game ended.
    online::RoomClient* room = _s.room;
    // A colour of zero holds the record back, since the record needs the player's side from the
    // start.
    if (_hooks.mode() != QLatin1String("online") || !room->joined() || !room->color) return;
    const world::BoardModel& b = _s.board->model();
    // Only a board without moves can begin a record, so a game first seen after its opening move
    // gets none.
    if (b.game_over || b.move_count != 0) return;
    const auto current = _s.recorder->current();
    // This keeps the per-frame call from beginning the same game twice. Once that record is
    // finished and the board is back at zero moves, the next frame begins the rematch's own.
    if (current && current->mode == QLatin1String(analysis::MatchRecord::ROOM_MODE) &&
        !current->finished)
        return;
    // The room knows no names: the other seat is known by its colour.
    const bool white = room->color == chess::WHITE;
    // A player with the white pieces is recorded against "Pretas", one with the black against
    // "Brancas".
    _s.recorder->begin(QString::fromLatin1(analysis::MatchRecord::ROOM_MODE),
                       QString(QChar::fromLatin1(room->color)), _hooks.player_name(),
                       white ? QStringLiteral("Pretas") : QStringLiteral("Brancas"));
}

}  // namespace stage
