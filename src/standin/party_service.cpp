/*
 * Takes players from a queue to a table and keeps that table until it is over. Messages enter
 * through answer, which limits and checks them before a handler runs; sign-ins, closed links and a
 * timer drive the rest. Groups pass through _join and _fill into _open_room, which registers the
 * room in _rooms by id and its people in _seated by account. Those two maps must stay in step: a
 * seat is given up through _leave_seat, and a room is removed together with the _seated entries
 * that still point to it.
 */
#include "standin/party_service.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <algorithm>

#include "protocol/party.h"
#include "protocol/party_tables.h"
#include "standin/links.h"
#include "standin/marcha_room.h"
#include "standin/secrets.h"
#include "standin/standin_limits.h"
#include "standin/xeque_room.h"

namespace standin {

namespace party = protocol::party;
namespace tables = protocol::party_tables;

namespace {

const QString NOT_YOURS = QStringLiteral("Esta mesa não é a sua.");

// The names and pictures of the bots that fill empty seats, each game its own.
using Bots = std::array<std::pair<const char*, const char*>, 3>;
constexpr Bots XEQUE_BOTS{{
    {"Dama de Ferro", "mage"},
    {"Sir Gambito", "archer"},
    {"Torre Velha", "paladin"},
}};
constexpr Bots MARCHA_BOTS{{
    {"ReiDoBlitz", "mage"},
    {"Lady Torre", "archer"},
    {"Cavalo_Louco", "paladin"},
}};

// The seats drawn, moved so that each group of two holds one team's pair of seats, s and
// s + 2; the others keep their drawn order in the seats left.
PartyRoom::Seats as_partners(const PartyRoom::Seats& drawn, const QList<PartyQueue::Group>& groups,
                             QRandomGenerator& random)
{
    QList<QStringList> pairs;
    for (const PartyQueue::Group& g : groups)
        if (g.members.size() == 2) pairs.append({g.members[0].user_id, g.members[1].user_id});
    // Without a pair the drawn order stands, and no further random numbers are used.
    if (pairs.isEmpty()) return drawn;
    PartyRoom::Seats out;
    std::array<bool, PartyRoom::SEATS> taken{};
    std::array<bool, PartyRoom::SEATS> placed{};
    // Team 0 has seats 0 and 2, team 1 has seats 1 and 3. Drawing the first pair's team keeps the
    // group that waited longest from getting the same side each time.
    const int first_team = int(random.bounded(2));
    for (qsizetype p = 0; p < pairs.size() && p < 2; ++p) {
        const int team = (first_team + int(p)) % 2;
        const int flip = int(random.bounded(2));
        for (int m = 0; m < 2; ++m) {
            // With team 1 and flip 1 the first friend goes to 1 + 2 * 1 = 3 and the second to 1 +
            // 2 * 0 = 1.
            const int to = team + 2 * ((m + flip) % 2);
            for (int s = 0; s < PartyRoom::SEATS; ++s) {
                if (placed[s] || drawn[s].user_id != pairs[p][m]) continue;
                out[std::size_t(to)] = drawn[s];
                taken[to] = placed[s] = true;
                break;
            }
        }
    }
    // Single players and bots fill the gaps. Each seat placed above used up one target, so as many
    // targets are free as seats are left and the search for a free one stays within the table.
    int to = 0;
    for (int s = 0; s < PartyRoom::SEATS; ++s) {
        if (placed[s]) continue;
        while (taken[to]) ++to;
        out[std::size_t(to)] = drawn[s];
        taken[to] = true;
    }
    return out;
}

}  // namespace

PartyService::Settings PartyService::settings_from(const StandinLimits& l)
{
    Settings s;
    s.bot_fill_ms = l.party_bot_fill_ms;
    s.grace_ms = l.party_grace_ms;
    s.keep_ended_ms = l.party_keep_ended_ms;
    s.timing.turn_ms = l.party_turn_ms;
    s.timing.bot_min_ms = l.party_bot_delay_min_ms;
    s.timing.bot_max_ms = l.party_bot_delay_max_ms;
    s.timing.round_pause_ms = l.party_round_pause_ms;
    s.marcha_timing.turn_ms = l.marcha_turn_ms;
    // Equal bounds give these bots a fixed delay instead of a range.
    s.marcha_timing.bot_min_ms = s.marcha_timing.bot_max_ms = l.marcha_bot_delay_ms;
    s.marcha_timing.round_pause_ms = 0;
    s.timing.start_show_ms = l.party_start_show_ms;
    s.timing.deal_show_ms = l.party_deal_show_ms;
    s.marcha_timing.start_show_ms = l.marcha_start_show_ms;
    s.marcha_timing.move_show_pct = l.marcha_move_show_pct;
    s.message_burst = l.party_burst;
    s.messages_per_second = l.party_per_second;
    return s;
}

PartyService::PartyService(Settings settings, Sender send, QObject* parent)
    : QObject(parent), _settings(settings), _send(std::move(send))
{
    // A public member, so the clock can be replaced; the waits, grace times and rate limits in
    // this class are measured with it.
    now_ms = [] { return QDateTime::currentMSecsSinceEpoch(); };
    connect(&_ticker, &QTimer::timeout, this, &PartyService::tick);
    _ticker.start(_settings.tick_ms);
}

QList<QLatin1StringView> PartyService::prefixes() const
{
    // Whole names: the table chat's "party_chat..." belongs to another service.
    return {party::QUEUE, party::ACTION, party::LEAVE, party::RESUME};
}

bool PartyService::answer(const Call& call)
{
    const bool queue = call.type == party::QUEUE || call.type == party::QUEUE_CANCEL;
    if (!queue && call.type != party::ACTION && call.type != party::LEAVE &&
        call.type != party::RESUME)
        return false;
    const qint64 now = now_ms();
    // The budget belongs to the link, not the account, and its entry is created by the link's
    // first message. A message over the limit is answered and reported as handled, but changes
    // neither queue nor table.
    if (!_rates[call.socket].take(now, _settings.message_burst, _settings.messages_per_second,
                                  1000)) {
        const QString text = QStringLiteral("Muitas mensagens seguidas. Aguarde um instante.");
        // Queue messages and table messages have separate error forms, so the refusal goes out in
        // the form that matches the request.
        if (queue) call.reply(tables::write_queue_error(text));
        else call.reply(tables::write_error(tables::room_of(call.message), text));
        return true;
    }
    // Only a profile's account is ever queued, so at a table the seat held is proof enough:
    // the actions do not ask the database again.
    if (queue ? !call.has_profile() : call.link.user_id.isEmpty()) {
        if (queue)
            call.reply(tables::write_queue_error(QStringLiteral("Entre na sua conta para jogar online.")));
        else call.reply(tables::write_none());
        return true;
    }
    if (call.type == party::QUEUE) _queue(call);
    else if (call.type == party::QUEUE_CANCEL) _cancel(call);
    else if (call.type == party::ACTION) _action(call);
    else if (call.type == party::RESUME) _resume(call);
    else _leave(call);
    return true;
}

// --- the queue ---

QString PartyService::_refusal(const QString& game, const QString& user_id) const
{
    // Only a table still in play refuses the player; a seat at an ended one passes and is given up
    // later. start_pair also calls this with an empty id, to test the game before it looks at
    // either player.
    if (game != party::GAME_XEQUE && game != party::GAME_MARCHA)
        return QStringLiteral("Jogo inválido.");
    if (in_match && in_match(user_id)) return QStringLiteral("Você já está em uma partida.");
    if (const PartyRoom* r = room_of(user_id); r && !r->ended())
        return QStringLiteral("Você já está em uma mesa.");
    return {};
}

PartyQueue::Member PartyService::_member(QWebSocket* socket, const QString& user_id) const
{
    return {user_id, socket, record_of ? record_of(user_id) : QJsonObject{}};
}

void PartyService::_queue(const Call& call)
{
    const QString game = tables::read_game(call.message);
    const QString me = call.link.user_id;
    if (const QString no = _refusal(game, me); !no.isEmpty())
        return call.reply(tables::write_queue_error(no));
    // _refusal has let through only the two known games, so an empty answer here, meaning not
    // queued, cannot be equal to the game asked for.
    const QString queued = _queue_of.game_of(me);
    if (queued == game) {
        // Asked again: the same place, told again.
        for (const PartyQueue::Group& g : _queue_of.groups(game))
            for (const PartyQueue::Member& m : g.members)
                if (m.user_id == me)
                    return call.reply(tables::write_queued(game, int(g.members.size()),
                                                           _queue_of.waiting(game)));
    }
    if (!queued.isEmpty()) {
        // Switching games takes the whole old group out. A friend in it is told the group was
        // broken up, and the player joins the new queue alone.
        const auto out = _queue_of.remove(me);
        if (out) _break_group(out->second, me);
        _status(queued);
    }
    _join(game, PartyQueue::Group{{_member(call.socket, me)}, now_ms()});
}

void PartyService::_join(const QString& game, PartyQueue::Group group)
{
    const qint64 now = now_ms();
    // The wait counts from here, whatever time the caller put in, and take_table compares it with
    // the fill time.
    group.since = now;
    // A seat kept at a finished table is given up for the new one.
    for (const PartyQueue::Member& m : group.members)
        if (PartyRoom* r = room_of(m.user_id); r && r->ended())
            _leave_seat(*r, r->seat_of(m.user_id), false);
    _queue_of.add(game, group);
    const int waiting = _queue_of.waiting(game);
    // Sent before _fill, which may seat this group at once; the client then hears that it is
    // queued before it hears of the table.
    for (const PartyQueue::Member& m : group.members)
        _send(m.socket, tables::write_queued(game, int(group.members.size()), waiting));
    _fill(game);
    _status(game);
}

void PartyService::_fill(const QString& game)
{
    const qint64 now = now_ms();
    // One pass can open several tables: nine single players who have not waited long give two
    // tables of four, and the ninth stays queued. Each take_table that returns groups also
    // shortens the queue, so the loop ends.
    for (;;) {
        const QList<PartyQueue::Group> groups =
            _queue_of.take_table(game, now, _settings.bot_fill_ms);
        if (groups.isEmpty()) return;
        // One person among bots is a match against the bots, under that game's daily rule;
        // a table with other people is not.
        if (game == party::GAME_MARCHA && bots_only_start && groups.size() == 1 &&
            groups.first().members.size() == 1) {
            const PartyQueue::Member& alone = groups.first().members.first();
            if (const QString no = bots_only_start(alone.user_id); !no.isEmpty()) {
                // take_table has already removed this player, so after the refusal they are out of
                // the queue and have to ask again. The loop goes on with the players behind them.
                _send(alone.socket, tables::write_queue_error(no));
                continue;
            }
        }
        _open_room(game, groups);
    }
}

void PartyService::_status(const QString& game)
{
    const int waiting = _queue_of.waiting(game);
    for (const PartyQueue::Group& g : _queue_of.groups(game))
        for (const PartyQueue::Member& m : g.members)
            _send(m.socket, tables::write_queue_status(game, int(g.members.size()), waiting));
}

void PartyService::_break_group(const PartyQueue::Group& group, const QString& gone)
{
    // remove took the whole group out, so these members have lost their place too. The true tells
    // them the group was broken up, whereas a player's own cancel is answered with false.
    for (const PartyQueue::Member& m : group.members)
        if (m.user_id != gone) _send(m.socket, tables::write_queue_cancelled(true));
}

void PartyService::_cancel(const Call& call)
{
    const QString me = call.link.user_id;
    const QString game = _queue_of.game_of(me);
    if (!game.isEmpty()) {
        if (const auto out = _queue_of.remove(me)) _break_group(out->second, me);
        _status(game);
    }
    // Sent even when the account was in no queue, so cancelling twice gets the same answer.
    call.reply(tables::write_queue_cancelled(false));
}

chess::Result<bool> PartyService::start_pair(const QString& game, const QString& table,
                                             QWebSocket* a, const QString& a_id, QWebSocket* b,
                                             const QString& b_id)
{
    using Failed = chess::Result<bool>;
    if (!a || !b || a_id.isEmpty() || b_id.isEmpty() || a_id == b_id)
        return Failed::failure("Não foi possível iniciar a partida.");
    // All the refusals come before the first change, so a failed call leaves both players' queues
    // and seats as they were.
    if (const QString no = _refusal(game, QString()); !no.isEmpty())
        return Failed::failure(no.toStdString());
    for (const QString& id : {a_id, b_id})
        if (!_refusal(game, id).isEmpty())
            return Failed::failure("Um de vocês já está em uma partida ou em uma mesa.");
    // Out of any queue they were in; a friend left alone there is told.
    for (const QString& id : {a_id, b_id}) {
        const QString queued = _queue_of.game_of(id);
        if (queued.isEmpty()) continue;
        if (const auto out = _queue_of.remove(id)) {
            PartyQueue::Group rest = out->second;
            // Both of the pair are filtered out: if they were queued together, neither is told of
            // a cancellation, and the second round of the loop finds nothing left to remove. Only
            // a third person gets the message.
            rest.members.removeIf(
                [&](const PartyQueue::Member& m) { return m.user_id == a_id || m.user_id == b_id; });
            _break_group(rest, QString());
        }
        _status(queued);
    }
    PartyQueue::Group pair{{_member(a, a_id), _member(b, b_id)}, now_ms()};
    // An online pair joins the public queue and may share the table with others. With another
    // table value the room opens at once, and bots take the two remaining seats.
    if (table == QLatin1String("online")) {
        _join(game, pair);
        return true;
    }
    // _join does the same for queued groups. The old seat must go before _open_room, which
    // overwrites the account's entry in _seated; the false means no place is reported.
    for (const PartyQueue::Member& m : pair.members)
        if (PartyRoom* r = room_of(m.user_id); r && r->ended())
            _leave_seat(*r, r->seat_of(m.user_id), false);
    _open_room(game, {pair});
    return true;
}

// --- rooms ---

PartyRoom& PartyService::_open_room(const QString& game, const QList<PartyQueue::Group>& groups)
{
    const qint64 now = now_ms();
    PartyRoom::Seats seats;
    int n = 0;
    for (const PartyQueue::Group& g : groups) {
        for (const PartyQueue::Member& m : g.members) {
            PartySeat& s = seats[std::size_t(n++)];
            s.user_id = m.user_id;
            s.socket = m.socket;
            s.look = m.record;
            // take removes the nickname from the look, so the name is held only in the seat's own
            // field.
            s.name = s.look.take(QStringLiteral("nickname")).toString();
        }
    }
    const Bots& bots = game == party::GAME_MARCHA ? MARCHA_BOTS : XEQUE_BOTS;
    // Two people leave n at 2, so seats 2 and 3 get the first two bots. With at least one person
    // there are at most three bots, and no name appears twice.
    for (int bot = 0; n < PartyRoom::SEATS; ++n, ++bot) {
        PartySeat& s = seats[std::size_t(n)];
        s.name = QString::fromUtf8(bots[std::size_t(bot) % bots.size()].first);
        s.look = {{QStringLiteral("avatar_id"),
                   QString::fromLatin1(bots[std::size_t(bot) % bots.size()].second)}};
    }
    // Who sits where, and who starts, is the server's draw.
    QRandomGenerator* random = QRandomGenerator::system();
    // A Fisher-Yates shuffle: i runs from 3 down to 1 and swaps with a seat from 0 to i. Drawing
    // from all four seats at every step would favour some orders.
    for (int i = PartyRoom::SEATS - 1; i > 0; --i)
        std::swap(seats[std::size_t(i)], seats[std::size_t(random->bounded(i + 1))]);
    // At MARCHA REAL seats s and s + 2 are a team: friends who came together sit as partners.
    if (game == party::GAME_MARCHA) seats = as_partners(seats, groups, *random);
    QString id;
    // The id is the key in _rooms, so one that is in use is drawn again; inserting it would
    // replace a live table.
    do id = Secrets::random_hex(8);
    while (_rooms.contains(id));
    // Zero is drawn again, so a room is given a non-zero seed.
    std::uint64_t seed = 0;
    while (seed == 0) seed = random->generate64();
    std::shared_ptr<PartyRoom> room;
    if (game == party::GAME_MARCHA)
        room = std::make_shared<MarchaRoom>(id, seats, _send, _settings.marcha_timing, seed);
    else room = std::make_shared<XequeRoom>(id, seats, _send, _settings.timing, seed);
    room->finished = [this](PartyRoom& r) { _finished(r); };
    room->stamp_clock = clock_ms;
    // The callbacks and both maps are filled before start, so the room can already be found by id
    // and by account when it sends its first messages.
    _rooms.insert(id, room);
    for (const PartySeat& s : room->seats())
        if (s.person()) _seated.insert(s.user_id, id);
    room->start(now);
    return *room;
}

PartyRoom* PartyService::room(const QString& id) const
{
    const auto found = _rooms.constFind(id);
    return found == _rooms.cend() ? nullptr : found->get();
}

PartyRoom* PartyService::room_of(const QString& user_id) const
{
    const auto found = _seated.constFind(user_id);
    // Goes through the id rather than a stored pointer, so an entry whose room is gone yields null
    // instead of a dangling pointer.
    return found == _seated.cend() ? nullptr : room(*found);
}

bool PartyService::busy(const QString& user_id) const
{
    // A queued player counts as busy, while one who still holds a seat at an ended table does not.
    if (!_queue_of.game_of(user_id).isEmpty()) return true;
    const PartyRoom* r = room_of(user_id);
    return r && !r->ended();
}

void PartyService::_finished(PartyRoom& room)
{
    if (ended) ended(room);
    if (!placed) return;
    for (int s = 0; s < PartyRoom::SEATS; ++s) {
        const PartySeat& seat = room.seats()[s];
        // Bots are passed over, and so are people who gave up their seat: a walk-out was already
        // reported by _leave_seat and must not count twice.
        if (seat.person()) placed(seat.user_id, room.game(), room.placement(s));
    }
}

void PartyService::_leave_seat(PartyRoom& room, int seat, bool walked_away)
{
    if (seat < 0) return;
    const QString user_id = room.seats()[seat].user_id;
    // A walk-out before the end counts as the last place, unless the seat was already out.
    if (walked_away && !room.ended() && placed) {
        // A player still in the game has placement 0 and is reported as 4; one already out in
        // third place keeps the 3.
        const int place = room.placement(seat);
        placed(user_id, room.game(), place > 0 ? place : PartyRoom::SEATS);
    }
    _seated.remove(user_id);
    room.leave(seat, now_ms());
    // This may remove the room from _rooms, so a caller must not use its reference afterwards
    // unless it holds a shared pointer, as tick does.
    _drop_if_deserted(room.id());
}

void PartyService::_drop_if_deserted(const QString& room_id)
{
    const PartyRoom* r = room(room_id);
    if (!r || !r->deserted()) return;
    // A seat keeps its user_id after its person leaves, and that person may sit at a newer table
    // by now. Only entries that still name this room are removed.
    for (const PartySeat& s : r->seats())
        if (_seated.value(s.user_id) == room_id) _seated.remove(s.user_id);
    _rooms.remove(room_id);
}

void PartyService::_action(const Call& call)
{
    const auto asked = tables::read_action(call.message);
    const QString me = call.link.user_id;
    PartyRoom* r = room_of(me);
    if (!r) return call.reply(tables::write_none());
    const int seat = r->seat_of(me);
    const qint64 now = now_ms();
    // An account can be signed in on two links, but only the one attached to the seat may play.
    // The error goes to the asking link; refuse would send it to the attached one.
    if (r->seats()[seat].socket != call.socket)
        return call.reply(tables::write_error(
            r->id(), QStringLiteral("Esta mesa está aberta em outra conexão.")));
    // Comes before count_action, so a message for another room does not affect the seat's move
    // count.
    if (!asked || asked->room_id != r->id()) return r->refuse(seat, NOT_YOURS, now);
    // The action is counted before the game judges it, so that a refusal inside act can be set
    // against it. action_done ends that span, and later refusals leave the count alone.
    r->count_action(seat);
    r->act(seat, asked->action, now);
    r->action_done(seat);
}

void PartyService::_leave(const Call& call)
{
    const QString me = call.link.user_id;
    const QString asked = tables::room_of(call.message);
    PartyRoom* r = room_of(me);
    if (!r) return call.reply(tables::write_none());
    if (asked != r->id()) return r->refuse(r->seat_of(me), NOT_YOURS, now_ms());
    // The true marks a walk-out, which costs the player a place if the table is still in play.
    _leave_seat(*r, r->seat_of(me), true);
}

// --- links and time ---

void PartyService::signed_in(QWebSocket* socket, const QString& user_id)
{
    PartyRoom* r = room_of(user_id);
    if (!r) {
        // tick notes accounts that lost their seat while away. remove is true only when such a
        // note existed, so the player learns of it at one sign-in and others get no message.
        if (_seat_lost.remove(user_id)) _send(socket, tables::write_none());
        return;
    }
    r->attach(r->seat_of(user_id), socket, now_ms());
}

void PartyService::_resume(const Call& call)
{
    PartyRoom* r = room_of(call.link.user_id);
    // The reply below tells the player how things stand, so the note for the next sign-in is
    // dropped.
    _seat_lost.remove(call.link.user_id);
    if (!r) return call.reply(tables::write_none());
    const int seat = r->seat_of(call.link.user_id);
    // Signing in on this link already sent the seat's start; only another table's is news.
    if (r->seats()[seat].socket == call.socket && tables::room_of(call.message) == r->id()) return;
    r->attach(seat, call.socket, now_ms());
}

void PartyService::link_closed(QWebSocket* socket)
{
    // The limits are keyed by the socket's address, which a later connection may reuse; without
    // this it would inherit the old budget.
    _rates.remove(socket);
    // games() and groups() return copies, so removing groups from the queue does not disturb these
    // loops.
    for (const QString& game : _queue_of.games()) {
        QStringList gone;
        for (const PartyQueue::Group& g : _queue_of.groups(game))
            for (const PartyQueue::Member& m : g.members)
                if (m.socket == socket) gone << m.user_id;
        for (const QString& id : gone)
            if (const auto out = _queue_of.remove(id)) _break_group(out->second, id);
        if (!gone.isEmpty()) _status(game);
    }
    const qint64 now = now_ms();
    for (const auto& r : std::as_const(_rooms))
        for (int s = 0; s < PartyRoom::SEATS; ++s)
            if (r->seats()[s].person() && r->seats()[s].socket == socket) r->detach(s, now);
}

void PartyService::forget(const QString& user_id)
{
    _seat_lost.remove(user_id);
    const QString game = _queue_of.game_of(user_id);
    if (!game.isEmpty()) {
        if (const auto out = _queue_of.remove(user_id)) _break_group(out->second, user_id);
        _status(game);
    }
    // The false keeps a place from being reported for an account that is being forgotten.
    if (PartyRoom* r = room_of(user_id)) _leave_seat(*r, r->seat_of(user_id), false);
}

void PartyService::tick()
{
    const qint64 now = now_ms();
    for (const QString& game : _queue_of.games()) {
        const int before = _queue_of.waiting(game);
        _fill(game);
        // Those still waiting are told only when the number changed, not on every tick.
        if (_queue_of.waiting(game) != before) _status(game);
    }
    // The copied shared pointers keep each room alive through the pass and allow _rooms to change
    // while the loop runs.
    const auto all = _rooms.values();
    for (const auto& r : all) {
        if (r->ended()) {
            // An ended table stays for this long, so a returning player can still be sent its
            // final state.
            if (now - r->ended_at() >= _settings.keep_ended_ms) {
                for (const PartySeat& s : r->seats())
                    if (_seated.value(s.user_id) == r->id()) _seated.remove(s.user_id);
                _rooms.remove(r->id());
            }
            continue;
        }
        r->tick(now);
        // The end is tested again for each seat: a walk-out may finish the match, and those still
        // away then keep their seats and get their places from the result.
        for (int s = 0; s < PartyRoom::SEATS && !r->ended(); ++s) {
            const PartySeat& seat = r->seats()[s];
            if (seat.person() && !seat.socket && seat.away_since >= 0 &&
                now - seat.away_since >= _settings.grace_ms) {
                // Noted for signed_in, because the person has no link now and cannot be told that
                // the seat is lost.
                _seat_lost.insert(seat.user_id);
                _leave_seat(*r, s, true);
            }
        }
        if (_rooms.contains(r->id())) _drop_if_deserted(r->id());
    }
}

}  // namespace standin
