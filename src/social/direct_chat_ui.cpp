/*
 * Runs the administrator chat window: builds it over the host widget, follows the chat service's
 * signals and sends what the player writes. setup must come first, since it stores the
 * collaborators, loads art and sounds, builds the widgets and then connects the signals. The main
 * state is _is_open, _minimized and _unread; show_chat, hide_chat, minimize and reopen move
 * between the states, and _refresh_pill and _enable bring the widgets into line with them.
 * Messages stay in the service: opening rebuilds the rows from its list, and later ones are
 * appended. The frame clock drives the flash, the delayed scroll and the pill.
 */
#include "social/direct_chat_ui.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "account/account_service.h"
#include "audio/sound_catalog.h"
#include "economy/crown_store_catalog.h"
#include "emote/emote_fx.h"
#include "friends/admin_chat_service.h"
#include "platform/asset_locator.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "player/wallet.h"
#include "social/direct_chat_backdrop.h"
#include "social/direct_chat_layout.h"
#include "social/direct_chat_pill.h"
#include "ui_kit/mode_sound.h"
#include "ui_kit/touch_scroll.h"

namespace social {

namespace dchat = protocol::dchat;
using L = DirectChatLayout;

namespace {

constexpr char COMMUNITY_BUTTON[] = "CommunityButton";

// Gives an empty pointer when the file is missing or does not load; _cue checks for that before a
// gift's sound.
audio::SamplePtr sample(const char* name)
{
    const QString file = audio::SoundCatalog::file_for(QString::fromLatin1(name));
    const QString path = platform::AssetLocator().path(file);
    if (path.isEmpty()) return {};
    auto loaded = audio::AudioSample::from_wav_file(path);
    return loaded ? *loaded : audio::SamplePtr();
}

// A control over its painted zone: clear, lit on hover, shaded when disabled.
QPushButton* zone_button(QWidget* parent, const char* name, const QString& tip)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(tip);
    b->setCursor(Qt::PointingHandCursor);
    // A click must not take the keyboard focus away from the input line.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral(
        "QPushButton { background: transparent; border: none; }"
        "QPushButton:hover { background: rgba(255, 240, 184, 40); border-radius: 12px; }"
        "QPushButton:disabled { background: rgba(10, 8, 6, 150); border-radius: 12px; }"));
    return b;
}

// The window's own labels let clicks through to what they sit on.
QLabel* plain(const QString& text, const QFont& font, const char* colour, QWidget* parent)
{
    QLabel* l = DirectChatRows::plain_label(text, font, colour, parent);
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

}  // namespace

DirectChatUi::DirectChatUi(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
}

DirectChatUi::~DirectChatUi()
{
    // The filter sits on the application while the window is open, and qApp can already be null at
    // shutdown.
    if (qApp) qApp->removeEventFilter(this);
}

bool DirectChatUi::ended() const
{
    // With no service the chat does not count as ended: the controls stay on and a send ends in
    // the not-sent flash.
    return _chat && _chat->ended();
}

void DirectChatUi::setup(QObject* stage, account::AccountService* account,
                         friends::AdminChatService* chat, Around around)
{
    _stage = stage;
    _account = account;
    _chat = chat;
    _around = std::move(around);
    // Loaded before _build, which hands the crown to the pill.
    _art = DirectChatRows::Art::load();
    _plain_cue = sample(CUE_PLAIN);
    _gift_cue = sample(CUE_GIFT);
    // The stage may be a widget or an object whose parent is one. With neither, nothing is built,
    // which is why later methods test their widget pointers before use.
    QWidget* host = qobject_cast<QWidget*>(stage);
    if (!host && stage) host = qobject_cast<QWidget*>(stage->parent());
    if (host) _build(host);
    // Connected after the build, so a signal's handler finds the widgets in place.
    if (chat) {
        connect(chat, &friends::AdminChatService::chat_arrived, this, &DirectChatUi::_on_chat);
        connect(chat, &friends::AdminChatService::message_added, this, &DirectChatUi::_on_message);
        connect(chat, &friends::AdminChatService::chat_closed, this, &DirectChatUi::_on_closed);
        connect(chat, &friends::AdminChatService::failed, this, &DirectChatUi::_on_failed);
        connect(chat, &friends::AdminChatService::reset, this, &DirectChatUi::_on_reset);
    }
    // Without a clock there are no ticks, and _scroll_soon falls back to a timer.
    if (_around.clock)
        connect(_around.clock, &platform::FrameClock::ticked, this, &DirectChatUi::_tick);
}

