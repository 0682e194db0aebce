// The match chat's panel: its controls, the message list, the emote picker and the labels
// that follow the chat's state, and where the stage's layout pass puts them.
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "economy/crown_store_catalog.h"
#include "emote/emote_fx.h"
#include "platform/canvas_layer.h"
#include "platform/fonts.h"
#include "platform/layer_depths.h"
#include "social/chat_input.h"
#include "social/chat_lines.h"
#include "social/chat_reactions.h"
#include "social/match_chat.h"
#include "ui_kit/touch_scroll.h"

namespace social {

namespace {

const char* const PANEL_STYLE =
    "#MatchChat { background: rgba(12, 16, 28, 225); border: 2px solid #8a6a34;"
    " border-radius: 10px; }"
    " QLabel#ChatTitle { color: #f4ce7f; background: transparent; }"
    " QScrollArea { background: transparent; border: none; }"
    " QScrollArea > QWidget > QWidget { background: transparent; }";
// On the list itself, so it stays see-through when a skin lifts it out of the panel.
const char* const SCROLL_STYLE =
    "QScrollArea { background: transparent; border: none; }"
    " QScrollArea > QWidget > QWidget { background: transparent; }"
    " QScrollBar:vertical { width: 8px; background: transparent; margin: 0; }"
    " QScrollBar::handle:vertical { background: rgba(201, 154, 69, 170); border-radius: 4px;"
    " min-height: 28px; }"
    " QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    " QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }";
// The %1 is the horizontal padding, so the string needs arg() before it is used as a style sheet:
// 5 on a phone, 8 on the desktop and for the emote chips.
const char* const BUTTON_STYLE =
    "QPushButton { color: #efe3c4; background: rgba(60, 44, 20, 200); border: 1px solid #8a6a34;"
    " border-radius: 5px; padding: 2px %1px; }"
    " QPushButton:hover, QPushButton:pressed { background: rgba(96, 70, 30, 220);"
    " border-color: #f4ce7f; }"
    " QPushButton:disabled { color: #8d8676; }";
const char* const INPUT_STYLE =
    "QLineEdit { color: #f3ede0; background: rgba(0, 0, 0, 110); border: 1px solid #5a4826;"
    " border-radius: 6px; padding: 0 8px; }";

// A missing key or a value that is not a string gives an empty string, which line_of reads as "no
// emote" or "no nickname".
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

QPushButton* small_button(QWidget* parent, const char* name, const QString& text,
                          const QString& tip = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    // Without focus of its own, a clicked button leaves the keyboard in the text field.
    b->setFocusPolicy(Qt::NoFocus);
    if (!tip.isEmpty()) b->setToolTip(tip);
    return b;
}

}  // namespace

