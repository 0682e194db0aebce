/*
 * Runs the mistake-training screen, one page per exercise, where the player looks for a better
 * move than the one played in the game. Opening fills the moves and goes through _start to
 * _show_exercise, which rebuilds the page. A move tried on the board is sent to the engine, and
 * _answer either awards stars or gives a reason and later puts the position back. skip leads to
 * the next exercise and, after the last, to the end page. Engine answers and delayed steps carry
 * copies of _exercise_token or _try_token and do nothing once these have moved on.
 */
#include "analysis/training_ui.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "analysis/analysis_access.h"
#include "analysis/analysis_config.h"
#include "analysis/analysis_ui_style.h"
#include "analysis/club_insights.h"
#include "analysis/elided_text.h"
#include "analysis/engine.h"
#include "analysis/review_board.h"
#include "analysis/review_texts.h"
#include "chess/notation.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_sparkles.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/kit.h"

namespace analysis {

namespace {

const QColor BURST_GREEN(0x7dff9a);
constexpr int BURST_MOTES = 40;
constexpr double BURST_SECONDS = 1.4;
// Red marks the move played in the game, green the best move once it is shown, and the light tints
// the square of the piece to move after a hint.
const QColor RED_ARROW = QColor::fromRgbF(0.92f, 0.28f, 0.22f, 0.8f);
const QColor GREEN_ARROW = QColor::fromRgbF(0.35f, 0.86f, 0.45f, 0.9f);
const QColor HINT_LIGHT = QColor::fromRgbF(1.0f, 0.78f, 0.1f, 0.8f);

// Fewer than four characters cannot name two squares, so an empty or cut text counts as no move
// and callers skip the arrow or the action.
std::optional<chess::Move> move_of(const QString& uci)
{
    if (uci.size() < 4) return std::nullopt;
    return chess::Notation::uci_to_move(uci.toStdString());
}

}  // namespace

// Builds the parts that outlive an exercise: the header and the scroll area with its empty page.
// _show_exercise and _show_end fill that page later. The layer has a clock of its own so that it
// works before set_clock is called, and it stays hidden until _start.
TrainingUi::TrainingUi(Engine* engine, QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_TRAINING, parent, Input::Block), _engine(engine)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setFocusPolicy(Qt::StrongFocus);
    _own_clock = new platform::FrameClock(this);
    _clock = _own_clock;
    ui_kit::EscStack::register_member(this, {.esc_open = [this] { return esc_open(); },
                                             .esc_close = [this] { close(); }});
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(24, 12, 24, 8);
    auto* header = new QHBoxLayout;
    auto* back = new monetization::Cta(QStringLiteral("VOLTAR"), QStringLiteral("dark"), 46, 17, this);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setFixedWidth(140);
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &TrainingUi::close);
    auto* title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setObjectName(QStringLiteral("TrainingTitle"));
    // With its width hint ignored, the title can become narrower than its text and be elided,
    // instead of forcing the window wider.
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ElidedText::attach(title, QStringLiteral("TREINE MEUS ERROS"));
    title->setFont(ui_kit::Kit::font_bold(24));
    style::set_colour(title, style::GOLD);
    _counter = new QLabel(this);
    _counter->setObjectName(QStringLiteral("TrainCounter"));
    _counter->setTextFormat(Qt::PlainText);
    _counter->setFont(ui_kit::Kit::serif_bold(14));
    style::set_colour(_counter, style::MUTED);
    header->addWidget(back);
    header->addSpacing(16);
    header->addWidget(title, 1);
    header->addWidget(_counter);
    root->addLayout(header);
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport's width, so its wrapped labels break to fit; there is no
    // horizontal bar to reach anything wider.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setObjectName(QStringLiteral("TrainingScroll"));
    // Only the bar has a sheet: a sheet on the area would restyle every widget of the page.
    _scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(217, 178, 95, 110); border-radius: 4px; min-height: 40px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    // The viewport and the page both leave their background unfilled so that the dark colour from
    // paintEvent shows through.
    _scroll->viewport()->setAutoFillBackground(false);
    _page = new QWidget;
    _page->setObjectName(QStringLiteral("TrainingPage"));
    _page_layout = new QVBoxLayout(_page);
    _page_layout->setContentsMargins(0, 8, 0, 8);
    _page_layout->setSpacing(10);
    _scroll->setWidget(_page);
    _page->setAutoFillBackground(false);  // setWidget turns it on
    root->addWidget(_scroll, 1);
    hide();
}