void DirectChatUi::_build(QWidget* host)
{
    _host = host;
    // This filter stays on whether the window is open or not, because a resize must also move the
    // pill. The one on the application comes and goes with the window.
    host->installEventFilter(this);
    _window = new DirectChatBackdrop(host);
    connect(_window, &DirectChatBackdrop::dim_pressed, this, &DirectChatUi::_close_popup);
    _close = zone_button(_window, CLOSE_NAME,
                         QStringLiteral("Minimizar · a conversa fica no botão CHAT EXCLUSIVO no "
                                        "canto da tela"));
    connect(_close, &QPushButton::clicked, this, &DirectChatUi::minimize);
    _profile =
        zone_button(_window, PROFILE_NAME, QStringLiteral("Ver perfil · sobre o administrador"));
    connect(_profile, &QPushButton::clicked, this, &DirectChatUi::toggle_info);
    _channel =
        zone_button(_window, CHANNEL_NAME, QStringLiteral("Canal oficial · novidades e avisos"));
    connect(_channel, &QPushButton::clicked, this, &DirectChatUi::open_channel);
    _plus = zone_button(_window, PLUS_NAME, QStringLiteral("Mensagens rápidas"));
    connect(_plus, &QPushButton::clicked, this,
            [this] { toggle_popup(QString::fromLatin1(QUICK)); });
    _emote = zone_button(_window, EMOTE_NAME, QStringLiteral("Emotes"));
    connect(_emote, &QPushButton::clicked, this,
            [this] { toggle_popup(QString::fromLatin1(EMOTES)); });
    _send = zone_button(_window, SEND_NAME, QStringLiteral("Enviar"));
    connect(_send, &QPushButton::clicked, this, &DirectChatUi::send_current);

    _scroll = new QScrollArea(_window);
    _scroll->setObjectName(QString::fromLatin1(LIST_NAME));
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget"
        " { background: transparent; } QScrollBar:vertical { width: 8px; background:"
        " transparent; } QScrollBar::handle:vertical { background: rgba(242,198,109,120);"
        " border-radius: 4px; } QScrollBar::add-line, QScrollBar::sub-line { height: 0; }"));
    _rows_box = new QWidget;
    _rows = new QVBoxLayout(_rows_box);
    // The stretch must remain the last item. Rows are inserted before it at count() - 1, and
    // _rebuild_rows stops when it alone is left. It takes the spare height, so a short chat starts
    // at the top.
    _rows->addStretch(1);
    _scroll->setWidget(_rows_box);
    ui_kit::TouchScroll::attach(_scroll, _around.clock, nullptr);
    QScrollBar* bar = _scroll->verticalScrollBar();
    // New rows enlarge the range only once they are laid out, so the bottom is followed here and
    // not where the row is added.
    connect(bar, &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (_pin_bottom) _scroll->verticalScrollBar()->setValue(max);
    });
    // Scrolling up releases the pin, so arriving sizes do not pull the reader down; scrolling back
    // to the end sets it again.
    connect(bar, &QScrollBar::valueChanged, this, [this](int value) {
        _pin_bottom = value >= _scroll->verticalScrollBar()->maximum();
    });

    _input = new QLineEdit(_window);
    _input->setObjectName(QString::fromLatin1(INPUT_NAME));
    _input->setMaxLength(INPUT_MAX);
    _input->setPlaceholderText(QString::fromLatin1(PLACEHOLDER));
    _input->setStyleSheet(
        QStringLiteral("QLineEdit { background: transparent; border: none; color: #f1e6c8; }"));
    connect(_input, &QLineEdit::returnPressed, this, &DirectChatUi::send_current);

    _flash_label = new QLabel(_window);
    _flash_label->setObjectName(QString::fromLatin1(FLASH_NAME));
    _flash_label->setTextFormat(Qt::PlainText);
    _flash_label->setAlignment(Qt::AlignCenter);
    _flash_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    _flash_label->hide();

    // The whole panel is a button, so a press anywhere on it closes it. Its labels come from plain
    // and let the press through.
    _info = new QPushButton(_window);
    _info->setObjectName(QString::fromLatin1(INFO_NAME));
    _info->setStyleSheet(
        QStringLiteral("QPushButton#DirectChatInfo { background: rgba(13, 20, 36, 240);"
                       " border: 2px solid #f2c66d; border-radius: 14px; }"));
    connect(_info, &QPushButton::clicked, this, &DirectChatUi::toggle_info);
    // Each line keeps its base size in art units; the layout scales it with the window.
    auto* info_col = new QVBoxLayout(_info);
    const auto info_line = [&](const QString& text, bool title, double base, const char* colour) {
        // The font is only a placeholder; _layout sets the real one from base_px and title.
        QLabel* l = plain(text, QFont(), colour, _info);
        l->setProperty("base_px", base);
        l->setProperty("title", title);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        info_col->addWidget(l);
    };
    info_line(QStringLiteral("VELDOR"), true, 40, "#f2c66d");
    info_line(QStringLiteral("ADMINISTRADOR · DONO DO JOGO"), true, 20, "#a99c80");
    info_line(QStringLiteral("Criador do VELDOR Rivoru. Por este canal você fala direto comigo: "
                             "dúvidas, ideias, problemas no jogo, eventos especiais. Às vezes "
                             "chegam presentes por aqui também!"),
              false, 24, "#f1e6c8");
    info_line(QStringLiteral("Toque para fechar"), false, 19, "#a99c80");
    _info->hide();

    _window->hide();
    // A child of the host, not of the window, so that it can show while the window is hidden.
    _pill = new DirectChatPill(host, _art.crown);
    connect(_pill, &DirectChatPill::pressed, this, &DirectChatUi::reopen);
    _pill->hide();
    _enable();
}

