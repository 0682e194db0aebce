// The analysis screen's shell and its first three pages: asking the quota, the refusal, and
// the analysis in progress. The report page lives in analysis_report_page.cpp and the move
// detail with its exercise in move_detail.cpp.
#include "analysis/analysis_ui.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProgressBar>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "monetization/premium_cta.h"
#include "monetization/premium_frame.h"
#include "monetization/premium_glyph.h"
#include "monetization/premium_sparkles.h"
#include "monetization/premium_stamp.h"
#include "analysis/analysis_access.h"
#include "analysis/analysis_config.h"
#include "analysis/analysis_ui_style.h"
#include "analysis/elided_text.h"
#include "analysis/analyzer.h"
#include "analysis/engine.h"
#include "analysis/engine_pool.h"
#include "analysis/review_board.h"
#include "analysis/review_texts.h"
#include "chess/notation.h"
#include "platform/frame_clock.h"
#include "platform/layer_depths.h"
#include "ui_kit/esc_stack.h"
#include "ui_kit/kit.h"
#include "ui_kit/touch_scroll.h"

namespace analysis {

// Sets up the engine pool, the analyzer and the permanent shell, then hides. Nothing is analysed
// or shown until open_for or open_report is called.
AnalysisUi::AnalysisUi(Engine* engine, AnalysisAccess* access, QObject* hub, QWidget* parent)
    : platform::CanvasLayer(platform::LAYER_ANALYSIS, parent, Input::Block),
      _engine(engine), _access(access), _hub(hub)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    setFocusPolicy(Qt::StrongFocus);
    // A clock of its own lets the screen animate before set_clock supplies another. It has to
    // exist before _build_shell, which binds the sparkles to it.
    _own_clock = new platform::FrameClock(this);
    _clock = _own_clock;
    _pool = new EnginePool(this);
    _pool->setObjectName(QStringLiteral("AnalysisPool"));
    _pool->set_size(EnginePool::default_size());
    // The pool keeps this callback, and the engine may be destroyed earlier than the pool. The
    // guarded pointer turns null in that case and the callback answers false instead of touching a
    // dead object.
    QPointer<Engine> guard_engine = engine;
    _pool->setup([guard_engine] { return guard_engine && guard_engine->blocked(); });
    _analyzer = new Analyzer(_pool, this);
    _analyzer->setObjectName(QStringLiteral("Analyzer"));
    connect(_analyzer, &Analyzer::progress, this, &AnalysisUi::_on_progress);
    connect(_analyzer, &Analyzer::finished, this, &AnalysisUi::_on_finished);
    connect(_analyzer, &Analyzer::cancelled, this, &AnalysisUi::_on_cancelled);
    // The engine is optional. When its readiness changes, the line on the progress page is written
    // again; on other pages the handler may find no line and return.
    if (engine) connect(engine, &Engine::ready_changed, this, [this] { _refresh_engine_line(); });
    // Closing by way of the stack uses the same esc_close as the key and the header button, so an
    // exercise in progress is ended before the screen itself goes.
    ui_kit::EscStack::register_member(this, {.esc_open = [this] { return esc_open(); },
                                             .esc_close = [this] { esc_close(); }});
    _build_shell();
    hide();
}

AnalysisUi::~AnalysisUi() = default;

// Null and the clock already in use are ignored. The own clock is stopped so that two do not tick
// at once, and the sparkles are bound again because they outlive the pages. Page widgets take
// _clock while their page is being built, so the call belongs before the screen is opened.
void AnalysisUi::set_clock(platform::FrameClock* clock)
{
    if (!clock || clock == _clock) return;
    _clock = clock;
    if (_own_clock) _own_clock->stop();
    if (auto* s = qobject_cast<monetization::Sparkles*>(_sparkles)) s->bind_clock(clock);
}

// Scales a design size and keeps it readable. At scale 0.76, 16 becomes 12.16 and so 12, while 13
// becomes 9.88, rounds to 10 and is lifted to 11.
int AnalysisUi::fs(int n) const
{
    return std::max(11, int(std::lround(n * _k)));
}

monetization::Stamp* AnalysisUi::quota_tag_label() const
{
    return _quota_tag;
}