// Hands the animations over to a shared clock; null leaves the present one in place. Boards and
// bursts are bound when _show_exercise builds them, so call this before opening. Once another
// clock is set, _start no longer starts the own one.
void TrainingUi::set_clock(platform::FrameClock* clock)
{
    if (!clock) return;
    _clock = clock;
    if (_own_clock) _own_clock->stop();
}

void TrainingUi::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgbF(0.014f, 0.029f, 0.057f));
}

void TrainingUi::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    // The counter changes place at NARROW_WIDTH, so a new width may have to move it.
    _refresh_counter();
    _fit_layout();
    // The fit runs once more after pending events, because the viewport and the buttons may not
    // have their new places yet.
    QMetaObject::invokeMethod(this, &TrainingUi::_fit_layout, Qt::QueuedConnection);
}

// The board's side before the help buttons are considered, leaving 360 pixels of height to the
// rest of the page. A 1280 x 800 screen has 1280 - 48 - 12 = 1220 across and 800 - 360 = 440 in
// height, so 440 is wanted, then held between the two board limits.
int TrainingUi::board_side(QSize screen)
{
    // The page's width inside the screen's side margins and the scroll bar.
    const int across = std::max(1, screen.width() - 2 * 24 - 12);
    const int wanted = std::min(screen.height() - 360, across);
    // Both limits are cut to the available width: a narrow screen may go below MIN_BOARD, and the
    // lower limit does not pass the upper one, which std::clamp requires.
    return std::clamp(wanted, std::min(MIN_BOARD, across), std::min(MAX_BOARD, across));
}

// Sets the direction of the help buttons and the size of the board. The result depends on where
// the buttons lie now, so it is called again after each resize and after a new page is laid out;
// running it twice on a settled page does no harm.
void TrainingUi::_fit_layout()
{
    if (_help_buttons) {
        _help_buttons->setDirection(width() < NARROW_WIDTH ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    }
    if (!_board) return;
    int side = board_side(size());
    // On a wide screen the board gives up height so the help buttons show whole under it.
    if (width() >= NARROW_WIDTH && _hint_button && _scroll && _scroll->viewport()->height() > 0) {
        // Applies pending layout changes first, since the button positions read below would
        // otherwise be those of the previous size.
        _page_layout->activate();
        int bottom = 0;
        for (monetization::Cta* b : {_hint_button.data(), _show_button.data(), _skip_button.data()})
            if (b) bottom = std::max(bottom, b->geometry().bottom() + 1);
        // What is left under the lowest button, negative when it is cut off. With a viewport of
        // 600, a bottom margin of 8 and buttons ending at 632, spare is -40, and a board of 440
        // shrinks to 400 if MIN_BOARD allows it. Positive spare lets a shrunken board grow again,
        // up to the side found above.
        const int spare = _scroll->viewport()->height() - _page_layout->contentsMargins().bottom() - bottom;
        side = std::clamp(_board->width() + spare, std::min(MIN_BOARD, side), side);
    }
    // Resizing only on a real change keeps repeated fits from starting another round of layout.
    if (_board->width() != side) _board->setFixedSize(side, side);
}

void TrainingUi::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && isVisible()) {
        close();
        event->accept();
        return;
    }
    platform::CanvasLayer::keyPressEvent(event);
}

// Makes a wrapped label that belongs to the page. Plain text format shows move names and report
// texts literally, even where they contain characters that look like markup.
QLabel* TrainingUi::_label(const QString& text, int size, const QColor& colour, bool bold)
{
    auto* l = new QLabel(_page);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setWordWrap(true);
    l->setFont(bold ? ui_kit::Kit::serif_bold(size) : ui_kit::Kit::serif(size));
    style::set_colour(l, colour);
    return l;
}

// The move of the present exercise, or null after the last one. exercises holds plies, not
// positions in moves, so the move is searched for by its ply. The pointer leads into moves and
// must not be kept across a new opening; delayed steps copy the fields they need instead.
const AnalysedMove* TrainingUi::current() const
{
    if (at_end()) return nullptr;
    const int ply = exercises[index];
    for (const AnalysedMove& m : moves) {
        if (m.ply == ply) return &m;
    }
    return nullptr;
}

QString TrainingUi::status_text() const
{
    return _status ? _status->text() : QString();
}