// --- layout ---------------------------------------------------------------------------------

void DirectChatUi::_layout()
{
    // Maps every zone from art units to the host's present size. It runs on each opening and on
    // each resize while open, so it must give the same result however often it is called.
    if (!_window || !_host) return;
    _window->setGeometry(_host->rect());
    const QSizeF screen = _host->size();
    const bool portrait = L::portrait(screen);
    const auto put = [&](QWidget* w, const QRectF& zone) {
        w->setGeometry(L::place(zone, screen).toAlignedRect());
    };
    put(_close, L::CLOSE);
    put(_profile, L::PROFILE);
    put(_channel, L::CHANNEL);
    put(_scroll, L::LIST);
    put(_plus, L::PLUS);
    put(_input, L::INPUT);
    put(_emote, L::EMOTE);
    put(_send, L::SEND);
    // Portrait hides these two buttons, and the next lines close an open panel, whose button has
    // just gone.
    _profile->setVisible(!portrait);
    _channel->setVisible(!portrait);
    if (portrait && _info_shown) toggle_info();
    // Text never goes below 9 pixels here, nor below 8 in the panel.
    const int body = std::max(9, int(L::text_px(BODY_PX, screen)));
    _input->setFont(platform::Fonts::body_font(body));
    _flash_label->setFont(platform::Fonts::body_font(body, QFont::Bold));
    const QRectF list = L::place(L::LIST, screen);
    // With body text of 20 the flash is 44 high and ends 8 above the list's bottom edge.
    const double fh = body * 2.2;
    _flash_label->setGeometry(
        QRectF(list.left() + 12, list.bottom() - fh - 8, list.width() - 24, fh).toAlignedRect());
    for (QLabel* l : _info->findChildren<QLabel*>()) {
        const int px = std::max(8, int(L::text_px(l->property("base_px").toDouble(), screen)));
        l->setFont(l->property("title").toBool() ? platform::Fonts::title_font(px)
                                                 : platform::Fonts::body_font(px));
    }
    const QSizeF info(list.width() * 0.8, list.height() * 0.8);
    _info->setGeometry(
        QRectF(list.center() - QPointF(info.width(), info.height()) / 2, info).toAlignedRect());
    if (_popup) _open_popup(_popup_kind);  // placed again above its button
}

