// The stage's match flows: starting a bot match, and the end of a match with its pause,
// overlay and bot result modal.
#include <QDebug>
#include <QTimer>

#include "account/account_service.h"
#include "analysis/match_history.h"
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "bot/controller.h"
#include "online/room_client.h"
#include "stage/stage.h"
#include "ranked/end_pause.h"
#include "social/match_chat.h"
#include "telemetry/events.h"
#include "telemetry/web_track.h"
#include "hub/main_hub.h"
#include "world/world.h"

namespace stage {

namespace {

QString level_name_of(const QString& difficulty)
{
    if (difficulty == QLatin1String("medium")) return QStringLiteral("MÉDIO");
    if (difficulty == QLatin1String("hard")) return QStringLiteral("DIFÍCIL");
    if (difficulty == QLatin1String("expert")) return QStringLiteral("EXPERT");
    return QStringLiteral("FÁCIL");
}

}  // namespace

QString Stage::_ladder_name(const QString& id) const
{
    const auto entry = bot::BotLadder::entry(id);
    return entry ? entry->name : QString();
}

void Stage::start_bot_match(const QString& difficulty, const QString& side)
{
    // A question left open must not come back over the new match.
    if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
        _modes.cancel_navigation();
    last_bot_side = side;  // 1
    _reward_close();
    _s->bot_controller->stop();  // 2
    online->cancel_connection();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("bot"));
    game->show();
    _s->bot_controller->start(game->model(), difficulty, side);  // 3
    const QString ladder_name = _ladder_name(difficulty);    // 4
    bot_level_name = ladder_name.isEmpty() ? level_name_of(difficulty) : ladder_name;
    bot_side_name = _s->bot_controller->human_color == chess::WHITE ? QStringLiteral("BRANCAS")  // 5
                                                                : QStringLiteral("PRETAS");
    _s->recorder->begin(
        QStringLiteral("bot"),  // 6
        QString(QChar::fromLatin1(_s->bot_controller->human_color)), hub->player_name,
        ladder_name.isEmpty() ? QStringLiteral("Computador · ") + bot_level_name : ladder_name);
    _desk->show_bot_caption(mobile_layout.active(), _modes.mode(), bot_level_name,  // 7
                            bot_side_name);
    _s->match_chat->bind_local(ladder_name.isEmpty() ? QStringLiteral("Computador") : ladder_name,  // 8
                           QString(QChar::fromLatin1(_s->bot_controller->human_color)));
    _clear_selection();  // 9
    _refresh_input();
    _layout();
}

void Stage::resign_bot()
{
    if (_modes.mode() == QLatin1String("bot")) _s->bot_controller->resign();
}

void Stage::offer_first_rival()
{
    const QString rival = QString::fromLatin1(FIRST_RIVAL);
    if (_s->bot_progress->is_defeated(rival) || _modes.mode() != QLatin1String("home")) return;
    QTimer::singleShot(600, this, [this, rival] {
        if (_modes.mode() != QLatin1String("home")) return;
        telemetry::Events::send(_s->account, QStringLiteral("first_bot_shown"));
        if (mobile_layout.active()) {
            _open_first_rival();
            return;
        }
        hub->ask(
            QStringLiteral("SEU PRIMEIRO RIVAL"),
            QStringLiteral("Vença seu primeiro rival: o BOT MADEIRA!"),
            QStringLiteral("DESAFIAR O BOT MADEIRA"), QStringLiteral("PULAR, IR PARA O MENU"),
            [this, rival] {
                telemetry::Events::send(_s->account, QStringLiteral("first_bot_accept"));
                start_bot_match(rival, QStringLiteral("w"));
            },
            [this] { telemetry::Events::send(_s->account, QStringLiteral("first_bot_skip")); });
    });
}

