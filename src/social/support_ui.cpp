/*
 * Draws the support window: a form that sends one message at a time through the desk, beside the
 * list of the player's tickets. The widgets are disposable: _rebuild makes them again from the
 * kept category, typed text, status and _sending flag, so a change of viewport keeps what was
 * typed. A send starts in _press_send and ends in _on_sent, in _on_refused or, when the deadline
 * passes, in _tick. Changes of the list arrive in _on_list, which redraws an open window and may
 * raise a notice on the hub for a closed one.
 */
#include "social/support_ui.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimeZone>
#include <QTimer>

#include "account/account_service.h"
#include "friends/support_desk.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "social/home_modal_open.h"
#include "ui_kit/touch_scroll.h"
#include "platform/shown_time.h"

namespace social {

namespace tickets = protocol::tickets;

namespace {

// These carry full alpha in the top byte; css() drops that byte, so translucent grounds are
// written as rgba() in the style sheets instead.
constexpr QRgb AMBER = 0xfff0a94a;
constexpr QRgb GREEN = 0xff7fd68a;
constexpr QRgb GREY = 0xff9a9a9a;
constexpr QRgb REPLY_GREEN = 0xffbff0b8;
constexpr QRgb GROUND = 0xff0b1020;

// The label points at a string literal, so the struct can be returned by value without owning
// text. Readers decode it with fromUtf8.
struct StatusLook {
    const char* label;
    QRgb colour;
};

// A status that is neither ANSWERED nor CLOSED, an empty or unknown one included, reads as still
// waiting.
StatusLook status_look(const QString& status)
{
    if (status == tickets::ANSWERED) return {"RESPONDIDO", GREEN};
    if (status == tickets::CLOSED) return {"FECHADO", GREY};
    return {"AGUARDANDO RESPOSTA", AMBER};
}

// Gives the #rrggbb form that style sheets take: AMBER, 0xfff0a94a, becomes "#f0a94a".
QString css(QRgb c)
{
    return QColor::fromRgba(c).name(QColor::HexRgb);
}

}  // namespace

SupportUi::SupportUi(QWidget* parent) : ui_kit::HomeModal(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

// Runs once: a second call returns at the guard, which keeps the desk and clock connections from
// doubling. The desk and the clock may be null; their signals are then not connected. The scroll
// area made here stays for the life of the window, and _rebuild swaps only the widget inside it.
void SupportUi::setup(QObject* hub, account::AccountService* account, friends::SupportDesk* desk,
                      platform::FrameClock* clock)
{
    if (is_built()) return;
    build(hub, QStringLiteral("SUPORTE"), clock);
    // The parameter hides the member of the same name, hence this->. _account is the copy that
    // _signed_in and _press_send read.
    this->account = account;
    _account = account;
    _desk = desk;
    _clock = clock;
    _scroll = new QScrollArea(body());
    _scroll->setObjectName(QStringLiteral("SupportScroll"));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette ground = _scroll->viewport()->palette();
    ground.setColor(QPalette::Window, QColor(GROUND));
    _scroll->viewport()->setPalette(ground);
    _scroll->viewport()->setAutoFillBackground(true);
    ui_kit::TouchScroll::attach(_scroll, clock);
    body_layout()->addWidget(_scroll, 1);
    if (desk) {
        connect(desk, &friends::SupportDesk::sent, this, &SupportUi::_on_sent);
        connect(desk, &friends::SupportDesk::refused, this, &SupportUi::_on_refused);
        connect(desk, &friends::SupportDesk::list_changed, this, &SupportUi::_on_list);
    }
    if (clock) connect(clock, &platform::FrameClock::ticked, this, [this] { _tick(); });
}

SupportUi* SupportUi::open_in(QWidget* host, QObject* hub, account::AccountService* account,
                              platform::FrameClock* clock)
{
    auto* modal = find_or_make_modal<SupportUi, friends::SupportDesk>(host, hub, account, clock);
    modal->show_support();
    return modal;
}

// The window is rebuilt on each showing, so the form and the list follow the account's present
// state. The list already held by the desk is drawn first; the request then refreshes it, and the
// desk's list_changed leads to _on_list.
void SupportUi::show_support()
{
    open();
    _rebuild();
    if (_signed_in() && _desk) _desk->ask_list();
}

bool SupportUi::_signed_in() const
{
    return _account && _account->has_profile();
}

// Reads the label on screen, not the kept _status_text, so it is empty while no form is built or
// the player is signed out.
QString SupportUi::status_text() const
{
    return _status_label ? _status_label->text() : QString();
}

// Turns a UTC timestamp into day/month hour:minute. Text under 16 characters, the length of
// "2024-05-03T14:07", or text that does not parse gives an empty string. Only the first 19
// characters are read, which leaves out fractions and a zone suffix after the seconds. If
// shown_time yields 3 May, 14:07, the result is "03/05 14:07".
QString SupportUi::created_text(const QString& created_at)
{
    if (created_at.size() < 16) return {};
    QDateTime at = QDateTime::fromString(created_at.left(19), Qt::ISODate);
    // Second try with the minutes alone, for text whose seconds part does not parse.
    if (!at.isValid()) at = QDateTime::fromString(created_at.left(16), Qt::ISODate);
    if (!at.isValid()) return {};
    // Keeps the clock reading and declares it to be UTC; toTimeZone would convert the hours
    // instead.
    at.setTimeZone(QTimeZone::utc());
    const QDateTime local = platform::shown_time(at);
    return QStringLiteral("%1/%2 %3:%4")
        .arg(local.date().day(), 2, 10, QLatin1Char('0'))
        .arg(local.date().month(), 2, 10, QLatin1Char('0'))
        .arg(local.time().hour(), 2, 10, QLatin1Char('0'))
        .arg(local.time().minute(), 2, 10, QLatin1Char('0'));
}

// Chosen when the program is built, not while it runs. Any target not named above the last branch
// reports "linux". The value goes into the context of each message sent.
QString SupportUi::platform_name()
{
#if defined(Q_OS_WASM)
    return QStringLiteral("web");
#elif defined(Q_OS_ANDROID)
    return QStringLiteral("android");
#elif defined(Q_OS_IOS)
    return QStringLiteral("ios");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macos");
#elif defined(Q_OS_WIN)
    return QStringLiteral("windows");
#else
    return QStringLiteral("linux");
#endif
}

void SupportUi::_layout()
{
    HomeModal::_layout();
    // After the frame's layout settles: the columns and sizes follow the new viewport.
    if (!isVisible() || _rebuild_queued) return;
    // Several layouts in one turn of the event loop share a single rebuild. The flag drops before
    // the visibility test, so a window hidden in the meantime can queue again later.
    _rebuild_queued = true;
    QTimer::singleShot(0, this, [this] {
        _rebuild_queued = false;
        if (isVisible()) _rebuild();
    });
}

// Plain text format matters here: subjects, messages and replies go through this label, and any
// markup in them shows as typed instead of being rendered.
QLabel* SupportUi::_plain(const QString& text, int px, QRgb colour, QWidget* parent) const
{
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(platform::Fonts::body_font(px));
    l->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(css(colour)));
    return l;
}

// Returns the box and hands its column out through `column`, already holding the heading and the
// rule, so callers append below them.
QWidget* SupportUi::_section(const QString& heading, QWidget* parent, QVBoxLayout** column)
{
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    QLabel* title = label(heading, 18, QColor(GOLD));
    title->setParent(box);
    col->addWidget(title);
    auto* rule = new QFrame(box);
    rule->setFixedHeight(2);
    rule->setStyleSheet(QStringLiteral("background: %1; border: none;").arg(css(GOLD)));
    col->addWidget(rule);
    *column = col;
    return box;
}

// Copies only from fields that exist. While signed out there are none, and the text kept from
// before stays as it was.
void SupportUi::_save_typing()
{
    if (_subject) _subject_text = _subject->text();
    if (_message) _message_text = _message->toPlainText();
}

// Order matters: the typing is saved while the old fields are still reachable, then the pointers
// are cleared. A _mine left over from the old content would make _rebuild_list try to replace a
// widget that is not in the new column.
void SupportUi::_rebuild()
{
    if (!_scroll) return;
    _save_typing();
    _cats.clear();
    _subject = nullptr;
    _message = nullptr;
    _send = nullptr;
    _status_label = nullptr;
    _mine = nullptr;
    _mine_column = nullptr;
    // takeWidget hands over ownership; setWidget below would otherwise delete the old content on
    // the spot.
    if (QWidget* old = _scroll->takeWidget()) {
        // Out of the tree at once, gone when the loop comes back: a press inside it may be
        // what asked for this rebuild.
        old->hide();
        old->setParent(nullptr);
        old->deleteLater();
    }
    _content = new QWidget;
    _content->setObjectName(QStringLiteral("SupportContent"));
    _content->setAutoFillBackground(false);
    QBoxLayout* row = portrait() ? static_cast<QBoxLayout*>(new QVBoxLayout(_content))
                                 : new QHBoxLayout(_content);
    row->setContentsMargins(6, 6, 14, 6);
    row->setSpacing(portrait() ? 18 : 24);
    QWidget* form = _build_form(_content);
    QWidget* mine = _build_mine(_content);
    // Stacked in portrait, where the stretch takes the spare height and holds both sections at the
    // top. Side by side otherwise, sharing the width about 11 to 10.
    if (portrait()) {
        row->addWidget(form);
        row->addWidget(mine);
        row->addStretch(1);
    } else {
        row->addWidget(form, 11, Qt::AlignTop);
        row->addWidget(mine, 10, Qt::AlignTop);
    }
    _scroll->setWidget(_content);
}

QWidget* SupportUi::_build_form(QWidget* parent)
{
    QVBoxLayout* col = nullptr;
    QWidget* box = _section(QStringLiteral("FALE COM A GENTE"), parent, &col);
    box->setObjectName(QStringLiteral("SupportForm"));
    // Signed out, the section ends with two texts. The field pointers stay null as _rebuild left
    // them, which is why the other methods test them before use.
    if (!_signed_in()) {
        col->addWidget(_plain(QStringLiteral("Entre na sua conta para mandar uma mensagem ao "
                                             "suporte — assim a gente consegue te responder "
                                             "aqui mesmo, no jogo."),
                              ts(15), CREAM, box));
        col->addWidget(_plain(QStringLiteral("Sem conta? Fale com a gente no Discord (Conheça o "
                                             "VELDOR → Comunidade e Suporte)."),
                              ts(15), DIM, box));
        return box;
    }
    // Captions wrap, so the form follows the narrowest view.
    const auto caption = [&](const QString& text) {
        QLabel* l = _plain(text, ts(12), DIM, box);
        QFont f = platform::Fonts::title_font(ts(12), QFont::DemiBold);
        f.setPixelSize(ts(12));
        l->setFont(f);
        col->addWidget(l);
    };
    caption(QStringLiteral("TIPO  ·  a mensagem chega direto para a equipe do VELDOR"));
    auto* grid_box = new QWidget(box);
    auto* grid = new QGridLayout(grid_box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(6);
    // The index fills the grid row by row: the fourth button (i = 3) lands in row 1, column 1 with
    // two columns, and in row 0, column 3 with five.
    const int columns = (narrow() || portrait()) ? 2 : 5;
    int i = 0;
    for (const tickets::Category& c : tickets::CATEGORIES) {
        const QString id = QString(c.id);
        QPushButton* b = button(QString::fromUtf8(c.label), 13, id == _category);
        b->setParent(grid_box);
        b->setObjectName(QStringLiteral("SupportCat_") + id);
        // Ignored lets the grid set the width whatever the label needs, so a long label could be
        // cut off. The event filter on the next line sees each resize and has _fit_categories
        // shrink the font to match.
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, id] { _choose(id); });
        grid->addWidget(b, i / columns, i % columns);
        _cats.insert(id, b);
        ++i;
    }
    col->addWidget(grid_box);