DirectChatRows::Context DirectChatUi::_context() const
{
    DirectChatRows::Context c;
    c.art = &_art;
    // Without a service the default name stands in, and without a host the art's own size serves
    // as the screen.
    c.admin_name = _chat ? _chat->admin_name() : QString(dchat::DEFAULT_ADMIN_NAME);
    const QSizeF screen = _host ? QSizeF(_host->size()) : L::ART;
    c.list_width = L::place(L::LIST, screen).width() - 20;
    c.px = std::max(9.0, L::text_px(BODY_PX, screen));
    c.hub = _around.hub;
    c.clock = _around.clock;
    return c;
}

// --- rows -----------------------------------------------------------------------------------

int DirectChatUi::row_count() const
{
    // Counts direct children by object name, so the line shown for an empty chat is not included.
    return _rows_box
               ? int(_rows_box
                         ->findChildren<QWidget*>(QString::fromLatin1(DirectChatRows::ROW_NAME),
                                                  Qt::FindDirectChildrenOnly)
                         .size())
               : 0;
}

void DirectChatUi::_rebuild_rows()
{
    if (!_rows) return;
    // takeAt only detaches the layout item; the widget is still a child of the box and has to be
    // deleted too. Deleting at once keeps old rows out of row_count.
    while (_rows->count() > 1) {
        QLayoutItem* item = _rows->takeAt(0);
        delete item->widget();
        delete item;
    }
    // The loop above has already deleted this label. A stale pointer here would make _add_row
    // delete it a second time.
    _empty = nullptr;
    const DirectChatRows::Context c = _context();
    const QList<dchat::Message> held = _chat ? _chat->messages() : QList<dchat::Message>{};
    if (held.isEmpty()) {
        _empty = DirectChatRows::empty_line(c);
        _rows->insertWidget(_rows->count() - 1, _empty);
    }
    for (const dchat::Message& m : held)
        _rows->insertWidget(_rows->count() - 1, DirectChatRows::row(m, c));
    _scroll_soon();
}

void DirectChatUi::_add_row(const dchat::Message& m)
{
    if (!_rows) return;
    // The first message replaces the line that stood in for an empty chat.
    if (_empty) {
        _rows->removeWidget(_empty);
        delete _empty;
        _empty = nullptr;
    }
    _rows->insertWidget(_rows->count() - 1, DirectChatRows::row(m, _context()));
    _scroll_soon();
}

// Two frames later, once the rows have their sizes.
void DirectChatUi::_scroll_soon()
{
    // Pins the list even if the reader had scrolled up, so the range changes that follow also end
    // at the bottom.
    _pin_bottom = true;
    if (_around.clock) {
        // Counted down in _tick, which scrolls when it reaches zero.
        _scroll_frames = 2;
        return;
    }
    // Runs on the next pass of the event loop. Passing this as context drops the call if the
    // object is destroyed first.
    QTimer::singleShot(0, this, [this] {
        if (_scroll)
            _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum());
    });
}

// --- transitions ----------------------------------------------------------------------------

void DirectChatUi::show_chat()
{
    // Opens the window from any state, and may be called when it is already open. Leaving the
    // minimised state also clears the unread count, since the messages are about to be seen.
    if (_minimized) {
        _minimized = false;
        _unread = 0;
    }
    _is_open = true;
    // Closed before _layout, which would otherwise build the pop-up again at its new place.
    _close_popup();
    _info_shown = false;
    if (_window) {
        _info->hide();
        _layout();
        _window->show();
        _window->raise();
    }
    // Installed on the application so that Escape is seen whichever widget has the focus.
    // Installing it again while open does not double it.
    if (qApp) qApp->installEventFilter(this);
    _refresh_pill();
    // Rows are made afresh from the service's list, which brings in messages that came while the
    // window was hidden and applies the current text size.
    _rebuild_rows();
    _enable();
}

