#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

#include "analysis/fair_play.h"
#include "analysis/match_record.h"

class QWidget;

namespace account {
class AccountService;
}
namespace analysis {
class AnalysisAccess;
class AnalysisHistory;
class AnalysisUi;
class Engine;
class MatchRecorder;
class TrainingUi;
}  // namespace analysis
namespace hub {
class HomeHost;
}
namespace platform {
class FrameClock;
}
namespace player {
class Look;
}
namespace ranked {
class RankedController;
}
namespace world {
class BoardModel;
}

namespace stage {

class DeskPanel;
class PhoneBar;

// The ways into the analysis and the training: the game being played (marking moves, the
// analysis once the fair-play rule allows it), a game of the history (its stored report, or a
// new analysis), the club's training moves, and the training a report asks for, paid once per
// game through the training quota. The two screens are made on first use over the scene.
class AnalysisEntry : public QObject {
    Q_OBJECT

public:
    struct Services {
        analysis::Engine* engine = nullptr;
        analysis::AnalysisAccess* analysis_access = nullptr;
        // Null: training opens without asking the quota.
        analysis::AnalysisAccess* training_access = nullptr;
        analysis::AnalysisHistory* history = nullptr;
        analysis::MatchRecorder* recorder = nullptr;
        account::AccountService* account = nullptr;
        ::hub::HomeHost* home = nullptr;
        player::Look* look = nullptr;
        // The two online controllers, for the fair-play rule.
        ranked::RankedController* ranked = nullptr;
        ranked::RankedController* casual = nullptr;
        const world::BoardModel* board = nullptr;
        platform::FrameClock* clock = nullptr;
        // The scene the two screens are made over, covering it whole.
        QWidget* scene = nullptr;
        // The desk panel and the phone bar, which count the marked moves.
        DeskPanel* desk = nullptr;
        PhoneBar* bar = nullptr;
    };
    struct Hooks {
        // The stage's mode ("bot", "ranked", …).
        std::function<QString()> mode;
    };

    explicit AnalysisEntry(QObject* parent = nullptr);
    ~AnalysisEntry() override;

    void setup(const Services& services, Hooks hooks);

    void mark_for_review();
    // The current game may be analysed now (finished, or the fair-play rule allows it, with
    // two moves at least).
    bool analysis_available() const;
    void open_analysis();
    bool open_analysis_for(const analysis::MatchRecord& rec);
    // The stored analysis summary of that game, empty without one.
    QJsonObject analysis_entry_for(const analysis::MatchRecord& rec) const;
    bool open_history_report(const QJsonObject& entry);
    bool open_training_moves(const QJsonArray& moves);
    // The training of a report: at once when this game's training was paid for this run (or
    // there is no quota), else once the quota grants it.
    void request_training(const QJsonObject& report);

    // The screens once made; null before their first use.
    analysis::AnalysisUi* analysis_ui() const { return _analysis_ui; }
    analysis::TrainingUi* training_ui() const { return _training_ui; }

private:
    analysis::FairPlay::StageView _stage_view() const;
    analysis::AnalysisUi* _analysis_screen();
    analysis::TrainingUi* _training_screen();
    void _on_training_granted();

    Services _s;
    Hooks _hooks;
    analysis::AnalysisUi* _analysis_ui = nullptr;
    analysis::TrainingUi* _training_ui = nullptr;
    QVariantMap _training_pending;
    QHash<QString, bool> _training_paid;
};

}  // namespace stage