// The label starts as a child of the column and moves to the right parent once it is added to a
// layout. Plain text keeps names and messages from being read as markup. The font size is fixed
// here, so a new scale reaches existing labels only through a rebuilt page.
QLabel* AnalysisUi::_text(const QString& text, int design, const QColor& colour, bool bold, bool wrap)
{
    auto* label = new QLabel(_column);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setFont(bold ? ui_kit::Kit::serif_bold(fs(design)) : ui_kit::Kit::serif(fs(design)));
    label->setWordWrap(wrap);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
    return label;
}

void AnalysisUi::paintEvent(QPaintEvent*)
{
    // The ground is drawn once per size: eight screen-wide gradients are too dear per frame.
    if (_ground.size() != size()) {
        // A new pixmap has undefined content; the opaque fill below covers it before the
        // translucent circles are laid on top.
        _ground = QPixmap(size());
        QPainter g(&_ground);
        g.setRenderHint(QPainter::Antialiasing);
        g.fillRect(rect(), QColor::fromRgbF(0.014f, 0.029f, 0.057f));
        // Eight faint warm circles spreading from above the top centre.
        const QPointF c(width() / 2.0, -height() * 0.15);
        for (int i = 0; i < 8; ++i) {
            // Radii grow by 0.14 of the longer side. On a 1000 by 800 screen the centre is 120
            // above the top edge, the first circle has radius 250 and the last 1230.
            const double r = (0.25 + i * 0.14) * std::max(width(), height());
            QRadialGradient grad(c, r);
            grad.setColorAt(0, QColor(255, 190, 110, 10));
            grad.setColorAt(1, QColor(255, 190, 110, 0));
            g.setPen(Qt::NoPen);
            g.setBrush(grad);
            g.drawEllipse(c, r, r);
        }
    }
    QPainter p(this);
    p.drawPixmap(0, 0, _ground);
}

// Built once, in the constructor. Header, tag row and scroll area stay for the life of the screen,
// and a page change replaces only what is inside _column.
void AnalysisUi::_build_shell()
{
    auto* sparkles = new monetization::Sparkles(24, QColor(monetization::PremiumArt::GOLD), this);
    sparkles->bind_clock(_clock);
    _sparkles = sparkles;
    auto* root = new QVBoxLayout(this);
    _header = new QWidget(this);
    auto* head = new QHBoxLayout(_header);
    head->setContentsMargins(0, 0, 0, 0);
    _close_button = new monetization::Cta(QStringLiteral("FECHAR"), QStringLiteral("dark"), 46, 17, _header);
    _close_button->setObjectName(QStringLiteral("CloseButton"));
    _close_button->setFocusPolicy(Qt::NoFocus);
    // Connected to esc_close and not to close: during an exercise the first press returns to the
    // review and the next one leaves the screen.
    connect(_close_button, &QPushButton::clicked, this, &AnalysisUi::esc_close);
    _title = new QLabel(_header);
    _title->setTextFormat(Qt::PlainText);
    ElidedText::attach(_title, QStringLiteral("ANÁLISE DA PARTIDA"));
    _title->setObjectName(QStringLiteral("Title"));
    _title->setMinimumWidth(60);
    // The title gives up its width first. It can shrink to 60 pixels with its text elided, so the
    // close button and the quota tag keep the room they need.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    style::set_colour(_title, style::GOLD);
    _quota_tag = new monetization::Stamp(QString(), QStringLiteral("info"), 13, _header);
    _quota_tag->setObjectName(QStringLiteral("QuotaTag"));
    head->addWidget(_close_button);
    head->addSpacing(16);
    head->addWidget(_title, 1);
    head->addWidget(_quota_tag);
    root->addWidget(_header);
    _tag_row = new QWidget(this);
    auto* tag_layout = new QHBoxLayout(_tag_row);
    tag_layout->setContentsMargins(0, 0, 0, 0);
    // The stretch pushes the quota tag to the right end once _apply_scale appends it to this row.
    tag_layout->addStretch(1);
    root->addWidget(_tag_row);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("AnalysisScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The holder follows the width of the viewport, while the column inside it has a fixed width;
    // the stretches on both sides keep it centred.
    _scroll->setWidgetResizable(true);
    _scroll->setFocusPolicy(Qt::NoFocus);
    // Only the bar has a sheet: a sheet on the area would restyle every widget of the page.
    _scroll->verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }"
        "QScrollBar::handle:vertical { background: rgba(217, 178, 95, 110); border-radius: 4px; min-height: 40px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }"));
    _scroll->viewport()->setAutoFillBackground(false);
    // Created without a parent because setWidget, further down, hands it to the scroll area, which
    // then owns it.
    auto* holder = new QWidget;
    holder->setObjectName(QStringLiteral("ScrollHolder"));
    holder->setAutoFillBackground(false);
    auto* holder_layout = new QHBoxLayout(holder);
    holder_layout->setContentsMargins(0, 0, 0, 0);
    _column = new QWidget(holder);
    _column->setObjectName(QStringLiteral("Column"));
    _column_layout = new QVBoxLayout(_column);
    _column_layout->setContentsMargins(0, 0, 0, 0);
    _column_layout->setSpacing(16);
    holder_layout->addStretch(1);
    holder_layout->addWidget(_column);
    holder_layout->addStretch(1);
    _scroll->setWidget(holder);
    holder->setAutoFillBackground(false);  // setWidget turns it on
    root->addWidget(_scroll, 1);
    // Must come last, since it touches the column, the title, the buttons, the tag row and the
    // sparkles made above.
    _apply_scale();
}