void DirectChatUi::hide_chat()
{
    // A second call does nothing, so the service is not told twice.
    if (!_is_open) return;
    _is_open = false;
    _close_popup();
    if (_window) {
        // Leaves no keyboard focus in a line that is no longer visible.
        if (_input) _input->clearFocus();
        _window->hide();
    }
    if (qApp) qApp->removeEventFilter(this);
    // The service hears of the hiding only while the chat is still running.
    if (!ended() && _chat) _chat->hide();
}

void DirectChatUi::minimize()
{
    // An ended chat is closed outright, because there is nothing to come back to through the pill.
    if (ended()) {
        hide_chat();
        return;
    }
    hide_chat();
    _minimized = true;
    // Unread messages are counted from the moment of minimising.
    _unread = 0;
    _refresh_pill();
}

void DirectChatUi::reopen()
{
    _minimized = false;
    _unread = 0;
    // Marks the next chat_arrived as the answer to ask. If the player minimises again before it
    // comes, _on_chat still opens the window and does not count the messages as unread.
    _reopening = true;
    // The held messages are shown at once, without waiting for the service to answer.
    show_chat();
    if (_chat) _chat->ask();
}

void DirectChatUi::open_channel()
{
    // Hidden, not minimised, so this step does not bring up the pill.
    hide_chat();
    if (_around.open_news) _around.open_news();
}

void DirectChatUi::_refresh_pill()
{
    if (!_pill) return;
    // The pill needs both conditions: it goes as soon as the chat ends, even if the flag is still
    // set.
    const bool shown = _minimized && !ended();
    _pill->setVisible(shown);
    if (!shown) return;
    _pill->raise();
    QRectF community;
    if (_host) {
        // Looked up once: the pill is placed every frame while it shows.
        if (!_community)
            _community = _host->findChild<QWidget*>(QString::fromLatin1(COMMUNITY_BUTTON));
        const QWidget* button = _community;
        // Converted to the host's coordinates, in which the pill is placed. If the button is
        // absent or hidden the rectangle stays empty and the pill uses its own corner.
        if (button && button->isVisible())
            community = QRectF(button->mapTo(_host, QPoint(0, 0)), QSizeF(button->size()));
    }
    // The clock gives seconds and the pill wants milliseconds. Without a clock the time stays 0,
    // so an unread pill rests at opacity 0.75.
    _pill->refresh(_unread, _around.clock ? _around.clock->elapsed() * 1000.0 : 0.0, community);
}

void DirectChatUi::_enable()
{
    const bool on = !ended();
    if (_input) {
        // Read-only and not disabled, so text already typed can still be selected.
        _input->setReadOnly(!on);
        _input->setPlaceholderText(QString::fromLatin1(on ? PLACEHOLDER : PLACEHOLDER_ENDED));
    }
    // These are null when there was no host to build in.
    for (QPushButton* b : {_plus, _emote, _send})
        if (b) b->setEnabled(on);
}

// --- writing --------------------------------------------------------------------------------

void DirectChatUi::send_current()
{
    if (!_input) return;
    // Input of spaces alone becomes empty and is dropped without a flash.
    const QString text = _input->text().trimmed();
    if (text.isEmpty() || ended()) return;
    _close_popup();
    // A refused send keeps what was typed, so it can go again.
    if (!_chat || !_chat->send_text(text)) {
        _flash(QString::fromUtf8(NOT_SENT));
        return;
    }
    _input->clear();
}

void DirectChatUi::send_emote(const QString& id, const QString& label)
{
    if (ended()) return;
    _close_popup();
    if (!_chat || !_chat->send_emote(id, label)) _flash(QString::fromUtf8(NOT_SENT));
}

