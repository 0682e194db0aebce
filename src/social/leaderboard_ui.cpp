/*
 * Shows one ranking board in a modal: the chosen tab and chess rhythm give a board id, and the
 * rows come from the RankingBoards service. Opening the modal or picking a button restyles the
 * controls and then goes through _request, which draws a recent kept board at once or clears the
 * rows and asks for a new one. An answer returns by the arrived signal to _show, which rebuilds
 * the rows and the text lines beneath. _waiting holds the requested id until _show runs, so that
 * _layout does not bring an older board back. setup has to run first, since it makes the widgets.
 */
#include "social/leaderboard_ui.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <algorithm>
#include <cmath>

#include "account/account_service.h"
#include "friends/ranking_boards.h"
#include "platform/fonts.h"
#include "social/home_modal_open.h"
#include "social/modal_scroll_list.h"

namespace social {

namespace lb = protocol::leaderboard;

namespace {

// Drops the alpha, as style sheets here take "#rrggbb": SILVER, 0xffc9d2dc, becomes "#c9d2dc".
QString css(QRgb c)
{
    return QColor::fromRgba(c).name(QColor::HexRgb);
}

// One column: its header, and its width (0: the rest).
struct Column {
    const char* header;
    int width;
};

// A nickname cell: the whole name when it fits, else its start and an ellipsis.
class NameCell : public QLabel {
public:
    NameCell(const QString& name, QWidget* parent) : QLabel(parent), _name(name) { _fit(); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        _fit();
    }

private:
    // Elides from the full _name, not from the text now shown, so a name cut short in a narrow
    // window grows back when the cell widens.
    void _fit() { setText(fontMetrics().elidedText(_name, Qt::ElideRight, std::max(1, width()))); }
    QString _name;
};

// 0 means no medal. Callers test the result as a condition, which works because the medal colours
// carry a non-zero alpha.
QRgb medal(int pos)
{
    if (pos == 1) return ui_kit::HomeModal::GOLD;
    if (pos == 2) return LeaderboardUi::SILVER;
    if (pos == 3) return LeaderboardUi::BRONZE;
    return 0;
}

}  // namespace

LeaderboardUi::LeaderboardUi(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

LeaderboardUi* LeaderboardUi::open_in(QWidget* host, QObject* hub,
                                      account::AccountService* account,
                                      platform::FrameClock* clock)
{
    auto* modal =
        find_or_make_modal<LeaderboardUi, friends::RankingBoards>(host, hub, account, clock);
    modal->show_ranking();
    return modal;
}

void LeaderboardUi::setup(QObject* hub, account::AccountService* account,
                          friends::RankingBoards* boards, platform::FrameClock* clock)
{
    // A second call stops here, so the buttons and the arrived connection are not made twice; the
    // first account and boards stay in use.
    if (is_built()) return;
    build(hub, QStringLiteral("RANKING"), clock);
    // The parameter hides the inherited member of the same name, hence this->. _account is this
    // class's own guarded pointer and turns null if the service is destroyed.
    this->account = account;
    _account = account;
    _boards = boards;

    _tab_row = new QWidget(body());
    _tab_row->setObjectName(QStringLiteral("RankTabs"));
    auto* tabs = new QHBoxLayout(_tab_row);
    tabs->setContentsMargins(0, 0, 0, 0);
    tabs->setSpacing(6);
    const int tab_px = narrow() ? 12 : 17;
    for (const Choice& c : TABS) {
        const QString id = QString::fromLatin1(c.id);
        const QString text = QString::fromUtf8(c.label);
        QPushButton* b = button(text, tab_px);
        b->setParent(_tab_row);
        b->setObjectName(QStringLiteral("RankTab_") + id);
        // With the width hint ignored, the stretch factors alone share out the row. They are label
        // length plus 4, so RIVORU, XEQUE and MARCHA REAL get 10, 9 and 15 parts of 34.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, id] { set_tab(id); });
        tabs->addWidget(b, int(text.size()) + 4);
        _tab_buttons.insert(id, b);
    }
    body_layout()->addWidget(_tab_row);

    _chess_row = new QWidget(body());
    _chess_row->setObjectName(QStringLiteral("RankChess"));
    auto* chess = new QHBoxLayout(_chess_row);
    chess->setContentsMargins(0, 0, 0, 0);
    chess->setSpacing(4);
    for (const Choice& c : CHESS) {
        const QString id = QString::fromLatin1(c.id);
        const QString text = QString::fromUtf8(c.label);
        QPushButton* b = button(text, 13);
        b->setParent(_chess_row);
        b->setObjectName(QStringLiteral("RankChess_") + id);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        connect(b, &QPushButton::clicked, this, [this, id] { set_chess(id); });
        // The length is counted after the UTF-8 is decoded, so an accented letter does not weigh
        // as two bytes would.
        chess->addWidget(b, int(text.size()));
        _chess_buttons.insert(id, b);
    }
    body_layout()->addWidget(_chess_row);

    _header = new QWidget(body());
    _header->setObjectName(QStringLiteral("RankHeader"));
    // Left empty here. _build_header fetches this layout back from the widget and casts it to
    // QHBoxLayout, so the type must stay the same.
    new QHBoxLayout(_header);
    body_layout()->addWidget(_header);

    const ModalScrollList rows = ModalScrollList::make(
        body(), QStringLiteral("RankScroll"), QStringLiteral("RankList"), QMargins(2, 2, 10, 2));
    _scroll = rows.scroll;
    _list = rows.list;
    _list_column = rows.column;
    _status = new QLabel(_list);
    _status->setObjectName(QStringLiteral("RankStatus"));
    _status->setTextFormat(Qt::PlainText);
    _status->setAlignment(Qt::AlignCenter);
    _status->setWordWrap(true);
    _status->setMinimumHeight(80);
    _status->setStyleSheet(
        QStringLiteral("color: %1; background: transparent;").arg(css(DIM)));
    // The status line goes in first and the stretch last. _show inserts the rows between them from
    // index 1, and the stretch keeps a short list at the top.
    _list_column->addWidget(_status);
    _list_column->addStretch(1);
    rows.finish(body_layout(), clock);

    auto* line = new QFrame(body());
    line->setFixedHeight(2);
    line->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(GOLD)));
    body_layout()->addWidget(line);
    _me = label(QString(), 15, QColor(GOLD), true);
    _me->setParent(body());
    _me->setObjectName(QStringLiteral("RankMe"));
    _me->setWordWrap(true);
    body_layout()->addWidget(_me);
    _rule = label(QString(), 11, QColor(DIM), true);
    _rule->setParent(body());
    _rule->setObjectName(QStringLiteral("RankRule"));
    _rule->setWordWrap(true);
    body_layout()->addWidget(_rule);
    // Stands in until a board arrives with its own minimum, which _show then puts here.
    _set_rule(lb::DEFAULT_MIN_MATCHES);

