#include "standin/party_chat_service.h"

#include <QDateTime>

#include "economy/crown_store_catalog.h"
#include "protocol/fields.h"
#include "protocol/party.h"
#include "protocol/party_chat.h"
#include "protocol/text.h"
#include "standin/crown_shop.h"
#include "standin/party_service.h"

namespace standin {

namespace chat = protocol::party_chat;

namespace {

constexpr int SEATS = PartyRoom::SEATS;

}  // namespace

PartyChatService::PartyChatService(PartyService& tables, CrownShop& shop, Sender send)
    : _tables(tables), _shop(shop), _send(std::move(send))
{
    _rate.configure(BURST, PER_MINUTE, 60 * 1000);
    now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

QList<QLatin1StringView> PartyChatService::prefixes() const
{
    // "party_chat" covers the sync too; the emote is a whole name of its own.
    return {chat::PREFIX, chat::EMOTE};
}

bool PartyChatService::answer(const Call& call)
{
    if (call.type != chat::SYNC && call.type != chat::SEND && call.type != chat::EMOTE)
        return false;
    _prune();
    const QString room_id = chat::room_of(call.message);
    const PartyRoom* room = room_id.isEmpty() ? nullptr : _tables.room(room_id);
    const int seat = room && !call.link.user_id.isEmpty() ? room->seat_of(call.link.user_id) : -1;
    // The seat must be held by this very link: a seat given up, or resumed elsewhere, speaks
    // no more from here.
    if (seat < 0 || !room->seats()[seat].person() || room->seats()[seat].socket != call.socket) {
        call.reply(chat::write_error(room_id, QStringLiteral("Você não está nesta mesa.")));
        return true;
    }
    if (call.type == chat::SYNC) {
        chat::History h{room_id, {}};
        for (const Kept& k : _history.value(room_id))
            if (sees(k.seat, k.to, seat))
                h.messages.append(*chat::read_line(_line_for(room_id, k, seat)));
        call.reply(chat::write(h));
        return true;
    }
    const auto refuse = [&](const QString& text) {
        call.reply(chat::write_error(room_id, text));
        return true;
    };
    Kept line;
    line.seat = seat;
    line.nickname = room->seats()[seat].name;
    if (call.type == chat::SEND) {
        const auto sent = chat::read_send(call.message);
        if (!sent) return refuse(QStringLiteral("Mensagem inválida."));
        const QString text = sent->text.trimmed();
        if (text.isEmpty() || text.size() > chat::MAX_TEXT)
            return refuse(QStringLiteral("Mensagem vazia ou longa demais (máx. %1 caracteres).")
                              .arg(chat::MAX_TEXT));
        // Refused whole, so the sender sees at once what was wrong: a line break would let one
        // line pose as several, a bidi override turn it around, and a text of only invisible
        // characters would be a line that says nothing.
        if (!protocol::text::fit(text))
            return refuse(QStringLiteral("A mensagem tem caracteres que não podem ser enviados."));
        if (sent->to == chat::TO_ALLY && room->game() != protocol::party::GAME_MARCHA)
            return refuse(QStringLiteral("Esta mesa não tem canal de aliado."));
        line.text = text;
        line.to = sent->to;
    } else {
        const auto asked = chat::read_emote(call.message);
        const QString id = asked ? asked->id : QString();
        for (const auto& e :
             economy::CrownStoreCatalog::my_emotes(_shop.owned(call.link.user_id))) {
            if (e.id == id) {
                line.text = e.text;
                line.emote = e.id;
                break;
            }
        }
        if (line.emote.isEmpty())
            return refuse(QStringLiteral("Esse emote não está disponível para você."));
        line.to = QString(chat::TO_ALL);
    }
    // Counted only once it would be delivered, so refused input costs no quota.
    if (!_rate.allow(call.link.user_id, now_ms()))
        return refuse(QStringLiteral("Calma! Espere um pouco antes de mandar outra mensagem."));
    _deliver(*room, std::move(line));
    return true;
}

bool PartyChatService::sees(int sender, const QString& to, int viewer)
{
    if (to != chat::TO_ALLY) return true;
    return viewer == sender || viewer == (sender + 2) % SEATS;
}

QJsonObject PartyChatService::_line_for(const QString& room_id, const Kept& line, int viewer) const
{
    return chat::write(chat::Line{room_id, (line.seat - viewer + SEATS) % SEATS, line.nickname,
                                  line.text, line.to, line.emote});
}

void PartyChatService::_deliver(const PartyRoom& room, Kept line)
{
    QList<Kept>& kept = _history[room.id()];
    kept.append(line);
    while (kept.size() > KEPT) kept.removeFirst();
    for (int viewer = 0; viewer < SEATS; ++viewer) {
        const PartySeat& s = room.seats()[viewer];
        if (s.person() && s.socket && sees(line.seat, line.to, viewer))
            _send(s.socket, _line_for(room.id(), line, viewer));
    }
}

void PartyChatService::_prune()
{
    // A table the service let go of takes its chat with it.
    for (auto it = _history.begin(); it != _history.end();) {
        if (!_tables.room(it.key()))
            it = _history.erase(it);
        else
            ++it;
    }
}

}  // namespace standin
