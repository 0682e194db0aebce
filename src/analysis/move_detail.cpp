// The report page's move detail: what was played with the evaluation before and after, the
// engine's better move and its main line, the best-move view, and the retry exercise in
// which the player tries another move and the engine judges it.
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLayout>
#include <QSequentialAnimationGroup>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "analysis/analysis_art.h"
#include "analysis/analysis_config.h"
#include "analysis/analysis_ui.h"
#include "analysis/analysis_ui_style.h"
#include "analysis/analyzer.h"
#include "analysis/engine.h"
#include "analysis/review_board.h"
#include "analysis/review_texts.h"
#include "chess/notation.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_stamp.h"
#include "ui_kit/kit.h"
#include "ui_kit/outline_label.h"

namespace analysis {

namespace {

// The good-try flash: the board's colour multipliers at its brightest.
constexpr std::array<double, 3> FLASH{1.15, 1.12, 1.0};

using style::clear_layout;

// The move classes poor enough to be worth another try. _fill_detail offers the exercise for
// these, and then only on the player's own moves.
bool is_retry_class(const QString& c)
{
    return c == u"blunder" || c == u"mistake" || c == u"missed" || c == u"inaccuracy";
}

}  // namespace

// Rebuilds the whole panel for the move at `cur_ply` instead of updating it, so each widget is
// made from the report as it stands. An index outside the move list, such as -1 before the first
// move, shows the start position's hint. The parts that depend on the move (stamp, better move,
// buttons, main line) are added only when there is something to show, and the stretch at the end
// keeps them at the top.
void AnalysisUi::_fill_detail()
{
    if (!_detail) return;
    auto* l = static_cast<QVBoxLayout*>(_detail->layout());
    clear_layout(l);
    // The button belonged to the content just cleared, so the pointer is dropped. It stays null
    // unless a better move gives a new button below, and _toggle_best tests for that.
    _show_best_button = nullptr;
    if (cur_ply < 0 || cur_ply >= report.moves.size()) {
        QLabel* title = _text(QStringLiteral("POSIÇÃO INICIAL"), 22, style::GOLD, true);
        title->setObjectName(QStringLiteral("DetailTitle"));
        l->addWidget(title);
        l->addWidget(_text(QStringLiteral("Use < > (ou as setas do teclado), o gráfico ou a lista para percorrer a partida."),
                           15, style::MUTED));
        l->addStretch(1);
        return;
    }
    const AnalysedMove& m = report.moves[cur_ply];
    // A report without a human colour comes from a local game, so both sides' moves count as the
    // player's own and both can be retried.
    const bool mine = report.human_color.isEmpty() || report.human_color == m.color;
    auto* number = AnalysisArt::caps(_detail, QStringLiteral("LANCE %1").arg(ReviewTexts::move_number(_start_ply, m.ply)),
                                     fs(15), style::GOLD);
    number->setObjectName(QStringLiteral("DetailNumber"));
    l->addWidget(number);
    auto* who = AnalysisArt::caps(_detail, mine ? QStringLiteral("VOCÊ JOGOU") : QStringLiteral("ADVERSÁRIO JOGOU"),
                                  fs(14), style::MUTED);
    who->setObjectName(QStringLiteral("DetailWho"));
    l->addWidget(who);
    auto* san_row = new QHBoxLayout;
    auto* san = AnalysisArt::move(_detail, m.san, fs(38), style::CREAM);
    san->setObjectName(QStringLiteral("DetailSan"));
    san_row->addWidget(san);
    if (m.marked) {
        auto* stamp = new monetization::Stamp(QStringLiteral("MARCADO PARA REVISAR"), QStringLiteral("info"), 12, _detail);
        stamp->setObjectName(QStringLiteral("MarkedStamp"));
        san_row->addWidget(stamp, 0, Qt::AlignVCenter);
    }
    san_row->addStretch(1);
    l->addLayout(san_row);
    auto* evals = new QHBoxLayout;
    for (const auto& [caption, value, name] :
         {std::tuple{QStringLiteral("ANTES"), ReviewTexts::shown_eval(m.text_before), QStringLiteral("DetailBefore")},
          std::tuple{QStringLiteral("DEPOIS"), ReviewTexts::shown_eval(m.text_after), QStringLiteral("DetailAfter")}}) {
        auto* col = new QVBoxLayout;
        col->addWidget(AnalysisArt::caps(_detail, caption, fs(14), style::MUTED));
        auto* v = AnalysisArt::big(_detail, value, fs(28), style::GOLD, QColor::fromRgbF(0.05f, 0.03f, 0.01f, 0.85f),
                                   Qt::AlignLeft);
        v->setObjectName(name);
        col->addWidget(v);
        evals->addLayout(col, 1);
    }
    l->addLayout(evals);
    // False when the engine's choice is the move played or when there is none. It decides on the
    // best-move caption, the toggle button and the main line together, so praise for a "better"
    // move cannot appear beside the best one.
    const bool better = !m.best.isEmpty() && m.best != m.uci;
    if (better && !m.best_san.isEmpty()) {
        l->addWidget(AnalysisArt::caps(_detail, QStringLiteral("MELHOR LANCE"), fs(14), style::MUTED));
        auto* best = AnalysisArt::move(_detail, m.best_san, fs(26), QColor(0x9de5a0));
        best->setObjectName(QStringLiteral("DetailBest"));
        l->addWidget(best);
    }
    auto* buttons = new QWidget(_detail);
    // Both layouts are held as QBoxLayout, so the code below adds buttons the same way whether
    // they stand in a column on a narrow page or side by side.
    QBoxLayout* bl = _narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(buttons))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(buttons));
    bl->setContentsMargins(0, 4, 0, 4);
    if (better) {
        _show_best_button = new monetization::Cta(showing_best ? QStringLiteral("VER LANCE JOGADO") : QStringLiteral("VER MELHOR LANCE"),
                                    QStringLiteral("gold"), 50, 16, buttons);
        _show_best_button->setObjectName(QStringLiteral("ShowBest"));
        // Without focus the button does not take key presses away from the page, whose arrow keys
        // step through the game.
        _show_best_button->setFocusPolicy(Qt::NoFocus);
        connect(_show_best_button, &QPushButton::clicked, this, &AnalysisUi::_toggle_best);
        bl->addWidget(_show_best_button);
    }
    if (mine && is_retry_class(m.move_class)) {
        auto* retry = new monetization::Cta(QStringLiteral("TENTAR NOVAMENTE"), QStringLiteral("green"), 50, 16, buttons);
        retry->setObjectName(QStringLiteral("TryButton"));
        retry->setFocusPolicy(Qt::NoFocus);
        connect(retry, &QPushButton::clicked, this, &AnalysisUi::_start_try);
        bl->addWidget(retry);
    }
    // An empty row would still take up space in the layout, so the unused widget is discarded.
    if (bl->count() > 0) l->addWidget(buttons);
    else buttons->deleteLater();
    if (better && !m.pv.isEmpty()) {
        // The line is written out from the position before the move, because the engine's better
        // move is an alternative to the one played. If it yields no text, no label is added.
        const QString line = ReviewTexts::main_line(m.fen_before, m.pv);
        if (!line.isEmpty()) {
            QLabel* pv = _text(QStringLiteral("Linha principal: ") + line, 14, style::MUTED);
            pv->setObjectName(QStringLiteral("DetailLine"));
            l->addWidget(pv);
        }
    }
    l->addStretch(1);
}