    if (boards)
        connect(boards, &friends::RankingBoards::arrived, this, [this](const QString& id) {
            // An answer for another board, or one that comes while the modal is hidden, is not
            // drawn. The service keeps it, and _request finds it there when that board is next
            // chosen.
            if (!isVisible() || id != board()) return;
            if (const auto kept = _boards->kept(id)) _show(kept->board);
        });
}

// The chess tab is a group, not a board: "xadrez" with "ranked_5min" chosen gives "ranked_5min",
// while "marcha" gives "marcha". _chess keeps its value while another tab is open, so coming back
// restores the rhythm.
QString LeaderboardUi::board() const
{
    return _tab == QLatin1String("xadrez") ? _chess : _tab;
}

void LeaderboardUi::show_ranking()
{
    open();
    _restyle();
    _request();
}

void LeaderboardUi::set_tab(const QString& tab)
{
    _tab = tab;
    _restyle();
    _request();
}

void LeaderboardUi::set_chess(const QString& board)
{
    _chess = board;
    _restyle();
    _request();
}

// Takes a percentage, not a fraction: 50.0 gives "50%" and 66.67 gives "66,7%". The small
// tolerance lets a whole rate that carries floating-point noise still print without a decimal.
QString LeaderboardUi::rate_text(double rate)
{
    if (std::abs(rate - std::round(rate)) < 1e-6)
        return QStringLiteral("%1%").arg(qint64(std::llround(rate)));
    return QString::number(rate, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')) +
           QLatin1Char('%');
}

QString LeaderboardUi::me_text(const std::optional<lb::Me>& me, bool signed_in)
{
    // No standing for a signed-in player leaves the line blank; the invitation to sign in is for
    // those without an account.
    if (!me)
        return signed_in ? QString()
                         : QStringLiteral("Entre na sua conta para aparecer no ranking.");
    // A position wins over the missing count. The rate text ends in a percent sign, but a space
    // follows it in the pattern, so the later arg calls do not take it for a place marker.
    if (me->pos > 0)
        return QStringLiteral("SUA POSIÇÃO: %1º · %2 · %3V %4D %5E")
            .arg(me->pos)
            .arg(rate_text(me->rate))
            .arg(me->wins)
            .arg(me->losses)
            .arg(me->draws);
    if (me->missing > 0)
        return QStringLiteral("Faltam %1 partida%2 para você entrar no ranking.")
            .arg(me->missing)
            .arg(me->missing == 1 ? QString() : QStringLiteral("s"));
    // Reached with no position and no matches missing: the player qualifies but is not placed on
    // the board.
    return QStringLiteral("Você ainda não está no top.");
}

void LeaderboardUi::_set_status(const QString& text)
{
    _status->setText(text);
    // An empty text hides the label as well, so its 80 px minimum height does not push the rows
    // down.
    _status->setVisible(!text.isEmpty());
}

void LeaderboardUi::_set_rule(int min_matches)
{
    _rule->setText(QStringLiteral("Ordem por aproveitamento (vitória = 1, empate = ½) · mínimo "
                                  "de %1 partidas")
                       .arg(min_matches));
}

void LeaderboardUi::_request()
{
    const QString id = board();
    if (_boards) {
        const auto kept = _boards->kept(id);
        // The limit is exclusive: a board kept at 10000 ms is still shown at 39999, and at 40000
        // it is asked for again.
        if (kept && _boards->now_ms() - kept->at_ms < FRESH_MS) {
            _show(kept->board);
            return;
        }
    }
    // The old rows go before the answer comes, so they never stand under a newly chosen tab.
    _clear_rows();
    // Stays set when the request could not be sent too, which keeps the no-connection message in
    // place through a resize until a board is shown.
    _waiting = id;
    const bool sent = _boards && _boards->ask(id);
    _set_status(sent ? QStringLiteral("Carregando o ranking…")
                     : QStringLiteral("Sem conexão com o servidor. Tente de novo em instantes."));
    _me->setText(QString());
}

void LeaderboardUi::_clear_rows()
{
    // QLabel derives from QFrame, so the status line would match by type; the object name spares
    // it. The rows are deleted at once, not later, since a row awaiting deletion would still be
    // found as a child by the next search.
    for (QFrame* row : _list->findChildren<QFrame*>(QStringLiteral("RankRow"),
                                                    Qt::FindDirectChildrenOnly)) {
        _list_column->removeWidget(row);
        delete row;
    }
}

void LeaderboardUi::_show(const lb::Board& b)
{
    _clear_rows();
    // Cleared for unavailable boards as well, because those count as an answer.
    _waiting.clear();
    _set_rule(b.min_matches);
    // A server error asks the player to try again; any other reason is told as a mode still to
    // come. Both leave the list without rows and the standing blank.
    if (!b.available) {
        _set_status(b.error == lb::SERVER_ERROR
                        ? QStringLiteral("Erro temporário no servidor. Tente de novo.")
                        : QStringLiteral("Ranking deste modo em breve."));
        _me->setText(QString());
        return;
    }
    // A board with rows passes an empty text, which hides the status line.
    _set_status(b.rows.isEmpty() ? QStringLiteral("Ninguém com %1 partidas ainda. Jogue e seja o "
                                                  "primeiro!")
                                       .arg(b.min_matches)
                                 : QString());
    int at = 1;  // after the status line
    for (const lb::Row& r : b.rows) _list_column->insertWidget(at++, _row(r));
    // An account that is gone or has no user id counts as signed out.
    _me->setText(me_text(b.me, _account && !_account->user_id().isEmpty()));
}

// Asked by both the header and the rows, so the two agree on whether the column exists.
bool LeaderboardUi::_league_column() const
{
    return !narrow() && _tab == QLatin1String("xadrez");
}

QLabel* LeaderboardUi::_cell(QWidget* parent, const QString& text, int px, QRgb colour, bool semi)
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont f = semi ? platform::Fonts::title_font(px, QFont::DemiBold)
                   : platform::Fonts::title_font(px);
    f.setPixelSize(px);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                         .arg(css(colour)));
    return l;
}

