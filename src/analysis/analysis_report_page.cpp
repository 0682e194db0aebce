// The analysis screen's report page: duel summary, notes and key moments, the evaluation
// graph, the review row, the move list with the export tools, and the training entry.
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "analysis/analysis_access.h"
#include "analysis/analysis_art.h"
#include "analysis/analysis_ui.h"
#include "analysis/analysis_ui_style.h"
#include "analysis/elided_text.h"
#include "analysis/eval_graph.h"
#include "analysis/export.h"
#include "analysis/review_board.h"
#include "analysis/review_texts.h"
#include "chess/notation.h"
#include "monetization/premium_cta.h"
#include "monetization/premium_glyph.h"
#include "platform/asset_locator.h"
#include "ui_kit/kit.h"
#include "ui_kit/outline_label.h"

namespace analysis {

namespace {

// Codes are matched exactly and in lower case. An empty or unlisted code falls through to the
// plain word "Partida", so the caption that uses this has some text whatever the record holds.
QString mode_name(const QString& mode)
{
    if (mode == u"bot") return QStringLiteral("Contra o computador");
    if (mode == u"casual") return QStringLiteral("Online casual");
    if (mode == u"ranked") return QStringLiteral("Ranqueada");
    if (mode == u"local") return QStringLiteral("Local");
    if (mode == u"friend") return QStringLiteral("Amigo");
    if (mode == QLatin1String(MatchRecord::ROOM_MODE)) return QStringLiteral("Sala privada");
    return QStringLiteral("Partida");
}

// One sheet for the whole grid; the current move is marked by a property, so a step repolishes
// two buttons instead of restyling all of them.
const QString MOVE_STYLE = QStringLiteral(
    "QPushButton { background: rgba(18, 24, 36, 204); color: #f1e6c8; border: none; border-radius: 4px;"
    " text-align: left; padding: 4px 8px; }"
    "QPushButton:hover, QPushButton:pressed { background: rgba(41, 53, 76, 242); color: #f2c66d; }"
    // The current move: the ground brightened by (1.3, 1.25, 1.0), with gold text.
    "QPushButton[current=\"true\"] { background: rgba(23, 30, 36, 204); color: #f2c66d; }"
    "QPushButton[current=\"true\"]:hover, QPushButton[current=\"true\"]:pressed { background: rgba(53, 66, 76, 242); }");

// A key moment: glyph, caption and "Lance %d · %s", pressed as one button.
class MomentButton : public QPushButton {
public:
    // The button takes no keyboard focus, so a click on it leaves the focus with the screen, whose
    // keyPressEvent steps through the moves with the arrow keys. The same policy is set on the
    // other buttons of the page for the same effect.
    MomentButton(QWidget* parent) : QPushButton(parent)
    {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
        setStyleSheet(QStringLiteral("QPushButton { background: rgba(12, 10, 8, 220); border: 1px solid "
                                     "rgba(217, 178, 95, 120); border-radius: 6px; }"
                                     "QPushButton:hover { background: rgba(40, 32, 18, 230); }"));
    }
};

}  // namespace

// Runs from _show_page on an emptied column and builds the whole page again from report and
// record. The order matters: _start_ply, _export_text and _trainable are worked out first because
// the builders read them, and _goto comes last because it drives the board, graph, evaluation bar,
// move buttons and detail panel that the builders create.
void AnalysisUi::_build_report()
{
    // These are reset before anything is built because _goto and its helpers test them for null. A
    // value kept from an earlier page would pass that test while naming a widget that no longer
    // belongs to this one.
    _graph = nullptr;
    _eval_bar = nullptr;
    _detail = nullptr;
    _board = nullptr;
    // The analysed moves decide the starting ply when there are some; the record answers for a
    // report without moves. Move numbers in the moment buttons and in the move list count from
    // this value.
    _start_ply = report.moves.isEmpty() ? Export::start_ply(record) : ReviewTexts::start_ply(report.moves);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // One entry per analysed move, in playing order. The export text is made once here and reused
    // by the copy and save buttons, so it keeps the time at which the page was built.
    QStringList sans;
    for (const AnalysedMove& m : report.moves) sans << m.san;
    _export_text = Export::text_of(record, sans, now);
    _trainable = ReviewTexts::trainable(report.moves, report.human_color);
    _column_layout->addWidget(_build_summary());
    // A null result means there was neither a note nor a moment to show, and the column then gets
    // no empty row.
    if (QWidget* moments = _build_moments()) _column_layout->addWidget(moments);
    // The graph.
    QWidget* graph_panel = AnalysisArt::panel(16, _column);
    graph_panel->setObjectName(QStringLiteral("GraphPanel"));
    // The cast relies on AnalysisArt::panel giving its panel a QVBoxLayout. If the panel ever came
    // with another kind of layout, this and the same cast in the other builders would be undefined
    // behaviour.
    auto* gl = static_cast<QVBoxLayout*>(graph_panel->layout());
    gl->addWidget(AnalysisArt::caps(graph_panel, QStringLiteral("AVALIAÇÃO AO LONGO DA PARTIDA"), fs(16), style::GOLD));
    _graph = new EvalGraph(graph_panel);
    _graph->setFixedHeight(_narrow ? 150 : 190);
    _graph->bind_clock(_clock);
    _graph->set_moves(report.moves, true);
    // A pick on the graph takes the same path as a button or a key, so the board, the bar and the
    // list follow it.
    connect(_graph, &EvalGraph::ply_selected, this, [this](int ply) { _goto(ply); });
    gl->addWidget(_graph);
    _column_layout->addWidget(graph_panel);
    _column_layout->addWidget(_build_review_row());
    _column_layout->addWidget(_build_move_list());
    _column_layout->addWidget(_build_train_panel());
    _column_layout->addSpacing(30);
    // An unknown player colour is read as White. The page opens on that player's critical ply,
    // without animation: with 40 moves, 17 opens on move index 17, while -1 or 40 is outside 0 to
    // 39 and opens on the start position.
    const int critical = report.player(report.human_color.isEmpty() ? QStringLiteral("w") : report.human_color).critical;
    _goto(critical >= 0 && critical < report.moves.size() ? critical : -1, false);
}

// Both players' columns come from one lambda, and the result plate with its caption forms the
// centre. Wide screens put the centre between the columns; narrow ones put it below them, since
// three blocks would not fit side by side.
QWidget* AnalysisUi::_build_summary()
{
    // Decoded once for the run; the page is rebuilt on every resize.
    static const QImage back = [] {
        QImage img;
        const QString path = platform::AssetLocator().path(QString::fromLatin1(BACKDROP_ART));
        // When the picture is not found or does not load, the image stays null, and so does its
        // mirrored copy. Both are static, so the outcome of this first attempt holds for the rest
        // of the run.
        if (!path.isEmpty()) img.load(path);
        return img;
    }();
    // The picture has the white king on the left, under my column: for Black it is mirrored.
    static const QImage back_black = back.mirrored(true, false);
    const bool black = report.human_color == u"b";
    auto* box = new Backdrop(black ? back_black : back, _column);
    box->setObjectName(QStringLiteral("SummaryPanel"));
    box->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    box->setFixedHeight(_narrow ? 290 : 330);
    auto* outer = new QVBoxLayout(box);
    outer->setContentsMargins(_narrow ? 12 : 28, 18, _narrow ? 12 : 28, 18);
    auto* row = new QHBoxLayout;
    outer->addLayout(row, 1);
    // The same reading as elsewhere on the page: no colour means White. The opponent's colour is
    // derived from mine, so the two columns cannot end up on the same side.
    const QString mine = report.human_color.isEmpty() ? QStringLiteral("w") : report.human_color;
    const QString theirs = mine == u"b" ? QStringLiteral("w") : QStringLiteral("b");
    const auto names = Export::names(record);
    // Captures by reference, which is fine because it is called before this function returns. The
    // argument picks the wording, the colours and the picture, while the name and the accuracy are
    // looked up by side.
    auto column = [&](bool me) {
        auto* col = new QWidget(box);
        col->setObjectName(me ? QStringLiteral("MyColumn") : QStringLiteral("OpponentColumn"));
        auto* l = new QVBoxLayout(col);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(4);
        // Both picture sources are optional callbacks. One that is not set gives a null image,
        // which is handed to Portrait as it is.
        const QImage pic = me ? (own_picture ? own_picture() : QImage())
                              : (opponent_picture ? opponent_picture(record) : QImage());
        auto* top = new QHBoxLayout;
        top->addWidget(new Portrait(pic, _narrow ? 34 : 64, me ? 1.22 : 1.0, col));
        auto* who = new QVBoxLayout;
        who->addWidget(AnalysisArt::caps(col, me ? QStringLiteral("VOCÊ") : QStringLiteral("ADVERSÁRIO"), fs(14),
                                         QColor(me ? 0xf5c451 : 0xcfd9e8)));
        const QString side = me ? mine : theirs;
        const QString name = side == u"b" ? names.second : names.first;
        auto* name_label = AnalysisArt::big(col, name, _narrow ? 15 : fs(26), QColor(0xfff6dc),
                                            QColor::fromRgbF(0.05f, 0.03f, 0.01f, 0.85f), Qt::AlignLeft);
        name_label->setObjectName(me ? QStringLiteral("MyName") : QStringLiteral("OpponentName"));
        // With the Ignored policy the layout disregards the width the name asks for, so a long
        // name cannot push its column wider than the other one. On narrow screens the text is
        // shortened with an ellipsis as well.
        name_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        if (_narrow) ElidedText::attach(name_label, name);
        who->addWidget(name_label);
        top->addLayout(who, 1);
        l->addLayout(top);
        // The ring follows the scale only on wide layouts: 168 at scale 1.0 and 144 at 0.86, the
        // fraction being cut off. Narrow layouts use a fixed 108 so that two rings fit next to
        // each other.
        const int ring_side = _narrow ? 108 : int(168 * _k);
        auto* ring = new Ring(report.player(side).accuracy, ring_side, QColor(me ? 0xf5c451 : 0xdfe6f0), col);
        ring->setObjectName(me ? QStringLiteral("MyRing") : QStringLiteral("OpponentRing"));
        ring->bind_clock(_clock);
        l->addWidget(ring, 0, Qt::AlignHCenter);
        l->addStretch(1);
        return col;
    };
    auto* centre = new QWidget(box);
    centre->setObjectName(QStringLiteral("ResultCentre"));
    auto* cl = new QVBoxLayout(centre);
    cl->setContentsMargins(0, 0, 0, 0);
    auto* plate = new ResultPlate(centre);
    plate->setMinimumHeight(_narrow ? 46 : 72);
    auto* pl = new QVBoxLayout(plate);
    QString word;
    QColor word_colour;
    // The report's own result comes first and the record fills in when it is empty. Each branch
    // below sets word and colour together through the comma operator; a value other than the three
    // leaves the word empty and the plate without text.
    const QString res = report.result.isEmpty() ? record.result : report.result;
    if (res == u"win") word = QStringLiteral("VITÓRIA"), word_colour = QColor(0x8ff0a4);
    else if (res == u"loss") word = QStringLiteral("DERROTA"), word_colour = QColor(0xff7a66);
    else if (res == u"draw") word = QStringLiteral("EMPATE"), word_colour = QColor(0xdfe6f0);
    auto* result = AnalysisArt::big(plate, word, fs(_narrow ? 26 : 44), word_colour);
    result->setObjectName(QStringLiteral("ResultWord"));
    pl->addWidget(result);
    cl->addStretch(1);
    cl->addWidget(plate);
    // Here the record's mode has priority and the report's mode is the substitute, the reverse of
    // the result above. The name is upper-cased after the lookup, because mode_name compares the
    // raw code.
    auto* caption = AnalysisArt::caps(centre,
        QStringLiteral("%1  ·  %2").arg(mode_name(record.mode.isEmpty() ? report.mode : record.mode).toUpper(),
                                        Export::date_text(record, QDateTime::currentSecsSinceEpoch())),
        fs(14), QColor(0xf3dfae), Qt::AlignHCenter);
    caption->setObjectName(QStringLiteral("ResultCaption"));
    cl->addWidget(caption);
    cl->addStretch(1);
    row->addWidget(column(true), 1);
    if (!_narrow) row->addWidget(centre, 1);
    row->addWidget(column(false), 1);
    if (_narrow) outer->addWidget(centre);
    return box;
}

// Collects the note about a partial analysis and up to two moment buttons. The flag below records
// whether something was really added; if not, the holder is discarded and the caller receives
// null.
QWidget* AnalysisUi::_build_moments()
{
    auto* holder = new QWidget(_column);
    holder->setObjectName(QStringLiteral("Moments"));
    auto* l = new QVBoxLayout(holder);
    l->setContentsMargins(0, 0, 0, 0);
    bool any = false;
    // The remark about a reconstructed position is an extension of the partial note, so it appears
    // only when both flags are set.
    if (report.partial) {
        QString note = QStringLiteral("Análise parcial: a partida foi registrada a partir de uma reconexão (lances anteriores não entram).");
        if (report.start_fen_approx) {
            note += QStringLiteral(" Posição reconstruída sem histórico: roque e en passant foram considerados indisponíveis.");
        }
        // _text creates the label as a child of the column; adding it to this layout moves it
        // under the holder, so it goes away together with the holder.
        QLabel* label = _text(note, 14, QColor(0xf2b07a));
        label->setObjectName(QStringLiteral("PartialNote"));
        l->addWidget(label);
        any = true;
    }
    const QString mine = report.human_color.isEmpty() ? QStringLiteral("w") : report.human_color;
    const PlayerSummary& me = report.player(mine);
    auto* row_widget = new QWidget(holder);
    // The casts are needed because the two arms of a conditional must share a type, and the
    // compiler does not look for a common base of two different layout pointers.
    QBoxLayout* row = _narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(row_widget))
                              : static_cast<QBoxLayout*>(new QHBoxLayout(row_widget));
    row->setContentsMargins(0, 0, 0, 0);
    // A ply outside the move list adds nothing, which lets a caller pass -1 for "no such moment".
    // The flag is set at the very end, so a skipped moment does not count as content.
    auto moment = [&](int ply, const QString& glyph, const QString& caption, const QColor& colour,
                      const QString& name) {
        if (ply < 0 || ply >= report.moves.size()) return;
        auto* b = new MomentButton(row_widget);
        b->setObjectName(name);
        // A push button works out its size from its own text and icon, not from a layout placed
        // inside it. Without a set height the glyph and the two lines of text would be squeezed.
        b->setMinimumHeight(72);
        auto* bl = new QHBoxLayout(b);
        bl->setContentsMargins(14, 8, 14, 8);
        bl->addWidget(new monetization::Glyph(glyph, 30, colour, false, b));
        auto* texts = new QVBoxLayout;
        // A child of a button paints in the button's text role unless told otherwise, and
        // the colours are set on the window-text role.
        QLabel* caption_label = AnalysisArt::caps(b, caption, fs(14), colour);
        caption_label->setForegroundRole(QPalette::WindowText);
        texts->addWidget(caption_label);
        const AnalysedMove& m = report.moves[ply];
        auto* line = new QLabel(b);
        line->setTextFormat(Qt::PlainText);
        // The number shown is the full-move number derived from the starting ply, not the index in
        // the list, so a game picked up in the middle keeps its real numbering.
        line->setText(QStringLiteral("Lance %1 · %2").arg(ReviewTexts::move_number(_start_ply, m.ply)).arg(m.san));
        line->setFont(ui_kit::Kit::serif_bold(fs(22)));
        line->setObjectName(QStringLiteral("MomentLine"));
        line->setForegroundRole(QPalette::WindowText);
        // The mouse passes through the text to the button underneath, so the whole surface reacts
        // as one.
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        style::set_colour(line, style::CREAM);
        texts->addWidget(line);
        bl->addLayout(texts, 1);
        // The ply is captured by value because the lambda's argument is gone by the time of the
        // click.
        connect(b, &QPushButton::clicked, this, [this, ply] { _goto(ply); });
        row->addWidget(b, 1);
        any = true;
    };
    moment(me.best_moment, QStringLiteral("star"), QStringLiteral("MELHOR MOMENTO"), QColor(0x9de5a0),
           QStringLiteral("BestMoment"));
    // A game without a single loss has no critical point to show.
    const bool critical_lost = me.critical >= 0 && me.critical < report.moves.size() &&
                               report.moves[me.critical].loss > 0.0;
    // Passing -1 makes the lambda skip the button. A critical ply with a loss of 0.0 is treated
    // this way, and so is an index outside the list.
    moment(critical_lost ? me.critical : -1, QStringLiteral("target"), QStringLiteral("PONTO CRÍTICO"),
           QColor(0xf2924f), QStringLiteral("CriticalMoment"));
    l->addWidget(row_widget);
    if (!any) {
        // The holder is already a child of the column. Returning null alone would leave it there
        // outside the layout, so it is scheduled for deletion.
        holder->deleteLater();
        return nullptr;
    }
    return holder;
}