    const QString field_css = QStringLiteral(
        "background: rgba(10,14,26,230); color: #efe3c4; border: 2px solid #7a6236;"
        " border-radius: 6px; padding: 6px;");
    caption(QStringLiteral("ASSUNTO (opcional)"));
    _subject = new QLineEdit(box);
    _subject->setObjectName(QStringLiteral("SupportSubject"));
    _subject->setMaxLength(tickets::SUBJECT_MAX);
    _subject->setPlaceholderText(QStringLiteral("Ex.: A partida travou no fim"));
    _subject->setFont(platform::Fonts::body_font(ts(15)));
    _subject->setStyleSheet(field_css);
    _subject->setText(_subject_text);
    col->addWidget(_subject);

    caption(QStringLiteral("MENSAGEM"));
    _message = new QPlainTextEdit(box);
    _message->setObjectName(QStringLiteral("SupportMessage"));
    _message->setPlaceholderText(QStringLiteral(
        "Conte o que aconteceu, com o máximo de detalhes (modo de jogo, horário, o que "
        "apareceu na tela)…"));
    _message->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    _message->setFont(platform::Fonts::body_font(ts(15)));
    _message->setStyleSheet(field_css);
    _message->setMinimumHeight(ts(15) * 6);
    // Filled before textChanged is connected, so putting kept text back does not run the limit
    // handler.
    _message->setPlainText(_message_text);
    connect(_message, &QPlainTextEdit::textChanged, this, [this] {
        if (!_message || _message->toPlainText().size() <= tickets::MESSAGE_MAX) return;
        // A paste past the limit keeps its first 2000 characters.
        const QSignalBlocker hold(_message);
        _message->setPlainText(_message->toPlainText().left(tickets::MESSAGE_MAX));
        _message->moveCursor(QTextCursor::End);
    });
    col->addWidget(_message);