namespace {

// The one list of columns for header and rows, in display order. Narrow widths are plain pixels
// adding up to 140, with the name taking what is left; wide ones scale through ts. _row chooses
// each cell's content by the header text, so a renamed header needs its branch there changed too.
QList<Column> columns_for(const LeaderboardUi& ui, bool narrow, bool league)
{
    if (narrow) return {{"#", 26}, {"JOGADOR", 0}, {"V", 24}, {"D", 24}, {"E", 20}, {"%", 46}};
    QList<Column> out{{"#", ui.ts(44)}, {"JOGADOR", 0}};
    if (league) out.append({"LIGA", ui.ts(150)});
    out.append({{"V", ui.ts(46)}, {"D", ui.ts(46)}, {"E", ui.ts(40)}, {"%", ui.ts(66)}});
    return out;
}

void place(QHBoxLayout* row, QLabel* cell, const Column& c)
{
    if (c.width > 0) {
        cell->setFixedWidth(c.width);
        cell->setAlignment(Qt::AlignCenter);
        row->addWidget(cell);
    } else {
        // The ignored size hint and the 1 px minimum let a long name shrink below its text, where
        // NameCell elides it. As the one cell with a stretch, it takes the width the fixed cells
        // leave.
        cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        cell->setMinimumWidth(1);
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        row->addWidget(cell, 1);
    }
}

}  // namespace