// Creates the board, the evaluation bar, the step buttons and the panel for the move detail, but
// puts no position on them. That is left to the _goto call at the end of _build_report.
QWidget* AnalysisUi::_build_review_row()
{
    auto* row_widget = new QWidget(_column);
    row_widget->setObjectName(QStringLiteral("ReviewRow"));
    QBoxLayout* row = _narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(row_widget))
                              : static_cast<QBoxLayout*>(new QHBoxLayout(row_widget));
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto* left = new QWidget(row_widget);
    auto* ll = new QVBoxLayout(left);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* board_row = new QHBoxLayout;
    // On narrow screens the board is the column less 40, up to 420: a column of 346 gives 306. The
    // 40 covers the 26-pixel bar and leaves 14 for the gap between the two.
    const int side = _narrow ? std::min(_column->width() - 40, 420) : 520;
    _eval_bar = new EvalBar(left);
    _eval_bar->setFixedSize(_narrow ? 26 : 28, int(0.86 * side));
    _eval_bar->bind_clock(_clock);
    // The board and the bar must turn together, or the bar would show the advantage at the wrong
    // end for a player who had Black.
    const bool flip = report.human_color == u"b";
    _eval_bar->flipped = flip;
    _board = new ReviewBoard(left);
    _board->setFixedSize(side, side);
    _board->flipped = flip;
    _board->bind_clock(_clock);
    // The board may report a tried move at other times too, so the flag is checked when the signal
    // arrives. Outside an exercise the move is dropped and the reviewed position stays.
    connect(_board, &ReviewBoard::move_tried, this, [this](const chess::Move& m) {
        if (trying) _try_move(m);
    });
    board_row->addWidget(_eval_bar, 0, Qt::AlignVCenter);
    board_row->addWidget(_board);
    ll->addLayout(board_row);
    auto* nav = new QHBoxLayout;
    // The second value is both the action of the button and the end of its object name, so "|<" is
    // Nav0 and ">|" is Nav3. Reordering the row must keep these pairs intact.
    const std::pair<const char*, int> steps[] = {{"|<", 0}, {"<", 1}, {">", 2}, {">|", 3}};
    for (const auto& [text, which] : steps) {
        auto* b = new monetization::Cta(QString::fromLatin1(text), QStringLiteral("dark"), 46, 18, left);
        b->setObjectName(QStringLiteral("Nav%1").arg(which));
        b->setFocusPolicy(Qt::NoFocus);
        // cur_ply is read at the moment of the click. No bounds check is needed here because _goto
        // clamps: "<" on the start position asks for -2 and gets -1, and ">" on the last move
        // stays there.
        connect(b, &QPushButton::clicked, this, [this, which] {
            if (which == 0) _goto(-1);
            else if (which == 1) _goto(cur_ply - 1);
            else if (which == 2) _goto(cur_ply + 1);
            else _goto(int(report.moves.size()) - 1);
        });
        nav->addWidget(b, 1);
    }
    ll->addLayout(nav);
    row->addWidget(left, 0, Qt::AlignTop);
    // Left empty at this point. _goto calls _fill_detail whenever the selected ply changes, and
    // the minimum height gives the row its size from the start.
    _detail = AnalysisArt::panel(22, row_widget);
    _detail->setObjectName(QStringLiteral("MoveDetail"));
    _detail->setMinimumHeight(240);
    row->addWidget(_detail, 1, Qt::AlignTop);
    return row_widget;
}