QString TrainingUi::title_text() const
{
    return _title ? _title->text() : QString();
}

void TrainingUi::open_for(const QJsonObject& report, int max_count)
{
    _move_numbers.clear();
    const AnalysisReport r = AnalysisReport::from_dict(report);
    moves = r.moves;
    // An empty colour makes trainable accept the mistakes of both sides.
    human_color = report.value(QStringLiteral("human_color")).toString();
    _start(max_count);
}

// Opens a collected list of exercises instead of one game's report. The moves may come from
// different games, so each gets its place in the list as its ply.
void TrainingUi::open_exercises(const QJsonArray& list, int max_count)
{
    moves.clear();
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject d = list[i].toObject();
        AnalysedMove m = AnalysedMove::from_dict(d);
        // Plies must be unique here: trainable drops repeated ones and current finds a move by its
        // ply. Two entries that both came with ply 24 become 0 and 1 and are both kept.
        m.ply = int(i);
        moves << m;
    }
    _move_numbers.clear();
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonValue n = list[i].toObject().value(QStringLiteral("move_no"));
        // Stored under the same new ply. An entry without a numeric move_no is left out, and
        // _show_exercise then works the number out from the position.
        if (n.isDouble()) _move_numbers.insert(int(i), n.toInt());
    }
    human_color.clear();
    _start(max_count);
}

// Shared start of both openings; moves, human_color and _move_numbers must be set before it. The
// selection is limited by class first and then sorted by ply, so the exercises run in game order.
void TrainingUi::_start(int max_count)
{
    exercises = ReviewTexts::trainable(moves, human_color, max_count, true);
    index = 0;
    stars = 0;
    solved = 0;
    ++_exercise_token;
    // Without an engine the transport name is empty. The depth and time chosen here are used by
    // try_move for each evaluation of this session.
    const auto profile = AnalysisConfig::engine_profile(
        _engine ? _engine->transport().toStdString() : std::string(), true);
    depth = profile.depth;
    max_ms = profile.max_ms;
    show();
    raise();
    setFocus();
    // The own clock runs only while the screen is open and no other clock has been set; close
    // stops it.
    if (_own_clock && _clock == _own_clock) _own_clock->start();
    _refresh_counter();
    _show_exercise();
}

void TrainingUi::close()
{
    // The tokens are raised before the cancel, so an answer that arrives during or after it is
    // ignored. Checking visibility alone would not be enough, as the screen may have been opened
    // again by then.
    ++_exercise_token;
    ++_try_token;
    if (_engine) _engine->cancel();
    hide();
    if (_own_clock) _own_clock->stop();
    emit closed();
}

// Shows the counter in one of two places: in the header on a wide screen, under the title on a
// narrow one. The lower label is part of the exercise page and is looked up by name, because the
// end page has none.
void TrainingUi::_refresh_counter()
{
    const QString text = ReviewTexts::training_counter(access);
    const bool narrow = width() < NARROW_WIDTH;
    _counter->setText(narrow ? QString() : text);
    _counter->setVisible(!narrow && !text.isEmpty());
    if (auto* under = _page->findChild<QLabel*>(QStringLiteral("TrainCounterUnder"))) {
        under->setText(narrow ? text : QString());
        under->setVisible(narrow && !text.isEmpty());
    }
}

void TrainingUi::_clear_page()
{
    style::clear_layout(_page_layout);
}

