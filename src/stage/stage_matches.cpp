// The stage's match flows: starting each kind of match, and the analysis and training
// hooks.
#include <QJsonArray>
#include <QJsonDocument>
#include <QPushButton>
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
#include "bot/bot_view.h"
#include "bot/controller.h"
#include "online/room_client.h"
#include "player/look.h"
#include "stage/match_end.h"
#include "stage/phone_bar.h"
#include "stage/stage.h"
#include "ranked/draw_rematch_ui.h"
#include "ranked/match_strips.h"
#include "ranked/ranked_controller.h"
#include "ranked/ranked_ui.h"
#include "ranked/voice_seats.h"
#include "social/match_chat.h"
#include "social/profile_popup.h"
#include "social/social_ui.h"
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

void Stage::start_bot_match(const QString& difficulty, const QString& side)
{
    // A question left open must not come back over the new match.
    if (!_modes.pending_navigation().isEmpty() && !_modes.navigation_confirmed())
        _modes.cancel_navigation();
    last_bot_side = side;  // 1
    _match_end->close_reward();
    bot_controller->stop();  // 2
    online->cancel_connection();
    hub->hide_hub();
    _modes.set_mode(QStringLiteral("bot"));
    game->show();
    bot_controller->start(game->model(), difficulty, side);  // 3
    const QString ladder_name = MatchEnd::ladder_name(difficulty);  // 4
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

}  // namespace stage
