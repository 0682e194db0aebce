/*
 * Builds the start screen's widgets once, in the constructor, and afterwards only moves, resizes
 * and relabels them. A resize goes to _reflow, which re-grids the rows when the column count or
 * the low-window flag changes, and then to _fit_ladder_font, which picks the largest ladder text
 * that fits. Ladder state comes from the progress object through refresh into each bot button's
 * text, enabled flag and state property, and ends in the same font fit. The _buttons hash ties
 * these steps together, keyed by level id. Clicks leave as signals, and those that start a bot
 * game carry the id and the chosen side.
 */
#include "app/game_launcher.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>
#include <array>

#include "bot/bot_ladder.h"
#include "bot/bot_ladder_ui.h"
#include "bot/bot_progress.h"
#include "search/search.h"
#include "platform/fonts.h"
#include "ui_kit/touch_scroll.h"

namespace app {

namespace {

// Each id serves as the key in _buttons, as the level sent with play_bot_requested and, through
// camel, as the end of the node name: "easy" gives PlayEasy.
constexpr std::array<const char*, 4> DIFFICULTIES{"easy", "medium", "hard", "expert"};
// The column sits inside the veil's border.
constexpr int VEIL_INSET_X = 16;
constexpr int VEIL_INSET_Y = 12;
// Four pixels further in than the veil's rectangle, so what scrolls stays clear of the veil's 2 px
// border. The scroll area therefore starts at x 20 and y 16.
constexpr int SCROLL_INSET_X = VEIL_INSET_X + 4;
constexpr int SCROLL_INSET_Y = VEIL_INSET_Y + 4;
// Narrower than this the launcher takes its phone shape; lower than SHORT_HEIGHT it packs
// its rows tighter.
constexpr int WIDE_LADDER = 1100;   // six bots above, five below
constexpr int MEDIUM_LADDER = 640;  // four a row: a phone held sideways
constexpr int SHORT_HEIGHT = 560;
constexpr int LADDER_FONT_MAX = 14;
constexpr int LADDER_FONT_MIN = 10;

QString utf8(const char* s)
{
    return QString::fromUtf8(s);
}

// "grande_mestre" -> "GrandeMestre", for node names.
QString camel(const QString& id)
{
    QString out;
    bool upper = true;
    for (const QChar c : id) {
        if (c == u'_') {
            // The underscore is dropped and only arms the next letter, so a doubled or trailing
            // one adds nothing to the name.
            upper = true;
            continue;
        }
        out += upper ? c.toUpper() : c;
        upper = false;
    }
    return out;
}

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setProperty("kind", QStringLiteral("heading"));
    label->setFont(platform::Fonts::title_font(20));
    label->setStyleSheet(QStringLiteral("color: #f3d98b;"));
    return label;
}

// The fixed part of the sheet; _apply_style appends the text sizes that depend on the layout. The
// state, compact and kind selectors match dynamic properties set on the widgets, so renaming a
// property in the code means renaming it here too.
const char* BUTTON_STYLE = R"(
QPushButton {
    color: #f6ead0; background: #3b2a17; border: 2px solid #a9843f; border-radius: 8px;
    padding: 8px 12px;
}
QPushButton:hover { background: #533a1f; border-color: #f3d98b; }
QPushButton:pressed { background: #2a1d10; }
QPushButton:disabled { color: #8d8577; background: #24211d; border-color: #4d463b; }
QPushButton[state="defeated"] { border-color: #79c26b; }
QPushButton[compact="true"] { padding: 6px 4px; }
QScrollArea#LauncherScroll { background: transparent; border: none; }
QWidget#LauncherContent { background: transparent; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 0; }
QScrollBar::handle:vertical { background: #a9843f; border-radius: 4px; min-height: 32px; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
QRadioButton { color: #f6ead0; spacing: 8px; }
QRadioButton::indicator { width: 14px; height: 14px; border-radius: 9px;
                          border: 2px solid #a9843f; background: #1c1610; }
QRadioButton::indicator:checked { background: #f3d98b; border-color: #f3d98b; }
QLabel { color: #f6ead0; }
QPushButton[kind="big"] { font-size: 20px; }
QLabel[kind="heading"] { font-size: 20px; }
QLabel#LadderStorage { font-size: 13px; }
)";

}  // namespace

GameLauncher::GameLauncher(QWidget* parent) : QWidget(parent)
{
    setObjectName(NODE_NAME.toString());

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(SCROLL_INSET_X, SCROLL_INSET_Y, SCROLL_INSET_X, SCROLL_INSET_Y);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("LauncherScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    // The content is resized along with the viewport. As the horizontal bar is switched off, a row
    // with a larger minimum width would be cut at the side, so _reflow has to rearrange the rows
    // for narrow windows.
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(_scroll);

    // Created without a parent: setWidget at the end of the constructor hands it to the scroll
    // area, which owns it from then on.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("LauncherContent"));
    content->setAutoFillBackground(false);
    _column = new QVBoxLayout(content);
    _column->setSpacing(14);

    _title = new QLabel(QStringLiteral("VELDOR Rivoru"), content);
    _title->setObjectName(QStringLiteral("LauncherTitle"));
    _title->setStyleSheet(QStringLiteral("color: #f3d98b;"));
    _title->setAlignment(Qt::AlignHCenter);
    _title->setFont(platform::Fonts::title_font(40));
    _column->addWidget(_title);

    // Free difficulties and the side.
    _column->addWidget(heading(QStringLiteral("CONTRA O COMPUTADOR"), content));
    // This grid, like those for the side and the ladder below, stays empty here. The first _reflow
    // puts the widgets into their cells.
    _levels = new QGridLayout;
    _levels->setSpacing(8);
    for (const char* level : DIFFICULTIES) {
        const QString id = QString::fromLatin1(level);
        const QString label = QString::fromStdString(search::Search::difficulty_label(level));
        QPushButton* b = _make_button(QStringLiteral("Play") + camel(id), label);
        // _make_button parents the button to the launcher itself. It has to move to the content
        // widget, whose layout places it and which scrolls it along with the other rows.
        b->setParent(content);
        b->setFont(platform::Fonts::condensed_font(20));
        b->setProperty("kind", QStringLiteral("big"));
        // The id is captured by value because the loop variable is gone by the time of a click,
        // while side() is read during the click and so gives the current choice.
        connect(b, &QPushButton::clicked, this,
                [this, id] { emit play_bot_requested(id, side()); });
        _buttons.insert(id, b);
    }
    _column->addLayout(_levels);

    _side_row = new QGridLayout;
    _side_row->setHorizontalSpacing(12);
    _side_row->setVerticalSpacing(4);
    _side_label = new QLabel(utf8("Você joga com:"), content);
    _side_label->setObjectName(QStringLiteral("SideLabel"));
    _side_label->setFont(platform::Fonts::body_font(16));
    // The group is exclusive, so checking one radio clears the others. The order in which they are
    // added is also the order in which _reflow lays them out.
    _sides = new QButtonGroup(this);
    const std::array<std::pair<QStringView, const char*>, 3> side_choices{
        {{SIDE_WHITE, "Brancas"}, {SIDE_BLACK, "Pretas"}, {SIDE_RANDOM, "Sorteio"}}};
    for (const auto& [value, text] : side_choices) {
        auto* r = new QRadioButton(utf8(text), content);
        r->setObjectName(QStringLiteral("Side") + utf8(text));
        // The side id travels as a property, so side and set_side compare "w", "b" or "random" and
        // do not depend on the visible text.
        r->setProperty("side", value.toString());
        r->setMinimumHeight(32);  // a finger's reach, not just the text's
        r->setFont(platform::Fonts::body_font(16));
        _sides->addButton(r);
    }
    _sides->buttons().front()->setChecked(true);
    _column->addLayout(_side_row);

    // The ladder.
    _column->addWidget(
        heading(QStringLiteral("DESAFIO DAS LIGAS — do MADEIRA ao CHALLENGER"), content));
    _ladder = new QGridLayout;
    _ladder->setSpacing(10);
    for (const QString& id : bot::BotLadder::ids()) {
        // The text stays empty until refresh writes the name, title and state.
        QPushButton* b = _make_button(QStringLiteral("Ladder") + camel(id), QString());
        b->setParent(content);
        b->setFont(platform::Fonts::body_font(LADDER_FONT_MAX));
        b->setProperty("kind", QStringLiteral("ladder"));
        // The column's width decides the button's, not its text: the font shrinks to fit.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The lock is checked again from the progress at the moment of the click, because the
        // button's enabled flag only shows what the last refresh saw.
        connect(b, &QPushButton::clicked, this, [this, id] {
            // A locked bot cannot be started, whatever reaches the button.
            const bool open =
                _progress ? _progress->is_unlocked(id) : bot::BotLadder::index_of(id) == 0;
            if (open) emit play_bot_requested(id, side());
        });
        _buttons.insert(id, b);
    }
    _column->addLayout(_ladder);
    _storage = new QLabel(content);
    _storage->setObjectName(QStringLiteral("LadderStorage"));
    _storage->setTextFormat(Qt::PlainText);
    _storage->setWordWrap(true);
    _storage->setFont(platform::Fonts::body_font(13));
    _column->addWidget(_storage);

    // Two people on one device, and leaving.
    _column->addWidget(heading(QStringLiteral("DOIS JOGADORES"), content));
    auto* bottom = new QHBoxLayout;
    QPushButton* local = _make_button(QStringLiteral("PlayLocal"), QStringLiteral("PARTIDA LOCAL"));
    local->setParent(content);
    local->setFont(platform::Fonts::condensed_font(20));
    local->setProperty("kind", QStringLiteral("big"));
    connect(local, &QPushButton::clicked, this, &GameLauncher::play_local_requested);
    // Local, room, difficulty and ladder buttons share one hash, so an id has to be unique across
    // all of them or the later insert replaces the earlier button.
    _buttons.insert(LOCAL_LEVEL.toString(), local);
    bottom->addWidget(local);
    // A private room on the room server: two programs, one shared code.
    QPushButton* room = _make_button(QStringLiteral("PlayRoom"), QStringLiteral("SALA PRIVADA"));
    room->setParent(content);
    room->setFont(platform::Fonts::condensed_font(20));
    room->setProperty("kind", QStringLiteral("big"));
    connect(room, &QPushButton::clicked, this, &GameLauncher::play_room_requested);
    _buttons.insert(ROOM_LEVEL.toString(), room);
    // On a line of its own, so the column keeps fitting a phone held upright.
    auto* room_row = new QHBoxLayout;
    room_row->addWidget(room);
    room_row->addStretch(1);
    _column->addLayout(room_row);
    bottom->addStretch(1);
    QPushButton* quit = _make_button(QStringLiteral("QuitButton"), QStringLiteral("SAIR"));
    quit->setParent(content);
    quit->setFont(platform::Fonts::condensed_font(20));
    quit->setProperty("kind", QStringLiteral("big"));
    connect(quit, &QPushButton::clicked, this, &GameLauncher::quit_requested);
    bottom->addWidget(quit);
    _column->addLayout(bottom);
    // Takes up spare height, so in a tall window the rows stay together at the top instead of
    // spreading out.
    _column->addStretch(1);

    _scroll->setWidget(content);
    // The order counts: _reflow needs the widgets and grids built above, and its font fit still
    // measures empty ladder buttons. refresh then fills in their texts and fits the font again.
    _apply_style();
    _reflow();
    refresh();
}

// Rebuilds the whole sheet from the fixed part and the three current sizes, as a widget holds only
// one sheet. Setting it makes Qt style the child widgets again, so after construction it runs only
// when _fit_ladder_font finds a different size.
void GameLauncher::_apply_style()
{
    setStyleSheet(QString::fromUtf8(BUTTON_STYLE) +
                  QStringLiteral("QLabel#LauncherTitle { font-size: %1px; }\n"
                                 "QLabel#SideLabel, QRadioButton { font-size: %2px; }\n"
                                 "QPushButton[kind=\"ladder\"] { font-size: %3px; }\n")
                      .arg(_title_px)
                      .arg(_side_px)
                      .arg(_ladder_px));
}

QPushButton* GameLauncher::_make_button(const QString& name, const QString& text)
{
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// The widest limit is tested first: 1100 and up gives 6, 640 to 1099 gives 4, anything less gives
// 2. A window 844 wide gets four columns and one 390 wide gets two. _reflow takes the answer 2 as
// the sign of the upright phone layout, so another value here needs a change there.
int GameLauncher::ladder_columns(int width)
{
    if (width >= WIDE_LADDER) return 6;
    if (width >= MEDIUM_LADDER) return 4;
    return 2;
}

QSize GameLauncher::sizeHint() const
{
    const QWidget* content = _scroll->widget();
    // 1100 + 2 * 20 = 1140, so that the launcher's own width reaches the six-column limit with
    // room to spare.
    const int width = WIDE_LADDER + 2 * SCROLL_INSET_X;
    int height = content->sizeHint().height();
    // Wrapped labels need a height that depends on their width, which the plain hint does not
    // settle. Once the content has a width, the larger of the two heights is taken.
    if (content->hasHeightForWidth() && content->width() > 0)
        height = std::max(height, content->heightForWidth(content->width()));
    return {width, height + 2 * SCROLL_INSET_Y};
}

void GameLauncher::enable_touch_scroll(platform::FrameClock* clock,
                                       const ui_kit::MobileLayout* layout)
{
    // A call without a clock leaves _touch null, so a later call with one can still attach.
    if (_touch || !clock) return;
    _touch = ui_kit::TouchScroll::attach(_scroll, clock, layout);
    _shape = -1;  // the scroll bar may have gone: fit the ladder again
    // With _shape at -1 no column count can match, so this pass lays everything out even though
    // the size is the same.
    _reflow();
}

void GameLauncher::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    _reflow();
}

// The grids are rebuilt only when the column count or the low flag changes, but the font fit runs
// on each call, because the width also varies within one shape.
void GameLauncher::_reflow()
{
    // Measured on the launcher and not on the viewport, so a scroll bar that appears or goes
    // cannot flip the column count back and forth.
    const int columns = ladder_columns(width());
    const bool low = height() < SHORT_HEIGHT;
    if (columns != _shape || low != _short) {
        _shape = columns;
        _short = low;
        const bool phone = columns == 2;

        // Low height wins over phone shape for the vertical sizes, while the side margin follows
        // the columns alone. A window of 844 by 390 has four columns and is low: side margin 20,
        // top margin 6, spacing 8 and a title of 30 px.
        const int side_margin = phone ? 6 : columns == 4 ? 20 : 32;
        const int top_margin = low ? 6 : phone ? 12 : 20;
        _column->setContentsMargins(side_margin, top_margin, side_margin, top_margin);
        _column->setSpacing(low ? 8 : phone ? 12 : 14);
        _title_px = phone || low ? 30 : 40;

        // The difficulties: one row, or two rows of two upright.
        for (int i = 0; i < int(DIFFICULTIES.size()); ++i) {
            QPushButton* b = _buttons.value(QString::fromLatin1(DIFFICULTIES[size_t(i)]));
            // Taken out first so that the button ends up in one cell only. On the first pass it is
            // in no cell yet and the removal does nothing.
            _levels->removeWidget(b);
            // Upright, i / 2 is the row and i % 2 the column, so index 2, "hard", goes to row 1,
            // column 0.
            if (phone)
                _levels->addWidget(b, i / 2, i % 2);
            else
                _levels->addWidget(b, 0, i);
        }

        // The side: the label beside the choices, or above them upright.
        const QList<QAbstractButton*> radios = _sides->buttons();
        _side_row->removeWidget(_side_label);
        for (QAbstractButton* r : radios) _side_row->removeWidget(r);
        // A grid keeps its column stretches when the widgets leave. With three choices the upright
        // form stretches column 2 and the wide form column 4, so all five columns are cleared
        // before one is set again.
        for (int c = 0; c < 5; ++c) _side_row->setColumnStretch(c, 0);
        _side_px = phone ? 15 : 16;
        if (phone) {
            _side_row->addWidget(_side_label, 0, 0, 1, int(radios.size()));
            for (int i = 0; i < int(radios.size()); ++i) _side_row->addWidget(radios[i], 1, i);
            // The last choice's column takes the spare width, which keeps the choices packed to
            // the left.
            _side_row->setColumnStretch(int(radios.size()) - 1, 1);
        } else {
            _side_row->addWidget(_side_label, 0, 0);
            for (int i = 0; i < int(radios.size()); ++i) _side_row->addWidget(radios[i], 0, i + 1);
            // Column 4 holds no widget; it only soaks up the spare width to the right of the
            // choices.
            _side_row->setColumnStretch(int(radios.size()) + 1, 1);
        }

        // The ladder, row by row in its order.
        const QStringList ids = bot::BotLadder::ids();
        for (const QString& id : ids) _ladder->removeWidget(_buttons.value(id));
        // Clears as many columns as the widest shape has. Going from six columns to two would
        // otherwise leave four empty ones still claiming their share of the width.
        for (int c = 0; c < 6; ++c) _ladder->setColumnStretch(c, 0);
        _ladder->setSpacing(phone ? 6 : 10);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            QPushButton* b = _buttons.value(ids.at(i));
            b->setProperty("compact", phone);
            b->setFixedHeight(low ? 74 : 86);
            // The division keeps the ladder's order from left to right: with four columns, index 6
            // lands in row 1, column 2.
            _ladder->addWidget(b, int(i / columns), int(i % columns));
        }
        for (int c = 0; c < columns; ++c) _ladder->setColumnStretch(c, 1);
        // The fit settles on 10 to 14, never on 0, so its comparison is sure to differ and the
        // sheet is applied. That also brings in the new title and side sizes.
        _ladder_px = 0;  // the sheet is set again below, with the compact paddings
    }
    _fit_ladder_font();
}

void GameLauncher::_fit_ladder_font()
{
    // The width a ladder button gets, from the launcher's own width so that it holds before
    // the scroll area has been laid out; a scroll bar that may show is counted.
    const QMargins m = _column->contentsMargins();
    int inner = width() - 2 * SCROLL_INSET_X - m.left() - m.right();
    if (_scroll->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        inner -= std::max(_scroll->verticalScrollBar()->sizeHint().width(), 10);
    const int columns = std::max(_shape, 1);
    // 12 px on the phone and 28 px otherwise. These figures repeat the paddings and 2 px borders
    // of BUTTON_STYLE and have to change along with them.
    const int padding = columns == 2 ? 2 * 4 + 4 : 2 * 12 + 4;  // the style sheet's + border
    // For a launcher 390 wide with a 10 px scroll bar: 390 - 40 - 12 - 10 = 328, less one gap of 6
    // and halved gives 161, less 12 of padding leaves 149 px for the text.
    const int text_width =
        (inner - _ladder->horizontalSpacing() * (columns - 1)) / columns - padding;
    int px = LADDER_FONT_MAX;
    // Tries 14 down to 11 and stops at the first size whose widest line fits, over all bots, so
    // the whole ladder shares one size. If none fits, the loop ends at 10, which is used without
    // being measured.
    for (; px > LADDER_FONT_MIN; --px) {
        const QFontMetrics fm(platform::Fonts::body_font(px));
        int widest = 0;
        for (const QString& id : bot::BotLadder::ids())
            for (const QString& line : _buttons.value(id)->text().split(u'\n'))
                widest = std::max(widest, fm.horizontalAdvance(line));
        if (widest <= text_width) break;
    }
    if (px != _ladder_px) {
        _ladder_px = px;
        _apply_style();
    }
}

void GameLauncher::set_progress(bot::BotProgress* progress)
{
    // Drops the old object's connections to this launcher, so a replaced progress no longer
    // triggers refresh and setting the same one twice does not connect it twice.
    if (_progress) disconnect(_progress, nullptr, this, nullptr);
    // Held by a QPointer and not owned: if the object is deleted the pointer turns null, and the
    // next refresh or click falls back to only the first bot being open.
    _progress = progress;
    if (progress) connect(progress, &bot::BotProgress::changed, this, &GameLauncher::refresh);
    refresh();
}

void GameLauncher::refresh()
{
    for (const QString& id : bot::BotLadder::ids()) _refresh_ladder_button(id);
    _storage->setText(_progress ? _progress->storage_label() : QString());
    // The state lines change the widest text.
    _fit_ladder_font();
}

void GameLauncher::open_home()
{
    refresh();
    show();
}

QString GameLauncher::ladder_state_text(const QString& status)
{
    if (status == bot::BotProgress::STATUS_DEFEATED) return utf8("VENCIDO ✓");
    if (status == bot::BotProgress::STATUS_AVAILABLE) return utf8("DISPONÍVEL");
    // A status that is neither of the two above, an unknown one included, reads as locked.
    return utf8("BLOQUEADO");
}

void GameLauncher::_refresh_ladder_button(const QString& id)
{
    QPushButton* b = _buttons.value(id);
    if (!b) return;
    const std::optional<bot::LadderBot> entry = bot::BotLadder::entry(id);
    const QString status = _progress ? _progress->status(id)
                           : bot::BotLadder::index_of(id) == 0
                               ? bot::BotProgress::STATUS_AVAILABLE.toString()
                               : bot::BotProgress::STATUS_LOCKED.toString();
    const QString name = entry && !entry->name.isEmpty() ? entry->name : QStringLiteral("BOT");
    const QString title = entry ? entry->title : QString();
    // The text has three lines even when the title is empty, and the middle one is then blank.
    // _fit_ladder_font splits at the same line breaks and measures each line by itself.
    b->setText(name + u'\n' + title + u'\n' + ladder_state_text(status));
    b->setEnabled(status != bot::BotProgress::STATUS_LOCKED);
    b->setProperty("state", status);
    QString tip = entry ? entry->description : QString();
    const QString prize = bot::BotLadderUi::reward_text(bot::BotLadder::reward(id), true);
    // The line break goes in only after a description, so a tip that holds just the prize does not
    // begin with an empty line.
    if (!prize.isEmpty())
        tip +=
            (tip.isEmpty() ? QString() : QStringLiteral("\n")) + QStringLiteral("Prêmio: ") + prize;
    b->setToolTip(tip);
    // The state property drives the style sheet; it is read again only on a re-polish.
    b->style()->unpolish(b);
    b->style()->polish(b);
}

QString GameLauncher::side() const
{
    const QAbstractButton* checked = _sides->checkedButton();
    return checked ? checked->property("side").toString() : SIDE_WHITE.toString();
}

void GameLauncher::set_side(const QString& side)
{
    // The group unchecks the former choice by itself. A value that no radio carries leaves the
    // selection as it was.
    for (QAbstractButton* b : _sides->buttons())
        if (b->property("side").toString() == side) b->setChecked(true);
}

QPushButton* GameLauncher::button(const QString& level) const
{
    return _buttons.value(level);
}

void GameLauncher::paintEvent(QPaintEvent*)
{
    // A dark veil over whatever lies behind, so the texts read on any backdrop.
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xa9, 0x84, 0x3f), 2));
    // An alpha of 205 out of 255 covers about 80 percent, so the backdrop still shows faintly
    // through.
    p.setBrush(QColor(10, 8, 5, 205));
    // Drawn inside the launcher's edges: at 800 by 600 the rectangle starts at 16, 12 and measures
    // 768 by 576. The children are painted on top of it.
    p.drawRoundedRect(
        QRectF(rect()).adjusted(VEIL_INSET_X, VEIL_INSET_Y, -VEIL_INSET_X, -VEIL_INSET_Y), 18, 18);
}

}  // namespace app