// Lays the moves out as numbered cells, keeps a pointer to each move button for marking the
// current one, and adds the three export tools with a shared status line under them.
QWidget* AnalysisUi::_build_move_list()
{
    QWidget* panel = AnalysisArt::panel(16, _column);
    panel->setObjectName(QStringLiteral("MoveListPanel"));
    auto* l = static_cast<QVBoxLayout*>(panel->layout());
    l->addWidget(AnalysisArt::caps(panel, QStringLiteral("LANCES DA PARTIDA"), fs(16), style::GOLD));
    const auto names = Export::names(record);
    // The three texts go in through a single arg call, which replaces the markers in one pass.
    // Chained calls would treat a "%3" inside a player's name as a marker.
    QLabel* who = _text(QStringLiteral("%1 (brancas) × %2 (pretas) · %3")
                            .arg(names.first, names.second,
                                 Export::date_text(record, QDateTime::currentSecsSinceEpoch())),
                        13, style::MUTED);
    l->addWidget(who);
    auto* grid_widget = new QWidget(panel);
    grid_widget->setObjectName(QStringLiteral("MoveGrid"));
    grid_widget->setStyleSheet(MOVE_STYLE);
    auto* grid = new QGridLayout(grid_widget);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    // A full move takes three cells: number, White, Black. Three columns therefore hold one full
    // move per row and six hold two, so a column count that is not a multiple of three would break
    // the alignment. With six columns, cell 7 lands in row 1, column 1.
    const int cols = _narrow ? 3 : 6;
    int cell = 0;
    auto place = [&](QWidget* w) {
        grid->addWidget(w, cell / cols, cell % cols);
        ++cell;
    };
    for (int i = 0; i < report.moves.size(); ++i) {
        const AnalysedMove& m = report.moves[i];
        // A number goes before White's moves and before the first move of the list, whoever made
        // it. If Black opens the list, an ellipsis fills White's cell, so the row still has three
        // cells and the later moves stay in their columns.
        if (m.color == u"w" || i == 0) {
            auto* num = new QLabel(grid_widget);
            num->setTextFormat(Qt::PlainText);
            num->setText(QStringLiteral("%1.").arg(ReviewTexts::move_number(_start_ply, i)));
            num->setObjectName(QStringLiteral("MoveNumber"));
            num->setFont(ui_kit::Kit::serif_bold(fs(15)));
            num->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            num->setMinimumWidth(34);
            style::set_colour(num, style::GOLD);
            place(num);
            if (i == 0 && m.color == u"b") {
                auto* dots = new QLabel(QStringLiteral("…"), grid_widget);
                dots->setObjectName(QStringLiteral("MoveEllipsis"));
                style::set_colour(dots, style::MUTED);
                place(dots);
            }
        }
        auto* b = new QPushButton(grid_widget);
        b->setObjectName(QStringLiteral("Move%1").arg(i));
        b->setText(m.marked ? m.san + QStringLiteral("  *") : m.san);
        b->setFont(ui_kit::Kit::serif(fs(15)));
        b->setMinimumWidth(_narrow ? 92 : 110);
        b->setFocusPolicy(Qt::NoFocus);
        b->setCursor(Qt::PointingHandCursor);
        // The button starts unmarked. _paint_move_buttons flips this property, and the sheet on
        // the grid picks the look from it.
        b->setProperty("current", false);
        connect(b, &QPushButton::clicked, this, [this, i] { _goto(i); });
        // The key is the index in report.moves, the same number that cur_ply holds, so the current
        // button can be found by comparing the two. _show_page empties the map before the buttons
        // are removed.
        _move_buttons.insert(i, b);
        place(b);
    }
    l->addWidget(grid_widget);
    auto* tools = new QWidget(panel);
    QBoxLayout* tl = _narrow ? static_cast<QBoxLayout*>(new QVBoxLayout(tools))
                             : static_cast<QBoxLayout*>(new QHBoxLayout(tools));
    tl->setContentsMargins(0, 6, 0, 0);
    auto* copy = new monetization::Cta(QStringLiteral("COPIAR LANCES"), QStringLiteral("gold"), 48, 15, tools);
    copy->setObjectName(QStringLiteral("CopyButton"));
    auto* save = new monetization::Cta(QStringLiteral("SALVAR TEXTO (.txt)"), QStringLiteral("dark"), 48, 15, tools);
    save->setObjectName(QStringLiteral("SaveTextButton"));
    auto* shot = new monetization::Cta(QStringLiteral("SALVAR PRINT (.png)"), QStringLiteral("dark"), 48, 15, tools);
    shot->setObjectName(QStringLiteral("SavePngButton"));
    for (monetization::Cta* b : {copy, save, shot}) {
        b->setFocusPolicy(Qt::NoFocus);
        tl->addWidget(b, 1);
    }
    l->addWidget(tools);
    // Begins as a hint and is then overwritten with whatever message the export functions return,
    // so success and failure are both reported in this one place.
    _export_status = _text(QStringLiteral("Guarde os lances para analisar depois: copie o texto, salve um .txt ou um print da tela."),
                           13, style::MUTED);
    _export_status->setObjectName(QStringLiteral("ExportStatus"));
    l->addWidget(_export_status);
    connect(copy, &QPushButton::clicked, this, [this] {
        if (_export_status) _export_status->setText(Export::copy(_export_text));
    });
    connect(save, &QPushButton::clicked, this, [this] {
        // The file name is built at the time of the click, whereas the text being saved was
        // prepared with the page.
        const QString stem = Export::file_stem(record, QDateTime::currentSecsSinceEpoch());
        if (_export_status) _export_status->setText(Export::save_text(_export_text, stem));
    });
    connect(shot, &QPushButton::clicked, this, [this] {
        // The picture is taken once the current frame has been drawn.
        QTimer::singleShot(0, this, [this] { _export_png(); });
    });
    return panel;
}