// Builds the whole page for the exercise at index, or the end page when none is left. Flags and
// tries start afresh, while stars and solved carry on through the session. The board is new each
// time, so no marks or slides remain from the exercise before.
void TrainingUi::_show_exercise()
{
    if (at_end()) {
        _show_end();
        return;
    }
    hint_used = false;
    best_shown = false;
    awarded = false;
    tries = 0;
    // Makes the timers and engine answers of the previous exercise void before its page is
    // cleared.
    ++_exercise_token;
    ++_try_token;
    _clear_page();
    // Not null here: the end was ruled out above, and the exercise plies were taken from these
    // same moves in _start.
    const AnalysedMove& m = *current();
    auto* title_row = new QHBoxLayout;
    _title = _label(QStringLiteral("EXERCÍCIO %1 DE %2").arg(index + 1).arg(exercises.size()), 22, style::GOLD, true);
    _title->setObjectName(QStringLiteral("ExerciseTitle"));
    _title->setWordWrap(false);
    title_row->addWidget(_title);
    QLabel* total = _label(QStringLiteral("★ %1").arg(stars), 20, QColor(0xffd76a), true);
    total->setObjectName(QStringLiteral("StarTotal"));
    total->setWordWrap(false);
    title_row->addWidget(total);
    title_row->addStretch(1);
    _page_layout->addLayout(title_row);
    QLabel* under = _label(QString(), 14, style::MUTED, true);
    under->setObjectName(QStringLiteral("TrainCounterUnder"));
    _page_layout->addWidget(under);
    _page_layout->addWidget(_label(
        QStringLiteral("Na partida você jogou %1 (seta vermelha). Existe um lance melhor: ache!").arg(m.san), 17, style::CREAM));
    // A number supplied with the exercise comes first, then the one from the position, then the
    // one from the bare ply. A position at ply 41 gives 41 / 2 + 1 = 21, a move by Black.
    int number = _move_numbers.value(m.ply, 0);
    if (number <= 0) {
        // Counted from the position itself, so a game begun from a FEN keeps its numbers.
        const auto pos = chess::Notation::from_fen(m.fen_before.toStdString());
        number = pos ? pos->ply / 2 + 1 : m.ply / 2 + 1;
    }
    QLabel* line = _label(QStringLiteral("Lance %1 · %2 jogam").arg(number).arg(m.color == u"b" ? QStringLiteral("Pretas")
                                                                                            : QStringLiteral("Brancas")),
                          15, style::MUTED);
    line->setObjectName(QStringLiteral("ExerciseLine"));
    _page_layout->addWidget(line);
    auto* board_holder = new QWidget(_page);
    auto* bh = new QHBoxLayout(board_holder);
    bh->setContentsMargins(0, 0, 0, 0);
    _board = new ReviewBoard(board_holder);
    _board->flipped = m.color == u"b";
    _board->bind_clock(_clock);
    // Shown without animation, as a new board has no earlier position to slide from.
    _board->show_fen(m.fen_before, false);
    _board->interactive = true;
    connect(_board, &ReviewBoard::move_tried, this, &TrainingUi::try_move);
    // A child of the board, so it goes when the board goes. It starts with no motes and stays
    // hidden until _start_burst.
    _burst = new monetization::Sparkles(0, BURST_GREEN, _board);
    _burst->bind_clock(_clock);
    _burst->hide();
    bh->addStretch(1);
    bh->addWidget(_board);
    bh->addStretch(1);
    _page_layout->addWidget(board_holder);
    _redraw_marks();
    _status = _label(QStringLiteral("Sua vez: toque numa peça e depois na casa."), 16, style::CREAM, true);
    _status->setObjectName(QStringLiteral("TrainStatus"));
    _page_layout->addWidget(_status);
    auto* values = new QHBoxLayout;
    // The first value is the evaluation after the game's move, the second the one before it, which
    // the best move would have kept.
    for (const auto& [caption, value] : {std::pair{QStringLiteral("NA PARTIDA"), ReviewTexts::shown_eval(m.text_after)},
                                         std::pair{QStringLiteral("O MELHOR DAVA"), ReviewTexts::shown_eval(m.text_before)}}) {
        auto* col = new QVBoxLayout;
        col->addWidget(_label(caption, 13, style::MUTED, true));
        col->addWidget(_label(value, 24, style::GOLD, true));
        values->addLayout(col, 1);
    }
    _page_layout->addLayout(values);
    _info = _label(QString(), 15, QColor(0xf2a070));
    _info->setObjectName(QStringLiteral("TrainInfo"));
    _info_eval = _label(QString(), 15, style::CREAM);
    _info_eval->setObjectName(QStringLiteral("TrainInfoEval"));
    _info_stuck = _label(QString(), 15, style::GOLD);
    _info_stuck->setObjectName(QStringLiteral("TrainInfoStuck"));
    // Hidden until _answer has something to say about a failed try; _award hides them again.
    for (QLabel* l : {_info.data(), _info_eval.data(), _info_stuck.data()}) {
        l->hide();
        _page_layout->addWidget(l);
    }
    _star_row = new QWidget(_page);
    _star_row->setObjectName(QStringLiteral("StarRow"));
    auto* sr = new QHBoxLayout(_star_row);
    sr->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i) {
        QLabel* s = _label(QStringLiteral("★"), 34, QColor(0x555049), true);
        // _award finds the stars by these names, Star0 to Star2, to colour them.
        s->setObjectName(QStringLiteral("Star%1").arg(i));
        s->setWordWrap(false);
        sr->addWidget(s);
    }
    sr->addStretch(1);
    _star_row->hide();
    _page_layout->addWidget(_star_row);
    _message = _label(QString(), 16, style::CREAM, true);
    _message->setObjectName(QStringLiteral("TrainMessage"));
    _message->hide();
    _page_layout->addWidget(_message);
    _page_layout->addWidget(_label(QStringLiteral("PRECISA DE AJUDA?"), 14, style::MUTED, true));
    // Side by side, or stacked on a narrow screen where three would not hold their captions.
    auto* buttons = new QBoxLayout(QBoxLayout::LeftToRight);
    _help_buttons = buttons;
    _hint_button = new monetization::Cta(QStringLiteral("DICA"), QStringLiteral("gold"), 48, 16, _page);
    _hint_button->setObjectName(QStringLiteral("HintButton"));
    _hint_button->setToolTip(QStringLiteral("Acende a peça que deve se mexer (vale 2 estrelas)"));
    _show_button = new monetization::Cta(QStringLiteral("MOSTRAR LANCE"), QStringLiteral("dark"), 48, 16, _page);
    _show_button->setObjectName(QStringLiteral("ShowButton"));
    _show_button->setToolTip(QStringLiteral("Mostra e joga o melhor lance (vale 1 estrela)"));
    // This button skips an unsolved exercise and also leads on after a solved one; _award only
    // changes its caption and colour.
    _skip_button = new monetization::Cta(QStringLiteral("PRÓXIMO"), QStringLiteral("dark"), 48, 16, _page);
    _skip_button->setObjectName(QStringLiteral("SkipButton"));
    for (monetization::Cta* b : {_hint_button.data(), _show_button.data(), _skip_button.data()}) {
        // Without focus on the buttons the keyboard stays with the layer, whose keyPressEvent
        // handles Escape.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b, 1);
    }
    connect(_hint_button, &QPushButton::clicked, this, &TrainingUi::hint);
    connect(_show_button, &QPushButton::clicked, this, &TrainingUi::show_best);
    connect(_skip_button, &QPushButton::clicked, this, &TrainingUi::skip);
    _page_layout->addLayout(buttons);
    _fit_layout();
    // Again once the new page is laid out, when the buttons' place is known.
    QMetaObject::invokeMethod(this, &TrainingUi::_fit_layout, Qt::QueuedConnection);
    _page_layout->addWidget(_label(QStringLiteral("Acertar sozinho: 3 estrelas · com DICA: 2 · depois de ver o lance: 1"),
                                   13, style::MUTED));
    _page_layout->addStretch(1);
    // Needed after the build, because the label under the title is new and still empty.
    _refresh_counter();
}