void DirectChatUi::send_quick(const QString& text)
{
    // The input line is left alone, so a draft survives sending a ready-made message.
    if (ended()) return;
    _close_popup();
    if (!_chat || !_chat->send_text(text)) _flash(QString::fromUtf8(NOT_SENT));
}

void DirectChatUi::toggle_popup(const QString& kind)
{
    // A second press on the same button closes its pop-up; a press on the other button switches to
    // that one.
    if (_popup_kind == kind) {
        _close_popup();
        return;
    }
    _close_popup();
    // Tested after the closing, so an old pop-up goes even when a new one may not open.
    if (ended() || !_is_open) return;
    _open_popup(kind);
}

void DirectChatUi::_close_popup()
{
    _popup_kind.clear();
    if (_popup) {
        _popup->hide();
        // Deletion waits for the event loop because this can run inside a click on one of the
        // pop-up's own buttons, through send_quick or send_emote.
        _popup->deleteLater();
        _popup = nullptr;
    }
}

void DirectChatUi::_open_popup(const QString& kind)
{
    if (!_window || !_host) return;
    // The old pop-up is removed here and not through _close_popup, because _layout passes
    // _popup_kind itself as kind and clearing it would empty the argument.
    if (_popup) {
        _popup->hide();
        _popup->deleteLater();
    }
    _popup_kind = kind;
    const QSizeF screen = _host->size();
    const int px = std::max(9, int(L::text_px(BODY_PX, screen)));
    _popup = new QFrame(_window);
    _popup->setObjectName(QString::fromLatin1(POPUP_NAME));
    _popup->setStyleSheet(QStringLiteral(
        "QFrame#DirectChatPopup { background: rgba(13, 20, 36, 245); border: 2px solid #f2c66d;"
        " border-radius: 12px; }"
        "QPushButton { color: #f1e6c8; background: #1d2f5c; border: 1px solid #4a6aa8;"
        " border-radius: 8px; padding: 6px 10px; text-align: left; }"
        "QPushButton:hover { background: #2c4478; }"));
    auto* col = new QVBoxLayout(_popup);
    col->setContentsMargins(px / 2 + 4, px / 2 + 4, px / 2 + 4, px / 2 + 4);
    const bool quick = kind == QLatin1String(QUICK);
    col->addWidget(
        plain(quick ? QStringLiteral("MENSAGENS RÁPIDAS") : QStringLiteral("SEUS EMOTES"),
              platform::Fonts::title_font(int(px * 0.85)), "#f2c66d", _popup));
    if (quick) {
        for (const char* text : QUICK_MESSAGES) {
            auto* b = new QPushButton(QString::fromUtf8(text), _popup);
            b->setFont(platform::Fonts::body_font(px));
            b->setFocusPolicy(Qt::NoFocus);
            const QString t = QString::fromUtf8(text);
            connect(b, &QPushButton::clicked, this, [this, t] { send_quick(t); });
            col->addWidget(b);
        }
    } else {
        // Without a wallet the list is empty, and the catalogue decides what that still offers.
        const QStringList owned = _around.wallet ? _around.wallet->owned_items() : QStringList{};
        const auto emotes = economy::CrownStoreCatalog::my_emotes(owned);
        if (emotes.isEmpty()) {
            col->addWidget(plain(QString::fromUtf8(NO_EMOTES), platform::Fonts::body_font(px),
                                 "#a99c80", _popup));
        } else {
            auto* grid = new QGridLayout;
            for (int i = 0; i < emotes.size(); ++i) {
                const auto& e = emotes[i];
                auto* b = new QPushButton(_popup);
                b->setFocusPolicy(Qt::NoFocus);
                b->setToolTip(e.text);
                b->setMinimumHeight(int(px * 2.4));
                auto* line = new QHBoxLayout(b);
                line->setContentsMargins(4, 2, 8, 2);
                emote::EmoteFx* fx = emote::EmoteFx::make(e.id, int(px * 1.8), b);
                // The picture and the label lie over the button, so both must let the click
                // through to it.
                fx->setAttribute(Qt::WA_TransparentForMouseEvents);
                if (_around.clock) fx->bind_clock(_around.clock);
                line->addWidget(fx);
                line->addWidget(
                    plain(e.text, platform::Fonts::body_font(int(px * 0.8)), "#f1e6c8", b));
                line->addStretch(1);
                // Captures copies of the id and text, since the emotes list is gone by the time of
                // the click.
                connect(b, &QPushButton::clicked, this,
                        [this, id = e.id, text = e.text] { send_emote(id, text); });
                // Fills two columns row by row: index 3 lands in row 1, column 1.
                grid->addWidget(b, i / 2, i % 2);
            }
            col->addLayout(grid);
        }
    }
    _popup->adjustSize();
    // Above its button, inside the list's width.
    const QRectF list = L::place(L::LIST, screen);
    const QRectF button = L::place(quick ? L::PLUS : L::EMOTE, screen);
    // The height is capped so that the pop-up stays on the screen. With the button's top at 600, a
    // wish for 700 becomes 592 and the pop-up starts at 2, leaving 6 above the button.
    QSizeF size = _popup->sizeHint();
    size.setWidth(std::min(size.width(), list.width()));
    size.setHeight(std::min(size.height(), button.top() - 8));
    double x = quick ? button.left() : button.right() - size.width();
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    x = std::clamp(x, list.left(), std::max(list.left(), list.right() - size.width()));
    _popup->setGeometry(QRectF(QPointF(x, button.top() - 6 - size.height()), size).toAlignedRect());
    _popup->show();
    _popup->raise();
}