// Creates the widgets from top to bottom, then connects them. The panel and the restore button
// start hidden, and layout() shows them once the chat is active. The last two calls, _apply_fonts
// and _refresh_labels, use the widgets made above them, so they have to stay at the end.
void MatchChat::_build()
{
    auto* stage = qobject_cast<QWidget*>(parent());
    layer = new platform::CanvasLayer(platform::LAYER_MATCH_CHAT, stage);
    layer->setObjectName(QStringLiteral("MatchChatLayer"));
    // Made after the stage was shown, so it would start hidden; empty, it lets clicks through.
    layer->show();
    panel = new QFrame(layer);
    panel->setObjectName(QString::fromLatin1(NODE_NAME));
    panel->setStyleSheet(QString::fromLatin1(PANEL_STYLE));
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(10, 8, 10, 10);
    box->setSpacing(6);

    // 1: the header: the title and the fold button, then the small buttons (two rows, so
    // the longer captions fit a panel beside the board).
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    title = new QLabel(QStringLiteral("CHAT"), panel);
    title->setObjectName(QStringLiteral("ChatTitle"));
    head->addWidget(title);
    head->addStretch(1);
    emote_button = small_button(panel, "ChatEmotes", QStringLiteral("EMOTES"),
                                QStringLiteral("Reações rápidas (as da Loja de Coroas aparecem aqui"
                                               " depois de compradas)"));
    mute_button = small_button(panel, "ChatMute", QStringLiteral("SILENCIAR"),
                               QStringLiteral("Deixar de ver as mensagens do adversário (só para você)"));
    // The other caption this button can take. _fit_tools measures it together with the present
    // one, so switching the label later does not overflow the row.
    mute_button->setProperty("alt_texts", QStringList{QStringLiteral("REATIVAR")});
    report_button = small_button(panel, "ChatReport", QStringLiteral("DENUNCIAR"),
                                 QStringLiteral("Denunciar o adversário (chat e voz). A equipe"
                                                " recebe as mensagens dele para análise."));
    report_button->setProperty("alt_texts", QStringList{QStringLiteral("DENUNCIADO")});
    close_button = small_button(panel, "ChatClose", QStringLiteral("FECHAR"));
    minimize_button = small_button(panel, "ChatMinimize", QStringLiteral("—"),
                                   QStringLiteral("Minimizar o chat"));
    head->addWidget(minimize_button);
    box->addLayout(head);
    auto* tools = new QHBoxLayout;
    tools->setSpacing(6);
    for (QPushButton* b : {emote_button, mute_button, report_button, close_button}) tools->addWidget(b);
    tools->addStretch(1);
    box->addLayout(tools);

    // 2: the message list.
    scroll = new QScrollArea(panel);
    scroll->setObjectName(QStringLiteral("ChatScroll"));
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QString::fromLatin1(SCROLL_STYLE));
    scroll->viewport()->setAutoFillBackground(false);
    _list = new ChatLines;
    _list->set_line_font(platform::Fonts::body_font(_font_px, QFont::DemiBold));
    // The scroll area does not size the list. eventFilter does that through fit() when the
    // viewport is resized, which is why the filter is installed on the viewport below.
    scroll->setWidgetResizable(false);
    scroll->setWidget(_list);
    scroll->viewport()->installEventFilter(this);
    ui_kit::TouchScroll::attach(scroll, nullptr);
    box->addWidget(scroll, 1);

    // 3: the emote picker.
    emote_row = new QScrollArea(panel);
    emote_row->setObjectName(QStringLiteral("ChatEmoteRow"));
    emote_row->setWidgetResizable(true);
    emote_row->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    emote_row->setFixedHeight(170);
    emote_row->setFrameShape(QFrame::NoFrame);
    emote_row->setStyleSheet(QString::fromLatin1(SCROLL_STYLE));
    emote_row->viewport()->setAutoFillBackground(false);
    // These events drive the backdrop, which has to follow the picker when it is shown, hidden,
    // moved, resized or given another parent.
    emote_row->installEventFilter(this);
    _chips = new QWidget;
    _chips->setObjectName(QStringLiteral("ChatEmoteChips"));
    // Left empty here; _fill_emotes fetches this layout from _chips and casts it to QVBoxLayout,
    // so its type must not change.
    new QVBoxLayout(_chips);
    emote_row->setWidget(_chips);
    ui_kit::TouchScroll::attach(emote_row, nullptr);
    emote_row->hide();
    box->addWidget(emote_row);

    // 4: the status line.
    status = new QLabel(panel);
    status->setObjectName(QStringLiteral("ChatStatus"));
    status->setTextFormat(Qt::PlainText);  // server texts
    status->setWordWrap(true);
    status->hide();
    box->addWidget(status);

    // 5: the input row.
    auto* row = new QHBoxLayout;
    row->setSpacing(6);
    input = new ChatInput(panel);
    input->setStyleSheet(QString::fromLatin1(INPUT_STYLE));
    send_button = small_button(panel, "ChatSend", QStringLiteral("ENVIAR"));
    row->addWidget(input, 1);
    row->addWidget(send_button);
    box->addLayout(row);
    panel->hide();

    // A child of the layer and not of the panel, so it can be seen while the panel is folded away.
    restore_button = small_button(layer, RESTORE_NAME, QStringLiteral("CHAT"),
                                  QStringLiteral("Abrir o chat"));
    restore_button->hide();

    connect(send_button, &QPushButton::clicked, this, &MatchChat::send_current);
    connect(input, &QLineEdit::returnPressed, this, &MatchChat::send_current);
    connect(emote_button, &QPushButton::clicked, this, &MatchChat::toggle_emotes);
    connect(mute_button, &QPushButton::clicked, this, &MatchChat::toggle_mute);
    connect(report_button, &QPushButton::clicked, this, &MatchChat::report);
    // The phone sheet and the desktop fold are separate states: this button changes the open
    // sheet, while the minimize and restore buttons change the folded panel.
    connect(close_button, &QPushButton::clicked, this, [this] { set_mobile_open(false); });
    connect(minimize_button, &QPushButton::clicked, this, [this] { set_minimized(true); });
    connect(restore_button, &QPushButton::clicked, this, [this] { set_minimized(false); });
    _reactions = new ChatReactions(this, stage);
    _apply_fonts(false);
    _refresh_labels();
}

