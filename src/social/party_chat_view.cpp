// The table chat's controls: the button, the panel with its channel row, emote row, list,
// status line and field, their theme per game, and where the layout puts them.
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/fonts.h"
#include "protocol/party_chat.h"
#include "social/chat_input.h"
#include "social/party_chat.h"
#include "social/party_chat_format.h"
#include "social/party_chat_placement.h"
#include "ui_kit/touch_scroll.h"

namespace social {

namespace {

// These are sizes at scale 1, which _px() multiplies by the current scale. EMOTE_ROW_H is only the
// height the emote row starts with; _fit_emote_row() replaces it with one measured from the
// phrases.
constexpr int LIST_PX = 15;
constexpr int STATUS_PX = 13;
constexpr int EMOTE_ROW_H = 76;
// The list takes the panel's spare height; its least leaves room for the rows of phrases.
constexpr int LIST_MIN_H = 100;
constexpr int PHRASE_H = 36;

QString rgba(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, a pressed button leaves the keyboard focus in the text field, so
    // the player can go on typing after choosing a channel or a phrase.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QString button_style(const QColor& fill, const QColor& text, const QColor& border, int px)
{
    return QStringLiteral(
               "QPushButton { background: %1; color: %2; border: 1px solid %3;"
               " border-radius: 6px; padding: 2px 8px; font-weight: 700;"
               " font-size: %4px; }"
               " QPushButton:hover { border-color: #f4ce7f; }")
        .arg(rgba(fill), text.name(), border.name())
        .arg(px);
}

// The quick phrases in rows as wide as the panel, each phrase whole: a row that scrolled
// sideways cut the last one seen in the middle of a word.
class PhraseRows : public QLayout {
public:
    // Passing the widget to QLayout installs this as that widget's layout. The layout owns the
    // items in _items, while the phrase buttons themselves belong to the widget.
    PhraseRows(QWidget* parent, int gap) : QLayout(parent), _gap(gap) {}
    ~PhraseRows() override
    {
        while (QLayoutItem* item = PhraseRows::takeAt(0)) delete item;
    }
    void addItem(QLayoutItem* item) override { _items.append(item); }
    int count() const override { return int(_items.size()); }
    QLayoutItem* itemAt(int i) const override { return _items.value(i); }
    QLayoutItem* takeAt(int i) override
    {
        // The null result past the end is what stops the loops that empty the layout with
        // takeAt(0), here in the destructor and in _fill_emotes().
        return i >= 0 && i < _items.size() ? _items.takeAt(i) : nullptr;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of the same placement code, so the height reported and the rows later set by
    // setGeometry() cannot disagree.
    int heightForWidth(int width) const override { return _place(QRect(0, 0, width, 0), false); }
    QSize minimumSize() const override
    {
        // The widest and the tallest single phrase set the minimum, not their sum, since the rows
        // can wrap down to one phrase each.
        QSize size;
        for (const QLayoutItem* item : _items) size = size.expandedTo(item->minimumSize());
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    QSize sizeHint() const override { return minimumSize(); }
    void setGeometry(const QRect& rect) override
    {
        QLayout::setGeometry(rect);
        _place(rect, true);
    }

private:
    // Lays the phrases in rows within `rect` (when `apply`); the height they take.
    int _place(const QRect& rect, bool apply) const
    {
        const QMargins m = contentsMargins();
        const QRect r = rect.marginsRemoved(m);
        int x = r.x(), y = r.y(), row_h = 0;
        for (QLayoutItem* item : _items) {
            if (item->isEmpty()) continue;
            const QSize size = item->sizeHint().expandedTo(item->minimumSize());
            // With 300 of width and a gap of 6, phrases 120 and 100 wide put x at 232; a third of
            // 90 would end at 322, so it starts a new row. The x > r.x() part keeps a phrase wider
            // than the whole row from wrapping when it already stands first, which would only add
            // an empty row.
            if (x > r.x() && x + size.width() > r.x() + r.width()) {
                x = r.x();
                y += row_h + _gap;
                row_h = 0;
            }
            if (apply) item->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + _gap;
            row_h = std::max(row_h, size.height());
        }
        // The top margin is already in y, so only the bottom one is added. Two rows of 36 with
        // margins of 4 and a gap of 6 give 4 + 36 + 6 + 36 + 4 = 86; with no phrases just the
        // margins remain, 8.
        return y + row_h - rect.y() + m.bottom();
    }

    QList<QLayoutItem*> _items;
    int _gap;
};

const char* const SCROLL_STYLE =
    "QScrollArea { background: transparent; border: none; }"
    " QScrollArea > QWidget > QWidget { background: transparent; }"
    " QScrollBar { background: transparent; width: 8px; height: 8px; margin: 0; }"
    " QScrollBar::handle { background: rgba(217, 164, 65, 160); border-radius: 4px; }"
    " QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; }"
    " QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

}  // namespace

// Creates the controls once and wires their signals to the public methods. The phrase row starts
// empty, as _fill_emotes() makes its buttons. The three calls at the end must stay last:
// _apply_scale() uses the title, list, status, field and buttons without null checks.
void PartyChat::_build()
{
    toggle = button(this, TOGGLE_NAME, QStringLiteral("CHAT"));
    toggle->resize(BUTTON_SIZE);
    connect(toggle, &QPushButton::clicked, this, [this] { set_open(!opened); });

    panel = new QFrame(this);
    panel->setObjectName(QString::fromLatin1(PANEL_NAME));
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(12, 10, 12, 12);
    box->setSpacing(8);

    // 1: the title and the close button.
    auto* head = new QHBoxLayout;
    title = new QLabel(panel);
    title->setObjectName(QStringLiteral("PartyChatTitle"));
    title->setTextFormat(Qt::PlainText);
    close_button = button(panel, "PartyChatClose", QStringLiteral("×"));
    close_button->setFixedSize(32, 30);
    head->addWidget(title, 1);
    head->addWidget(close_button);
    box->addLayout(head);
    connect(close_button, &QPushButton::clicked, this, [this] { set_open(false); });

    // 2: the channel row (online MARCHA REAL only).
    channel_row = new QWidget(panel);
    auto* channels = new QHBoxLayout(channel_row);
    channels->setContentsMargins(0, 0, 0, 0);
    channels->setSpacing(6);
    to_all_button = button(channel_row, "PartyChatToAll", QStringLiteral("PARA TODOS"));
    to_ally_button = button(channel_row, "PartyChatToAlly", QStringLiteral("SÓ ALIADO"));
    channels->addWidget(to_all_button, 1);
    channels->addWidget(to_ally_button, 1);
    channel_row->hide();
    box->addWidget(channel_row);
    connect(to_all_button, &QPushButton::clicked, this,
            [this] { set_to(QString(protocol::party_chat::TO_ALL)); });
    connect(to_ally_button, &QPushButton::clicked, this,
            [this] { set_to(QString(protocol::party_chat::TO_ALLY)); });

    // 3: the quick phrases, in rows; beyond three rows they scroll.
    emote_row = new QScrollArea(panel);
    emote_row->setObjectName(QStringLiteral("PartyChatEmotes"));
    emote_row->setFixedHeight(EMOTE_ROW_H);
    emote_row->setFrameShape(QFrame::NoFrame);
    emote_row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chip widget takes the viewport's width, and that is what makes PhraseRows wrap. With a
    // widget of its own width the phrases would run past the edge, where no horizontal bar could
    // reach them.
    emote_row->setWidgetResizable(true);
    emote_row->setStyleSheet(QString::fromLatin1(SCROLL_STYLE));
    emote_row->viewport()->setAutoFillBackground(false);
    // Made without a parent because setWidget() below takes ownership. Its layout is installed
    // before that call, as QScrollArea requires for the widget's size to be worked out.
    _chips = new QWidget;
    _chips->setObjectName(QStringLiteral("PartyChatEmoteChips"));
    auto* chips = new PhraseRows(_chips, 6);
    chips->setContentsMargins(0, 4, 0, 4);
    emote_row->setWidget(_chips);
    ui_kit::TouchScroll::attach(emote_row, nullptr);
    box->addWidget(emote_row);

    // 4: the list, taking the spare height.
    scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("PartyChatScroll"));
    scroll->setMinimumHeight(LIST_MIN_H);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QString::fromLatin1(SCROLL_STYLE));
    scroll->viewport()->setAutoFillBackground(false);
    list = new QLabel;
    list->setObjectName(QStringLiteral("PartyChatLines"));
    // Formatted, with every outside name and text escaped (see PartyChatFormat).
    list->setTextFormat(Qt::RichText);
    list->setWordWrap(true);
    // While there are too few lines to fill the area they sit at its bottom, next to the field,
    // and older ones move upwards as more arrive.
    list->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    list->setTextInteractionFlags(Qt::NoTextInteraction);
    scroll->setWidget(list);
    ui_kit::TouchScroll::attach(scroll, nullptr);
    box->addWidget(scroll, 1);

    // 5: the status line.
    status = new QLabel(panel);
    status->setObjectName(QStringLiteral("PartyChatStatus"));
    status->setTextFormat(Qt::PlainText);  // the server's texts
    status->setWordWrap(true);
    status->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                              .arg(QColor(PartyChatFormat::STATUS).name()));
    status->hide();
    box->addWidget(status);