void DirectChatUi::toggle_info()
{
    // The flag changes even when no panel was built, so the two are kept in step only where there
    // is one.
    _info_shown = !_info_shown;
    if (!_info) return;
    _info->setVisible(_info_shown);
    if (_info_shown) _info->raise();
}

// --- the flash and the frame ----------------------------------------------------------------

void DirectChatUi::_flash(const QString& text)
{
    // Zero starts the flash from full opacity, also when one is already showing; a negative value
    // means none is.
    _flash_t = 0;
    if (!_flash_label) return;
    _flash_label->setText(text);
    _flash_label->setStyleSheet(
        QStringLiteral("color: #ffe6e0; background: rgba(120, 20, 28, 220); border-radius: 8px;"));
    _flash_label->show();
    _flash_label->raise();
}

QString DirectChatUi::flash_text() const
{
    // The label keeps its old text after hiding, so the timer decides whether there is a flash to
    // report.
    return _flash_t >= 0 && _flash_label ? _flash_label->text() : QString();
}

double DirectChatUi::flash_opacity() const
{
    // Full for FLASH_S seconds, then falling evenly to 0 over FLASH_FADE_S; halfway through the
    // fade it is 0.5.
    if (_flash_t < 0) return 0;
    if (_flash_t <= FLASH_S) return 1;
    return std::max(0.0, 1.0 - (_flash_t - FLASH_S) / FLASH_FADE_S);
}

void DirectChatUi::_tick(double delta)
{
    if (_flash_t >= 0) {
        _flash_t += delta;
        const double a = flash_opacity();
        if (a <= 0) {
            // Back to the idle value, so later ticks skip this block.
            _flash_t = -1;
            if (_flash_label) _flash_label->hide();
        } else if (_flash_label) {
            // The fade is written into the colours themselves: at opacity 0.5 the text's alpha is
            // 127 and the background's 110.
            _flash_label->setStyleSheet(
                QStringLiteral("color: rgba(255, 230, 224, %1); background: rgba(120, 20, 28, %2);"
                               " border-radius: 8px;")
                    .arg(int(255 * a))
                    .arg(int(220 * a)));
        }
    }
    // Set to 2, it drops to 1 on the first tick and scrolls on the second.
    if (_scroll_frames > 0 && --_scroll_frames == 0 && _scroll)
        _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum());
    // Repeated each frame for the pulse, and so that the pill follows the community button if it
    // moves or hides.
    if (_minimized) _refresh_pill();
}