// Derives the layout mode, the scale and the sizes from the current width. It adjusts the shell
// only; pages read _narrow and _k while they are built, so resizeEvent decides whether to build
// them again.
void AnalysisUi::_apply_scale()
{
    const int w = std::max(1, width());
    _narrow = w < NARROW_WIDTH;
    // Three steps instead of a smooth factor, so most small changes of width leave the scale
    // alone. fs depends on this value, so it has to be set before the fonts below.
    _k = w >= 1100 ? 1.0 : (w >= NARROW_WIDTH ? 0.86 : 0.76);
    const int side = _narrow ? 14 : 36;
    if (auto* root = qobject_cast<QVBoxLayout*>(layout())) {
        root->setContentsMargins(side, 12, side, 8);
        root->setSpacing(8);
    }
    // Margins come off on both sides, and 16 more, which is enough for the 10-pixel scroll bar. A
    // width of 1300 gives 1300 - 72 - 16 = 1212; 1400 gives 1312 and is capped at 1240; very small
    // windows stop at 200.
    _column->setFixedWidth(std::max(200, std::min(w - 2 * side - 16, 1240)));
    _title->setFont(ui_kit::Kit::font_bold(fs(24)));
    _close_button->setFixedWidth(_narrow ? 120 : 160);
    // The quota tag: at the header's right end, or in a row of its own on narrow screens.
    auto* head = static_cast<QHBoxLayout*>(_header->layout());
    auto* row = static_cast<QHBoxLayout*>(_tag_row->layout());
    // The tag is taken out of both layouts before being placed. Removing it from the one that does
    // not hold it has no effect, so there is no need to know where it was, and it cannot end up in
    // two.
    head->removeWidget(_quota_tag);
    row->removeWidget(_quota_tag);
    if (_narrow) {
        _quota_tag->setParent(_tag_row);
        row->addWidget(_quota_tag);
    } else {
        _quota_tag->setParent(_header);
        head->addWidget(_quota_tag);
    }
    // setParent hides a widget, so the tag has to be shown again even if it was visible before.
    _quota_tag->show();
    _tag_row->setVisible(_narrow);
    // The sparkles are not part of the layout and have to be sized by hand.
    if (_sparkles) _sparkles->setGeometry(rect());
}

void AnalysisUi::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    // The old values are kept because _apply_scale overwrites them, and the comparison below needs
    // both.
    const bool was_narrow = _narrow;
    const double was_k = _k;
    const int was_width = _column->width();
    _apply_scale();
    if (_sparkles) _sparkles->lower();
    // A page is rebuilt only if the mode, the scale or the column width really changed. From 1400
    // to 1500 the scale stays 1.0 and the column 1240, so nothing happens. A rebuild goes through
    // _show_page, which ends an exercise and returns to the top. A hidden screen is skipped, as
    // opening it builds a page anyway.
    if (isVisible() && !_page.isEmpty() &&
        (was_narrow != _narrow || was_k != _k || was_width != _column->width())) {
        _show_page(_page);
    }
}