// Takes the picture of the whole top-level window as it stands, scroll position included, so moves
// scrolled out of view are not in it. The message from save_png goes to the same status line as
// the text tools.
void AnalysisUi::_export_png()
{
    QWidget* top = window();
    const QImage image = top ? top->grab().toImage() : QImage();
    const QString stem = Export::file_stem(record, QDateTime::currentSecsSinceEpoch());
    if (_export_status) _export_status->setText(Export::save_png(image, stem));
}

// Depends on _trainable, which _build_report fills beforehand. With no positions to train, the
// line says so and the button is disabled.
QWidget* AnalysisUi::_build_train_panel()
{
    QWidget* panel = AnalysisArt::panel(22, _column);
    panel->setObjectName(QStringLiteral("TrainPanel"));
    auto* l = static_cast<QVBoxLayout*>(panel->layout());
    QLabel* title = _text(QStringLiteral("TREINE MEUS ERROS"), 24, style::GOLD, true);
    title->setFont(ui_kit::Kit::font_bold(fs(24)));
    l->addWidget(title);
    const int n = int(_trainable.size());
    QLabel* line = _text(n > 0 ? QStringLiteral("%1 posições desta partida viram exercícios: encontre uma continuação melhor.").arg(n)
                               : QStringLiteral("Nenhum erro relevante nesta partida — ótimo trabalho."),
                         16, style::CREAM);
    line->setObjectName(QStringLiteral("TrainLine"));
    l->addWidget(line);
    auto* button = new monetization::Cta(QStringLiteral("TREINE MEUS ERROS"), QStringLiteral("green"), 60, 20, panel);
    button->setObjectName(QStringLiteral("TrainButton"));
    button->icon_kind = QStringLiteral("sword");
    button->setFocusPolicy(Qt::NoFocus);
    button->setEnabled(n > 0);
    // The screen does not start the training itself: it emits the current report as a dictionary
    // and leaves the rest to whoever is connected.
    connect(button, &QPushButton::clicked, this, [this] { emit train_requested(report.to_dict()); });
    l->addWidget(button);
    _train_counter = _text(QString(), 14, style::MUTED);
    _train_counter->setObjectName(QStringLiteral("TrainCounter"));
    l->addWidget(_train_counter);
    _train_denied = _text(QString(), 15, QColor(0xf2a070));
    _train_denied->setObjectName(QStringLiteral("TrainDenied"));
    // Stays hidden until train_denied has something to say. A rebuild of the page, after a change
    // of scale for example, starts again with an empty hidden line.
    _train_denied->hide();
    l->addWidget(_train_denied);
    // Called once the label exists, since the function returns early without it.
    refresh_train_counter();
    return panel;
}