void LeaderboardUi::_build_header()
{
    auto* row = static_cast<QHBoxLayout*>(_header->layout());
    // takeAt hands over the layout item but not its widget, so each is deleted on its own. The
    // header is rebuilt whole because the column set changes with the tab and the width.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The same side margins as a row's, so each header sits over its cells.
    row->setContentsMargins(10, 0, 20, 0);
    // Must equal the spacing in _row, or the headers drift away from their cells column by column.
    row->setSpacing(4);
    for (const Column& c : columns_for(*this, narrow(), _league_column()))
        place(row, _cell(_header, QString::fromLatin1(c.header), ts(11), DIM, true), c);
}

QWidget* LeaderboardUi::_row(const lb::Row& r)
{
    auto* frame = new QFrame(_list);
    frame->setObjectName(QStringLiteral("RankRow"));
    // The style sheet below selects on this property. The cells are QFrames by inheritance, so a
    // plain QFrame rule would give each of them the row's border and fill.
    frame->setProperty("rank_row", true);
    frame->setProperty("pos", r.pos);
    // The check for an empty id keeps a row without one from matching a signed-out player, whose
    // id is empty too.
    const bool mine = !r.user_id.isEmpty() && _account && r.user_id == _account->user_id();
    const QRgb medal_colour = medal(r.pos);
    QString border = QStringLiteral("border: none;");
    // The player's own row beats a medal: in second place it has the thick gold border, not the
    // silver one, while the position number stays silver.
    if (mine)
        border = QStringLiteral("border: 3px solid %1;").arg(css(GOLD));
    else if (medal_colour)
        border = QStringLiteral("border: 1px solid %1;").arg(css(medal_colour));
    frame->setProperty("border", mine ? QStringLiteral("own") : medal_colour ? QStringLiteral("medal")
                                                                             : QString());
    // Odd and even positions alternate between two fills.
    frame->setStyleSheet(QStringLiteral("QFrame[rank_row=\"true\"] { background: %1; %2 "
                                        "border-radius: 8px; }")
                             .arg(r.pos % 2 ? QStringLiteral("rgba(34,44,70,235)")
                                            : QStringLiteral("rgba(24,32,54,235)"),
                                  border));
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(4);
    const int px = narrow() ? ts(12) : ts(14);
    for (const Column& c : columns_for(*this, narrow(), _league_column())) {
        const QString h = QString::fromLatin1(c.header);
        QLabel* cell = nullptr;
        if (h == QLatin1String("#")) {
            cell = _cell(frame, QStringLiteral("%1º").arg(r.pos), px,
                         medal_colour ? medal_colour : CREAM);
        } else if (h == QLatin1String("JOGADOR")) {
            const QString name = r.nickname.isEmpty() ? QStringLiteral("Jogador") : r.nickname;
            cell = new NameCell(name, frame);
            cell->setTextFormat(Qt::PlainText);
            QFont f = platform::Fonts::title_font(px);
            f.setPixelSize(px);
            cell->setFont(f);
            cell->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;")
                                    .arg(css(mine ? GOLD : CREAM)));
            cell->setObjectName(QStringLiteral("RankName"));
        } else if (h == QLatin1String("LIGA")) {
            // The clamp keeps the index within the 11 names: league 3 with 40 points reads "Prata
            // · 40 PL", and a league of 12 falls back to the last name. A longer LEAGUES needs a
            // higher bound. A row without a league shows a dash.
            const QString text =
                r.league ? QStringLiteral("%1 · %2 PL")
                               .arg(QString::fromUtf8(LEAGUES[std::clamp(*r.league, 0, 10)]))
                               .arg(r.pl)
                         : QStringLiteral("—");
            cell = _cell(frame, text, std::max(8, px - 3), CREAM, true);
        } else if (h == QLatin1String("V")) {
            cell = _cell(frame, QString::number(r.wins), px, WIN);
        } else if (h == QLatin1String("D")) {
            cell = _cell(frame, QString::number(r.losses), px, LOSS);
        } else if (h == QLatin1String("E")) {
            cell = _cell(frame, QString::number(r.draws), px, DIM);
        } else {
            // Takes the "%" column and whatever header has no branch above, so a new column needs
            // its own.
            cell = _cell(frame, rate_text(r.rate), px, GOLD);
        }
        place(row, cell, c);
    }
    return frame;
}

