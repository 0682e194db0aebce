/*
 * Opens the analysis and training screens for the stage, building each on first use and reusing it
 * afterwards. Analysis of a match record needs the fair-play rule's consent and at least two
 * moves. Training needs a grant: request_training() parks the report, asks for access, and the
 * granted signal brings it back to be opened. setup() has to run before the rest, since the
 * services and hooks it stores are mostly used without a null check.
 */
#include "stage/analysis_entry.h"

#include <QJsonDocument>
#include <QWidget>

#include "analysis/analysis_access.h"
#include "analysis/analysis_history.h"
#include "analysis/analysis_ui.h"
#include "analysis/match_recorder.h"
#include "analysis/training_ui.h"
#include "bot/bot_ladder.h"
#include "cosmetics/theme_catalog.h"
#include "hub/home_host.h"
#include "player/look.h"
#include "ranked/ranked_controller.h"
#include "stage/desk_panel.h"
#include "stage/phone_bar.h"
#include "world/board_model.h"

namespace stage {

AnalysisEntry::AnalysisEntry(QObject* parent) : QObject(parent) {}

AnalysisEntry::~AnalysisEntry() = default;

void AnalysisEntry::setup(const Services& services, Hooks hooks)
{
    _s = services;
    _hooks = std::move(hooks);
    // Without a training access there are no answers to listen for, and request_training() then
    // opens training directly.
    if (!_s.training_access) return;
    connect(_s.training_access, &analysis::AnalysisAccess::granted, this,
            &AnalysisEntry::_on_training_granted);
    connect(_s.training_access, &analysis::AnalysisAccess::denied, this,
            [this](const QString&, const QString& message) {
                // A denial is shown on the analysis screen, and is dropped if that screen was
                // never built.
                if (_analysis_ui) _analysis_ui->train_denied(message);
            });
}

void AnalysisEntry::mark_for_review()
{
    const auto record = _s.recorder->current();
    if (!record) return;
    _s.recorder->mark_for_review();
    // Counted after the recorder's call, and passed to desk and bar alike so that both show the
    // same number.
    const int n = int(record->marked.size());
    _s.desk->show_marked(n);
    _s.bar->show_marked(n);
}

// Built afresh for each question, so the fair-play answer follows the mode, matches and board of
// that moment.
analysis::FairPlay::StageView AnalysisEntry::_stage_view() const
{
    analysis::FairPlay::StageView v;
    v.mode = _hooks.mode();
    v.ranked_in_match = _s.ranked->in_match();
    v.casual_in_match = _s.casual->in_match();
    v.has_board = true;
    v.game_over = _s.board->game_over;
    return v;
}

bool AnalysisEntry::analysis_available() const
{
    const auto record = _s.recorder ? _s.recorder->current() : nullptr;
    if (!record) return false;
    // Fewer than two moves are refused even when fair play allows the analysis;
    // open_analysis_for() applies the same limit.
    return analysis::FairPlay::can_analyze(record->finished, _stage_view()) &&
           record->moves.size() >= 2;
}

analysis::AnalysisUi* AnalysisEntry::_analysis_screen()
{
    if (!_analysis_ui) {
        ::hub::HomeHost* home = _s.home;
        _analysis_ui = new analysis::AnalysisUi(_s.engine, _s.analysis_access,
                                                home->home_widget(), _s.scene);
        _analysis_ui->set_clock(_s.clock);
        _analysis_ui->setGeometry(_s.scene->rect());
        _analysis_ui->training_access = _s.training_access;
        // Called whenever the screen wants the picture, so an avatar changed after the screen was
        // built is still picked up.
        _analysis_ui->own_picture = [this, home] { return home->avatar_texture(_s.look->avatar()); };
        _analysis_ui->opponent_picture = [home](const analysis::MatchRecord& rec) {
            // A ladder bot shows its league badge; everyone else the default avatar.
            if (rec.mode == u"bot") {
                for (const QString& id : bot::BotLadder::ids()) {
                    const auto entry = bot::BotLadder::entry(id);
                    // The ladder entry is found by comparing names without regard to case. An
                    // entry with no league uses its own id for the badge, and a null badge lets
                    // the search go on and end at the default avatar.
                    if (entry && entry->name.toUpper() == rec.opponent_name.toUpper()) {
                        const QImage badge = cosmetics::ThemeCatalog::badge_texture(
                            entry->league.isEmpty() ? id : entry->league);
                        if (!badge.isNull()) return badge;
                    }
                }
            }
            return home->avatar_texture(QStringLiteral("warrior"));
        };
        _analysis_ui->open_club = [home] { home->open_premium(QStringLiteral("club")); };
        connect(_analysis_ui, &analysis::AnalysisUi::train_requested, this,
                &AnalysisEntry::request_training);
        connect(_analysis_ui, &analysis::AnalysisUi::analysis_finished, this,
                [this](const QJsonObject& report) {
                    // Stores the report with the record the screen holds when the analysis
                    // finishes.
                    _s.history->record(_analysis_ui->record, report, _s.account);
                });
    }
    return _analysis_ui;
}

analysis::TrainingUi* AnalysisEntry::_training_screen()
{
    if (!_training_ui) {
        _training_ui = new analysis::TrainingUi(_s.engine, _s.scene);
        _training_ui->set_clock(_s.clock);
        _training_ui->setGeometry(_s.scene->rect());
        _training_ui->access = _s.training_access;
    }
    return _training_ui;
}

void AnalysisEntry::open_analysis()
{
    // This check also ensures that the recorder and its current record exist for the dereference
    // below.
    if (!analysis_available()) return;
    _analysis_screen()->open_for(*_s.recorder->current());
}

bool AnalysisEntry::open_analysis_for(const analysis::MatchRecord& rec)
{
    if (!analysis::FairPlay::can_analyze(rec.finished, _stage_view()) || rec.moves.size() < 2)
        return false;
    _analysis_screen()->open_for(rec);
    return true;
}

// A history entry belongs to a record when start time and mode both match; the first match wins,
// and an empty object means none was found. The time is a JSON number, hence the conversion from
// double.
QJsonObject AnalysisEntry::analysis_entry_for(const analysis::MatchRecord& rec) const
{
    if (!_s.history) return {};
    for (const auto& v : _s.history->entries) {
        const QJsonObject e = v.toObject();
        if (qint64(e.value(QStringLiteral("played_at")).toDouble()) == rec.started_at &&
            e.value(QStringLiteral("mode")).toString() == rec.mode) {
            return e;
        }
    }
    return {};
}

bool AnalysisEntry::open_history_report(const QJsonObject& entry)
{
    if (!_s.history) return false;
    const QVariantMap loaded = _s.history->load_report(entry);
    // An empty map means there is no report to show, so the screen is not even built.
    if (loaded.isEmpty()) return false;
    // The stored record comes back with its report, so names, date and numbers are the game's.
    const analysis::MatchRecord rec =
        analysis::MatchRecord::from_dict(loaded.value(QStringLiteral("record")).toJsonObject());
    _analysis_screen()->open_report(rec, loaded.value(QStringLiteral("report")).toJsonObject());
    return true;
}

bool AnalysisEntry::open_training_moves(const QJsonArray& moves)
{
    if (moves.isEmpty()) return false;
    _training_screen()->open_exercises(moves);
    return true;
}

void AnalysisEntry::request_training(const QJsonObject& report)
{
    // Going through QVariant accepts the time as either a number or a string.
    QString played = report.value(QStringLiteral("played_at")).toVariant().toString();
    if (played.isEmpty())
        played = report.value(QStringLiteral("started_at")).toVariant().toString();
    // The key joins the time and the move count, so a time of 1000 with 42 moves gives "1000|42".
    // It stands for the match in _training_paid.
    const QString key = played + QStringLiteral("|") +
                        QString::number(report.value(QStringLiteral("moves")).toArray().size());
    // A missing key reads as false, so a match not granted before takes the request path below.
    if (_training_paid.value(key) || !_s.training_access) {
        _training_screen()->open_for(report);
        return;
    }
    // Stored before the request, so that a grant arriving during that call already finds its
    // report. A newer request replaces an older one still waiting.
    _training_pending = {{QStringLiteral("report"), report}, {QStringLiteral("key"), key}};
    _s.training_access->request();
}

void AnalysisEntry::_on_training_granted()
{
    // A grant that no waiting report asked for opens nothing.
    if (_training_pending.isEmpty()) return;
    const QVariantMap pending = _training_pending;
    // Cleared before the screen opens, so a repeated grant does not open the same report again.
    _training_pending.clear();
    // Remembered by key, so opening training for this match again skips the access request.
    _training_paid.insert(pending.value(QStringLiteral("key")).toString(), true);
    _training_screen()->open_for(pending.value(QStringLiteral("report")).toJsonObject());
    if (_analysis_ui) _analysis_ui->refresh_train_counter();
}

}  // namespace stage