void AnalysisUi::_refresh_quota_tag()
{
    bool club = false;
    // quota_tag returns the text and reports through the pointer whether the club tone applies.
    // The tone is a plain field, so the repaint has to be asked for.
    _quota_tag->set_text(ReviewTexts::quota_tag(_access, &club));
    _quota_tag->tone = club ? QStringLiteral("ok") : QStringLiteral("info");
    _quota_tag->update();
}

void AnalysisUi::_show_page(const QString& id)
{
    // Attached with the first page and not in the constructor, so a clock passed to set_clock in
    // the meantime is the one that gets used. The flag keeps it from being attached twice.
    if (!_touch) {
        _touch = true;
        ui_kit::TouchScroll::attach(_scroll, _clock);
    }
    // Has to be set before the builders run: _build_report ends with _goto, which returns at once
    // unless the current page is the report.
    _page = id;
    trying = false;
    showing_best = false;
    // Changes here and in close, so a number remembered before a page change or a closing no
    // longer matches afterwards.
    ++_try_generation;
    // Emptied before the widgets are cleared, so the map does not hold buttons of a page that is
    // going away.
    _move_buttons.clear();
    style::clear_layout(_column_layout);
    _refresh_quota_tag();
    // An id outside this list builds nothing and leaves the column empty. A new page needs its
    // branch here.
    if (id == u"asking") _build_asking();
    else if (id == u"quota") _build_quota();
    else if (id == u"progress") _build_progress();
    else if (id == u"empty") _build_empty_result();
    else if (id == u"report") _build_report();
    _scroll->verticalScrollBar()->setValue(0);
}

// Starts a fresh analysis: forgets the previous report, shows the waiting page and asks for
// permission. The answer leads to _on_granted or _on_denied.
void AnalysisUi::open_for(const MatchRecord& rec)
{
    record = rec;
    report = {};
    has_report = false;
    show();
    raise();
    setFocus();
    // The own clock runs only while it is the one in use and the screen is open; close stops it
    // again.
    if (_own_clock && _clock == _own_clock) _own_clock->start();
    _show_page(QStringLiteral("asking"));
    // Without an access object there is no quota to ask, and the analysis starts straight away.
    if (!_access) {
        _on_granted();
        return;
    }
    _listening = true;
    // Only the first answer counts; a later one of either kind is ignored.
    auto once = std::make_shared<bool>(false);
    // Both handlers share one flag. Single-shot removes a connection after its own signal fires
    // but leaves the other in place, and the flag silences that one. The connections are made
    // before the request, so an answer given during the call itself is not missed.
    connect(_access, &AnalysisAccess::granted, this, [this, once] {
        if (*once) return;
        *once = true;
        _on_granted();
    }, Qt::SingleShotConnection);
    connect(_access, &AnalysisAccess::denied, this, [this, once] {
        if (*once) return;
        *once = true;
        _on_denied();
    }, Qt::SingleShotConnection);
    _access->request({{QStringLiteral("match_id"), rec.match_id}, {QStringLiteral("mode"), rec.mode}});
}

void AnalysisUi::open_report(const MatchRecord& rec, const QJsonObject& dict)
{
    open_report(rec, AnalysisReport::from_dict(dict));
}

// Shows a finished report without asking the quota or starting the analyzer. has_report must be
// true before _show_page, because the _goto at the end of the build checks it.
void AnalysisUi::open_report(const MatchRecord& rec, const AnalysisReport& rep)
{
    record = rec;
    report = rep;
    has_report = true;
    show();
    raise();
    setFocus();
    if (_own_clock && _clock == _own_clock) _own_clock->start();
    _show_page(QStringLiteral("report"));
}

void AnalysisUi::close()
{
    // Only a run that was granted under the open screen is stopped. One granted after the screen
    // had been closed goes on, and its report still leaves through analysis_finished.
    if (_analyzer->running() && _run_visible) _analyzer->cancel();
    if (_engine) _engine->cancel();
    ++_try_generation;
    trying = false;
    // The screen is hidden before the signal goes out, so a receiver finds it already closed.
    hide();
    if (_own_clock) _own_clock->stop();
    emit closed();
}