// ---------------------------------------------------------------- the list

namespace {

ChatLines::Entry line_of(const QJsonObject& record, const QString& my_color)
{
    // Ownership is decided by colour alone, so _my_color must be right before lines are drawn.
    const bool mine = str(record, "from_color") == my_color;
    QString name = mine ? QStringLiteral("Você") : str(record, "nickname");
    if (name.isEmpty()) name = QStringLiteral("Adversário");
    // An emote is put in quotation marks and gets the bluish colour, even when it is the player's
    // own. An emote record with the text "gg" and no nickname from the other side reads:
    // Adversário: “gg”.
    const bool emote = !str(record, "emote").isEmpty();
    const QString text = emote ? QStringLiteral("“") + str(record, "text") + QStringLiteral("”")
                               : str(record, "text");
    // Drawn as plain text: what other players typed is never read as markup.
    return {name + QStringLiteral(": ") + text, QColor(emote ? 0xbcd4ff : mine ? 0xf4ce7f : 0xefe3c4)};
}

}  // namespace

void MatchChat::_add_line(const QJsonObject& record)
{
    // Draws one record at the end of the list. It neither stores the record in messages nor looks
    // at muted, so both are the caller's business.
    if (!_list) return;
    const ChatLines::Entry e = line_of(record, _my_color);
    _list->add(e.text, e.colour);
    _scroll_to_end();
}

QString MatchChat::_note_text() const
{
    if (!muted) return {};
    // Counted afresh from messages, so no separate counter can drift. With five records of which
    // two are the player's own, the note says 3.
    int hidden = 0;
    for (const QJsonObject& m : std::as_const(messages))
        hidden += str(m, "from_color") != _my_color;
    return QString::fromUtf8(MUTED_NOTE).arg(hidden);
}

void MatchChat::_update_note()
{
    // Needs the list to exist, so it may run only after _build.
    _list->set_note(_note_text(), QColor(0xa9b2a4));
}

// The whole list in one layout pass and one scroll, however long the history.
void MatchChat::_rebuild()
{
    if (!_list) return;
    QList<ChatLines::Entry> shown;
    shown.reserve(messages.size());
    for (const QJsonObject& m : std::as_const(messages)) {
        // Muted lines are left out of the view but stay in messages. That lets the note count
        // them, and a rebuild after unmuting brings them back.
        if (muted && str(m, "from_color") != _my_color) continue;
        shown.append(line_of(m, _my_color));
    }
    _list->replace(shown, _note_text(), QColor(0xa9b2a4));
    _scroll_to_end();
}