    _send = button(QStringLiteral("ENVIAR PARA O SUPORTE"), 15, true);
    _send->setParent(box);
    _send->setObjectName(QStringLiteral("SupportSend"));
    // Taken from _sending, so a rebuild in the middle of a send does not offer the button again.
    _send->setEnabled(!_sending);
    connect(_send, &QPushButton::clicked, this, &SupportUi::_press_send);
    col->addWidget(_send);

    // Shows the last status again after a rebuild, in its own colour.
    _status_label = _plain(_status_text, ts(14), _status_colour, box);
    _status_label->setObjectName(QStringLiteral("SupportStatus"));
    col->addWidget(_status_label);
    return box;
}

QWidget* SupportUi::_build_mine(QWidget* parent)
{
    QVBoxLayout* col = nullptr;
    QWidget* box = _section(QStringLiteral("MEUS TICKETS"), parent, &col);
    box->setObjectName(QStringLiteral("SupportMineSection"));
    _mine_column = col;
    _rebuild_list();
    return box;
}

// Replaces only the ticket list and leaves the form, its focus and its cursor alone. Does nothing
// until _build_mine has set the column.
void SupportUi::_rebuild_list()
{
    if (!_mine_column) return;
    QWidget* owner = _mine_column->parentWidget();
    auto* mine = new QWidget(owner);
    mine->setObjectName(QStringLiteral("SupportMine"));
    auto* col = new QVBoxLayout(mine);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    QString empty;
    // The order decides the text: signed out wins over everything, then a desk whose list is not
    // available, then a missing desk or an empty list. The loop further down may use _desk
    // unchecked, because a null desk always gets a text here.
    if (!_signed_in())
        empty = QStringLiteral("As suas mensagens e as respostas aparecem aqui.");
    else if (_desk && !_desk->list_ok())
        empty = QStringLiteral("O suporte pelo jogo ainda não está ligado neste servidor. Fale "
                               "com a gente no Discord.");
    else if (!_desk || _desk->items().isEmpty())
        empty = QStringLiteral("Você ainda não mandou nenhuma mensagem. A resposta da equipe "
                               "aparece aqui.");
    if (!empty.isEmpty()) {
        col->addWidget(_plain(empty, ts(15), DIM, mine));
    } else {
        for (const tickets::Ticket& t : _desk->items()) col->addWidget(_card(t, mine));
    }
    if (_mine) {
        // Put in the old list's place in the layout before that one is deleted.
        _mine_column->replaceWidget(_mine, mine);
        delete _mine;
    } else {
        _mine_column->addWidget(mine);
    }
    _mine = mine;
}