// Switches the board between two views of the same move: the position before it with the engine's
// choice drawn on, and the position after it as played. It does nothing during a retry, when the
// board belongs to the exercise. The button text names the view a click would bring, not the one
// on show.
void AnalysisUi::_toggle_best()
{
    if (cur_ply < 0 || cur_ply >= report.moves.size() || !_board || trying) return;
    const AnalysedMove& m = report.moves[cur_ply];
    showing_best = !showing_best;
    const auto played = chess::Notation::uci_to_move(m.uci.toStdString());
    if (showing_best) {
        const auto best = chess::Notation::uci_to_move(m.best.toStdString());
        _board->show_fen(m.fen_before, true);
        _board->highlight.clear();
        QList<ReviewBoard::Arrow> arrows;
        if (best) {
            // Highlights are keyed by square number, y * 8 + x: x 4 and y 6 give 52. The target
            // square gets the stronger tint, which shows the direction even without the arrow.
            _board->highlight.insert(best->from.y * 8 + best->from.x, QColor::fromRgbF(0.3f, 0.75f, 1.0f, 0.35f));
            _board->highlight.insert(best->to.y * 8 + best->to.x, QColor::fromRgbF(0.3f, 0.75f, 1.0f, 0.45f));
            arrows << ReviewBoard::Arrow{best->from, best->to, QColor::fromRgbF(0.3f, 0.75f, 1.0f, 0.9f)};
        }
        // The played move is drawn fainter and in red beside the blue best move, so the two can be
        // compared from the same position.
        if (played) arrows << ReviewBoard::Arrow{played->from, played->to, QColor::fromRgbF(1.0f, 0.45f, 0.35f, 0.55f)};
        _board->set_arrows(arrows);
    } else {
        // The highlights and arrows belong to the position before the move and would be misleading
        // on the one after it.
        _board->clear_marks();
        // If the played move's text does not parse, EMPTY stands in for both squares and the
        // position is still shown.
        _board->show_fen(m.fen_after, true, played ? played->from : chess::EMPTY, played ? played->to : chess::EMPTY);
    }
    if (_show_best_button) {
        _show_best_button->setText(showing_best ? QStringLiteral("VER LANCE JOGADO") : QStringLiteral("VER MELHOR LANCE"));
    }
}