QStringList MatchChat::lines() const
{
    if (!_list) return {};
    QStringList out = _list->texts();
    // The note comes last, after the drawn lines, and is left out when empty.
    if (!_list->note().isEmpty()) out << _list->note();
    return out;
}

void MatchChat::_scroll_to_end()
{
    // The new line has its size only after the list's next layout.
    _scroll_later.start();
}

void MatchChat::_show_status(const QString& text, const QString& colour)
{
    if (!status) return;
    status->setText(text);
    // The colour goes straight into a style sheet, so it has to be written in a form that Qt style
    // sheets accept.
    status->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(colour));
    status->show();
}

void MatchChat::_refresh_labels()
{
    // The mute button stands for the whole panel: before _build has run there is nothing to label.
    if (!mute_button) return;
    mute_button->setText(muted ? QStringLiteral("REATIVAR") : QStringLiteral("SILENCIAR"));
    report_button->setText(reported ? QStringLiteral("DENUNCIADO") : QStringLiteral("DENUNCIAR"));
    // A report can be made once; the button stays disabled for as long as reported is set.
    report_button->setEnabled(!reported);
    const QString caption = unread_count > 0 ? QStringLiteral("CHAT (%1)").arg(unread_count)
                                             : QStringLiteral("CHAT");
    // The toggle button is not made by _build and may be null, hence the test. Equal captions are
    // skipped to spare needless layout work.
    for (QPushButton* b : {toggle_button, restore_button})
        if (b && b->text() != caption) b->setText(caption);
}

// ---------------------------------------------------------------- the emote picker

void MatchChat::toggle_emotes()
{
    if (!emote_row) return;
    // isHidden() asks for the row's own state. isVisible() would also be false when only a parent
    // is hidden, and the toggle would then open a row that is already open.
    if (!emote_row->isHidden()) {
        emote_row->hide();
        return;
    }
    // Filled anew at each opening, so emotes gained since the last time appear. The fonts chosen
    // by _apply_fonts reach the chips here as well.
    _fill_emotes();
    emote_row->show();
    emote_row->verticalScrollBar()->setValue(0);
}

void MatchChat::_fill_emotes()
{
    // Deleting the chips takes their layout items along; the loop below removes what is left, such
    // as the closing stretch. Otherwise a further stretch would pile up with each filling.
    qDeleteAll(_chips->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    auto* box = static_cast<QVBoxLayout*>(_chips->layout());
    while (box->count() > 0) delete box->takeAt(0);
    box->setContentsMargins(4, 4, 4, 4);
    box->setSpacing(4);
    for (const auto& e : economy::CrownStoreCatalog::my_emotes(_owned())) {
        auto* chip = new QPushButton(e.text, _chips);
        chip->setObjectName(QStringLiteral("EmoteChip_") + e.id);
        chip->setFocusPolicy(Qt::NoFocus);
        chip->setCursor(Qt::PointingHandCursor);
        chip->setFont(platform::Fonts::body_font(_chip_px, QFont::Bold));
        // The left padding of 40 keeps the text clear of the emote picture, which is placed at x 5
        // inside the chip.
        chip->setStyleSheet(QString::fromLatin1(BUTTON_STYLE).arg(8) +
                            QStringLiteral(" QPushButton { text-align: left; padding-left: 40px; }"));
        chip->setMinimumHeight(38);
        emote::EmoteFx::make(e.id, 30, chip)->move(5, 4);
        // A copy, because e refers to the loop's element while the click handler lives on after
        // the loop.
        const QString id = e.id;
        connect(chip, &QPushButton::clicked, this, [this, id] { send_emote(id); });
        box->addWidget(chip);
    }
    // Takes up the spare height, so a few chips gather at the top and are not spread out.
    box->addStretch(1);
}

// Lifted out of the panel over the message list, the picker needs a backdrop of its own.
bool MatchChat::eventFilter(QObject* watched, QEvent* event)
{
    // The list is not resized by its scroll area, so it is handed the viewport's new width and
    // height here.
    if (scroll && watched == scroll->viewport() && event->type() == QEvent::Resize)
        _list->fit(scroll->viewport()->width(), scroll->viewport()->height());
    if (watched == emote_row) {
        // The backdrop is a sibling of the picker, not its parent, so Qt does not move, hide or
        // reparent it along with the picker.
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
            _place_picker_backdrop();
            break;
        default:
            break;
        }
    }
    // Events are only watched; none is swallowed here.
    return QObject::eventFilter(watched, event);
}

