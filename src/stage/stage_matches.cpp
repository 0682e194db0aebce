// The stage's match flows: starting each kind of match, the end of a match with its pause,
// overlay and bot result modal, and the analysis and training hooks.
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "account/account_service.h"
#include "account/account_ui.h"
#include "analysis/analysis_access.h"
#include "analysis/analysis_history.h"
#include "analysis/analysis_ui.h"
#include "analysis/fair_play.h"
#include "analysis/match_history.h"
#include "analysis/training_ui.h"
#include "bot/bot_ladder.h"
#include "cosmetics/theme_catalog.h"
#include "bot/bot_progress.h"
#include "bot/bot_view.h"
#include "bot/controller.h"
#include "online/room_client.h"
#include "player/look.h"
#include "stage/phone_bar.h"
#include "stage/stage.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/end_pause.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/voice_seats.h"
#include "social/match_chat.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
#include "telemetry/events.h"
#include "telemetry/web_track.h"
#include "ui_kit/hud_button.h"
#include "hub/main_hub.h"
#include "hub/mobile_ref_page.h"
#include "voice/veldor_voice.h"
#include "world/board_geometry.h"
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
    bot_controller->stop();  // 2
    online->cancel_connection();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("bot"));
    game->show();
    bot_controller->start(game->model(), difficulty, side);  // 3
    const QString ladder_name = _ladder_name(difficulty);    // 4
    bot_level_name = ladder_name.isEmpty() ? level_name_of(difficulty) : ladder_name;
    bot_side_name = bot_controller->human_color == chess::WHITE ? QStringLiteral("BRANCAS")  // 5
                                                                : QStringLiteral("PRETAS");
    recorder->begin(
        QStringLiteral("bot"),  // 6
        QString(QChar::fromLatin1(bot_controller->human_color)), hub->player_name,
        ladder_name.isEmpty() ? QStringLiteral("Computador · ") + bot_level_name : ladder_name);
    _desk->show_bot_caption(mobile_layout.active(), _modes.mode(), bot_level_name,  // 7
                            bot_side_name);
    match_chat->bind_local(ladder_name.isEmpty() ? QStringLiteral("Computador") : ladder_name,  // 8
                           QString(QChar::fromLatin1(bot_controller->human_color)));
    _clear_selection();  // 9
    _refresh_input();
    _layout();
}

void Stage::resign_bot()
{
    if (_modes.mode() == QLatin1String("bot")) bot_controller->resign();
}

void Stage::mark_for_review()
{
    const auto record = recorder->current();
    if (!record) return;
    recorder->mark_for_review();
    const int n = int(record->marked.size());
    _desk->show_marked(n);
    _bar->show_marked(n);
}

bool Stage::analysis_available() const
{
    const auto record = recorder ? recorder->current() : nullptr;
    if (!record) return false;
    analysis::FairPlay::StageView v;
    v.mode = _modes.mode();
    v.ranked_in_match = ranked->in_match();
    v.casual_in_match = casual->in_match();
    v.has_board = true;
    v.game_over = game->model().game_over;
    return analysis::FairPlay::can_analyze(record->finished, v) && record->moves.size() >= 2;
}

analysis::AnalysisUi* Stage::_analysis_screen()
{
    if (!analysis_ui) {
        analysis_ui = new analysis::AnalysisUi(analysis_engine, analysis_access, hub, this);
        analysis_ui->set_clock(&clock);
        analysis_ui->setGeometry(rect());
        analysis_ui->training_access = training_access;
        analysis_ui->own_picture = [this] { return hub->avatar_texture(look->avatar()); };
        analysis_ui->opponent_picture = [this](const analysis::MatchRecord& rec) {
            // A ladder bot shows its league badge; everyone else the default avatar.
            if (rec.mode == u"bot") {
                for (const QString& id : bot::BotLadder::ids()) {
                    const auto entry = bot::BotLadder::entry(id);
                    if (entry && entry->name.toUpper() == rec.opponent_name.toUpper()) {
                        const QImage badge = cosmetics::ThemeCatalog::badge_texture(
                            entry->league.isEmpty() ? id : entry->league);
                        if (!badge.isNull()) return badge;
                    }
                }
            }
            return hub->avatar_texture(QStringLiteral("warrior"));
        };
        analysis_ui->open_club = [this] { hub->open_club(); };
        connect(analysis_ui, &analysis::AnalysisUi::train_requested, this,
                &Stage::request_training);
        connect(analysis_ui, &analysis::AnalysisUi::analysis_finished, this,
                [this](const QJsonObject& report) {
                    analysis_history->record(analysis_ui->record, report, account);
                });
    }
    return analysis_ui;
}