// Rebuilds all marks from the exercise flags, so it can be called after any change of flag or
// position. The played move keeps its red arrow, the green one appears once the best move is
// shown, and from then on the hint tint is gone.
void TrainingUi::_redraw_marks()
{
    const AnalysedMove* m = current();
    if (!m || !_board) return;
    QList<ReviewBoard::Arrow> arrows;
    if (const auto played = move_of(m->uci)) arrows << ReviewBoard::Arrow{played->from, played->to, RED_ARROW};
    _board->highlight.clear();
    const auto best = move_of(m->best);
    if (best && best_shown) arrows << ReviewBoard::Arrow{best->from, best->to, GREEN_ARROW};
    // Cells are keyed as y * 8 + x: a piece at x 4, y 6 lights key 52.
    if (best && hint_used && !best_shown) _board->highlight.insert(best->from.y * 8 + best->from.x, HINT_LIGHT);
    _board->set_arrows(arrows);
}

// Lights the piece to move and lowers a later success from 3 stars to 2. A try still being judged
// stays valid, so a hint taken meanwhile also counts against it.
void TrainingUi::hint()
{
    if (at_end() || best_shown || awarded) return;
    hint_used = true;
    _redraw_marks();
    if (_status) _status->setText(QStringLiteral("DICA: a peça que acendeu em amarelo é a que deve se mexer."));
    if (_hint_button) _hint_button->setEnabled(false);
}

