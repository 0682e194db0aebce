#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <optional>

#include "analysis/analysis_report.h"
#include "analysis/engine_eval.h"
#include "chess/rules.h"
#include "platform/canvas_layer.h"
#include "platform/frame_clock.h"

class QBoxLayout;
class QVBoxLayout;
class QScrollArea;


namespace monetization {
class Cta;
class Sparkles;
}  // namespace monetization

namespace analysis {

class AnalysisAccess;
class Engine;
class ReviewBoard;

// The training screen, node `TrainingUI`: the player's bad moves become exercises. Each shows
// the position before the move with the move played as a red arrow; the player looks for a
// better one and the engine judges it. Three stars alone, two after the hint, one for
// showing the move; the end page sums up. Nothing here changes the game or any rating.
//
// A late step (an engine answer, the delayed replay of the best move, the board's return
// after a wrong try) belongs to its exercise and is dropped once the exercise has changed or
// the screen has closed.
class TrainingUi : public platform::CanvasLayer {
    Q_OBJECT

public:
    inline static constexpr char NODE_NAME[] = "TrainingUI";
    inline static constexpr int SHOW_DELAY_MS = 900;
    inline static constexpr int RETURN_DELAY_MS = 1300;
    inline static constexpr int NARROW_WIDTH = 760;
    inline static constexpr int MIN_BOARD = 240;
    inline static constexpr int MAX_BOARD = 560;
    // The exercise board's side on a screen of this size: as large as the height leaves room
    // for, within the page's width, so a phone shows the whole board.
    static int board_side(QSize screen);

    explicit TrainingUi(Engine* engine, QWidget* parent = nullptr);

    void set_clock(platform::FrameClock* clock);
    // The stage's training quota, for the header counter.
    QPointer<AnalysisAccess> access;
    // Where this week's solved count is kept (the per-user data folder's by default).
    QString progress_path;

    void open_for(const QJsonObject& report, int max_count = 8);
    void open_exercises(const QJsonArray& moves, int max_count = 10);
    void close();
    bool esc_open() const { return isVisible(); }

    // State, for the owner and tests.
    QList<AnalysedMove> moves;
    QString human_color;
    QList<int> exercises;
    int index = 0;
    int depth = 12;
    int max_ms = 1400;
    int stars = 0;
    int solved = 0;
    bool hint_used = false;
    bool best_shown = false;
    bool awarded = false;
    int tries = 0;
    bool at_end() const { return index >= exercises.size(); }
    const AnalysedMove* current() const;

    void hint();
    void show_best();
    void skip();
    // A try, as the board hands it over.
    void try_move(const chess::Move& move);

    ReviewBoard* board() const { return _board; }
    QString status_text() const;
    QString title_text() const;
    QWidget* page_root() const { return _page; }

signals:
    void closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void _start(int max_count);
    void _show_exercise();
    void _show_end();
    void _clear_page();
    void _redraw_marks();
    void _award(int n, const QString& message, bool good);
    void _start_burst();
    void _fit_layout();
    void _answer(int exercise, int generation, const QString& uci, const QString& san,
                 const std::optional<EngineEval>& answer);
    void _refresh_counter();
    QLabel* _label(const QString& text, int size, const QColor& colour, bool bold = false);

    QPointer<Engine> _engine;
    platform::FrameClock* _own_clock = nullptr;
    QPointer<platform::FrameClock> _clock;
    // Bumped on every exercise change and on close; late steps compare against it.
    int _exercise_token = 0;
    // Move numbers that came with the moves (from several games), by exercise ply.
    QHash<int, int> _move_numbers;
    int _try_token = 0;

    QLabel* _counter = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _page = nullptr;
    QVBoxLayout* _page_layout = nullptr;
    QPointer<ReviewBoard> _board;
    QPointer<QLabel> _title;
    QPointer<QLabel> _status;
    QPointer<QLabel> _info;
    QPointer<QLabel> _info_eval;
    QPointer<QLabel> _info_stuck;
    QPointer<QWidget> _star_row;
    QPointer<QLabel> _message;
    QPointer<monetization::Cta> _hint_button;
    QPointer<monetization::Cta> _show_button;
    QPointer<monetization::Cta> _skip_button;
    QPointer<monetization::Sparkles> _burst;
    QPointer<QBoxLayout> _help_buttons;
};

}  // namespace analysis