analysis::TrainingUi* Stage::_training_screen()
{
    if (!training_ui) {
        training_ui = new analysis::TrainingUi(analysis_engine, this);
        training_ui->set_clock(&clock);
        training_ui->setGeometry(rect());
        training_ui->access = training_access;
    }
    return training_ui;
}

void Stage::open_analysis()
{
    if (!analysis_available()) return;
    _analysis_screen()->open_for(*recorder->current());
}

bool Stage::open_analysis_for(const analysis::MatchRecord& rec)
{
    analysis::FairPlay::StageView v;
    v.mode = _modes.mode();
    v.ranked_in_match = ranked->in_match();
    v.casual_in_match = casual->in_match();
    v.has_board = true;
    v.game_over = game->model().game_over;
    if (!analysis::FairPlay::can_analyze(rec.finished, v) || rec.moves.size() < 2) return false;
    _analysis_screen()->open_for(rec);
    return true;
}

QJsonObject Stage::analysis_entry_for(const analysis::MatchRecord& rec) const
{
    if (!analysis_history) return {};
    for (const auto& v : analysis_history->entries) {
        const QJsonObject e = v.toObject();
        if (qint64(e.value(QStringLiteral("played_at")).toDouble()) == rec.started_at &&
            e.value(QStringLiteral("mode")).toString() == rec.mode) {
            return e;
        }
    }
    return {};
}

bool Stage::open_history_report(const QJsonObject& entry)
{
    if (!analysis_history) return false;
    const QVariantMap loaded = analysis_history->load_report(entry);
    if (loaded.isEmpty()) return false;
    // The stored record comes back with its report, so names, date and numbers are the game's.
    const analysis::MatchRecord rec =
        analysis::MatchRecord::from_dict(loaded.value(QStringLiteral("record")).toJsonObject());
    _analysis_screen()->open_report(rec, loaded.value(QStringLiteral("report")).toJsonObject());
    return true;
}

bool Stage::open_match_entry(const QJsonObject& match_entry)
{
    const analysis::MatchRecord rec =
        analysis::MatchRecord::from_dict(match_entry.value(QStringLiteral("record")).toObject());
    const QJsonObject stored = analysis_entry_for(rec);
    if (!stored.isEmpty() && open_history_report(stored)) return true;
    return open_analysis_for(rec);
}

bool Stage::open_training_moves(const QStringList& moves)
{
    // Each entry is one move's dictionary as JSON text.
    QJsonArray list;
    for (const QString& text : moves) {
        const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8());
        if (doc.isObject()) list.append(doc.object());
    }
    return open_training_moves(list);
}

bool Stage::open_training_moves(const QJsonArray& moves)
{
    if (moves.isEmpty()) return false;
    _training_screen()->open_exercises(moves);
    return true;
}

void Stage::request_training(const QJsonObject& report)
{
    QString played = report.value(QStringLiteral("played_at")).toVariant().toString();
    if (played.isEmpty())
        played = report.value(QStringLiteral("started_at")).toVariant().toString();
    const QString key = played + QStringLiteral("|") +
                        QString::number(report.value(QStringLiteral("moves")).toArray().size());
    if (_training_paid.value(key) || !training_access) {
        _training_screen()->open_for(report);
        return;
    }
    _training_pending = {{QStringLiteral("report"), report}, {QStringLiteral("key"), key}};
    training_access->request();
}

void Stage::_on_training_granted()
{
    if (_training_pending.isEmpty()) return;
    const QVariantMap pending = _training_pending;
    _training_pending.clear();
    _training_paid.insert(pending.value(QStringLiteral("key")).toString(), true);
    _training_screen()->open_for(pending.value(QStringLiteral("report")).toJsonObject());
    if (analysis_ui) analysis_ui->refresh_train_counter();
}

void Stage::offer_first_rival()
{
    const QString rival = QString::fromLatin1(FIRST_RIVAL);
    if (bot_progress->is_defeated(rival) || _modes.mode() != QLatin1String("home")) return;
    QTimer::singleShot(600, this, [this, rival] {
        if (_modes.mode() != QLatin1String("home")) return;
        telemetry::Events::send(account, QStringLiteral("first_bot_shown"));
        if (mobile_layout.active()) {
            _open_first_rival();
            return;
        }
        hub->ask(
            QStringLiteral("SEU PRIMEIRO RIVAL"),
            QStringLiteral("Vença seu primeiro rival: o BOT MADEIRA!"),
            QStringLiteral("DESAFIAR O BOT MADEIRA"), QStringLiteral("PULAR, IR PARA O MENU"),
            [this, rival] {
                telemetry::Events::send(account, QStringLiteral("first_bot_accept"));
                start_bot_match(rival, QStringLiteral("w"));
            },
            [this] { telemetry::Events::send(account, QStringLiteral("first_bot_skip")); });
    });
}

