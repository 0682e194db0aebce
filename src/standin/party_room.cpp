/*
 * Does the work every table shares: finding seats, tracking links and sending each person a view
 * of their own. The derived game supplies the snapshot, the end test and the bot takeover, and the
 * messages here are built around them. Seats are stored in table order and renumbered per receiver
 * on the way out. Link changes update the seat first and broadcast afterwards, so the snapshots
 * show the new state.
 */
#include "standin/party_room.h"

#include "protocol/party.h"
#include "protocol/party_tables.h"

namespace standin {

namespace tables = protocol::party_tables;
namespace party = protocol::party;

PartyRoom::PartyRoom(QString id, Seats seats, Sender send, Timing timing)
    : _timing(timing), _id(std::move(id)), _seats(std::move(seats)), _send(std::move(send))
{
}

int PartyRoom::seat_of(const QString& user_id) const
{
    if (user_id.isEmpty()) return -1;
    // A seat that was given up keeps its user_id but no longer counts as a person, so its former
    // holder gets -1.
    for (int s = 0; s < SEATS; ++s)
        if (_seats[s].person() && _seats[s].user_id == user_id) return s;
    return -1;
}

bool PartyRoom::deserted() const
{
    for (const PartySeat& s : _seats)
        if (s.person()) return false;
    return true;
}

void PartyRoom::send(int seat, const QJsonObject& message) const
{
    const PartySeat& s = _seats[seat];
    if (s.person() && s.socket) _send(s.socket, message);
}

std::array<bool, PartyRoom::SEATS> PartyRoom::connected() const
{
    std::array<bool, SEATS> out{};
    for (int s = 0; s < SEATS; ++s) out[s] = _seats[s].bot() || _seats[s].socket;
    return out;
}

QJsonArray PartyRoom::players_for(int viewer) const
{
    QJsonArray out;
    const std::array<bool, SEATS> on = connected();
    for (int k = 0; k < SEATS; ++k) {
        // For viewer 2 the order is seats 2, 3, 0, 1, so the receiver comes first.
        const int s = (viewer + k) % SEATS;
        const PartySeat& seat = _seats[s];
        tables::Player p;
        p.name = seat.name;
        p.user_id = seat.user_id;
        p.bot = seat.bot();
        p.avatar = seat.look.value(QStringLiteral("avatar_id")).toString();
        p.connected = on[s];
        p.left = seat.left;
        p.look = seat.look;
        out.append(tables::write(p));
    }
    return out;
}

QJsonObject PartyRoom::_stamped(int seat, qint64 now) const
{
    QJsonObject out = snapshot_for(seat, now);
    if (stamp_clock) out.insert(party::field::AT_MS, double(stamp_clock()));
    return out;
}

void PartyRoom::send_start(int seat, bool resumed, qint64 now)
{
    send(seat, tables::write_start(game(), _id, players_for(seat), _stamped(seat, now), resumed,
                                   ended()));
}

void PartyRoom::refuse(int seat, const QString& message, qint64 now)
{
    // The flag is up only between count_action and action_done. Lowering it here lets one action
    // count as refused at most once, which keeps moves() from dropping twice.
    if (seat >= 0 && seat < SEATS && _acting[size_t(seat)]) {
        ++_refused[size_t(seat)];
        _acting[size_t(seat)] = false;
    }
    send(seat, tables::write_error(_id, message, _stamped(seat, now)));
}

PartyRoom::Snapshots PartyRoom::snapshots(qint64 now) const
{
    Snapshots out;
    for (int s = 0; s < SEATS; ++s)
        if (_seats[s].person() && _seats[s].socket) out[std::size_t(s)] = _stamped(s, now);
    return out;
}

void PartyRoom::broadcast(QLatin1StringView ev, qint64 now,
                          const std::function<QJsonObject(int)>& extra)
{
    broadcast(ev, snapshots(now), extra);
}

void PartyRoom::broadcast(QLatin1StringView ev, const Snapshots& snapshots,
                          const std::function<QJsonObject(int)>& extra)
{
    for (int s = 0; s < SEATS; ++s) {
        if (!_seats[s].person() || !_seats[s].socket) continue;
        send(s, tables::write_event(_id, ev, snapshots[std::size_t(s)],
                                    extra ? extra(s) : QJsonObject{}));
    }
}

void PartyRoom::attach(int seat, QWebSocket* socket, qint64 now)
{
    PartySeat& s = _seats[seat];
    // Read before the socket is replaced: a person who moves from one live link to another gets a
    // new start, but the table hears no presence event.
    const bool was_away = !s.socket;
    s.socket = socket;
    s.away_since = -1;
    send_start(seat, true, now);
    if (was_away) broadcast(party::ev::PRESENCE, now);
}

void PartyRoom::detach(int seat, qint64 now)
{
    PartySeat& s = _seats[seat];
    // A repeated detach must not restart away_since, from which the grace time is measured.
    if (!s.socket) return;
    s.socket = nullptr;
    s.away_since = now;
    broadcast(party::ev::PRESENCE, now);
}

void PartyRoom::leave(int seat, qint64 now)
{
    PartySeat& s = _seats[seat];
    if (!s.person()) return;
    // Set before the broadcast, so the seat already counts as a bot's and its former holder is not
    // sent the event.
    s.left = true;
    s.socket = nullptr;
    if (ended()) return;
    bot_took_over(seat, now);
    broadcast(party::ev::LEFT, now, [seat](int viewer) {
        // If seat 1 leaves, viewer 3 is told (1 - 3 + 4) % 4 = 2; adding SEATS keeps the value
        // from going negative.
        return QJsonObject{{party::field::WHO, (seat - viewer + SEATS) % SEATS}};
    });
}

void PartyRoom::mark_ended(qint64 now)
{
    // Only the first call sets the time and runs the callback, so a match is reported once.
    if (_ended_at >= 0) return;
    _ended_at = now;
    if (finished) finished(*this);
}

}  // namespace standin
