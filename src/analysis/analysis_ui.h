#pragma once

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <functional>

#include "analysis/analysis_report.h"
#include "analysis/engine_eval.h"
#include "analysis/analysis_art.h"
#include "analysis/eval_graph.h"
#include "analysis/match_record.h"
#include "analysis/review_board.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"

class QProgressBar;
class QScrollArea;
class QVBoxLayout;
class QVariantAnimation;


namespace monetization {
class Cta;
class Stamp;
}  // namespace monetization

namespace analysis {

class AnalysisAccess;
class Analyzer;
class Engine;
class EnginePool;

// The analysis screen, node `AnalysisUI`: a full-screen layer made once and reused. It asks
// the daily quota ("asking"), shows the refusal ("quota") or runs the analyser over the game
// with the moves coming in ("progress"), then shows the report ("report": duel summary, key
// moments, evaluation graph, review board with the move detail, move list with the export
// tools, and the entry to training). A stored analysis opens straight on its report.
//
// The analyser runs on the screen's own pool of engines; the stage's analysis engine judges
// the retry exercise. The home hub's pictures and pages come through the provider functions,
// which the stage fills in.
class AnalysisUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "AnalysisUI";
    inline static constexpr int NARROW_WIDTH = 760;
    inline static constexpr char BACKDROP_ART[] = "analysis/art/duelo_fundo.png";
    inline static constexpr char EMPTY_RESULT_TEXT[] =
        "A análise não pôde ser concluída: o motor parou antes do fim.";

    AnalysisUi(Engine* engine, AnalysisAccess* access, QObject* hub, QWidget* parent = nullptr);
    ~AnalysisUi() override;

    // The shell's clock (its own when none is given); every animation steps on it.
    void set_clock(platform::FrameClock* clock);
    platform::FrameClock* clock() const { return _clock; }

    // Filled in by the stage.
    std::function<QImage()> own_picture;
    std::function<QImage(const MatchRecord&)> opponent_picture;
    std::function<void()> open_club;
    QPointer<AnalysisAccess> training_access;

    MatchRecord record;
    AnalysisReport report;
    bool has_report = false;
    Analyzer* analyzer() const { return _analyzer; }
    EnginePool* pool() const { return _pool; }

    void open_for(const MatchRecord& rec);
    void open_report(const MatchRecord& rec, const QJsonObject& report);
    void open_report(const MatchRecord& rec, const AnalysisReport& report);
    void close();
    bool esc_open() const { return isVisible(); }
    void esc_close();
    void refresh_train_counter();
    void train_denied(const QString& message);

    QString page() const { return _page; }
    bool narrow() const { return _narrow; }
    double k() const { return _k; }
    int fs(int n) const;

    // Report page state.
    int cur_ply = -1;
    bool showing_best = false;
    bool trying = false;
    void _goto(int ply, bool animate = true);
    void _toggle_best();
    void _start_try();
    void _end_try();
    // The retry exercise's move, as the board hands it over.
    void _try_move(const chess::Move& move);
    int try_generation() const { return _try_generation; }

    // What the page shows, for the owner and tests.
    ReviewBoard* board() const { return _board; }
    EvalGraph* graph() const { return _graph; }
    EvalBar* eval_bar() const { return _eval_bar; }
    QWidget* column() const { return _column; }
    monetization::Stamp* quota_tag_label() const;
    QString export_text() const { return _export_text; }
    QList<int> trainable() const { return _trainable; }
    int start_ply() const { return _start_ply; }

signals:
    void closed();
    void train_requested(const QJsonObject& report);
    // Every finished analysis, also one that ended unseen; the stage stores it.
    void analysis_finished(const QJsonObject& report);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _build_shell();
    void _apply_scale();
    void _show_page(const QString& id);
    void _refresh_quota_tag();
    void _build_asking();
    void _build_quota();
    void _build_progress();
    void _build_empty_result();
    void _build_report();
    QWidget* _build_summary();
    QWidget* _build_moments();
    QWidget* _build_review_row();
    QWidget* _build_move_list();
    QWidget* _build_train_panel();
    void _fill_detail();
    void _paint_move_buttons();
    void _refresh_engine_line();
    void _on_granted();
    void _on_denied();
    void _run();
    void _on_progress(int done, int total, const AnalysedMove& move);
    void _on_finished(const AnalysisReport& report);
    void _on_cancelled();
    void _export_png();
    void _try_answer(int generation, const QString& uci, const QString& san,
                     const std::optional<EngineEval>& answer);
    void _shake_board(bool ok);
    QLabel* _text(const QString& text, int design, const QColor& colour, bool bold = false, bool wrap = true);

    QPointer<Engine> _engine;
    QPointer<AnalysisAccess> _access;
    QPointer<QObject> _hub;
    EnginePool* _pool = nullptr;
    Analyzer* _analyzer = nullptr;
    platform::FrameClock* _own_clock = nullptr;
    QPointer<platform::FrameClock> _clock;

    QString _page;
    bool _narrow = false;
    double _k = 1.0;
    bool _listening = false;
    bool _touch = false;
    bool _run_visible = false;  // the running analysis was started for the open screen

    // Shell.
    QWidget* _header = nullptr;
    monetization::Cta* _close_button = nullptr;
    QLabel* _title = nullptr;
    monetization::Stamp* _quota_tag = nullptr;
    QWidget* _tag_row = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _column = nullptr;
    QVBoxLayout* _column_layout = nullptr;
    QWidget* _sparkles = nullptr;
    QPixmap _ground;

    // Progress page.
    QPointer<ReviewBoard> _board;
    QPointer<QLabel> _percent;
    QPointer<QLabel> _counter;
    QPointer<QProgressBar> _bar;
    QPointer<QVariantAnimation> _bar_glide;
    QPointer<QVBoxLayout> _feed;
    QPointer<QLabel> _engine_line;

    // Report page.
    int _start_ply = 0;
    QPointer<EvalGraph> _graph;
    QPointer<EvalBar> _eval_bar;
    QPointer<QWidget> _detail;
    QHash<int, QPointer<QWidget>> _move_buttons;
    QPointer<QLabel> _export_status;
    QString _export_text;
    QList<int> _trainable;
    QPointer<QLabel> _train_counter;
    QPointer<QLabel> _train_denied;
    QPointer<monetization::Cta> _show_best_button;
    // Retry exercise.
    int _try_generation = 0;
    QPointer<QWidget> _try_panel;
    QPointer<QLabel> _try_status;
    QPointer<QWidget> _try_result;
};

}  // namespace analysis