void AnalysisUi::refresh_train_counter()
{
    if (!_train_counter) return;
    _train_counter->setText(ReviewTexts::report_train_counter(training_access));
}

// Refreshes the counter as well, because a refusal may mean that the allowance has changed. The
// club sentence is added only if the message contains "treino" in lower case: "Limite de treino
// atingido." gets it, "Sem conexão." is shown unchanged.
void AnalysisUi::train_denied(const QString& message)
{
    if (!_train_counter || !_train_denied) return;
    refresh_train_counter();
    _train_denied->setText(message.contains(QStringLiteral("treino"))
                               ? message + QStringLiteral(" Assine o Club VELDOR para treinar sem limite.")
                               : message);
    _train_denied->show();
}

// The one way to change the reviewed move. Buttons, keys, graph and list all come here, which
// keeps the board, the graph, the bar, the marked button and the detail panel on the same ply. Ply
// -1 stands for the position before the first move.
void AnalysisUi::_goto(int ply, bool animate)
{
    if (!has_report || report.moves.isEmpty()) return;
    // While an exercise is running the board belongs to it, so a step is ignored instead of
    // replacing the position under the player's hands.
    if (_page != u"report" || trying || !_board) return;
    // With 40 moves the range is -1 to 39, so 40 becomes 39 and -2 becomes -1. The clamp relies on
    // the list being non-empty, which was checked above.
    ply = std::clamp(ply, -1, int(report.moves.size()) - 1);
    cur_ply = ply;
    showing_best = false;
    _board->clear_marks();
    if (ply < 0) {
        // The start comes from the record if it can give one; otherwise the position before the
        // first analysed move is used.
        if (const auto start = record.position_after(0)) {
            _board->show_fen(QString::fromStdString(chess::Notation::fen(*start)), animate);
        } else if (!report.moves.isEmpty()) {
            _board->show_fen(report.moves.first().fen_before, animate);
        }
    } else {
        const AnalysedMove& m = report.moves[ply];
        // A move text that cannot be parsed gives EMPTY for both squares. The position still
        // appears, because it comes from fen_after and not from replaying the move.
        const auto mv = chess::Notation::uci_to_move(m.uci.toStdString());
        _board->show_fen(m.fen_after, animate, mv ? mv->from : chess::EMPTY, mv ? mv->to : chess::EMPTY);
    }
    if (_graph) _graph->set_selected(ply);
    if (_eval_bar) {
        // No analysed move leads to the start position, so there is no evaluation to read and the
        // bar gets a fixed value without text.
        if (ply < 0) _eval_bar->set_eval(0.2, QString());
        else _eval_bar->set_eval(report.moves[ply].signed_after, report.moves[ply].text_after);
    }
    // Both calls come after cur_ply is set, as the marking compares each button's key with it.
    _paint_move_buttons();
    _fill_detail();
}

void AnalysisUi::_paint_move_buttons()
{
    for (auto it = _move_buttons.cbegin(); it != _move_buttons.cend(); ++it) {
        QWidget* b = it.value().data();
        if (!b) continue;
        const bool current = it.key() == cur_ply;
        // Buttons whose state is already right are skipped. Going from ply 11 to 12 restyles those
        // two and leaves the rest alone, which matters in a long game.
        if (b->property("current").toBool() == current) continue;
        b->setProperty("current", current);
        // Qt evaluates property selectors when a widget is polished, not when the property
        // changes. Without this pair the button would keep its old colours.
        b->style()->unpolish(b);
        b->style()->polish(b);
        b->update();
    }
}

}  // namespace analysis