// Works in two stages: the first call during an exercise ends it and returns to the review, the
// next one closes the screen.
void AnalysisUi::esc_close()
{
    if (trying) {
        _end_try();
        return;
    }
    close();
}

void AnalysisUi::keyPressEvent(QKeyEvent* event)
{
    // Auto-repeat is passed on unhandled, so holding an arrow key moves one step and holding
    // Escape cannot end an exercise and close the screen in one go.
    if (!isVisible() || event->isAutoRepeat()) {
        platform::CanvasLayer::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        esc_close();
        event->accept();
        return;
    }
    // Steps need no bounds check, as _goto clamps them. During an exercise these keys fall through
    // to the base class.
    if (_page == u"report" && !trying) {
        switch (event->key()) {
        case Qt::Key_Left: _goto(cur_ply - 1); event->accept(); return;
        case Qt::Key_Right: _goto(cur_ply + 1); event->accept(); return;
        case Qt::Key_Home: _goto(-1); event->accept(); return;
        case Qt::Key_End: _goto(int(report.moves.size()) - 1); event->accept(); return;
        default: break;
        }
    }
    platform::CanvasLayer::keyPressEvent(event);
}

// --- asking and quota

void AnalysisUi::_build_asking()
{
    // This page has no button of its own; the header's close button stays available while the
    // answer is awaited.
    auto* frame = new monetization::Frame(QStringLiteral("dark"), 22, _column);
    frame->setObjectName(QStringLiteral("AskingPanel"));
    QVBoxLayout* l = frame->body();
    QLabel* line = _text(QStringLiteral("Verificando suas análises…"), 20, style::CREAM);
    line->setObjectName(QStringLiteral("AskingText"));
    line->setAlignment(Qt::AlignCenter);
    l->addWidget(line);
    _column_layout->addWidget(frame);
    _column_layout->addStretch(1);
}

void AnalysisUi::_build_quota()
{
    auto* frame = new monetization::Frame(QStringLiteral("founder"), 22, _column);
    frame->setObjectName(QStringLiteral("QuotaPanel"));
    QVBoxLayout* l = frame->body();
    l->setSpacing(10);
    auto* glass = new monetization::Glyph(QStringLiteral("hourglass"), 64, QColor(monetization::PremiumArt::GOLD), true, frame);
    l->addWidget(glass, 0, Qt::AlignHCenter);
    // Without an access object the standard daily number stands in, as the other texts on this
    // page have substitutes too.
    const int limit = _access ? _access->limit() : AnalysisAccess::FREE_PER_DAY;
    for (const QString& t : {QStringLiteral("VOCÊ USOU SUAS"),
                             QStringLiteral("%1 ANÁLISES GRATUITAS DE HOJE").arg(limit)}) {
        QLabel* line = _text(t, 28, style::GOLD, true);
        line->setAlignment(Qt::AlignCenter);
        line->setObjectName(QStringLiteral("QuotaLine"));
        l->addWidget(line);
    }
    QLabel* counter = _text(QStringLiteral("ANÁLISES GRATUITAS  %1")
                                .arg(_access ? _access->counter_text() : QString()),
                            18, style::CREAM, true);
    counter->setObjectName(QStringLiteral("QuotaCounter"));
    counter->setAlignment(Qt::AlignCenter);
    l->addWidget(counter);
    QLabel* reset = _text(QStringLiteral("O limite %1. Com o Club VELDOR, as análises são ilimitadas.")
                              .arg(_access ? _access->reset_text() : QStringLiteral("renova à meia-noite (UTC)")),
                          16, style::MUTED);
    reset->setAlignment(Qt::AlignCenter);
    l->addWidget(reset);
    auto* club = new monetization::Cta(QStringLiteral("ATIVAR CLUB VELDOR"), QStringLiteral("green"), 62, 21, frame);
    club->setObjectName(QStringLiteral("ClubButton"));
    club->icon_kind = QStringLiteral("crown");
    club->shimmer = true;
    club->bind_clock(_clock);
    club->setFocusPolicy(Qt::NoFocus);
    // The screen closes before the club page is opened, so the closed signal has been sent and the
    // two do not overlap. The callback is optional; without it the button just closes.
    connect(club, &QPushButton::clicked, this, [this] {
        close();
        if (open_club) open_club();
    });
    auto* back = new monetization::Cta(QStringLiteral("VOLTAR"), QStringLiteral("dark"), 50, 17, frame);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &AnalysisUi::close);
    l->addSpacing(6);
    l->addWidget(club);
    l->addWidget(back);
    _column_layout->addWidget(frame);
    _column_layout->addStretch(1);
}