// Gives the solution away in two steps: first the start position with the green arrow, then, after
// SHOW_DELAY_MS, the move itself and a single star. Nothing changes when the best move cannot be
// read. best_shown is set at once, which blocks tries and hints during the delay.
void TrainingUi::show_best()
{
    const AnalysedMove* m = current();
    if (!m || best_shown || awarded) return;
    const auto best = move_of(m->best);
    if (!best) return;
    best_shown = true;
    ++_try_token;  // a try still being judged no longer counts
    if (_board) _board->interactive = false;
    if (_hint_button) _hint_button->setEnabled(false);
    if (_show_button) _show_button->setEnabled(false);
    QString name = m->best_san;
    const auto pos = chess::Notation::from_fen(m->fen_before.toStdString());
    if (name.isEmpty() && pos) name = QString::fromStdString(chess::Notation::san(*pos, *best));
    // A tried move may still stand on the board, and the arrow only makes sense on the position
    // before it.
    if (_board) _board->show_fen(m->fen_before, false);
    _redraw_marks();
    if (_status) _status->setText(QStringLiteral("O melhor lance era %1 (seta verde).").arg(name));
    const int token = _exercise_token;
    const QString fen_before = m->fen_before;
    const chess::Move mv = *best;
    QTimer::singleShot(SHOW_DELAY_MS, this, [this, token, fen_before, mv, name] {
        // The player may have skipped ahead or closed the screen during the delay; the star must
        // not go to another exercise.
        if (token != _exercise_token || !isVisible()) return;
        auto p = chess::Notation::from_fen(fen_before.toStdString());
        if (p && p->play(mv) && _board) {
            _board->show_fen(QString::fromStdString(chess::Notation::fen(*p)), true, mv.from, mv.to);
            _redraw_marks();
        }
        // Outside the condition, so the exercise is finished and earns its star even if the move
        // could not be played on the board.
        _award(1, QStringLiteral("Agora você viu: %1. Na próxima, tente achar sozinho!").arg(name), false);
    });
}

// Moves on with or without an award. A skipped exercise earns nothing, but its three stars still
// count in the total of the end page. The rebuilt page raises the tokens, so a try still being
// judged is dropped.
void TrainingUi::skip()
{
    if (at_end()) return;
    ++index;
    _show_exercise();
}

// Judges a move from the board: plays it on a copy of the exercise position, shows the result and
// asks the engine about it. The board takes no further move until the try has been answered and
// the position put back.
void TrainingUi::try_move(const chess::Move& move)
{
    const AnalysedMove* m = current();
    if (!m || awarded || best_shown || !_board || !_board->interactive) return;
    auto pos = chess::Notation::from_fen(m->fen_before.toStdString());
    if (!pos) return;
    chess::Move mv = move;
    // The promotion piece is fixed as a queen; the player is not asked.
    mv.promotion = 'Q';
    // Both names must be read before play changes the position, as they describe a move from it.
    const QString uci = QString::fromStdString(chess::Notation::uci_of(*pos, mv));
    const QString san = QString::fromStdString(chess::Notation::san(*pos, mv));
    // A refused move ends here, before it counts as a try or touches the board.
    if (!pos->play(mv)) return;
    ++tries;
    _board->interactive = false;
    _board->clear_marks();
    _board->show_fen(QString::fromStdString(chess::Notation::fen(*pos)), true, mv.from, mv.to);
    if (_status) _status->setText(QStringLiteral("Avaliando %1…").arg(san));
    const int exercise = _exercise_token;
    // Each try has its own number, so only the answer to the latest one is accepted.
    const int generation = ++_try_token;
    if (!_engine) {
        // Without an engine the try is still answered, with no evaluation; _answer then treats the
        // position as level.
        _answer(exercise, generation, uci, san, std::nullopt);
        return;
    }
    // The position sent is the one after the move, so the score comes back from the opponent's
    // side. The names and tokens travel as copies, since the exercise may have changed when the
    // answer arrives.
    _engine->evaluate(QString::fromStdString(chess::Notation::fen(*pos)), depth, max_ms)
        .then(this, [this, exercise, generation, uci, san](const std::optional<EngineEval>& a) {
            _answer(exercise, generation, uci, san, a);
        });
}

