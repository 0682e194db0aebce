/*
 * Keeps the chat log of one bound match and decides how each line reaches the player. bind and
 * bind_local set the match id and colour that the other methods work with. Online, text and emotes
 * go out through the account's link and come in through take; in the practice chat, both the
 * player's and the computer's lines are built in the server's format and handed straight to
 * _receive. Both ways therefore share the same log limit, muting, bubbles and unread count. setup
 * has to run before the panel can be used.
 */
#include "social/match_chat.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>

#include "account/account_service.h"
#include "economy/crown_store_catalog.h"
#include "platform/canvas_layer.h"
#include "player/wallet.h"
#include "protocol/chat.h"
#include "social/chat_input.h"
#include "social/chat_reactions.h"
#include "social/emote_prefs.h"

namespace social {

namespace chat = protocol::chat;

namespace {

// A missing key or a value that is not a string gives an empty string, which callers read as "not
// there".
QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

MatchChat::MatchChat(QObject* parent) : QObject(parent)
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    toggle_button = new QPushButton(QStringLiteral("CHAT"));
    toggle_button->setObjectName(QString::fromLatin1(TOGGLE_NAME));
    toggle_button->hide();
    connect(toggle_button, &QPushButton::clicked, this, [this] { set_mobile_open(!open_mobile); });
    random = [] { return QRandomGenerator::global()->generateDouble(); };
    emotes_on = [] { return EmotePrefs::enabled(); };
    // Switched anywhere (the hub's settings, a match menu): the reactions follow.
    connect(EmotePrefs::notifier(), &emote::EmotePrefs::changed, this, [this] { emotes_pref_changed(); });
    _gather.setInterval(1000);
    connect(&_gather, &QTimer::timeout, this, &MatchChat::_gather_buttons);
    _scroll_later.setSingleShot(true);
    _scroll_later.setInterval(16);
    // The scroll bar's maximum is read when the timer fires, not when the line is added, so the
    // list has had time to grow.
    connect(&_scroll_later, &QTimer::timeout, this, [this] {
        if (scroll) scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
    _since.start();
}

MatchChat::~MatchChat()
{
    // The stage reparents the button into its action bar; it leaves with its parent then.
    if (toggle_button && !toggle_button->parent()) delete toggle_button;
    // A guarded pointer, so it is already null if its parent deleted it first.
    if (_picker_backdrop && !_picker_backdrop->parent()) delete _picker_backdrop;
}

void MatchChat::setup(account::AccountService* account, const player::Wallet* wallet)
{
    _account = account;
    _wallet = wallet;
    _build();
}

QStringList MatchChat::_owned() const
{
    return _wallet ? _wallet->owned_items() : QStringList();
}

// False when the account is gone or the link refuses the message; the senders below answer that
// with the NO_LINK text.
bool MatchChat::_send(const QJsonObject& msg)
{
    return _account && _account->send_server(msg);
}

// ---------------------------------------------------------------- binding

void MatchChat::bind(const QString& match_id, const QString& color)
{
    local_mode = false;
    if (report_button) report_button->show();
    _active = true;
    // Binding again to the same match, as after a lost link, keeps the log, the mute, the report
    // and the unread count; a new id starts them afresh.
    if (match_id != _match_id) {
        _match_id = match_id;
        muted = false;
        reported = false;
        unread_count = 0;
        messages.clear();
        _rebuild();
    }
    _my_color = color;
    if (status) status->hide();
    _refresh_labels();
    open_mobile = false;
    if (panel) panel->show();
    // Gathers once right away, since the timer's first tick is a second off. A timer already
    // running is left alone.
    if (_phone && !_gather.isActive()) {
        _gather_buttons();
        _gather.start();
    }
    // Should a history message follow, take replaces the log with it rather than appending, so
    // lines already here are not doubled.
    _send(chat::write_about(chat::SYNC, _match_id));
}

void MatchChat::bind_local(const QString& bot_name, const QString& human_color)
{
    local_mode = true;
    local_name = bot_name.isEmpty() ? QStringLiteral("Computador") : bot_name;
    _active = true;
    // A fresh id for each practice chat, such as "local_5230"; a delayed bot answer compares it to
    // tell whether its chat is still the current one.
    _match_id = QStringLiteral("local_") + QString::number(_local_stamp());
    _my_color = human_color;
    muted = false;
    unread_count = 0;
    messages.clear();
    _rebuild();
    if (status) status->hide();
    if (report_button) report_button->hide();
    open_mobile = false;
    if (panel) panel->show();
    _refresh_labels();
    if (_phone && !_gather.isActive()) {
        _gather_buttons();
        _gather.start();
    }
    // Last of the steps that touch the log: the greeting needs the new id and colour, and clearing
    // the messages after it would wipe it.
    _bot_say(QString::fromUtf8(BOT_GREETING), QString());
    emit layout_needed();
}

// A line of the practice chat's computer, as the server would send it.
// Milliseconds since the chat was made (with the stage, at start-up), strictly rising between
// two bot chats, so a late answer of one can never land in the next even when both start
// within one millisecond.
qint64 MatchChat::_local_stamp()
{
    // With 100 as the last stamp, an elapsed time of 100 gives 101 and one of 250 gives 250.
    _last_stamp = std::max(_last_stamp + 1, _since.elapsed());
    return _last_stamp;
}

void MatchChat::_bot_say(const QString& text, const QString& emote)
{
    // The computer plays the other colour, which makes _receive treat its lines as the opponent's.
    const QString from =
        _my_color == QLatin1String("w") ? QStringLiteral("b") : QStringLiteral("w");
    _receive(chat::write(chat::Line{_match_id, from, local_name, text, emote}));
}

void MatchChat::unbind()
{
    // The match id and the log stay, so binding to the same online match again picks up where it
    // left off. Turning local_mode off also drops a bot answer still on its timer.
    _active = false;
    local_mode = false;
    open_mobile = false;
    _gather.stop();
    if (panel) panel->hide();
    if (restore_button) restore_button->hide();
    if (input) input->clearFocus();
}

// ---------------------------------------------------------------- receiving

void MatchChat::take(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    if (!type.startsWith(chat::PREFIX)) return;
    // A message without a match id belongs to the bound match.
    if (msg.contains(QLatin1String("match_id")) && chat::match_of(msg) != _match_id) return;
    // Before the first binding, a message that names no match would pass the check above.
    if (_match_id.isEmpty()) return;
    if (type == chat::MSG) {
        _receive(msg);
    } else if (type == chat::HISTORY) {
        messages.clear();
        // Entries that are not objects are skipped.
        for (const QJsonValue& v : msg.value(QLatin1String("messages")).toArray())
            if (v.isObject()) messages.append(v.toObject());
        _rebuild();
    } else if (type == chat::ERROR) {
        const QString text = str(msg, "message");
        _show_status(text.isEmpty() ? QString::fromUtf8(SEND_FAILED) : text);
    } else if (type == chat::REPORT_OK) {
        reported = true;
        _refresh_labels();
        _show_status(QString::fromUtf8(REPORTED_NOTE), QStringLiteral("#c4cbbd"));
    }
}

void MatchChat::_receive(const QJsonObject& record)
{
    messages.append(record);
    // The 81st line pushes out the oldest.
    if (messages.size() > MAX_MESSAGES) messages.removeFirst();
    const bool mine = str(record, "from_color") == _my_color;
    // The hidden line is already in the log, so unmuting brings it back through _rebuild. It
    // raises no bubble and adds nothing to the unread count.
    if (muted && !mine) {
        // Still kept and counted in the note, nothing else.
        _update_note();
        return;
    }
    _add_line(record);
    if (muted) _update_note();  // the oldest kept line may have been one of the hidden
    const QString emote = str(record, "emote");
    const QString text = str(record, "text");
    // An emote gets its banner even with the chat open. A text gets a bubble on phones alone, and
    // just while the chat is closed.
    if (!emote.isEmpty()) {
        show_bubble(text, mine, emote);
    } else if (!in_view() && _phone) {
        show_text_bubble(text, mine, str(record, "nickname"));
    }
    // On larger screens a minimised chat counts the opponent's lines instead of showing a text
    // bubble.
    if (!mine && !in_view() && !_phone) {
        ++unread_count;
        _refresh_labels();
    }
}

bool MatchChat::in_view() const
{
    // isHidden tells whether the panel itself was hidden, whatever its parents do.
    if (!panel || panel->isHidden()) return false;
    return _phone ? open_mobile : !minimized;
}

// ---------------------------------------------------------------- sending

void MatchChat::send_current()
{
    if (!input) return;
    const QString text = input->text().trimmed();
    if (text.isEmpty() || _match_id.isEmpty()) return;
    // Counted in UTF-16 units after trimming: 200 pass and 201 are refused, with the text left in
    // the field. An emoji may count as two.
    if (text.size() > MAX_TEXT) {
        _show_status(QString::fromUtf8(TOO_LONG).arg(MAX_TEXT));
        return;
    }
    if (local_mode) {
        _post_local(text, {});
        input->clear();
        return;
    }
    // The field is cleared once the link takes the message, so a failed send loses nothing. The
    // line is not added to the log here; online lines enter through take.
    if (_send(chat::write(chat::Send{_match_id, text}))) {
        input->clear();
        status->hide();
    } else {
        _show_status(QString::fromUtf8(NO_LINK));
    }
}

void MatchChat::send_emote(const QString& id)
{
    if (_match_id.isEmpty()) return;
    if (local_mode) {
        // The practice chat needs the emote's text as well as its id, so it is looked up among
        // those the player may use. An id not found there posts nothing.
        for (const auto& e : economy::CrownStoreCatalog::my_emotes(_owned())) {
            if (e.id == id) {
                _post_local(e.text, e.id);
                break;
            }
        }
        if (emote_row) emote_row->hide();
        return;
    }
    if (_send(chat::write(chat::Emote{_match_id, id}))) {
        if (emote_row) emote_row->hide();
        status->hide();
    } else {
        _show_status(QString::fromUtf8(NO_LINK));
    }
}

void MatchChat::_post_local(const QString& text, const QString& emote)
{
    _receive(chat::write(chat::Line{_match_id, _my_color, QStringLiteral("Você"), text, emote}));
    _bot_answer(!emote.isEmpty());
}

void MatchChat::_bot_answer(bool after_emote)
{
    // The computer answers about 80% of emotes and 40% of texts: a draw of 0.5 answers an emote
    // but not a text.
    if (random() >= (after_emote ? 0.8 : 0.4)) return;
    const auto& free = economy::CrownStoreCatalog::FREE_EMOTES;
    // A second draw picks the emote: out of 4, 0.6 would give index 2. The min keeps a replaced
    // random that returns 1.0 within the list.
    const auto pick = free[std::min<size_t>(free.size() - 1, size_t(random() * double(free.size())))];
    const QString id = _match_id;
    QTimer::singleShot(bot_delay_ms, this, [this, id, pick] {
        // The chat may have been closed or bound anew during the delay; the late answer is then
        // dropped.
        if (!local_mode || _match_id != id) return;
        _bot_say(pick.second.toString(), pick.first.toString());
    });
}

void MatchChat::toggle_mute()
{
    muted = !muted;
    _refresh_labels();
    // Muted lines are kept in the log, so the list is drawn again from it to hide or restore them.
    _rebuild();
}

void MatchChat::report()
{
    // reported turns true in take, once the server confirms, so a report that failed to go out can
    // be tried again.
    if (reported || _match_id.isEmpty() || local_mode) return;
    _send(chat::write_about(chat::REPORT, _match_id));
}

// ---------------------------------------------------------------- folding

void MatchChat::set_minimized(bool value)
{
    minimized = value;
    if (minimized) {
        if (input) input->clearFocus();
    } else {
        // Zeroed before the labels are refreshed, so that they show the new count.
        unread_count = 0;
    }
    _refresh_labels();
    emit layout_needed();
}

void MatchChat::set_mobile_open(bool open)
{
    open_mobile = open;
    if (open) {
        unread_count = 0;
    } else if (input) {
        // Closing takes the focus from the field, so typing no longer goes into a chat out of
        // sight.
        input->clearFocus();
    }
    _refresh_labels();
    emit layout_needed();
}

void MatchChat::_gather_buttons()
{
    QWidget* root = layer ? layer->window() : nullptr;
    if (!root) return;
    for (const char* name : {"Hud_chat", "HudCorner_chat", "Skin_chatbar"}) {
        for (QWidget* w : root->findChildren<QWidget*>(QString::fromLatin1(name))) {
            // This runs again each second while a phone is bound, so buttons already listed are
            // skipped.
            if (std::none_of(chat_buttons.begin(), chat_buttons.end(),
                             [w](const QPointer<QWidget>& p) { return p == w; }))
                chat_buttons.append(w);
        }
    }
    // Buttons destroyed since the last pass have turned into null pointers and are dropped here.
    chat_buttons.removeAll(nullptr);
}

QWidget* MatchChat::anchor() const
{
    if (!_active) return nullptr;
    // The first visible one in gathering order wins, and a button found on an earlier pass comes
    // before later ones. Entries can turn null between passes, hence the check.
    for (const QPointer<QWidget>& w : chat_buttons)
        if (w && w->isVisible()) return w;
    return toggle_button;
}

}  // namespace social