// The permission may arrive after the user has closed the screen. The analysis then runs without a
// page, and _run_visible remembers which case it was so that close knows whether to cancel it.
void AnalysisUi::_on_granted()
{
    _listening = false;
    _run_visible = isVisible();
    // The page is shown before the run starts, because a run that cannot start looks for the
    // progress page in order to replace it.
    if (isVisible()) _show_page(QStringLiteral("progress"));
    _run();
}

void AnalysisUi::_on_denied()
{
    _listening = false;
    if (isVisible()) _show_page(QStringLiteral("quota"));
}

// --- progress

void AnalysisUi::_build_progress()
{
    auto* frame = new monetization::Frame(QStringLiteral("club"), 22, _column);
    frame->setObjectName(QStringLiteral("ProgressPanel"));
    // Fills the visible height so that the panel looks complete, but does not shrink below 320 in
    // a low window, where the page scrolls instead.
    frame->setMinimumHeight(std::max(320, _scroll->viewport()->height() - 8));
    QVBoxLayout* l = frame->body();
    l->setSpacing(10);
    QLabel* title = _text(QStringLiteral("ANALISANDO SUA PARTIDA"), 32, style::GOLD, true);
    title->setFont(ui_kit::Kit::font_bold(fs(32)));
    l->addWidget(title);
    l->addWidget(_text(QStringLiteral("O motor revisa cada lance; ao final você vê a avaliação e pode guardar os lances."),
                       14, style::MUTED));
    auto* body = new QWidget(frame);
    QBoxLayout* row = _narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(body))
                              : static_cast<QBoxLayout*>(new QHBoxLayout(body));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    _board = new ReviewBoard(body);
    _board->bind_clock(_clock);
    // Wide layouts set 340 aside for the column with percentage, feed and buttons. A column of
    // 1240 leaves 852 and is capped at 640; a narrow column of 346 leaves 298, which is within 140
    // to 380 and used as it is.
    const int avail = _narrow ? _column->width() - 48 : _column->width() - 48 - 340;
    const int side = _narrow ? std::clamp(avail, 140, 380) : std::clamp(avail, 320, 640);
    _board->setFixedSize(side, side);
    // The orientation comes from the record, since open_for has just emptied the report.
    _board->flipped = record.human_color == u"b";
    if (const auto start = record.position_after(0)) {
        _board->show_fen(QString::fromStdString(chess::Notation::fen(*start)), false);
    }
    row->addWidget(_board, 0, Qt::AlignHCenter | Qt::AlignTop);
    auto* side_col = new QWidget(body);
    auto* s = new QVBoxLayout(side_col);
    s->setContentsMargins(0, 0, 0, 0);
    s->setSpacing(8);
    _percent = _text(QStringLiteral("0%"), _narrow ? 48 : 64, style::GOLD, true, false);
    _percent->setObjectName(QStringLiteral("ProgressPercent"));
    _percent->setFont(ui_kit::Kit::font_bold(fs(_narrow ? 48 : 64)));
    s->addWidget(_percent);
    _counter = _text(QStringLiteral("LANCE 0 DE %1").arg(record.moves.size()), 22, style::CREAM, true, false);
    _counter->setObjectName(QStringLiteral("ProgressCounter"));
    s->addWidget(_counter);
    _bar = new QProgressBar(side_col);
    _bar->setObjectName(QStringLiteral("ProgressBar"));
    _bar->setTextVisible(false);
    _bar->setFixedHeight(22);
    // The upper end is at least 1 because a QProgressBar with the range 0 to 0 turns into a busy
    // indicator. The value counts moves, not percent.
    _bar->setRange(0, std::max<int>(1, int(record.moves.size())));
    _bar->setValue(0);
    _bar->setStyleSheet(QStringLiteral(
        "QProgressBar { background: #0c1526; border: 1px solid #c99a45; border-radius: 8px; }"
        "QProgressBar::chunk { background: #e9c46a; border-radius: 7px; }"));
    s->addWidget(_bar);
    auto* feed_box = new monetization::Frame(QStringLiteral("dark"), 8, side_col);
    // A fixed height keeps the cancel button in its place while lines are added and dropped.
    feed_box->setFixedHeight(_narrow ? 110 : 230);
    QVBoxLayout* fb = feed_box->body();
    fb->setSpacing(2);
    QLabel* caption = _text(QStringLiteral("ÚLTIMOS LANCES ANOTADOS"), 12, style::GOLD, true, false);
    fb->addWidget(caption);
    auto* feed_holder = new QWidget(feed_box);
    feed_holder->setObjectName(QStringLiteral("ProgressFeed"));
    _feed = new QVBoxLayout(feed_holder);
    _feed->setContentsMargins(0, 4, 0, 0);
    _feed->setSpacing(1);
    fb->addWidget(feed_holder);
    fb->addStretch(1);
    s->addWidget(feed_box);
    _engine_line = _text(QString(), 13, style::MUTED);
    _engine_line->setObjectName(QStringLiteral("EngineLine"));
    s->addWidget(_engine_line);
    auto* cancel = new monetization::Cta(QStringLiteral("CANCELAR"), QStringLiteral("ember"), 52, 18, side_col);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    cancel->setFocusPolicy(Qt::NoFocus);
    connect(cancel, &QPushButton::clicked, this, &AnalysisUi::close);
    s->addWidget(cancel);
    s->addStretch(1);
    row->addWidget(side_col, 1);
    l->addWidget(body, 1);
    _column_layout->addWidget(frame);
    // Called once _engine_line exists, so the text is right from the start even if the pool was
    // running already.
    _refresh_engine_line();
}

