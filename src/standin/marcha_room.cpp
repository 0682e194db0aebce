#include "standin/marcha_room.h"

#include <algorithm>

#include "marcha/ai.h"
#include "protocol/party.h"
#include "protocol/party_marcha.h"
#include "standin/log.h"

namespace standin {

namespace party = protocol::party;
namespace wire = protocol::marcha_table;

namespace {

const QString REFUSED = QStringLiteral("Jogada recusada.");

// How long the table screen takes to show a move: the card's flight (a discarded hand's
// cards one after another), then each event's animation at the screen's own pace.
qint64 shown_ms(const marcha::Events& events)
{
    qint64 ms = 450;
    bool first_discard = true;
    for (const marcha::Event& e : events) {
        switch (e.type) {
        case marcha::EventType::move: ms += 260 * qint64(e.path.size()); break;
        case marcha::EventType::exit: ms += 550; break;
        case marcha::EventType::capture: ms += 1300; break;
        case marcha::EventType::crown: ms += 1900; break;
        case marcha::EventType::burn: ms += 400; break;
        // The longest crossing of the board, with its holds.
        case marcha::EventType::swap: ms += 3100; break;
        case marcha::EventType::discard:
            ms += first_discard ? 180 : 260;
            first_discard = false;
            break;
        }
    }
    return ms;
}

}  // namespace

MarchaRoom::MarchaRoom(QString id, Seats seats, Sender send, Timing timing, std::uint64_t seed)
    : PartyRoom(std::move(id), std::move(seats), std::move(send), timing), _seed(seed)
{
}

QString MarchaRoom::game() const
{
    return QString(party::GAME_MARCHA);
}

bool MarchaRoom::ended() const
{
    return _rules.winner >= 0;
}

int MarchaRoom::placement(int seat) const
{
    if (!ended()) return 0;
    return marcha::Rules::team_of(seat) == _rules.winner ? 1 : 2;
}

void MarchaRoom::start(qint64 now)
{
    marcha::PerSeat<std::string> names;
    for (int s = 0; s < SEATS; ++s) names[std::size_t(s)] = seats()[s].name.toStdString();
    _rules.set_names(names);
    _rules.setup(_seed);
    _shown_until = now + _timing.start_show_ms;
    _begin_turn(now);
    for (int s = 0; s < SEATS; ++s) send_start(s, false, now);
}

QJsonObject MarchaRoom::snapshot_for(int seat, qint64 now) const
{
    if (_rules.log != _log_written) {
        _log = wire::write_log(_rules.log);
        _log_written = _rules.log;
    }
    wire::SeatView view;
    view.viewer = seat;
    const std::array<bool, SEATS> on = connected();
    std::copy(on.begin(), on.end(), view.connected.begin());
    view.my_turn = _awaiting && !ended() && _rules.turn == seat;
    if (view.my_turn) view.turn_left_ms = std::max<qint64>(0, _turn_end - now);
    return wire::write_snapshot(_rules, view, _log);
}

void MarchaRoom::_begin_turn(qint64 now)
{
    _awaiting = !ended();
    if (!_awaiting) return;
    if (seats()[_rules.turn].bot()) {
        _turn_end = 0;
        _due = now + _timing.bot_min_ms;
    } else {
        _turn_end = _due = std::max(now, _shown_until) + _timing.turn_ms;
    }
}

void MarchaRoom::bot_took_over(int seat, qint64 now)
{
    if (_awaiting && _rules.turn == seat) _begin_turn(now);
}

void MarchaRoom::tick(qint64 now)
{
    if (!_awaiting || now < _due) return;
    const int seat = _rules.turn;
    _play_for(seat, seats()[seat].person(), now);
}

void MarchaRoom::act(int seat, const QJsonValue& value, qint64 now)
{
    if (ended()) return refuse(seat, QStringLiteral("A partida já terminou."), now);
    const auto asked = wire::read_action(value);
    if (!asked) return refuse(seat, REFUSED, now);
    if (!_awaiting || seat != _rules.turn)
        return refuse(seat, QStringLiteral("Não é a sua vez."), now);
    // The client names seats from its own chair; the rules judge in the table's.
    const marcha::Move move = wire::absolute(*asked, seat);
    if (!_rules.is_legal(seat, move)) return refuse(seat, REFUSED, now);
    _play(seat, move, false, now);
}

void MarchaRoom::_play_for(int seat, bool timeout, qint64 now)
{
    const auto move = marcha::Ai::choose(_rules, seat);
    if (!move || !_rules.is_legal(seat, *move)) {
        // Only a seat without cards has no move, and the turn never stops at one.
        qCWarning(standin_log) << "marcha table without a move for the seat in turn";
        _awaiting = false;
        return;
    }
    _play(seat, *move, timeout, now);
}

void MarchaRoom::_play(int seat, const marcha::Move& asked, bool timeout, qint64 now)
{
    marcha::Move move = asked;
    move.rank = _rules.hands[seat][std::size_t(move.card)];
    const marcha::Events events = _rules.apply(seat, move);
    if (events.empty()) {
        qCWarning(standin_log) << "marcha move judged legal was refused by the rules";
        return refuse(seat, REFUSED, now);
    }
    // The move is shown on the table as it left it, the turn not passed yet.
    _awaiting = false;
    _shown_until = std::max(_shown_until, now) + shown_ms(events) * _timing.move_show_pct / 100;
    const Snapshots after_move = snapshots(now);
    const auto extra = [&](int viewer) {
        QJsonObject o{{wire::SEAT, wire::relative(seat, viewer)},
                      {wire::MOVE, wire::write_move(move, viewer)},
                      {wire::EVENTS, wire::write_events(events, viewer)}};
        if (timeout) o.insert(party::field::REASON, party::REASON_TIMEOUT);
        return o;
    };
    if (ended()) {
        broadcast(party::ev::MOVE, after_move, extra);
        broadcast(party::ev::END, after_move);
        mark_ended(now);
        return;
    }
    // A seat whose hand a burn or a whole discard emptied is passed over; a new deal comes
    // when every hand is empty, so a seat with cards is always found.
    _rules.next_turn();
    for (int guard = 0; _rules.hands[_rules.turn].empty() && guard < 2 * SEATS; ++guard)
        _rules.next_turn();
    _begin_turn(now);
    broadcast(party::ev::MOVE, after_move, extra);
    broadcast(party::ev::TURN, now);
}

}  // namespace standin