QWidget* SupportUi::_card(const tickets::Ticket& t, QWidget* parent)
{
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("Ticket_") + t.ticket_id);
    // QLabel derives from QFrame, so a bare QFrame rule would also match the labels inside the
    // card. The property narrows the selector to the card, and is set before the style sheet that
    // looks for it.
    card->setProperty("ticket_card", true);
    const bool answered = t.status == tickets::ANSWERED;
    card->setStyleSheet(QStringLiteral("QFrame[ticket_card=\"true\"] { background: "
                                       "rgba(22,30,50,232); border: 2px solid %1; "
                                       "border-radius: 10px; }")
                            .arg(css(answered ? GREEN : GOLD)));
    auto* col = new QVBoxLayout(card);
    col->setContentsMargins(14, 10, 14, 10);
    col->setSpacing(6);
    auto* head = new QHBoxLayout;
    head->setSpacing(8);
    // Only the category is put in capitals: label "Conta" with subject "Senha nova" gives "CONTA
    // ·  Senha nova". Without a subject the separator is left out too.
    QString title = t.category_label.toUpper();
    if (!t.subject.isEmpty()) title += QStringLiteral("  ·  ") + t.subject;
    QLabel* header = _plain(title, ts(14), CREAM, card);
    header->setObjectName(QStringLiteral("TicketHeader"));
    header->setFont(platform::Fonts::title_font(ts(14), QFont::DemiBold));
    head->addWidget(header, 1);
    const StatusLook look = status_look(t.status);
    QLabel* status = _plain(QString::fromUtf8(look.label), ts(12), look.colour, card);
    status->setObjectName(QStringLiteral("TicketStatus"));
    // The status stays on one line, while the header beside it takes the remaining width and
    // wraps.
    status->setWordWrap(false);
    status->setFont(platform::Fonts::title_font(ts(12)));
    head->addWidget(status, 0, Qt::AlignTop);
    col->addLayout(head);
    QLabel* message = _plain(t.message, ts(14), CREAM, card);
    message->setObjectName(QStringLiteral("TicketMessage"));
    col->addWidget(message);
    QLabel* when = _plain(created_text(t.created_at), ts(12), DIM, card);
    when->setObjectName(QStringLiteral("TicketTime"));
    col->addWidget(when);
    if (!t.reply.isEmpty()) {
        QLabel* reply = _plain(QStringLiteral("RESPOSTA DO VELDOR: ") + t.reply, ts(14),
                               REPLY_GREEN, card);
        reply->setObjectName(QStringLiteral("TicketReply"));
        col->addWidget(reply);
    }
    return card;
}