// Opens the retry exercise on the current move: the board goes back to the position before it and
// starts taking moves, and the panel replaces the move detail. The report itself is not changed,
// so leaving can restore the review from it. While `trying` is set, a second start and the
// best-move toggle are ignored.
void AnalysisUi::_start_try()
{
    if (cur_ply < 0 || cur_ply >= report.moves.size() || trying || !_board || !_detail) return;
    const AnalysedMove& m = report.moves[cur_ply];
    trying = true;
    // Leaves the best-move view as well, so the detail does not come back after the exercise with
    // the wrong button text.
    showing_best = false;
    // The counter numbers the questions put to the engine. Raising it here makes an answer still
    // on its way from an earlier exercise stale.
    ++_try_generation;
    auto* l = static_cast<QVBoxLayout*>(_detail->layout());
    clear_layout(l);
    _show_best_button = nullptr;
    _board->clear_marks();
    _board->show_fen(m.fen_before, true);
    _board->interactive = true;
    auto* frame = new monetization::Frame(QStringLiteral("club"), 22, _detail);
    frame->setObjectName(QStringLiteral("TryPanel"));
    QVBoxLayout* fl = frame->body();
    fl->setSpacing(10);
    QLabel* title = _text(QStringLiteral("TENTAR NOVAMENTE"), 22, style::GOLD, true);
    fl->addWidget(title);
    fl->addWidget(_text(QStringLiteral("Tabuleiro de treino: a partida original continua intacta. Jogue outro lance no lugar de %1.")
                            .arg(m.san),
                        15, style::CREAM));
    // Created empty and hidden; _try_answer fills and shows it once there is a verdict. It is
    // added before the status text, so the verdict appears above it.
    _try_result = new QWidget(frame);
    _try_result->setObjectName(QStringLiteral("TryResult"));
    auto* rl = new QVBoxLayout(_try_result);
    rl->setContentsMargins(0, 0, 0, 0);
    _try_result->hide();
    fl->addWidget(_try_result);
    _try_status = _text(QStringLiteral("Sua vez. Escolha uma peça."), 16, style::MUTED);
    _try_status->setObjectName(QStringLiteral("TryStatus"));
    fl->addWidget(_try_status);
    auto* back = new monetization::Cta(QStringLiteral("VOLTAR À REVISÃO"), QStringLiteral("dark"), 46, 15, frame);
    back->setObjectName(QStringLiteral("TryBack"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &AnalysisUi::_end_try);
    fl->addWidget(back);
    _try_panel = frame;
    l->addWidget(frame);
    l->addStretch(1);
}

// Takes a move made on the practice board, plays it on a copy of the position and sends the
// outcome to be judged. Three things must hold: an exercise is running, the move index is valid
// and the stored FEN can be read. The verdict arrives through _try_answer, at once without an
// engine and otherwise when the evaluation is done.
void AnalysisUi::_try_move(const chess::Move& move)
{
    if (!trying || cur_ply < 0 || cur_ply >= report.moves.size() || !_board) return;
    const AnalysedMove m = report.moves[cur_ply];
    auto pos = chess::Notation::from_fen(m.fen_before.toStdString());
    if (!pos) return;
    chess::Move mv = move;
    // The exercise has no choice of piece, so a pawn reaching the last rank becomes a queen.
    mv.promotion = 'Q';
    // Both names are made before the move is played, because they describe it from the position it
    // starts in, and play changes `pos`.
    const QString uci = QString::fromStdString(chess::Notation::uci_of(*pos, mv));
    const QString san = QString::fromStdString(chess::Notation::san(*pos, mv));
    if (!pos->play(mv)) return;  // refused: the board keeps taking moves
    // Locked until the player asks for another try, so one move is judged at a time and the
    // position stays the one under judgement.
    _board->interactive = false;
    _board->show_fen(QString::fromStdString(chess::Notation::fen(*pos)), true, mv.from, mv.to);
    if (_try_status) _try_status->setText(QStringLiteral("Avaliando %1…").arg(san));
    // Each accepted move takes a new number and carries it along. If this one is 7 and the
    // exercise is then left, the counter moves to 8 and the answer for 7 is dropped on arrival.
    const int generation = ++_try_generation;
    if (!_engine) {
        _try_answer(generation, uci, san, std::nullopt);
        return;
    }
    const QString fen = QString::fromStdString(chess::Notation::fen(*pos));
    // The engine is asked about the position after the try, within the analyser's own depth and
    // time limits, so the verdict comes from the same settings as the report. Passing `this` as
    // context runs the continuation on this object's thread, where widgets may be touched, and
    // ties it to the object's lifetime.
    _engine->evaluate(fen, _analyzer->depth, _analyzer->max_ms_per_pos)
        .then(this, [this, generation, uci, san](const std::optional<EngineEval>& answer) {
            _try_answer(generation, uci, san, answer);
        });
}

// Judges the tried move against the report's and builds the result: the verdict stamp, three
// evaluations to compare and the button for another try. The checks come first because an answer
// may arrive after the panel is gone, and building into it would then touch dead widgets.
void AnalysisUi::_try_answer(int generation, const QString& uci, const QString& san,
                             const std::optional<EngineEval>& answer)
{
    // An answer for an exercise that has ended, or for an earlier try, is dropped.
    if (generation != _try_generation || !trying || !_try_result) return;
    if (cur_ply < 0 || cur_ply >= report.moves.size()) return;
    const AnalysedMove& m = report.moves[cur_ply];
    const int cp = answer ? answer->cp : 0;
    const int mate = answer ? answer->mate : 0;
    const double win = ReviewTexts::mover_win(cp, mate);
    const auto verdict = ReviewTexts::retry_verdict(m, uci, win);
    const bool ok = ReviewTexts::verdict_ok(verdict);
    auto* rl = static_cast<QVBoxLayout*>(_try_result->layout());
    // The previous try's verdict is still there when the player tries again, so it is removed
    // before the new one goes in.
    clear_layout(rl);
    auto* stamp = new monetization::Stamp(ReviewTexts::verdict_text(verdict), ok ? QStringLiteral("ok") : QStringLiteral("test"), 15,
                            _try_result);
    stamp->setObjectName(QStringLiteral("TryVerdict"));
    rl->addWidget(stamp, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* grid = new QWidget(_try_result);
    grid->setObjectName(QStringLiteral("TryGrid"));
    QBoxLayout* gl = _narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(grid))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(grid));
    gl->setContentsMargins(0, 0, 0, 0);
    const QString mine = ReviewTexts::mover_text(cp, mate, m.color);
    // The best possible value is the evaluation from before the move: that is what the engine's
    // best play would have held on to. The middle cell is coloured by the new verdict, the first
    // by the original move's class.
    const std::tuple<QString, QString, QColor, QString> cells[] = {
        {QStringLiteral("JOGADA ORIGINAL:"), ReviewTexts::shown_eval(m.text_after), QColor(ReviewTexts::class_colour(m.move_class)), QStringLiteral("TryOriginal")},
        {QStringLiteral("SUA NOVA JOGADA:"), mine, QColor(ok ? 0xbfe8a8 : 0xf2a070), QStringLiteral("TryNew")},
        {QStringLiteral("MELHOR POSSÍVEL:"), ReviewTexts::shown_eval(m.text_before), QColor(0x9de5a0), QStringLiteral("TryBest")},
    };
    for (const auto& [caption, value, colour, name] : cells) {
        auto* cell = new QWidget(grid);
        auto* cl = new QVBoxLayout(cell);
        cl->setContentsMargins(0, 0, 0, 0);
        QLabel* c = _text(caption, 12, style::MUTED, false, false);
        c->setParent(cell);
        cl->addWidget(c);
        QLabel* v = _text(value, 24, colour, true, false);
        v->setParent(cell);
        v->setObjectName(name);
        cl->addWidget(v);
        gl->addWidget(cell, 1);
    }
    rl->addWidget(grid);
    auto* again = new monetization::Cta(QStringLiteral("TENTAR OUTRO LANCE"), QStringLiteral("green"), 46, 15, _try_result);
    again->setObjectName(QStringLiteral("TryAgainBtn"));
    again->setFocusPolicy(Qt::NoFocus);
    // Puts the position before the move back and unlocks the board. The state is checked again at
    // the click, since the exercise may have ended in between. The old verdict stays in view until
    // the next answer replaces it.
    connect(again, &QPushButton::clicked, this, [this] {
        if (!trying || !_board || cur_ply < 0 || cur_ply >= report.moves.size()) return;
        _board->show_fen(report.moves[cur_ply].fen_before, true);
        _board->interactive = true;
        if (_try_status) _try_status->setText(QStringLiteral("Sua vez. Escolha uma peça."));
    });
    rl->addWidget(again);
    _try_result->show();
    if (_try_status) _try_status->setText(QStringLiteral("Você jogou %1.").arg(san));
    _shake_board(ok);
}