void Stage::on_online_found(ranked::RankedController* controller, const QJsonObject& msg)
{
    Q_UNUSED(msg);
    const bool is_casual = controller == casual;
    if (is_casual) {  // 1
        if (social_ui->is_open()) social_ui->hide_ui();
        if (account_ui) account_ui->hide_ui();
        online->cancel_connection();
    }
    (is_casual ? ranked : casual)->detach();  // 2
    bot_controller->stop();
    hub->hide_hub();
    _modes.set_mode(is_casual ? QStringLiteral("casual") : QStringLiteral("ranked"));  // 3
    controller->attach();
    const QString nick = controller->opponent.value(QStringLiteral("nickname")).toString();  // 4
    recorder->begin(_modes.mode(), QString(QChar::fromLatin1(controller->human_color)), hub->player_name,
                    nick.isEmpty() ? QStringLiteral("Adversário") : nick, controller->match_id);
    game->show();  // 5
    _clear_selection();
    // The screen layer was made after the stage was shown, so it starts hidden.
    (is_casual ? casual_ui : ranked_ui)->show();
    (is_casual ? casual_ui : ranked_ui)->hud->show();
    match_chat->bind(controller->match_id, QString(QChar::fromLatin1(controller->human_color)));
    _refresh_input();
    _layout();
}

void Stage::_wire_match_screens()
{
    for (ranked::RankedUi* ui : {ranked_ui, casual_ui}) {
        // On phones the draw banner and toast follow the board node's corners.
        ranked::DrawRematchUi* draw = ui->match_hud()->draw();
        draw->board_source = [this, draw] {
            const QPointF far(world::ORIGIN_X + 8 * world::TILE, world::ORIGIN_Y + 8 * world::TILE);
            const auto here = [&](QPointF p) { return draw->mapFrom(this, game->mapTo(this, p)); };
            return QRectF(here(game->to_widget(world::ORIGIN)), here(game->to_widget(far)));
        };
    }
}

namespace {

// The match voice as the strips read it.
class StageVoiceSeats : public ranked::VoiceSeats {
public:
    explicit StageVoiceSeats(voice::VeldorVoice* v) : _voice(v) {}
    bool active() const override { return _voice && _voice->active(); }
    QList<int> remote() const override { return _voice ? _voice->remote : QList<int>(); }
    bool is_speaking(int seat) const override { return _voice && _voice->is_speaking(seat); }
    bool is_participant_muted(int seat) const override
    {
        return _voice && _voice->is_participant_muted(seat);
    }

private:
    QPointer<voice::VeldorVoice> _voice;
};

}  // namespace

void Stage::wire_online_screen(ranked::RankedUi* screen)
{
    ranked::StageHooks& h = screen->stage;
    h.mode = [this] { return _modes.mode(); };
    h.phone = [this] { return mobile_layout.active(); };
    h.mobile_hud_on = [this] { return mobile_hud_on(); };
    h.analysis_available = [this] { return analysis_available(); };
    h.open_analysis = [this] { open_analysis(); };
    if (analysis_access) h.analysis_status = [this] { return analysis_access->status_line(); };
    h.bot_view = bot_view;
    h.bind_card(profile_popup);
    h.safe_rect = [this, screen] {
        return mobile_layout.safe_rect(QRectF(rect()), window()).translated(-QPointF(screen->pos()));
    };
    h.mobile_tex = [](const QString& name) { return ::hub::MobileRefPage::tex(name); };
    h.scene_path = QString::fromLatin1(::hub::MobileRefPage::SCENE_PATH);
    auto seats = std::make_shared<StageVoiceSeats>(voice);
    h.voice = [seats]() -> const ranked::VoiceSeats* { return seats.get(); };
}

void Stage::back_to_lobby(ranked::RankedController* controller)
{
    const bool is_casual = controller == casual;
    match_chat->unbind();
    if (profile_popup) profile_popup->close();
    controller->detach();
    (is_casual ? casual_ui : ranked_ui)->hud->hide();
    game->hide();
    _modes.set_mode(is_casual ? QStringLiteral("casual_lobby") : QStringLiteral("ranked_lobby"));
    _refresh_input();
}

