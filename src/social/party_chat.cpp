/*
 * Runs the table chat for an online room or for a local practice table. bind or bind_local picks
 * the mode and room, and unbind empties both; an empty room_id stops sending and receiving.
 * Online, lines go out through the account service and come back through receive. At a local
 * table, _post builds the same kind of record itself, so both ways meet in _receive, which stores
 * the line, shows reactions, counts unread lines and rebuilds the list. Each binding has a number
 * that lets delayed bot answers notice they are out of date.
 */
#include "social/party_chat.h"

#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

#include "account/account_service.h"
#include "economy/crown_store_catalog.h"
#include "platform/layer_depths.h"
#include "player/wallet.h"
#include "protocol/fields.h"
#include "protocol/party_chat.h"
#include "social/chat_input.h"
#include "social/emote_prefs.h"

namespace social {

namespace wire = protocol::party_chat;

namespace {

QString str(const QJsonObject& o, const char* key)
{
    return o.value(QLatin1String(key)).toString();
}

}  // namespace

PartyChat::PartyChat(QWidget* stage)
    : platform::CanvasLayer(platform::LAYER_TABLE_CHAT, stage),
      _random(QRandomGenerator::global()->generate())
{
    setObjectName(QString::fromLatin1(NODE_NAME));
    // The default preference check; being a plain function member, it can be replaced.
    emotes_on = [] { return EmotePrefs::enabled(); };
    // Created hidden and unbound.
    hide();
}

void PartyChat::setup(account::AccountService* account, const player::Wallet* wallet)
{
    _account = account;
    _wallet = wallet;
    _build();
}

bool PartyChat::_send(const QJsonObject& msg)
{
    // False without an account or when the service reports failure; the send methods turn that
    // into the no-link status.
    return _account && _account->send_server(msg);
}

QList<QPair<QString, QString>> PartyChat::emotes() const
{
    QList<QPair<QString, QString>> out;
    for (const auto& e :
         economy::CrownStoreCatalog::my_emotes(_wallet ? _wallet->owned_items() : QStringList()))
        out.append({e.id, e.text});
    return out;
}

// ---------------------------------------------------------------- binding

void PartyChat::bind(const QString& room, const QString& game_name, const QStringList& seat_names)
{
    local = false;
    // A bot answer still waiting from an earlier table compares this number and drops itself.
    ++_binding;
    // Binding the same room again keeps its lines and unread count; another room starts empty. The
    // test needs the old room_id, so it comes before the assignment.
    if (room != room_id) {
        messages.clear();
        unread = 0;
    }
    room_id = room;
    game = game_name;
    names = seat_names;
    // Only MARCHA REAL has partners; there the channel chosen last stays.
    const bool teams = game == QLatin1String("marcha");
    if (!teams) to = QString(wire::TO_ALL);
    if (channel_row) channel_row->setVisible(teams);
    _set_title();
    _apply_theme();
    show();
    // Above the table screens, below whatever lies higher.
    restack(parentWidget());
    _rebuild();
    // Sent last, once room_id is set, since receive drops messages for any other room. A history
    // message replaces the whole list, so lines kept from before are not doubled.
    _send(wire::write_sync(room_id));
}

void PartyChat::bind_local(const QString& game_name, const QStringList& seat_names)
{
    local = true;
    ++_binding;
    room_id = QStringLiteral("local:") + game_name;
    // Unlike bind, this clears the lines even when the same game is bound again.
    messages.clear();
    unread = 0;
    game = game_name;
    names = seat_names;
    to = QString(wire::TO_ALL);
    if (channel_row) channel_row->hide();
    _set_title();
    _apply_theme();
    show();
    restack(parentWidget());
    _rebuild();
}

void PartyChat::unbind()
{
    local = false;
    ++_binding;
    dock_rect = QRect();
    dock_icon = false;
    blocked = false;
    room_id.clear();
    hide();
    opened = false;
    messages.clear();
    unread = 0;
    if (input) input->clearFocus();
    if (status) status->hide();
    _rebuild();
}

void PartyChat::set_open(bool open)
{
    opened = open;
    if (open) {
        unread = 0;
        _fill_emotes();
        // Once the frame's work is done, so the click that opened it does not take it back.
        QTimer::singleShot(0, this, [this] {
            // Looked at again when the timer fires, because the chat may have been closed or
            // hidden in the meantime.
            if (opened && input && input->isVisible()) input->setFocus(Qt::OtherFocusReason);
        });
    } else if (input) {
        input->clearFocus();
    }
    _rebuild();
}

void PartyChat::set_to(const QString& channel)
{
    // Only an online MARCHA REAL table has the partner channel.
    const bool teams = game == QLatin1String("marcha") && !local;
    // Any other value, or a table without partners, falls back to everyone.
    to = teams && channel == wire::TO_ALLY ? QString(wire::TO_ALLY) : QString(wire::TO_ALL);
    _style_channels();
}

void PartyChat::set_blocked(bool value)
{
    if (value == blocked) return;
    blocked = value;
    lay_out();
}

void PartyChat::set_dock(const QRect& rect, bool icon)
{
    if (rect == dock_rect && icon == dock_icon) return;
    dock_rect = rect;
    dock_icon = icon;
    lay_out();
}

// ---------------------------------------------------------------- receiving

void PartyChat::receive(const QJsonObject& msg)
{
    const QString type = protocol::type_of(msg);
    // A local table takes nothing from the network; its lines come only from _post.
    if (!type.startsWith(wire::PREFIX) || room_id.isEmpty() || local) return;
    if (wire::room_of(msg) != room_id) return;
    if (type == wire::MSG) {
        _receive(msg);
    } else if (type == wire::HISTORY) {
        messages.clear();
        for (const QJsonValue& v : msg.value(QLatin1String("messages")).toArray())
            if (v.isObject()) messages.append(v.toObject());
        while (messages.size() > MAX_MESSAGES) messages.removeFirst();
        _rebuild();
    } else if (type == wire::ERROR) {
        _show_status(str(msg, "message"));
    }
}

void PartyChat::_receive(const QJsonObject& record)
{
    messages.append(record);
    while (messages.size() > MAX_MESSAGES) messages.removeFirst();
    const bool phone_layout = _phone();
    // An emote is passed to show_emote whether the chat is open or not. A text gets a bubble only
    // on a phone with the chat closed, where no list shows it.
    if (!str(record, "emote").isEmpty())
        show_emote(record);
    else if (!opened && phone_layout)
        show_text_bubble(record);
    // Seat 0 is the player's own, and a record without from_seat also counts as 0. A line from
    // seat 2 with the chat closed adds one on the desktop and nothing on a phone, where the bubble
    // stands in.
    if (!opened && record.value(QLatin1String("from_seat")).toInt() != 0 && !phone_layout) ++unread;
    _rebuild();
}

// ---------------------------------------------------------------- sending

void PartyChat::send_current()
{
    if (!input) return;
    const QString text = input->text().trimmed();
    if (text.isEmpty() || room_id.isEmpty()) return;
    if (local) {
        // No bot answers a text.
        _post(0, text, {});
        input->clear();
        return;
    }
    // The field is cleared only after a successful send, so a failed one leaves the text there to
    // try again. The text is trimmed first and then cut to MAX_TEXT.
    if (_send(wire::write(wire::Send{room_id, text.left(MAX_TEXT), to}))) {
        input->clear();
        status->hide();
    } else {
        _show_status(QString::fromUtf8(NO_LINK));
    }
}

void PartyChat::send_emote(const QString& id)
{
    if (room_id.isEmpty()) return;
    if (local) {
        // The id itself is the fallback text when the emote is not among the owned ones.
        QString phrase = id;
        for (const auto& [eid, text] : emotes())
            if (eid == id) phrase = text;
        _post(0, phrase, id);
        _bot_answer();
        return;
    }
    if (!_account) return;
    if (_send(wire::write(wire::Emote{room_id, id})))
        status->hide();
    else
        _show_status(QString::fromUtf8(NO_LINK));
}

// A line of the practice table, as the server would send it (no channel: there is none).
void PartyChat::_post(int seat, const QString& text, const QString& emote)
{
    // A seat beyond the known names is called "Bot".
    const QString nickname = seat < names.size() ? names[seat] : QStringLiteral("Bot");
    _receive(wire::write(wire::Line{room_id, seat, nickname, text, {}, emote}));
}

void PartyChat::_bot_answer()
{
    // Needs at least one seat besides the player's. generateDouble is at least 0 and below 1, so
    // BOT_CHANCE is the share of emotes that get an answer.
    if (names.size() < 2 || _random.generateDouble() >= BOT_CHANCE) return;
    const int wait = BOT_MIN_MS + int(_random.generateDouble() * (BOT_MAX_MS - BOT_MIN_MS));
    const int binding = _binding;
    QTimer::singleShot(wait, this, [this, binding] {
        if (!local || binding != _binding) return;
        const auto& free = economy::CrownStoreCatalog::FREE_EMOTES;
        const auto& pick = free[_random.bounded(quint32(free.size()))];
        // bounded leaves out its upper limit: four names give seats 1 to 3, two names always seat
        // 1, and seat 0 is never picked.
        const int seat =
            1 + int(_random.bounded(quint32(std::min<qsizetype>(3, names.size() - 1))));
        _post(seat, pick.second.toString(), pick.first.toString());
    });
}

void PartyChat::_show_status(const QString& text)
{
    if (!status) return;
    status->setText(text);
    status->setVisible(!text.isEmpty());
    // Showing or hiding the status line changes the room left for the rest, so the chat is laid
    // out again; an empty text hides the line.
    lay_out();
}

}  // namespace social