// Receives the engine's verdict on a try and ends in one of two ways: an award with a burst, or a
// reason followed by the return of the start position. An answer from an earlier exercise or try,
// or one that comes after the solution was shown, is dropped.
void TrainingUi::_answer(int exercise, int generation, const QString& uci, const QString& san,
                         const std::optional<EngineEval>& a)
{
    if (exercise != _exercise_token || generation != _try_token || !isVisible() || best_shown || awarded) return;
    const AnalysedMove* m = current();
    if (!m) return;
    // A missing evaluation counts as 0, a level game. The exact best move still passes, because it
    // is recognised by its text and not by its score.
    const int cp = a ? a->cp : 0;
    const int mate = a ? a->mate : 0;
    const double w = ReviewTexts::mover_win(cp, mate);
    const QString eval = ReviewTexts::mover_text(cp, mate, m->color);
    // These limits mirror the top two verdicts of ReviewTexts::retry_verdict and have to change
    // together with them.
    const bool excellent = uci == m->best || w >= m->win_before - AnalysisConfig::EXCELLENT;
    const bool good = excellent || w >= m->win_after + 10;
    if (good) {
        if (_status) {
            _status->setText(QStringLiteral("%1 · %2").arg(san, excellent ? QStringLiteral("EXCELENTE!")
                                                                         : QStringLiteral("MUITO MELHOR!")));
        }
        _award(hint_used ? 2 : 3,
               QStringLiteral("Você achou%1! Agora: %2.")
                   .arg(hint_used ? QStringLiteral(" com a dica") : QStringLiteral(" sozinho"), eval),
               true);
        _start_burst();
        return;
    }
    QString reason;
    // A positive mate belongs to the opponent, who is to move, so it is tested before the chances
    // are compared. For a failed try with win_after at 40, a chance of 36 is worse than the game's
    // move, 42 about the same and 45 better but not enough.
    if (-mate < 0) reason = QStringLiteral("Esse lance permite um xeque-mate contra você.");
    else if (w < m->win_after - 3) reason = QStringLiteral("Esse lance é ainda pior que o da partida: perde material ou deixa o rei exposto.");
    else if (w < m->win_after + 3) reason = QStringLiteral("Esse lance dá quase o mesmo resultado do que você jogou na partida.");
    else reason = QStringLiteral("Melhorou, mas ainda existe um lance mais forte.");
    if (_info) {
        _info->setText(QStringLiteral("%1 não serve. %2").arg(san, reason));
        _info->show();
    }
    if (_info_eval) {
        _info_eval->setText(QStringLiteral("Com %1 ficaria: %2").arg(san, eval));
        _info_eval->show();
    }
    if (_info_stuck) {
        // The tip appears from the second failed try on, and only while the hint is still unused.
        _info_stuck->setVisible(tries >= 2 && !hint_used);
        _info_stuck->setText(QStringLiteral("Travou? Toque em DICA."));
    }
    if (_status) _status->setText(QStringLiteral("Tente outro lance."));
    const int token = _exercise_token;
    const QString fen_before = m->fen_before;
    // The failed move stays visible for RETURN_DELAY_MS before the pieces slide back. No try
    // number is needed here: the board is locked until this step unlocks it, so no newer try can
    // have begun.
    QTimer::singleShot(RETURN_DELAY_MS, this, [this, token, fen_before] {
        if (token != _exercise_token || !isVisible() || best_shown || awarded || !_board) return;
        _board->show_fen(fen_before, true);
        _redraw_marks();
        _board->interactive = true;
    });
}

void TrainingUi::_start_burst()
{
    if (!_burst || !_board) return;
    // A burst starts with the board already full of motes, rising fast and fading out.
    auto* rng = QRandomGenerator::global();
    const double w = _burst->width(), h = _burst->height();
    _burst->motes.clear();
    for (int i = 0; i < BURST_MOTES; ++i) {
        // Motes start across the full width but not in the top 30 percent: on a burst 400 high,
        // between 120 and 400.
        _burst->motes.push_back({QPointF(rng->bounded(w), h * (0.3 + 0.7 * rng->generateDouble())),
                                 60 + rng->bounded(90.0), 1.6 + rng->bounded(2.0), rng->bounded(6.283),
                                 0.8 + rng->bounded(0.2)});
    }
    _burst->count = BURST_MOTES;
    _burst->show();
    _burst->raise();
    // The burst itself is the timer's context, so the call is dropped if the burst is deleted
    // first and the bare pointer is never used after that.
    QTimer::singleShot(int(BURST_SECONDS * 1000), _burst, [b = _burst.data()] {
        b->hide();
        b->count = 0;
    });
}