void MatchChat::_place_picker_backdrop()
{
    // The picker counts as lifted when it is not hidden and its parent is something other than the
    // panel. Inside the panel the panel's own background serves, and the backdrop is hidden.
    const bool lifted = emote_row && !emote_row->isHidden() && emote_row->parentWidget() &&
                        emote_row->parentWidget() != panel;
    if (!lifted) {
        if (_picker_backdrop) _picker_backdrop->hide();
        return;
    }
    // Made on first need and then reused; it has no parent until the setParent call below.
    if (!_picker_backdrop) {
        _picker_backdrop = new QWidget;
        _picker_backdrop->setObjectName(QStringLiteral("ChatEmoteBackdrop"));
        _picker_backdrop->setAttribute(Qt::WA_StyledBackground);
        _picker_backdrop->setStyleSheet(QStringLiteral(
            "#ChatEmoteBackdrop { background: rgba(8, 13, 26, 242); border-radius: 8px; }"));
    }
    if (_picker_backdrop->parentWidget() != emote_row->parentWidget())
        _picker_backdrop->setParent(emote_row->parentWidget());
    // Both widgets share a parent by now, so the picker's geometry can be used as it is. The
    // backdrop reaches 6 px beyond it on each side.
    _picker_backdrop->setGeometry(emote_row->geometry().adjusted(-6, -6, 6, 6));
    // stackUnder works only between siblings, so it has to follow the change of parent. The show()
    // comes after it because setParent hides a widget.
    _picker_backdrop->stackUnder(emote_row);
    _picker_backdrop->show();
}

// ---------------------------------------------------------------- placing

void MatchChat::_apply_fonts(bool mobile)
{
    // Sets the sizes for one mode: text 15, chips 15 and small buttons 12 on a phone, against 20,
    // 18 and 20 on the desktop. _chip_px affects only chips made later by _fill_emotes; those
    // already there keep their font.
    _font_px = mobile ? 15 : 20;
    _chip_px = mobile ? 15 : 18;
    const int small = mobile ? 12 : _font_px;
    const QString button_style = QString::fromLatin1(BUTTON_STYLE).arg(mobile ? 5 : 8);
    title->setFont(platform::Fonts::title_font(_font_px));
    for (QPushButton* b : {emote_button, mute_button, report_button, close_button, send_button}) {
        b->setFont(platform::Fonts::title_font(small));
        b->setStyleSheet(button_style);
    }
    minimize_button->setFont(platform::Fonts::title_font(_font_px));
    minimize_button->setStyleSheet(button_style);
    // The restore button keeps 20 in both modes, since it sits outside the panel and does not have
    // to fit the tool row.
    restore_button->setFont(platform::Fonts::title_font(20));
    restore_button->setStyleSheet(button_style);
    input->setFont(platform::Fonts::body_font(_font_px));
    status->setFont(platform::Fonts::body_font(_font_px));
    _list->set_line_font(platform::Fonts::body_font(_font_px, QFont::DemiBold));
    const int field_h = mobile ? 44 : 48;
    // The field and the send button get the same height so that the input row lines up.
    input->setFixedHeight(field_h);
    send_button->setFixedHeight(field_h);
}

