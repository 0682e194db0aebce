/*
 * Decides who may enter the voice channel of a match, hands out the tokens and tells the other
 * players who came and went. _place() checks a request against the seats as they stand at that
 * moment, and its result feeds the grant, the refusal and the notices. Three maps have to change
 * together: _in_voice holds the seats in voice, _kinds supplies the kind that renew and leave
 * requests do not carry, and _held tells what a link must be taken out of when it closes.
 */
#include "standin/voice_service.h"

#include <QRandomGenerator>

#include "protocol/fields.h"
#include "protocol/voice.h"
#include "standin/party_room.h"
#include "standin/party_service.h"

namespace standin {

namespace wire = protocol::voice;

namespace {

// A token nobody can guess: 24 random bytes from the system's source.
QString fresh_token()
{
    // 24 bytes make exactly 32 base64 characters, so dropping the padding loses nothing.
    QByteArray bytes(24, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    return QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

}  // namespace

VoiceService::VoiceService(MatchEngine& matches, PartyService& tables, Sender send)
    : _matches(matches), _tables(tables), _send(std::move(send))
{
}

QList<QLatin1StringView> VoiceService::prefixes() const
{
    return {wire::PREFIX};
}

bool VoiceService::answer(const Call& call)
{
    if (call.type == wire::JOIN)
        _join(call);
    else if (call.type == wire::RENEW)
        _renew(call);
    else if (call.type == wire::LEAVE)
        _leave(call);
    else
        return false;
    return true;
}

// The code and text start as the refusal of a stranger and keep those values on success too, so
// callers must look at the returned place first. A finished match still yields a place, with over
// set, because leaving needs one.
std::optional<VoiceService::Place> VoiceService::_place(const Call& call, const QString& kind,
                                                        const QString& match_id, QString* code,
                                                        QString* text) const
{
    *code = QStringLiteral("not_player");
    *text = QStringLiteral("Você não está nesta partida.");
    if (match_id.isEmpty()) return std::nullopt;
    Place place;
    place.kind = kind;
    if (kind == wire::RANKED || kind == wire::CASUAL) {
        const ChessMatch* m = _matches.match(match_id);
        const MatchEngine::Peer peer = peer_of ? peer_of(call.link) : MatchEngine::Peer{};
        // The kind claimed must be the match's own: a casual match asked for as ranked gives -1,
        // as does a link without an identity.
        const int seat = m && m->kind == kind && !peer.identity.isEmpty()
                             ? m->seat_for(call.socket, peer.identity)
                             : -1;
        if (seat < 0) return std::nullopt;
        place.uid = seat + 1;
        place.over = m->status == QLatin1String("finished");
        for (int i = 0; i < 2; ++i) {
            const Seat& s = m->seats[size_t(i)];
            if (s.ai || s.identity.isEmpty()) continue;
            QString name = s.record.value(QLatin1String("nickname")).toString();
            if (name.isEmpty()) name = QStringLiteral("Jogador");
            // The two lists differ on purpose: names takes in the sender and people who are away,
            // while others holds just those with a link to send a notice to.
            if (i == seat)
                place.name = name;
            else if (s.socket && !s.left && !s.deleted)
                place.others.append({i + 1, s.socket});
            place.names.append({i + 1, name});
        }
    } else if (kind == wire::XEQUE || kind == wire::MARCHA) {
        const PartyRoom* room = _tables.room(match_id);
        const int seat = room && room->game() == kind ? room->seat_of(call.link.user_id) : -1;
        // The user id alone is not enough: the call must come over the very link that the seat
        // holds now. The test for a negative seat stands first because it guards the index.
        if (seat < 0 || room->seats()[seat].socket != call.socket) return std::nullopt;
        place.uid = seat + 1;
        place.over = room->ended();
        for (int i = 0; i < PartyRoom::SEATS; ++i) {
            const PartySeat& s = room->seats()[i];
            if (!s.person()) continue;
            if (i == seat)
                place.name = s.name;
            else if (s.socket)
                place.others.append({i + 1, s.socket});
            place.names.append({i + 1, s.name});
        }
    } else {
        return std::nullopt;
    }
    if (place.over) {
        *code = QString(wire::MATCH_OVER);
        *text = QStringLiteral("A partida já terminou.");
    }
    return place;
}

void VoiceService::_grant(const Call& call, const QString& match_id, const Place& place, bool renew)
{
    wire::Granted g;
    g.match_id = match_id;
    g.kind = place.kind;
    g.app_id = QString::fromLatin1(APP_ID);
    // Kind and match id make the channel name, so the players of a match meet in one channel,
    // while each grant, a renewal too, draws a fresh token.
    g.channel = place.kind + QLatin1Char(':') + match_id;
    g.token = fresh_token();
    g.uid = place.uid;
    g.ttl = TTL_S;
    for (const auto& [uid, name] : place.names) g.participants.append({uid, name});
    g.renew = renew;
    call.reply(wire::write(g));
}

void VoiceService::_peer(const QString& match_id, const Place& place, bool joined)
{
    const QJsonObject m = wire::write(wire::Peer{match_id, place.uid, place.name, joined});
    for (const auto& [uid, socket] : place.others) _send(socket, m);
}

void VoiceService::_join(const Call& call)
{
    const auto asked = wire::read_join(call.message);
    // A join that cannot be read is refused under whatever id match_of() finds. _place() is not
    // called then, so code and text are empty and the defaults below fill them.
    const QString match_id = asked ? asked->match_id : wire::match_of(call.message);
    QString code, text;
    const auto place =
        asked ? _place(call, asked->kind, asked->match_id, &code, &text) : std::nullopt;
    if (!place || place->over) {
        call.reply(wire::write(wire::Denied{
            match_id, code.isEmpty() ? QStringLiteral("not_player") : code,
            text.isEmpty() ? QStringLiteral("Você não está nesta partida.") : text, false}));
        return;
    }
    _grant(call, match_id, *place, false);
    _kinds.insert(match_id, place->kind);
    _in_voice[match_id].insert(place->uid, place->name);
    QList<Held>& held = _held[call.socket];
    // Joining again over the same link replaces its entry for the match, so that closing the link
    // handles the match once.
    held.removeIf([&](const Held& h) { return h.match_id == match_id; });
    held.append({match_id, place->uid, place->name});
    _peer(match_id, *place, true);
}

// The kind goes with the last seat, which keeps the two maps in step: a match has an entry in
// _kinds just as long as somebody is in its voice.
bool VoiceService::_drop(const QString& match_id, int uid)
{
    auto found = _in_voice.find(match_id);
    if (found == _in_voice.end() || !found->remove(uid)) return false;
    if (found->isEmpty()) {
        _in_voice.erase(found);
        _kinds.remove(match_id);
    }
    return true;
}

void VoiceService::link_closed(QWebSocket* socket)
{
    const QList<Held> held = _held.take(socket);
    for (const Held& h : held) {
        // A seat that is already out of the voice is skipped, so the others do not hear the same
        // departure twice.
        if (!_drop(h.match_id, h.uid)) continue;
        const QJsonObject m = wire::write(wire::Peer{h.match_id, h.uid, h.name, false});
        // There is no Call here to give to _place(), so the receivers come from the current seats.
        // The closing socket is passed over in case a seat still records it.
        for (QWebSocket* other : _others_now(h.match_id, h.uid))
            if (other != socket) _send(other, m);
    }
}

// A chess match is looked up first and a table only when there is none; an id unknown to both
// gives an empty list.
QList<QWebSocket*> VoiceService::_others_now(const QString& match_id, int uid) const
{
    QList<QWebSocket*> out;
    if (const ChessMatch* m = _matches.match(match_id)) {
        for (int i = 0; i < 2; ++i) {
            const Seat& s = m->seats[size_t(i)];
            if (i + 1 != uid && !s.ai && s.socket && !s.left && !s.deleted) out.append(s.socket);
        }
    } else if (const PartyRoom* room = _tables.room(match_id)) {
        for (int i = 0; i < PartyRoom::SEATS; ++i) {
            const PartySeat& s = room->seats()[i];
            if (i + 1 != uid && s.person() && s.socket) out.append(s.socket);
        }
    }
    return out;
}

void VoiceService::_renew(const Call& call)
{
    const auto asked = wire::read_renew(call.message);
    const QString match_id = asked ? *asked : QString();
    QString code, text;
    // The kind was stored by a join, so a match with nobody in voice is refused before any seat is
    // checked.
    const auto place = _kinds.contains(match_id)
                           ? _place(call, _kinds.value(match_id), match_id, &code, &text)
                           : std::nullopt;
    // Playing in the match is not enough to renew: this very seat must be in voice. If that alone
    // fails, the code is still not_player from _place().
    if (!place || place->over || !_in_voice.value(match_id).contains(place->uid)) {
        if (code.isEmpty()) code = QStringLiteral("not_player");
        if (text.isEmpty()) text = QStringLiteral("Você não está nesta partida.");
        call.reply(wire::write(wire::Denied{match_id, code, text, true}));
        return;
    }
    _grant(call, match_id, *place, true);
}

void VoiceService::_leave(const Call& call)
{
    const auto asked = wire::read_leave(call.message);
    // A leave gets no reply: one that is unreadable, or for a match without voice, ends here
    // silently.
    if (!asked || !_kinds.contains(asked->match_id)) return;
    const QString& match_id = asked->match_id;
    QString code, text;
    // A match that is over still lets its players leave the voice.
    const auto place = _place(call, _kinds.value(match_id), match_id, &code, &text);
    if (!place) return;
    // The result decides whether anyone is told, so a repeated leave sends no second notice.
    if (!_drop(match_id, place->uid)) return;
    if (auto held = _held.find(call.socket); held != _held.end()) {
        held->removeIf([&](const Held& h) { return h.match_id == match_id; });
        if (held->isEmpty()) _held.erase(held);
    }
    _peer(match_id, *place, false);
}

}  // namespace standin