    // 6: the field and its button.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    input = new ChatInput(panel);
    input->setMaxLength(MAX_TEXT);
    input->setMinimumHeight(36);
    send_button = button(panel, "PartyChatSend", QStringLiteral("ENVIAR"));
    send_button->setMinimumHeight(36);
    row->addWidget(input, 1);
    row->addWidget(send_button);
    box->addLayout(row);
    connect(send_button, &QPushButton::clicked, this, &PartyChat::send_current);
    // Return in the field and the send button share one slot, so both ways of sending follow the
    // same path.
    connect(input, &QLineEdit::returnPressed, this, &PartyChat::send_current);
    panel->hide();

    _set_title();
    _apply_scale();
    lay_out();
}

// The panel's type and fixed heights follow the layout's scale.
void PartyChat::_apply_scale()
{
    // Needs each control from _build() to exist. It sets only what depends on _scale and then goes
    // through _apply_theme(), because the button styles carry pixel font sizes too; that in turn
    // ends in lay_out().
    title->setFont(platform::Fonts::title_font(_px(16)));
    list->setFont(platform::Fonts::body_font(_px(LIST_PX)));
    status->setFont(platform::Fonts::body_font(_px(STATUS_PX)));
    input->setFont(platform::Fonts::body_font(_px(15)));
    close_button->setFixedSize(_px(32), _px(30));
    scroll->setMinimumHeight(_px(LIST_MIN_H));
    input->setMinimumHeight(_px(36));
    send_button->setMinimumHeight(_px(36));
    for (QPushButton* b : _chips->findChildren<QPushButton*>()) b->setMinimumHeight(_px(PHRASE_H));
    _apply_theme();
}

void PartyChat::_set_title()
{
    // Any game but "marcha" reads as XEQUE, the same fallback as PartyChatFormat::theme(), so
    // title and colours agree. A practice chat is marked by the suffix.
    if (!title) return;
    const QString mode =
        game == QLatin1String("marcha") ? QStringLiteral("MARCHA REAL") : QStringLiteral("XEQUE");
    title->setText(QStringLiteral("CHAT DA MESA · ") + mode +
                   (local ? QStringLiteral(" (TESTE)") : QString()));
}

void PartyChat::_apply_theme()
{
    // Callable before the controls exist, when it does nothing. The selectors below repeat the
    // object names given in _build() and the value of PANEL_NAME, so a name changed in one place
    // alone loses its style.
    if (!panel) return;
    const PartyChatFormat::Theme t = PartyChatFormat::theme(game);
    panel->setStyleSheet(
        QStringLiteral("QFrame#PartyChatPanel { background: %1; border: 2px solid %2;"
                       " border-radius: 12px; }"
                       " QLabel { background: transparent; }"
                       " QLabel#PartyChatTitle { color: %3; }"
                       " QLabel#PartyChatLines { color: %3; }"
                       " QLineEdit { color: %3; background: rgba(0, 0, 0, 110);"
                       " border: 1px solid %2; border-radius: 6px; padding: 0 8px; }")
            .arg(rgba(t.panel), t.border.name(), t.text.name()));
    close_button->setStyleSheet(button_style(t.button, t.text, t.border, _px(18)));
    send_button->setStyleSheet(button_style(t.button, t.text, t.border, _px(14)));
    _style_channels();
    // The toggle gets its colours in lay_out(), not here, since its style also depends on whether
    // it is docked.
    lay_out();
}

void PartyChat::_style_channels()
{
    if (!to_all_button) return;
    const PartyChatFormat::Theme t = PartyChatFormat::theme(game);
    // Anything other than TO_ALLY is shown as the channel for everyone. The chosen button gets the
    // bright fill and the other the theme's unselected one; the field's placeholder follows, so
    // the player sees who will read the message before sending it.
    const bool ally = to == protocol::party_chat::TO_ALLY;
    to_all_button->setStyleSheet(ally ? button_style(t.unselected, t.text, t.border, _px(13))
                                      : button_style(QColor(PartyChatFormat::ALL_CHOSEN),
                                                     QColor(0x2a1306), t.border, _px(13)));
    to_ally_button->setStyleSheet(
        ally ? button_style(QColor(PartyChatFormat::ALLY_CHOSEN), Qt::white, t.border, _px(13))
             : button_style(t.unselected, t.text, t.border, _px(13)));
    if (input)
        input->setPlaceholderText(ally ? QStringLiteral("Mensagem só para o aliado…")
                                       : QStringLiteral("Mensagem para todos…"));
}

void PartyChat::_fill_emotes()
{
    if (!_chips) return;
    QLayout* row = _chips->layout();
    // Each item is taken out of the layout before its button is deleted, because a QLayout also
    // removes and deletes the item of a child widget that goes away while still listed. The button
    // goes first here, as the item is what leads to it.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const PartyChatFormat::Theme t = PartyChatFormat::theme(game);
    for (const auto& [id, phrase] : emotes()) {
        auto* b = button(_chips, "PartyChatEmote", phrase);
        b->setProperty("emote_id", id);
        b->setMinimumHeight(_px(PHRASE_H));
        b->setStyleSheet(button_style(t.unselected, t.text, t.border, _px(13)));
        // The id is copied into the handler because the button outlives the list that emotes()
        // returned for this loop.
        connect(b, &QPushButton::clicked, this, [this, id = id] { send_emote(id); });
        row->addWidget(b);
    }
    // A new set of phrases may need a different number of rows.
    _fit_emote_row();
}

void PartyChat::_fit_emote_row()
{
    if (!emote_row || !_chips || !panel) return;
    // As tall as the phrases' rows at the panel's width, at most three rows.
    const QMargins box = panel->layout()->contentsMargins();
    // At scale 1 this is 360 - 12 - 12 = 336. The floor of 1 keeps the width positive if the panel
    // has not been given a size yet.
    const int width = std::max(1, panel->width() - box.left() - box.right());
    // Three rows, the two gaps between them and the chips' margins: 3 * 36 + 12 + 8 = 128 at scale
    // 1. The 6 and the 8 repeat the gap and the margins set in _build(), which do not scale, so
    // they must change together. Taller content scrolls inside this height.
    const int most = 3 * _px(PHRASE_H) + 2 * 6 + 8;
    int height = _chips->layout()->heightForWidth(width);
    if (height > most) height = most;
    emote_row->setFixedHeight(height);
}

QStringList PartyChat::lines() const
{
    // Reads back the label's markup rather than the messages, so the result includes the partner
    // tag and the quotes around emotes. The early return gives an empty list, where splitting an
    // empty string would give one empty line.
    if (!list || list->text().isEmpty()) return {};
    QTextDocument shown;
    shown.setHtml(list->text());
    // Each record stands in its own div, which the document turns into a block, and toPlainText()
    // puts a newline between blocks.
    return shown.toPlainText().split(QLatin1Char('\n'));
}

void PartyChat::_rebuild()
{
    // Rewrites the whole list from messages, in the order they are held, instead of appending, so
    // records dropped from messages also leave the screen. The layout pass after it refreshes the
    // unread count on the button.
    if (list) {
        QStringList html;
        for (const QJsonObject& r : messages)
            html << QStringLiteral("<div>") + PartyChatFormat::line(r) + QStringLiteral("</div>");
        list->setText(html.join(QString()));
    }
    lay_out();
    // Once the list has its new height.
    QTimer::singleShot(0, this, [this] {
        // The scroll bar's maximum follows the label's height, so reading it before the layout has
        // run would stop short of the last line.
        if (scroll) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

void PartyChat::resizeEvent(QResizeEvent* event)
{
    platform::CanvasLayer::resizeEvent(event);
    lay_out();
}

void PartyChat::lay_out()
{
    // The one place that positions, styles and shows the button and the panel, from the window
    // size, dock_rect, dock_icon, unread, opened and blocked. It can be repeated freely, and a
    // resize that comes before _build() is ignored.
    if (!toggle || !panel) return;
    const QSizeF screen = size();
    const double s = PartyChatPlacement::scale(screen);
    if (s != _scale) {
        // The scale must be stored before _apply_scale() runs: that call comes back into lay_out()
        // through _apply_theme(), and the nested pass ends only because it finds s equal to
        // _scale.
        _scale = s;
        _apply_scale();
    }
    toggle->setText(unread > 0 ? QStringLiteral("CHAT (%1)").arg(unread) : QStringLiteral("CHAT"));
    const PartyChatFormat::Theme t = PartyChatFormat::theme(game);
    // A default QRect has width 0, so a chat that was given no dock falls through to the floating
    // button.
    if (dock_rect.width() > 1) {
        toggle->setGeometry(dock_rect);
        if (dock_icon) {
            // The table draws the button's art; this one only takes the presses.
            toggle->setStyleSheet(QStringLiteral(
                "QPushButton { background: transparent; border: none; color: transparent; }"));
        } else {
            toggle->setStyleSheet(button_style(t.button, t.text, t.border,
                                               PartyChatPlacement::dock_font_px(dock_rect)));
        }
    } else {
        const QSizeF size(qRound(BUTTON_SIZE.width() * s), qRound(BUTTON_SIZE.height() * s));
        toggle->setGeometry(PartyChatPlacement::floating_button(screen, size).toAlignedRect());
        toggle->setStyleSheet(button_style(t.button, t.text, t.border, qRound(BUTTON_PX * s)));
    }
    toggle->setVisible(!blocked);
    // A 1024 x 600 window has scale 0.8, which makes the panel 288 x 376.
    const QSizeF panel_size(qRound(PANEL_SIZE.width() * s), qRound(PANEL_SIZE.height() * s));
    // XEQUE docks the button in the column of its XEQUE and play buttons, under the clock:
    // the panel opens beside that column, so both stay free while it is open.
    const bool beside = dock_rect.width() > 1 && !dock_icon && game == QLatin1String("xeque");
    // Taken from the toggle after it has been placed above, so the panel follows the button's
    // position from this pass, docked or floating.
    const QRectF button(toggle->geometry());
    panel->setGeometry((beside ? PartyChatPlacement::panel_beside(screen, panel_size, button)
                               : PartyChatPlacement::panel(screen, panel_size, button))
                           .toAlignedRect());
    // Has to follow setGeometry(), since it measures the phrase rows against the panel's present
    // width.
    _fit_emote_row();
    // Blocking hides the panel but leaves opened as it is, so an open panel comes back in the
    // first pass after the block ends.
    panel->setVisible(opened && !blocked);
    // On a low window the panel can overlap the toggle, its sibling; raising it keeps its own
    // controls on top.
    if (panel->isVisible()) panel->raise();
}

}  // namespace social