void Stage::on_online_finished(const QJsonObject& msg)
{
    voice->exit_match(QStringLiteral("match_end"));  // 1
    if (msg.value(QStringLiteral("unknown")).toBool()) {  // 2
        // The standing stays as it was, but the game still reaches the history.
        recorder->abandon_online(msg.value(QStringLiteral("match_id")).toString(),
                                 msg.value(QStringLiteral("reason_text")).toString());
        return;
    }
    const QString mode_id = msg.value(QStringLiteral("mode")).toString();
    if (msg.value(QStringLiteral("stats")).isObject() &&  // 3
        mode_id.startsWith(QLatin1String("ranked_"))) {
        account->set_ranked_entry(mode_id,
                                  msg.value(QStringLiteral("stats")).toObject().toVariantMap());
        sync_theme_unlocks();
    }
    QString reason = msg.value(QStringLiteral("reason_text")).toString();  // 4
    if (reason.isEmpty()) reason = msg.value(QStringLiteral("reason")).toString();
    recorder->finish_online(msg.value(QStringLiteral("match_id")).toString(),
                            msg.value(QStringLiteral("outcome")).toString(), reason);
}

void Stage::_track_room_record()
{
    // Each game of a private room is a record of its own, begun as the room's board starts
    // from the first move: a new room, or a rematch after the last game ended.
    if (_modes.mode() != QLatin1String("online") || !online->joined() || !online->color) return;
    const world::BoardModel& b = game->model();
    if (b.game_over || b.move_count != 0) return;
    const auto current = recorder->current();
    if (current && current->mode == QLatin1String(analysis::MatchRecord::ROOM_MODE) && !current->finished) return;
    // The room knows no names: the other seat is known by its colour.
    const bool white = online->color == chess::WHITE;
    recorder->begin(QString::fromLatin1(analysis::MatchRecord::ROOM_MODE), QString(QChar::fromLatin1(online->color)),
                    hub->player_name, white ? QStringLiteral("Pretas") : QStringLiteral("Brancas"));
}

void Stage::on_match_finished(const analysis::MatchRecorder::Record& record)
{
    if (record) match_history->add(*record);  // 1
    const QString result = record ? record->result : QString();
    const bool known = result == QLatin1String("win") || result == QLatin1String("loss") ||
                       result == QLatin1String("draw");
    const bool is_bot = record && record->mode == QLatin1String("bot");
    const QString bot_id = is_bot && bot::BotLadder::is_bot_id(bot_controller->bot_id())
                               ? bot_controller->bot_id()
                               : QString();
    if (known) telemetry::WebTrack::match_end(record->mode, result, bot_id);  // 2
    if (!record || !result_overlay || record->human_color.isEmpty()) return;  // 3
    // A room game ends on the room's own screen.
    if (record->mode == QLatin1String(analysis::MatchRecord::ROOM_MODE)) return;
    const int seq = ++_end_seq;                                               // 4
    end_pause = true;
    // What the end shows is fixed now: the next match may change the controller.
    const QString shown_bot = bot_id.isEmpty() ? bot_controller->difficulty() : bot_id;
    const QString level_name = bot_level_name;
    const double pause = ranked::EndPause::secs();  // 5
    auto after_pause = [this, seq, record, result, known, is_bot, bot_id, shown_bot, level_name,
                        waited = pause > 0.0] {
        if (seq != _end_seq) return;  // 6
        end_pause = false;
        emit end_pause_done();
        if (waited && recorder->current() != record) return;  // 7
        if (is_bot && known) {                                // 8
            telemetry::Events::send(
                account, QStringLiteral("bot_result"),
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
                if (_modes.mode() != QLatin1String("bot") || recorder->current() != record) return;
                _reward_show_draw(shown_bot, level_name, reason);
            });
        } else if (result == QLatin1String("loss")) {  // 11
            after_overlay([this, shown_bot, level_name, record] {
                if (_modes.mode() != QLatin1String("bot") || recorder->current() != record) return;
                _reward_show_defeat(shown_bot, level_name);
            });
        } else if (result == QLatin1String("win") && !bot_id.isEmpty() &&  // 12
                   record->result_reason.contains(QLatin1String("MATE")) &&
                   record->start_fen.isEmpty()) {
            bot_progress->report_victory(bot_id, record->human_color, record->moves);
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
    const auto record = recorder->current();
    after_overlay([this, bot_id, fresh, reward, record] {
        if (_modes.mode() != QLatin1String("bot") || recorder->current() != record ||
            bot_controller->bot_id() != bot_id) {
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