// Closes the exercise with n stars: 3 when solved alone, 2 with the hint, 1 after seeing the move.
// The awarded flag lets this happen once per exercise and also stops later tries, hints and
// solutions.
void TrainingUi::_award(int n, const QString& message, bool good)
{
    if (awarded) return;
    awarded = true;
    for (QLabel* l : {_info.data(), _info_eval.data(), _info_stuck.data()}) {
        if (l) l->hide();
    }
    stars += n;
    // Seeing the solution gives a star but does not count as solved, neither in this session nor
    // in the stored progress.
    if (n >= 2) {
        ++solved;
        ClubInsights::add_training_solved(1, -1, progress_path);
    }
    if (_star_row) {
        for (int i = 0; i < 3; ++i) {
            if (auto* s = _star_row->findChild<QLabel*>(QStringLiteral("Star%1").arg(i))) {
                // The first n stars turn gold: with n = 2, Star0 and Star1 are gold and Star2
                // stays grey.
                style::set_colour(s, QColor(i < n ? 0xffd76a : 0x555049));
            }
        }
        _star_row->show();
    }
    if (_message) {
        _message->setText(message);
        style::set_colour(_message, n >= 2 ? QColor(0x9de5a0) : style::CREAM);
        _message->show();
    }
    Q_UNUSED(good);
    if (_hint_button) _hint_button->setEnabled(false);
    if (_show_button) _show_button->setEnabled(false);
    if (_skip_button) {
        // On the last exercise the next click leads to the end page, so the caption announces the
        // result.
        _skip_button->setText(index + 1 >= exercises.size() ? QStringLiteral("VER RESULTADO")
                                                            : QStringLiteral("PRÓXIMO EXERCÍCIO"));
        _skip_button->style = QStringLiteral("green");
        _skip_button->update();
    }
    // The page is not rebuilt after an award, so the total at the top is updated in place.
    if (auto* total = _page->findChild<QLabel*>(QStringLiteral("StarTotal"))) total->setText(QStringLiteral("★ %1").arg(stars));
}

// Replaces the exercise page with the session's result. The token is raised so that waiting timers
// of the last exercise no longer act, and the cleared pointers make status_text and title_text
// return empty texts.
void TrainingUi::_show_end()
{
    ++_exercise_token;
    _clear_page();
    _board = nullptr;
    _title = nullptr;
    _status = nullptr;
    auto* trophy = new monetization::Glyph(QStringLiteral("trophy"), 96, QColor(monetization::PremiumArt::GOLD), true, _page);
    _page_layout->addSpacing(20);
    _page_layout->addWidget(trophy, 0, Qt::AlignHCenter);
    QLabel* done = _label(QStringLiteral("TREINO CONCLUÍDO"), 30, style::GOLD, true);
    done->setFont(ui_kit::Kit::font_bold(30));
    done->setAlignment(Qt::AlignCenter);
    _page_layout->addWidget(done);
    // The maximum counts three stars for every exercise, skipped ones included: 8 exercises give
    // 24.
    QLabel* total = _label(QStringLiteral("%1 de %2 estrelas").arg(stars).arg(3 * exercises.size()), 22, QColor(0xffd76a), true);
    total->setObjectName(QStringLiteral("EndStars"));
    total->setAlignment(Qt::AlignCenter);
    _page_layout->addWidget(total);
    QLabel* count = _label(QStringLiteral("Você acertou %1 de %2 posições (sozinho ou com dica).").arg(solved).arg(exercises.size()),
                           17, style::CREAM);
    count->setObjectName(QStringLiteral("EndSolved"));
    count->setAlignment(Qt::AlignCenter);
    _page_layout->addWidget(count);
    QLabel* note = _label(QStringLiteral("Nada disto altera PL, estatísticas Ranked ou o resultado original."), 14, style::MUTED);
    note->setAlignment(Qt::AlignCenter);
    _page_layout->addWidget(note);
    auto* back = new monetization::Cta(QStringLiteral("VOLTAR À ANÁLISE"), QStringLiteral("green"), 56, 18, _page);
    back->setObjectName(QStringLiteral("EndBack"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &TrainingUi::close);
    _page_layout->addWidget(back, 0, Qt::AlignHCenter);
    _page_layout->addStretch(1);
}

}  // namespace analysis