void MatchChat::layout(const QRectF& board, bool mobile, const QRectF& safe)
{
    if (!panel) return;
    // Known before any binding: a bot chat's greeting on a phone is a bubble, never a count.
    if (mobile != _phone || title->font().pixelSize() != (mobile ? 15 : 20)) {
        // Reached on a change of mode, and also when the title no longer has the size of this
        // mode, so a font replaced from elsewhere is put back. _fit_tools never touches the title,
        // so its shrinking does not lead here.
        _phone = mobile;
        _apply_fonts(mobile);
    }
    if (!_active) {
        panel->hide();
        restore_button->hide();
        return;
    }
    // The phone's chat buttons are looked for only where they exist: a walk of the whole
    // window once a second is wasted on the desktop.
    if (mobile != _gather.isActive()) {
        if (mobile) {
            // Looks once straight away, so the phone's buttons need not wait for the first tick.
            _gather_buttons();
            _gather.start();
        } else {
            _gather.stop();
        }
    }
    // A phone has the close button, the desktop the title and the fold button. This must be
    // settled before _fit_tools runs, because that skips hidden buttons when it adds up the row.
    close_button->setVisible(mobile);
    title->setVisible(!mobile);
    minimize_button->setVisible(!mobile);
    const ChatPlacement p = ChatPlacement::place(board, mobile, safe, minimized, open_mobile);
    panel->setVisible(p.panel);
    if (p.panel) {
        // toAlignedRect rounds outwards to whole pixels, so the widget covers the entire computed
        // rectangle.
        panel->setGeometry(p.panel_rect.toAlignedRect());
        _fit_tools(int(p.panel_rect.width()));
    }
    restore_button->setVisible(p.restore);
    if (p.restore) restore_button->setGeometry(p.restore_rect.toAlignedRect());
}

// A narrow panel (beside a board with little room) would cut the small buttons' captions: their
// font steps down until the row, with its longer captions, fits.
void MatchChat::_fit_tools(int panel_width)
{
    const QList<QPushButton*> row{emote_button, mute_button, report_button, close_button};
    // Takes off the panel's left and right margins of 10 each and three gaps of 6 between four
    // buttons. A panel 260 wide leaves 222.
    const int room = panel_width - 20 - 6 * 3;
    const int wanted = _phone ? 12 : _font_px;
    // Starts from the full size on each call and not from the present font, so the captions grow
    // back when the panel widens. Both starting sizes are above 10, so the loop always ends
    // through the return below.
    for (int px = wanted; px >= 10; --px) {
        const QFontMetrics fm(platform::Fonts::title_font(px));
        int need = 0;
        for (QPushButton* b : row) {
            if (b->isHidden()) continue;
            int widest = fm.horizontalAdvance(b->text());
            for (const QString& alt : b->property("alt_texts").toStringList())
                widest = std::max(widest, fm.horizontalAdvance(alt));
            // Padding on both sides plus 4, which covers the 1 px borders. On the desktop a
            // caption 70 wide needs 70 + 16 + 4 = 90.
            need += widest + 2 * (_phone ? 5 : 8) + 4;
        }
        // At 10 px the size is taken whether or not the row fits; that is the floor.
        if (need <= room || px == 10) {
            for (QPushButton* b : row)
                if (b->font().pixelSize() != px) b->setFont(platform::Fonts::title_font(px));
            return;
        }
    }
}

// ---------------------------------------------------------------- reactions

void MatchChat::show_bubble(const QString& text, bool mine, const QString& emote_id)
{
    if (_reactions) _reactions->show_banner(text, mine, emote_id);
}

void MatchChat::show_text_bubble(const QString& text, bool mine, const QString& who)
{
    if (_reactions) _reactions->show_text(text, mine, who);
}

void MatchChat::emotes_pref_changed()
{
    // Clears what is on screen only when the preference exists and is off; with no emotes_on
    // function set, nothing is cleared.
    if (_reactions && emotes_on && !emotes_on()) _reactions->clear();
}

}  // namespace social