void AnalysisUi::_refresh_engine_line()
{
    if (!_engine_line) return;
    // The name is asked for only after the pool has started; until then engine_line receives an
    // empty one.
    const QString name = _pool->started() ? _pool->engine_name() : QString();
    _engine_line->setText(ReviewTexts::engine_line(name, _analyzer->depth));
}

void AnalysisUi::_run()
{
    // A copy, because starting the pool can take a while and record may have been replaced by
    // another open_for in the meantime.
    const MatchRecord rec = record;
    auto go = [this, rec] {
        // The depth and the time per position depend on the pool's transport, so the profile is
        // picked inside the lambda, after the start, and not beforehand.
        const auto profile = AnalysisConfig::engine_profile(_pool->transport().toStdString());
        _analyzer->depth = profile.depth;
        _analyzer->max_ms_per_pos = profile.max_ms;
        _refresh_engine_line();
        if (!_analyzer->analyze(rec)) {
            // Nothing could be started: say so instead of waiting for nothing.
            if (isVisible() && _page == u"progress") _show_page(QStringLiteral("empty"));
        }
    };
    // A pool left running by an earlier analysis is reused without waiting.
    if (_pool->started()) {
        go();
        return;
    }
    // With this object as context, the continuation runs in its thread and is dropped if the
    // screen is destroyed first. The lambda runs whatever the text says; a pool that cannot work
    // shows up as a false return from analyze.
    _pool->start().then(this, [this, go](const QString&) {
        _refresh_engine_line();
        go();
    });
}