void DirectChatUi::_cue(const dchat::Message& m)
{
    // The name reported by cue_played is picked by the same test as the sample, so the two agree.
    const char* name = m.gift ? CUE_GIFT : CUE_PLAIN;
    const audio::SamplePtr& s = m.gift ? _gift_cue : _plain_cue;
    // The gift's sound only when it is there; the move sound always.
    if (m.gift && !s) return;
    ui_kit::ModeSound::play(_stage, s, CUE_DB, CUE_PITCH);
    emit cue_played(QString::fromLatin1(name));
}

// --- the server's messages ------------------------------------------------------------------

void DirectChatUi::_on_chat(int before)
{
    // Handles the arrival of a whole chat. While minimised the window stays down: messages from
    // index before onwards are the new ones, so with before at 3 and 5 held, items 3 and 4 are
    // looked at. Only the administrator's raise the count and sound.
    if (_minimized && !_reopening) {
        const QList<dchat::Message>& held = _chat->messages();
        for (int i = before; i < held.size(); ++i) {
            if (!held[i].is_admin()) continue;
            ++_unread;
            _cue(held[i]);
        }
        _refresh_pill();
        return;
    }
    // Cleared once the answer has come, so a later arrival while minimised is counted again.
    _reopening = false;
    show_chat();
}

void DirectChatUi::_on_message(const dchat::Message& m)
{
    // One message is handled by state: minimised counts it, open appends its row, and closed opens
    // the window if it is from the administrator. The sound plays for the administrator's messages
    // in all three.
    const bool admin = m.is_admin();
    if (_minimized) {
        if (admin) ++_unread;
        _refresh_pill();
    } else if (!_is_open && admin) {
        // No _add_row here, because show_chat builds its rows from the service's list.
        show_chat();
    } else if (_is_open) {
        _add_row(m);
    }
    if (admin) _cue(m);
}

void DirectChatUi::_on_closed()
{
    // An open window stays up after the end: the newest held message gets its row, and _enable
    // then sets the controls from ended().
    if (_is_open && _chat && !_chat->messages().isEmpty()) _add_row(_chat->messages().last());
    _enable();
    _close_popup();
    // Clearing the flag before the refresh takes the pill away, and _tick stops refreshing it.
    _minimized = false;
    _unread = 0;
    _refresh_pill();
}

void DirectChatUi::_on_failed(const QString& code, const QString& message)
{
    // The service's own wording comes first; the general text serves when it gives none.
    _flash(message.isEmpty() ? QString::fromUtf8(SEND_FAILED) : message);
    // Only this code bears on whether writing is possible, so other failures leave the controls
    // and an open pop-up as they are.
    if (code == dchat::NOT_OPEN) {
        _enable();
        _close_popup();
    }
}

// Another player's chat is never left on the screen: the window and the pill go, unsent.
void DirectChatUi::_on_reset()
{
    // Repeats the steps of hide_chat instead of calling it, because that would call the service's
    // hide.
    _close_popup();
    _is_open = false;
    _minimized = false;
    _unread = 0;
    _reopening = false;
    if (_window) _window->hide();
    if (qApp) qApp->removeEventFilter(this);
    _refresh_pill();
    // Rebuilt even though the window is hidden, so rows of the previous chat do not stay in the
    // list.
    _rebuild_rows();
    _enable();
}

bool DirectChatUi::eventFilter(QObject* watched, QEvent* event)
{
    // Watches two sources: the host for resizes and, while open, the application for Escape. A
    // hidden window is not laid out here because show_chat does that on opening. Returning false
    // lets the host handle its resize as usual.
    if (watched == _host && event->type() == QEvent::Resize) {
        if (_is_open) _layout();
        if (_minimized) _refresh_pill();
        return false;
    }
    // Escape while the window shows is the chat's: the pop-up, then the panel, then minimise.
    if (_is_open && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Each press undoes one layer, so Escape with both a pop-up and the panel showing takes
        // three presses to minimise.
        if (!_popup_kind.isEmpty())
            _close_popup();
        else if (_info_shown)
            toggle_info();
        else
            minimize();
        // Swallows the key, so nothing behind the window reacts to the same press.
        return true;
    }
    return false;
}

}  // namespace social
