/*
 * Runs one table of the card game: the rules object judges the moves, while this code keeps the
 * clock, plays the bots and tells the seats what happened. _next says what the table waits for, a
 * turn or the next round, and _due when tick() acts on it. Moves from people, bots and timeouts
 * all end in _after_play() or _after_resolution(), which set the next deadline before taking the
 * snapshots, so that clients get the new times. _shown_until holds back deadlines while clients
 * still show an opening or a deal.
 */
#include "standin/xeque_room.h"

#include <algorithm>
#include <variant>

#include "protocol/party.h"
#include "protocol/party_xeque.h"
#include "standin/log.h"
#include "xeque/ai.h"

namespace standin {

namespace party = protocol::party;
namespace wire = protocol::xeque_table;

XequeRoom::XequeRoom(QString id, Seats seats, Sender send, Timing timing, std::uint64_t seed)
    : PartyRoom(std::move(id), std::move(seats), std::move(send), timing), _seed(seed), _bots(0)
{
}

QString XequeRoom::game() const
{
    return QString(party::GAME_XEQUE);
}

bool XequeRoom::ended() const
{
    return _rules.state() == xeque::State::MATCH_END;
}

int XequeRoom::placement(int seat) const
{
    return _rules.placement(seat);
}

void XequeRoom::start(qint64 now)
{
    std::vector<std::string> names;
    for (const PartySeat& s : seats()) names.push_back(s.name.toStdString());
    _rules.setup(_seed, names);
    // Each seat gets a character for the time a bot plays it.
    for (std::string_view& p : _profiles)
        p = xeque::PROFILES[std::size_t(_bots.uniform_int(0, int(xeque::PROFILES.size()) - 1))].name;
    // Set before _begin_turn(), which adds it to a person's deadline; the start messages go out
    // last, when the turn already has its clock.
    _shown_until = now + _timing.start_show_ms;
    _begin_turn(now);
    for (int s = 0; s < SEATS; ++s) send_start(s, false, now);
}

QJsonObject XequeRoom::snapshot_for(int seat, qint64 now) const
{
    wire::Snapshot s = wire::snapshot_of(_rules, seat, false);
    s.connected = connected();
    // The time left goes to the seat on turn alone, and stops at 0 if the deadline has passed but
    // tick() has not yet run.
    if (s.my_turn) s.turn_left_ms = std::max<qint64>(0, _turn_end - now);
    _log = wire::write_log(_rules.public_log(), std::move(_log));
    return wire::write(s, _log);
}

void XequeRoom::_begin_turn(qint64 now)
{
    if (_rules.state() != xeque::State::TURN_WAITING) {
        _next = Next::nothing;
        return;
    }
    _next = Next::turn;
    if (seats()[_rules.turn()].bot()) {
        _turn_end = 0;
        // The inner max keeps the range valid when bot_max_ms is set below bot_min_ms.
        _due = now + _bots.uniform_int(int(_timing.bot_min_ms),
                                       int(std::max(_timing.bot_min_ms, _timing.bot_max_ms)));
    } else {
        // A person's time starts when the showing ends: with now 1000, _shown_until 5000 and
        // turn_ms 20000, the turn ends at 25000.
        _turn_end = _due = std::max(now, _shown_until) + _timing.turn_ms;
    }
}

// If the seat is on turn, the person's deadline gives way to a bot's short delay. Otherwise
// nothing is needed, since _begin_turn() looks at who holds the seat when its turn comes.
void XequeRoom::bot_took_over(int seat, qint64 now)
{
    if (_next == Next::turn && _rules.turn() == seat) _begin_turn(now);
}

// Takes at most one step a call; the step itself sets the next _due.
void XequeRoom::tick(qint64 now)
{
    if (_next == Next::nothing || now < _due) return;
    if (_next == Next::round) return _next_round(now);
    const int seat = _rules.turn();
    if (seats()[seat].bot()) _bot_acts(seat, now);
    else _timeout(seat, now);
}

void XequeRoom::act(int seat, const QJsonValue& value, qint64 now)
{
    if (ended()) return refuse(seat, QStringLiteral("A partida já terminou."), now);
    const auto action = wire::read_action(value);
    if (!action) return refuse(seat, QStringLiteral("Ação inválida."), now);
    if (_rules.state() != xeque::State::TURN_WAITING)
        return refuse(seat, QStringLiteral("Espere a próxima rodada."), now);
    if (seat != _rules.turn()) return refuse(seat, QStringLiteral("Não é a sua vez."), now);
    if (action->kind == party::act::PLAY) {
        // The rules return nothing for a move they refuse, and the code after it just picks the
        // fitting message. The last holder is asked about first, as choosing other cards would not
        // help that seat.
        if (const auto played = _rules.play(seat, action->idx))
            return _after_play(*played, false, now);
        if (_rules.last_holder(seat))
            return refuse(seat, QStringLiteral("Só você tem cartas: aceite ou dê XEQUE."), now);
        return refuse(seat, QStringLiteral("Escolha de 1 a 3 cartas diferentes da sua mão."), now);
    }
    if (action->kind == party::act::CHALLENGE) {
        if (const auto r = _rules.challenge(seat)) return _after_resolution(*r, now);
        return refuse(seat, QStringLiteral("Não há jogada para desafiar."), now);
    }
    if (const auto r = _rules.accept(seat)) return _after_resolution(*r, now);
    refuse(seat, QStringLiteral("Só quem ficou com as últimas cartas pode aceitar."), now);
}

void XequeRoom::_after_play(const xeque::PlayRecord& play, bool timeout, qint64 now)
{
    _begin_turn(now);
    // The play and the turn it passes on show the same table.
    const Snapshots now_shown = snapshots(now);
    broadcast(party::ev::PLAY, now_shown, [&](int viewer) {
        QJsonObject extra{{party::field::PLAY, wire::write_play(play, viewer)}};
        // Clients are given the reason only when a person ran out of time; _timeout() passes false
        // for a bot.
        if (timeout) extra.insert(party::field::REASON, party::REASON_TIMEOUT);
        return extra;
    });
    broadcast(party::ev::TURN, now_shown);
}

void XequeRoom::_after_resolution(const xeque::Resolution& r, qint64 now)
{
    _turn_end = 0;
    if (ended()) _next = Next::nothing;
    else {
        // The clients show the resolution after what they were showing (the opening, a
        // deal): the pause counts from then.
        _next = Next::round;
        // With now 1000, _shown_until 4000 and a pause of 6000, the next round is due at 10000.
        _due = std::max(now, _shown_until) + _timing.round_pause_ms;
    }
    // Taken before any new deal, so the clients see the table as the challenge left it.
    const Snapshots now_shown = snapshots(now);
    broadcast(party::ev::CHALLENGE, now_shown, [&](int viewer) {
        return QJsonObject{{party::field::RESULT, wire::write_resolution(r, viewer)}};
    });
    if (ended()) {
        broadcast(party::ev::END, now_shown);
        mark_ended(now);
    } else if (_due <= now) {
        // Reached with no pause set and nothing left to show: the next round then follows in the
        // same call, without waiting for tick().
        _next_round(now);
    }
}

void XequeRoom::_next_round(qint64 now)
{
    if (!_rules.next_round()) {
        _next = Next::nothing;
        return;
    }
    // Counts from the later of the two times, so a deal adds to a showing still under way instead
    // of cutting it short.
    _shown_until = std::max(_shown_until, now) + _timing.deal_show_ms;
    _begin_turn(now);
    broadcast(party::ev::ROUND, now);
}

void XequeRoom::_bot_acts(int seat, qint64 now)
{
    // The bot is handed the public state and its own hand, not the cards of the others.
    const xeque::Action a = xeque::Ai::decide(_rules.public_state(seat),
                                              _rules.private_hand(seat), _profiles[seat], _bots);
    // The bot's choice goes through the same rules as a person's.
    if (a.action == xeque::ActionKind::challenge) {
        if (const auto r = _rules.challenge(seat)) return _after_resolution(*r, now);
    } else if (a.action == xeque::ActionKind::accept) {
        if (const auto r = _rules.accept(seat)) return _after_resolution(*r, now);
    } else if (const auto played = _rules.play(seat, a.idx)) {
        return _after_play(*played, false, now);
    }
    qCWarning(standin_log) << "xeque bot chose a refused action; the rules play for it";
    // A refused choice becomes the timeout move, so the turn does not stay with the bot.
    _timeout(seat, now);
}

void XequeRoom::_timeout(int seat, qint64 now)
{
    const auto out = _rules.timeout_action(seat);
    if (!out) {
        qCWarning(standin_log) << "xeque table without a possible action";
        // With nothing scheduled, tick() leaves the table alone from here on.
        _next = Next::nothing;
        return;
    }
    if (const auto* play = std::get_if<xeque::PlayRecord>(&*out))
        return _after_play(*play, seats()[seat].person(), now);
    _after_resolution(std::get<xeque::Resolution>(*out), now);
}

}  // namespace standin