// Marks one button and unmarks the rest, then measures again, since the buttons have just been
// restyled.
void SupportUi::_choose(const QString& id)
{
    _category = id;
    for (auto it = _cats.cbegin(); it != _cats.cend(); ++it)
        style_button(it.value(), it.key() == _category);
    _fit_categories();
}

// The text and colour are kept even when no label exists; the next _build_form draws them.
void SupportUi::_status(const QString& text, QRgb colour)
{
    _status_text = text;
    _status_colour = colour;
    if (!_status_label) return;
    _status_label->setText(text);
    _status_label->setStyleSheet(
        QStringLiteral("color: %1; background: transparent; border: none;").arg(css(colour)));
}

// The checks run before anything is marked as sending, so a refusal here leaves the form usable
// with its text in place. The length is taken after trimming: "  oi  " counts as 2 characters, not
// 6.
void SupportUi::_press_send()
{
    if (_sending) return;
    if (_category.isEmpty()) return _status(QStringLiteral("Escolha o TIPO da mensagem."), ERROR_COLOUR);
    _save_typing();
    const QString message = _message_text.trimmed();
    if (message.size() < tickets::MESSAGE_MIN)
        return _status(QStringLiteral("Escreva a sua mensagem (pelo menos 5 letras)."),
                       ERROR_COLOUR);
    if (!_account || !_desk)
        return _status(QStringLiteral("Sem conexão com o servidor agora."), ERROR_COLOUR);
    _sending = true;
    if (_send) _send->setEnabled(false);
    _status(QStringLiteral("Enviando…"), OK_COLOUR);
    tickets::Send s;
    s.category = _category;
    s.subject = _subject_text.trimmed().left(tickets::SUBJECT_MAX);
    s.message = message.left(tickets::MESSAGE_MAX);
    const QSizeF view = visible_size();
    s.context = {{QStringLiteral("platform"), platform_name()},
                 {QStringLiteral("version"), QCoreApplication::applicationVersion()},
                 {QStringLiteral("mobile"), view.height() > view.width()},
                 {QStringLiteral("screen"), QStringLiteral("suporte")}};
    // A lost send is caught by the wait below, like an unanswered one.
    _desk->send(s);
    // Counted on the frame clock: sent at 100 s, the wait ends at 100 + SEND_WAIT_S. If the desk
    // answers during send(), _sending is already false and _tick ignores this deadline.
    _deadline = (_clock ? _clock->elapsed() : 0.0) + SEND_WAIT_S;
}