void Stage::on_match_finished(const analysis::MatchRecorder::Record& record)
{
    if (record) _s->match_history->add(*record);  // 1
    const QString result = record ? record->result : QString();
    const bool known = result == QLatin1String("win") || result == QLatin1String("loss") ||
                       result == QLatin1String("draw");
    const bool is_bot = record && record->mode == QLatin1String("bot");
    const QString bot_id = is_bot && bot::BotLadder::is_bot_id(_s->bot_controller->bot_id())
                               ? _s->bot_controller->bot_id()
                               : QString();
    if (known) telemetry::WebTrack::match_end(record->mode, result, bot_id);  // 2
    if (!record || !result_overlay || record->human_color.isEmpty()) return;  // 3
    // A room game ends on the room's own screen.
    if (record->mode == QLatin1String(analysis::MatchRecord::ROOM_MODE)) return;
    const int seq = ++_end_seq;                                               // 4
    end_pause = true;
    // What the end shows is fixed now: the next match may change the controller.
    const QString shown_bot = bot_id.isEmpty() ? _s->bot_controller->difficulty() : bot_id;
    const QString level_name = bot_level_name;
    const double pause = ranked::EndPause::secs();  // 5
    auto after_pause = [this, seq, record, result, known, is_bot, bot_id, shown_bot, level_name,
                        waited = pause > 0.0] {
        if (seq != _end_seq) return;  // 6
        end_pause = false;
        emit end_pause_done();
        if (waited && _s->recorder->current() != record) return;  // 7
        if (is_bot && known) {                                // 8
            telemetry::Events::send(
                _s->account, QStringLiteral("bot_result"),
                {{QStringLiteral("outcome"), result}, {QStringLiteral("bot"), level_name}});
        }
        const QString face = result == QLatin1String("win")    ? QStringLiteral("victory")  // 9
                             : result == QLatin1String("loss") ? QStringLiteral("defeat")
                                                               : QStringLiteral("draw");
        // A ranked or casual match ends on its result card (or the promotion): one end screen.
        const bool online_end = record->mode == QLatin1String("ranked") || record->mode == QLatin1String("casual");
        if (known && !online_end) _overlay_show(face);
        if (!is_bot) return;
        if (result == QLatin1String("draw")) {  // 10
            const QString reason = record->result_reason;
            after_overlay([this, shown_bot, level_name, reason, record] {
                if (_modes.mode() != QLatin1String("bot") || _s->recorder->current() != record) return;
                _reward_show_draw(shown_bot, level_name, reason);
            });
        } else if (result == QLatin1String("loss")) {  // 11
            after_overlay([this, shown_bot, level_name, record] {
                if (_modes.mode() != QLatin1String("bot") || _s->recorder->current() != record) return;
                _reward_show_defeat(shown_bot, level_name);
            });
        } else if (result == QLatin1String("win") && !bot_id.isEmpty() &&  // 12
                   record->result_reason.contains(QLatin1String("MATE")) &&
                   record->start_fen.isEmpty()) {
            _s->bot_progress->report_victory(bot_id, record->human_color, record->moves);
        }
    };
    if (pause > 0.0) {
        QTimer::singleShot(int(pause * 1000.0), this, after_pause);
    } else {
        after_pause();
    }
}

void Stage::after_overlay(std::function<void()> action)
{
    if (end_pause) {
        auto* once = new QObject(this);
        connect(this, &Stage::end_pause_done, once, [this, once, action] {
            once->deleteLater();
            after_overlay(action);
        });
        return;
    }
    if (_overlay_showing()) {
        _after_overlay_actions.append(std::move(action));
        return;
    }
    action();
}

// The ladder's answer arrives later than the overlay, maybe after the player moved on: it
// is shown only while the player is still in the game it belongs to, as draws and defeats.
void Stage::_on_victory_confirmed(const QString& bot_id, bool fresh, const QJsonObject& reward)
{
    const auto record = _s->recorder->current();
    after_overlay([this, bot_id, fresh, reward, record] {
        if (_modes.mode() != QLatin1String("bot") || _s->recorder->current() != record ||
            _s->bot_controller->bot_id() != bot_id) {
            return;
        }
        _reward_show_progress(bot_id, reward, fresh);
    });
}

void Stage::_on_progress_notice(const QString& text)
{
    qInfo().noquote() << QStringLiteral("BOT PROGRESS: ") + text;
    after_overlay([this, text] { _reward_show_error(text); });
}

}  // namespace stage
