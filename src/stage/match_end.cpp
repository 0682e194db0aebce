/*
 * Carries a finished game from its record to the screens that close it. on_match_finished() stores
 * the record, waits out the end pause, shows the overlay and, for bot games, queues a draw or
 * defeat modal or reports a ladder win, whose modal comes only with the ladder's later answer.
 * Work that must not cover the overlay goes through after_overlay(), which holds it back during
 * the pause and while the overlay shows. Since time passes between these steps, the queued
 * callbacks check the mode and the recorder's current record again before showing a bot result.
 * create_result_overlay() has to run before setup(), because the reward modal is built from the
 * scene it stores.
 */
#include "stage/match_end.h"

#include <QDebug>
#include <QJsonObject>
#include <QTimer>

#include "analysis/match_history.h"
#include "bot/bot_crowns.h"
#include "bot/bot_ladder.h"
#include "bot/bot_progress.h"
#include "bot/controller.h"
#include "bot/first_rival_modal.h"
#include "bot/reward_modal.h"
#include "hub/home_host.h"
#include "ranked/end_pause.h"
#include "stage/game_result_overlay.h"
#include "telemetry/events.h"
#include "telemetry/web_track.h"
#include "ui_kit/mobile_layout.h"

namespace stage {

MatchEnd::MatchEnd(QObject* parent) : QObject(parent)
{
}

// An id the ladder does not hold gives an empty string, which the next_challenge event replaces
// with the raw id.
QString MatchEnd::ladder_name(const QString& id)
{
    const auto entry = bot::BotLadder::entry(id);
    return entry ? entry->name : QString();
}

bool MatchEnd::_phone() const
{
    return _scene.layout && _scene.layout->active();
}

void MatchEnd::create_result_overlay(Scene scene)
{
    _scene = std::move(scene);
    _result_overlay = new GameResultOverlay(_scene.parent, _scene.assets);
    // Decided once, here: a later change of layout does not alter the backdrop, whereas the reward
    // modal asks _phone() through a callback.
    _result_overlay->set_light_backdrop(_scene.web && _phone());
    if (_scene.keep) _scene.keep(_result_overlay);
    _result_overlay->bind_clock(_scene.clock);
    connect(_result_overlay, &GameResultOverlay::dismissed, this, [this] { _run_after_overlay(); });
}

// bot_progress must be set, as its signals are connected here. The hooks are stored before the
// modal is made because its callbacks go through _hooks and _services.
void MatchEnd::setup(const Services& services, Hooks hooks)
{
    _services = services;
    _hooks = std::move(hooks);
    _create_reward_modal();
    // The ladder's answers to a reported victory.
    connect(_services.bot_progress, &bot::BotProgress::victory_confirmed, this,
            &MatchEnd::_on_victory_confirmed);
    connect(_services.bot_progress, &bot::BotProgress::notice, this,
            &MatchEnd::_on_progress_notice);
}

void MatchEnd::_create_reward_modal()
{
    _reward_modal = new bot::RewardModal(_scene.parent, _scene.assets);
    _reward_modal->setObjectName(QStringLiteral("BotRewardModal"));
    _reward_modal->avatar_for = [this](const QString& id) {
        return _services.home->avatar_texture(id);
    };
    _reward_modal->is_mobile = [this] { return _phone(); };
    _reward_modal->can_analyze = [this] { return _hooks.analysis_available(); };
    if (_scene.keep) _scene.keep(_reward_modal);
    _reward_modal->bind_clock(_scene.clock);
    connect(_reward_modal, &bot::RewardModal::advance_requested, this, [this](const QString& next) {
        const QString name = ladder_name(next);
        telemetry::Events::send(_services.account, QStringLiteral("next_challenge"),
                                {{QStringLiteral("bot"), name.isEmpty() ? next : name}});
        _hooks.start_bot_match(next, _hooks.last_bot_side());
    });
    connect(_reward_modal, &bot::RewardModal::replay_requested, this,
            [this](const QString& id) { _hooks.start_bot_match(id, _hooks.last_bot_side()); });
    connect(_reward_modal, &bot::RewardModal::home_requested, this, [this] { _hooks.open_home(); });
    connect(_reward_modal, &bot::RewardModal::analyze_requested, this,
            [this] { _hooks.open_analysis(); });
}

bool MatchEnd::_overlay_showing() const
{
    return _result_overlay && (_result_overlay->is_showing() || _result_overlay->isVisible());
}

// The entry is added to shown_results even when there is no overlay to show it; the reward helpers
// below work the same way.
void MatchEnd::_overlay_show(const QString& result)
{
    shown_results.append(QStringLiteral("overlay:") + result);
    if (_result_overlay) _result_overlay->show_result(result);
}

void MatchEnd::_run_after_overlay()
{
    // If the overlay still counts as showing, the actions stay queued for its next dismissal.
    if (_overlay_showing()) return;
    // The list is moved out before anything runs, so an action that calls after_overlay() again
    // adds to a fresh list and not to the one being walked. The clear() makes the member surely
    // empty after the move.
    const auto actions = std::move(_after_overlay_actions);
    _after_overlay_actions.clear();
    for (const auto& action : actions) action();
}

void MatchEnd::close_reward()
{
    if (_reward_modal) _reward_modal->close();
}

void MatchEnd::_reward_show_draw(const QString& bot, const QString& name, const QString& reason)
{
    shown_results.append(QStringLiteral("draw:") + bot);
    if (_reward_modal) _reward_modal->show_draw(bot, name, reason);
}

void MatchEnd::_reward_show_defeat(const QString& bot, const QString& name)
{
    shown_results.append(QStringLiteral("defeat:") + bot);
    if (_reward_modal) _reward_modal->show_defeat(bot, name);
}

void MatchEnd::_reward_show_progress(const QString& bot, const QJsonObject& reward, bool fresh)
{
    shown_results.append(QStringLiteral("progress:") + bot);
    if (_reward_modal) _reward_modal->show_progress(bot, reward, fresh);
}

void MatchEnd::_reward_show_error(const QString& text)
{
    shown_results.append(QStringLiteral("error:") + text);
    if (_reward_modal) _reward_modal->show_error(text);
}

void MatchEnd::_open_first_rival()
{
    const QString rival = QString::fromLatin1(FIRST_RIVAL);
    // Made on first use and then reused; the signals are connected only in this branch, so opening
    // it again does not start a match twice on one accept.
    if (!_first_rival_modal) {
        _first_rival_modal = new bot::FirstRivalModal(_scene.parent, _scene.assets);
        _first_rival_modal->setObjectName(QStringLiteral("FirstRivalModal"));
        _first_rival_modal->bind_clock(_scene.clock);
        connect(_first_rival_modal, &bot::FirstRivalModal::accepted, this, [this, rival] {
            telemetry::Events::send(_services.account, QStringLiteral("first_bot_accept"));
            _hooks.start_bot_match(rival, QStringLiteral("w"));
        });
        connect(_first_rival_modal, &bot::FirstRivalModal::skipped, this, [this] {
            telemetry::Events::send(_services.account, QStringLiteral("first_bot_skip"));
        });
    }
    _first_rival_modal->open(
        rival, [this](const QString& id) { return _services.home->avatar_texture(id); },
        bot::BotCrowns::for_bot(rival));
}

void MatchEnd::offer_first_rival()
{
    const QString rival = QString::fromLatin1(FIRST_RIVAL);
    if (_services.bot_progress->is_defeated(rival) || _hooks.mode() != QLatin1String("home"))
        return;
    // The player may leave the home during these 600 ms, so the mode is checked again when the
    // timer fires. With this as its context, the timer does nothing once the object is gone.
    QTimer::singleShot(600, this, [this, rival] {
        if (_hooks.mode() != QLatin1String("home")) return;
        telemetry::Events::send(_services.account, QStringLiteral("first_bot_shown"));
        if (_phone()) {
            _open_first_rival();
            return;
        }
        _services.home->ask(
            QStringLiteral("SEU PRIMEIRO RIVAL"),
            QStringLiteral("Vença seu primeiro rival: o BOT MADEIRA!"),
            QStringLiteral("DESAFIAR O BOT MADEIRA"), QStringLiteral("PULAR, IR PARA O MENU"),
            [this, rival] {
                telemetry::Events::send(_services.account, QStringLiteral("first_bot_accept"));
                _hooks.start_bot_match(rival, QStringLiteral("w"));
            },
            [this] {
                telemetry::Events::send(_services.account, QStringLiteral("first_bot_skip"));
            });
    });
}

void MatchEnd::on_match_finished(const analysis::MatchRecorder::Record& record)
{
    bot::Controller* const bots = _services.bot_controller;
    if (record) _services.match_history->add(*record);  // 1
    const QString result = record ? record->result : QString();
    // Any other result, an empty one included, sends no match_end event and shows no overlay.
    const bool known = result == QLatin1String("win") || result == QLatin1String("loss") ||
                       result == QLatin1String("draw");
    const bool is_bot = record && record->mode == QLatin1String("bot");
    // Empty for games that are not against a bot and for a free difficulty; a win is reported to
    // the ladder only when this is set.
    const QString bot_id =
        is_bot && bot::BotLadder::is_bot_id(bots->bot_id()) ? bots->bot_id() : QString();
    if (known) telemetry::WebTrack::match_end(record->mode, result, bot_id);   // 2
    // A game without a human colour stops here, but it is already in the history and counted.
    if (!record || !_result_overlay || record->human_color.isEmpty()) return;  // 3
    // A room game ends on the room's own screen.
    if (record->mode == QLatin1String(analysis::MatchRecord::ROOM_MODE)) return;
    // Numbers this end so that a pause callback left from an earlier one can tell it is stale.
    const int seq = ++_end_seq;  // 4
    _end_pause = true;
    // What the end shows is fixed now: the next match may change the controller.
    const QString shown_bot = bot_id.isEmpty() ? bots->difficulty() : bot_id;
    const QString level_name = _hooks.bot_level_name();
    const double pause = ranked::EndPause::secs();  // 5
    // The captures are copies because the callback may run long after this method returns; waited
    // records whether there was a pause at all.
    auto after_pause = [this, seq, record, result, known, is_bot, bot_id, shown_bot, level_name,
                        waited = pause > 0.0] {
        // A stale callback leaves _end_pause alone: the flag now belongs to the newer end. If end
        // 4 begins during the pause of end 3, the callback holding 3 returns here and the one
        // holding 4 clears the flag.
        if (seq != _end_seq) return;  // 6
        // Cleared before the signal, since its listeners call after_overlay() again and would go
        // back to waiting if the flag were still set.
        _end_pause = false;
        emit end_pause_done();
        // After a real pause another game may be the current one, and this result is then dropped.
        // With no pause the callback runs inside on_match_finished() and the check is skipped.
        if (waited && _services.recorder->current() != record) return;  // 7
        if (is_bot && known) {                                          // 8
            telemetry::Events::send(
                _services.account, QStringLiteral("bot_result"),
                {{QStringLiteral("outcome"), result}, {QStringLiteral("bot"), level_name}});
        }
        // An unknown result also maps to the draw face, but the known test below keeps it from
        // being shown.
        const QString face = result == QLatin1String("win")    ? QStringLiteral("victory")  // 9
                             : result == QLatin1String("loss") ? QStringLiteral("defeat")
                                                               : QStringLiteral("draw");
        // A ranked or casual match ends on its result card (or the promotion): one end screen.
        const bool online_end =
            record->mode == QLatin1String("ranked") || record->mode == QLatin1String("casual");
        if (known && !online_end) _overlay_show(face);
        if (!is_bot) return;
        if (result == QLatin1String("draw")) {  // 10
            const QString reason = record->result_reason;
            // The mode and record are tested when the action runs, not when it is queued: the
            // player may have left or begun a rematch before the overlay went away.
            after_overlay([this, shown_bot, level_name, reason, record] {
                if (_hooks.mode() != QLatin1String("bot") ||
                    _services.recorder->current() != record)
                    return;
                _reward_show_draw(shown_bot, level_name, reason);
            });
        } else if (result == QLatin1String("loss")) {  // 11
            after_overlay([this, shown_bot, level_name, record] {
                if (_hooks.mode() != QLatin1String("bot") ||
                    _services.recorder->current() != record)
                    return;
                _reward_show_defeat(shown_bot, level_name);
            });
        } else if (result == QLatin1String("win") && !bot_id.isEmpty() &&  // 12
                   record->result_reason.contains(QLatin1String("MATE")) &&
                   record->start_fen.isEmpty()) {
            // Only a win over a ladder bot whose reason contains MATE and whose start_fen is empty
            // gets here. No modal opens now; _on_victory_confirmed() or _on_progress_notice() does
            // that when the answer comes.
            _services.bot_progress->report_victory(bot_id, record->human_color, record->moves);
        }
    };
    if (pause > 0.0) {
        // Seconds to whole milliseconds, the fraction cut off: 1.25 s waits 1250 ms.
        QTimer::singleShot(int(pause * 1000.0), this, after_pause);
    } else {
        after_pause();
    }
}

void MatchEnd::after_overlay(std::function<void()> action)
{
    if (_end_pause) {
        // A throwaway context object makes the connection fire once: deleting it drops the
        // connection. The action goes back through after_overlay(), so the overlay is tested again
        // before it runs.
        auto* once = new QObject(this);
        connect(this, &MatchEnd::end_pause_done, once, [this, once, action] {
            once->deleteLater();
            after_overlay(action);
        });
        return;
    }
    if (_overlay_showing()) {
        _after_overlay_actions.append(std::move(action));
        return;
    }
    // With nothing to wait for, the action runs at once, before this call returns.
    action();
}

// The ladder's answer arrives later than the overlay, maybe after the player moved on: it
// is shown only while the player is still in the game it belongs to, as draws and defeats.
void MatchEnd::_on_victory_confirmed(const QString& bot_id, bool fresh, const QJsonObject& reward)
{
    // This is the record current when the answer arrives. A rematch begun while the action waits
    // replaces it, and the reward is then not shown.
    const auto record = _services.recorder->current();
    after_overlay([this, bot_id, fresh, reward, record] {
        if (_hooks.mode() != QLatin1String("bot") || _services.recorder->current() != record ||
            _services.bot_controller->bot_id() != bot_id) {
            return;
        }
        _reward_show_progress(bot_id, reward, fresh);
    });
}

void MatchEnd::_on_progress_notice(const QString& text)
{
    qInfo().noquote() << QStringLiteral("BOT PROGRESS: ") + text;
    // Unlike a confirmed victory, a notice is shown whatever the mode or current record is by
    // then.
    after_overlay([this, text] { _reward_show_error(text); });
}

}  // namespace stage