// Gives the verdict a short visible reaction: a good try brightens the board and fades back, a
// poor one jerks it sideways. The steps run one after another in a single group, and the finish
// handler puts the board back to its resting state.
void AnalysisUi::_shake_board(bool ok)
{
    if (!_board) return;
    // The callbacks hold a guarded pointer, which turns null if the board is destroyed while the
    // animation runs.
    QPointer<ReviewBoard> board = _board;
    auto* group = new QSequentialAnimationGroup(_board);
    group->setObjectName(ok ? QStringLiteral("TryFlash") : QStringLiteral("TryShake"));
    // The shake's steps are offsets from this resting place, so rounding or skipped frames cannot
    // add up to a drift.
    const QPoint base = _board->geometry().topLeft();
    auto step = [&](const QVariant& from, const QVariant& to, int ms) {
        auto* a = new QVariantAnimation(group);
        a->setStartValue(from);
        a->setEndValue(to);
        a->setDuration(ms);
        connect(a, &QVariantAnimation::valueChanged, _board, [board, ok, base](const QVariant& v) {
            if (!board) return;
            if (ok) {
                // A straight tween between white and the bright tint, k running 0..1.
                const double k = v.toDouble();
                // Each channel goes from 1.0 towards its FLASH value: at k 0.5 the red multiplier
                // is 1.075 and the green 1.06, while blue stays at 1.0.
                board->modulate = {1.0 + k * (FLASH[0] - 1.0), 1.0 + k * (FLASH[1] - 1.0), 1.0 + k * (FLASH[2] - 1.0)};
                board->update();
            } else {
                board->move(base + v.toPoint());
            }
        });
        group->addAnimation(a);
    };
    if (ok) {
        // Brightens quickly and fades slowly, 470 ms in all.
        step(0.0, 1.0, 120);
        step(1.0, 0.0, 350);
    } else {
        // Each step starts where the one before ended, so the board moves 4 pixels right, 8 left
        // and back without a jump, in 150 ms.
        step(QPoint(0, 0), QPoint(4, 0), 50);
        step(QPoint(4, 0), QPoint(-4, 0), 50);
        step(QPoint(-4, 0), QPoint(0, 0), 50);
    }
    // Sets the exact resting values, whatever the last animation frame delivered.
    connect(group, &QAbstractAnimation::finished, _board, [board, ok, base] {
        if (!board) return;
        if (ok) {
            board->modulate = {1.0, 1.0, 1.0};
            board->update();
        } else {
            board->move(base);
        }
    });
    // The group deletes itself, along with its steps, when it ends, so repeated tries do not pile
    // up animations on the board.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

// Closes the exercise and returns to the review of the same move. The state is cleared before
// anything else is called, so code reached from here already sees the exercise as over. A call
// with no exercise running does nothing, and so does not cancel the engine's other work.
void AnalysisUi::_end_try()
{
    if (!trying) return;
    trying = false;
    // Raised before the engine is cancelled, so that an answer released by the cancelling is
    // already out of date.
    ++_try_generation;
    _try_panel = nullptr;
    _try_status = nullptr;
    // The panel's widgets are about to give way to the move detail. With the pointers null, code
    // that tests them skips the panel.
    _try_result = nullptr;
    // A judgement still being worked out is of no use now.
    if (_engine) _engine->cancel();
    // The review board is for looking at; moves are taken during an exercise alone.
    if (_board) _board->interactive = false;
    // Going to the current move again takes the board and panel back from the practice position to
    // the recorded game.
    _goto(cur_ply, false);
}

}  // namespace analysis