void AnalysisUi::_on_progress(int done, int total, const AnalysedMove& move)
{
    // A run can go on while the screen is hidden or showing something else, and then there are no
    // labels to update.
    if (!isVisible() || _page != u"progress" || !_counter) return;
    _counter->setText(QStringLiteral("LANCE %1 DE %2").arg(done).arg(total));
    // 17 of 40 moves is 42.5 and shows as 43%. The lower limit of 1 guards the division when the
    // total is zero.
    _percent->setText(QStringLiteral("%1%").arg(int(std::lround(100.0 * done / std::max(1, total)))));
    if (_bar) {
        // The previous glide is stopped first, or two animations would write to the bar at once.
        // The new one starts from the value on display, so quick successive moves do not make the
        // bar jump.
        if (_bar_glide) _bar_glide->stop();
        auto* glide = new QVariantAnimation(_bar);
        glide->setStartValue(_bar->value());
        glide->setEndValue(done);
        glide->setDuration(250);
        QPointer<QProgressBar> bar = _bar;
        connect(glide, &QVariantAnimation::valueChanged, _bar, [bar](const QVariant& v) {
            if (bar) bar->setValue(v.toInt());
        });
        _bar_glide = glide;
        glide->start(QAbstractAnimation::DeleteWhenStopped);
    }
    if (_board) {
        const auto m = chess::Notation::uci_to_move(move.uci.toStdString());
        _board->show_fen(move.fen_after, true, m ? m->from : chess::EMPTY, m ? m->to : chess::EMPTY);
    }
    if (_feed) {
        // The full list does not exist yet during the run, so the numbering is worked out from a
        // list holding just this move.
        const int start = ReviewTexts::start_ply({move}) ;
        QLabel* line = _text(ReviewTexts::feed_line(start, move), 16, style::CREAM, false, false);
        line->setObjectName(QStringLiteral("FeedLine"));
        _feed->addWidget(line);
        auto* fade = new QVariantAnimation(line);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(300);
        // The fade rewrites the alpha of the text colour in the palette. The line is both parent
        // and context of the animation, so removing the line from the feed also ends its fade.
        connect(fade, &QVariantAnimation::valueChanged, line, [line](const QVariant& v) {
            QPalette pal = line->palette();
            QColor c = style::CREAM;
            c.setAlphaF(float(v.toDouble()));
            pal.setColor(QPalette::WindowText, c);
            line->setPalette(pal);
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
        const int keep = _narrow ? 6 : 8;
        // The oldest lines leave from the top: on a wide screen the ninth line removes the first.
        // takeAt hands over the layout item but not the widget, so the two are deleted separately.
        while (_feed->count() > keep) {
            QLayoutItem* item = _feed->takeAt(0);
            if (item->widget()) item->widget()->deleteLater();
            delete item;
        }
    }
}

void AnalysisUi::_on_finished(const AnalysisReport& rep)
{
    // Read before the signal is emitted, because a receiver may close the screen or change the
    // page. The signal goes out even if nobody is looking, so a report finished in the background
    // is not lost.
    const bool shown = isVisible() && _page == u"progress";
    emit analysis_finished(rep.to_dict());
    if (!shown) return;
    // A report without moves has nothing to step through, so it gets the message page and is not
    // stored.
    if (rep.moves.isEmpty()) {
        _show_page(QStringLiteral("empty"));
        return;
    }
    report = rep;
    has_report = true;
    _show_page(QStringLiteral("report"));
}

void AnalysisUi::_on_cancelled()
{
    // Closing cancels too; only an analysis that stopped under the open screen says so.
    if (isVisible() && _page == u"progress") _show_page(QStringLiteral("empty"));
}

// The common end for three cases: the analysis could not be started, it finished without moves, or
// it was cancelled while the progress page was still open.
void AnalysisUi::_build_empty_result()
{
    auto* frame = new monetization::Frame(QStringLiteral("dark"), 22, _column);
    frame->setObjectName(QStringLiteral("EmptyResultPanel"));
    QVBoxLayout* l = frame->body();
    l->setSpacing(14);
    QLabel* text = _text(QString::fromUtf8(EMPTY_RESULT_TEXT), 18, style::CREAM);
    text->setObjectName(QStringLiteral("EmptyResultText"));
    text->setAlignment(Qt::AlignCenter);
    l->addWidget(text);
    auto* back = new monetization::Cta(QStringLiteral("VOLTAR"), QStringLiteral("dark"), 50, 17, frame);
    back->setObjectName(QStringLiteral("BackButton"));
    back->setFocusPolicy(Qt::NoFocus);
    connect(back, &QPushButton::clicked, this, &AnalysisUi::close);
    l->addWidget(back);
    _column_layout->addWidget(frame);
    _column_layout->addStretch(1);
}

}  // namespace analysis