// Runs on each clock tick and acts only when a send has outlived its deadline; -1 stands for no
// deadline. The fields are not touched, so the player can press send again with the same text.
void SupportUi::_tick()
{
    if (!_sending || _deadline < 0 || !_clock || _clock->elapsed() < _deadline) return;
    _sending = false;
    _deadline = -1;
    if (_send) _send->setEnabled(true);
    _status(QStringLiteral("O servidor não respondeu. Tente de novo em instantes."),
            ERROR_COLOUR);
}

void SupportUi::_on_sent()
{
    // The send ends here even when the window is closed; the next _build_form then enables the
    // button from _sending.
    _sending = false;
    _deadline = -1;
    _category.clear();
    _subject_text.clear();
    _message_text.clear();
    if (!isVisible()) return;
    if (_subject) _subject->clear();
    if (_message) _message->clear();
    for (QPushButton* b : std::as_const(_cats)) style_button(b, false);
    _fit_categories();
    if (_send) _send->setEnabled(true);
    _status(QStringLiteral("Mensagem enviada! A resposta aparece em MEUS TICKETS."), OK_COLOUR);
}

// Unlike _on_sent, this leaves the category and the text in place for another try. An empty reason
// gets a general sentence.
void SupportUi::_on_refused(const QString& message)
{
    _sending = false;
    _deadline = -1;
    if (!isVisible()) return;
    if (_send) _send->setEnabled(true);
    _status(message.isEmpty() ? QStringLiteral("Não foi possível enviar.") : message,
            ERROR_COLOUR);
}

void SupportUi::_on_list(const QString& ticket_id)
{
    if (isVisible()) {
        if (_mine)
            _rebuild_list();
        else
            _rebuild();
        return;
    }
    // A change of one ticket while closed is an answer of the staff: the hub is told when it
    // offers a notice.
    if (!ticket_id.isEmpty() && hub() &&
        hub()->metaObject()->indexOfMethod("show_toast(QString)") >= 0)
        QMetaObject::invokeMethod(hub(), "show_toast",
                                  Q_ARG(QString, QString::fromUtf8(REPLY_NOTICE)));
}

// Only watches: the event goes on to the base in every case, so the buttons still handle their own
// resize.
bool SupportUi::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize)
        for (QPushButton* b : std::as_const(_cats))
            if (b == watched) {
                _fit_categories();
                break;
            }
    return HomeModal::eventFilter(watched, event);
}

// Finds one font size for all the category buttons, so the longest label against its width
// decides. It steps down from ts(13) and settles at 8 even if a label still does not fit there.
// With a margin of 26, a button 100 wide leaves 74 for its text.
void SupportUi::_fit_categories()
{
    if (_cats.isEmpty()) return;
    for (QPushButton* b : std::as_const(_cats))
        if (b->width() < 10) return;
    const int margin = narrow() ? 14 : 26;
    int size = ts(13);
    for (; size > 8; --size) {
        QFont f = platform::Fonts::title_font(size);
        f.setPixelSize(size);
        const QFontMetrics fm(f);
        bool fits = true;
        for (QPushButton* b : std::as_const(_cats))
            fits = fits && fm.horizontalAdvance(b->text()) <= b->width() - margin;
        if (fits) break;
    }
    for (QPushButton* b : std::as_const(_cats)) {
        QFont f = b->font();
        // Skipping an equal size also ends the cycle: a new font can change the button's height,
        // and that resize calls this method again.
        if (f.pixelSize() == size) continue;
        f.setPixelSize(size);
        b->setFont(f);
    }
}

}  // namespace social