void LeaderboardUi::_restyle()
{
    for (auto it = _tab_buttons.cbegin(); it != _tab_buttons.cend(); ++it)
        style_button(it.value(), it.key() == _tab);
    for (auto it = _chess_buttons.cbegin(); it != _chess_buttons.cend(); ++it) {
        QPushButton* b = it.value();
        style_button(b, it.key() == _chess);
        QFont f = b->font();
        // Narrow modals get 9 px letters and, below, 1 px side padding, which leaves the labels of
        // the four rhythm buttons more of the shared row.
        f.setPixelSize(narrow() ? 9 : ts(13));
        b->setFont(f);
        if (narrow())
            b->setStyleSheet(b->styleSheet() +
                             QStringLiteral(" QPushButton { padding-left: 1px; padding-right: 1px; }"));
    }
    _chess_row->setVisible(_tab == QLatin1String("xadrez"));
    // The header depends on the tab and the width, both of which may just have changed. The rows
    // are not touched here; the callers go on to _request or _show for those.
    _build_header();
}

void LeaderboardUi::_layout()
{
    HomeModal::_layout();
    // A layout pass may come before setup has made the header and buttons.
    if (!_header) return;
    _restyle();
    // While an answer is awaited, the loading or no-connection message stays instead of an older
    // board.
    if (!isVisible() || !_waiting.isEmpty() || !_boards) return;
    // Shown again whatever its age, so the rows follow the new columns.
    if (const auto kept = _boards->kept(board())) _show(kept->board);
}

}  // namespace social
