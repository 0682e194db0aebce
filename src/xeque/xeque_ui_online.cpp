// An online XEQUE table: the server runs the match; the screen mirrors its snapshots into a
// rules object, replays its events at the pace of the resolution phases and sends the
// player's actions.
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

#include "party/table_chat.h"
#include "party/table_host.h"
#include "protocol/party.h"
#include "protocol/party_tables.h"
#include "protocol/party_xeque.h"
#include "protocol/fields.h"
#include "ui_kit/mode_sound.h"
#include "xeque/xeque_ui.h"
#include "xeque/xeque_view.h"

namespace xeque {

namespace {

namespace F = protocol::party::field;
namespace X = protocol::xeque_table;
const QString K_ROOM = QString(F::ROOM_ID);
const QString K_SNAPSHOT = QString(F::SNAPSHOT);
// Put on a queued event by this client: the turn's deadline placed when it arrived.
const QString K_DEADLINE = QStringLiteral("arrival_deadline_ms");

// A number from the wire as a whole number (cut), or the fallback when it is not one.
int whole(const QJsonValue& v, int fallback)
{
    // A value of another type, a non-finite number or one beyond a billion either way gives the
    // fallback; the range test keeps the cast to int defined. The fraction is dropped toward zero,
    // so 2.9 gives 2.
    if (!v.isDouble()) return fallback;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d < -1e9 || d > 1e9) return fallback;
    return int(d);
}

int seat_of(const QJsonValue& v)
{
    // A missing or non-numeric seat takes the same way out as one out of range: -1, which stands
    // for no seat throughout this code.
    const int s = whole(v, -1);
    return s >= 0 && s < SEATS ? s : -1;
}

// Four entries of a per-seat list; a missing or short list gives the fallback for the rest.
PerSeat<int> per_seat(const QJsonValue& v, int fallback)
{
    // Anything that is not an array reads as an empty one, so every seat gets the fallback. With
    // fallback 1, a list [3, 2] gives 3, 2, 1, 1.
    const QJsonArray a = v.toArray();
    PerSeat<int> out{};
    for (int s = 0; s < SEATS; ++s) out[s] = s < a.size() ? whole(a[s], fallback) : fallback;
    return out;
}

// Ids that card_from_id cannot read are skipped, not kept as gaps, so the result can be shorter
// than the list and its positions need not match the list's.
Cards cards_of(const QJsonValue& v)
{
    Cards out;
    for (const QJsonValue& c : v.toArray()) {
        // Cards holds a fixed number of entries; a longer list is cut here before push_back could
        // go past it.
        if (out.size() >= Cards::capacity()) break;
        if (std::optional<Card> card = card_from_id(c.toString().toStdString())) {
            out.push_back(*card);
        }
    }
    return out;
}

// Gives a play only when both keys are present and the seat is valid. A count that is present but
// not a number becomes 1.
std::optional<SeatPlay> seat_play(const QJsonValue& v)
{
    const QJsonObject o = v.toObject();
    if (!o.contains(X::SEAT) || !o.contains(X::COUNT)) {
        return std::nullopt;
    }
    const int seat = seat_of(o.value(X::SEAT));
    if (seat < 0) return std::nullopt;
    return SeatPlay{seat, whole(o.value(X::COUNT), 1)};
}

}  // namespace

void XequeUi::start_online(const QJsonObject& msg)
{
    const QJsonObject snapshot = msg.value(K_SNAPSHOT).toObject();
    const QString room = msg.value(K_ROOM).toString();
    // 1-2.
    art.load_images(layout.name == QLatin1String("desktop"));
    // Must be worked out before online and room_id are overwritten below, since it compares the
    // message with the table held until now. Without live rules there is nothing to resume, so the
    // match is set up afresh.
    const bool resume = msg.value(F::RESUMED).toBool() && online &&
                        room_id == room && g != nullptr;
    // 3.
    const bool was_visible = is_open();
    online = true;
    room_id = room;
    players = msg.value(F::PLAYERS).isArray()
                  ? msg.value(F::PLAYERS).toArray().toVariantList()
                  : QVariantList{};
    // Covers the screen that was already open; one that opens now loads its avatars after it is
    // shown, so each path loads them once.
    if (was_visible) _load_avatars();
    // 4.
    if (host) {
        QStringList names;
        for (const QVariant& p : players) names << p.toMap().value(F::NAME).toString();
        // The chat gets a function, not a fixed rectangle: the seat's place is looked up by its
        // hit id when asked for, so it follows the layout. The function holds this screen's
        // pointer; leaving or losing the table unbinds it.
        host->table_chat().bind(room_id, QStringLiteral("xeque"), names, [this](int seat) {
            return hit_screen_rect(QStringLiteral("seat_%1").arg(seat));
        });
    }
    // 5.
    if (!was_visible) {
        show();
        raise();
        root->show();
        view->show();
        view->setFocus();
        if (host) ui_kit::ModeSound::music_on(host->sound_stage(), QString::fromLatin1(MUSIC));
        _load_avatars();
    }
    // 6.
    menu_open = false;
    confirm_quit = false;
    tutorial_from_game = false;
    // Events still queued precede the snapshot applied below; replaying them afterwards would put
    // older states over it.
    ev_queue.clear();
    // 7.
    if (!resume) {
        // Fresh rules matter because _apply_snapshot starts from the current state: fields a
        // snapshot leaves out would otherwise carry over from the previous match.
        g = std::make_unique<Rules>();
        _reset_presentation();
        online_turn_ms = TURN_MS;
        _start_countdown();
        // A missing round counts as 1. Entering a match already at round 3 skips the intro.
        if (whole(snapshot.value(X::ROUND), 1) <= 1) {
            intro_anim = 0;
            if (!_countdown_running()) _cue(QStringLiteral("deck_intro"));
        }
        _xeque_hint_new_game();
    }
    // 8-9.
    mode = QStringLiteral("game");
    online_deadline_ms = _arrival_deadline(snapshot);
    _apply_snapshot(snapshot);
    if (msg.value(F::ENDED).toBool() || g->state() == State::MATCH_END) {
        _finish();
    } else {
        _begin_turn();
    }
    _relayout();
}

// Copies the rules' state into a mirror, overwrites it from the snapshot and loads it back in one
// go, so the rules never hold a half-applied snapshot. State, round, target and names survive when
// left out; turn, lives, hand, plays and the other lists do not, and fall to their defaults.
void XequeUi::_apply_snapshot(const QJsonObject& s)
{
    // An empty snapshot has to stop here: read as data it would set the turn to no seat, every
    // life to 1 and empty the hand.
    if (!g || s.isEmpty()) return;
    // 1. Fields left out keep their value, or take the default of their table.
    Mirror m = g->to_mirror();
    if (s.contains(X::STATE)) {
        // An unknown state name leaves the current state in place.
        if (auto st = state_from_name(s.value(X::STATE).toString().toStdString())) {
            m.state = *st;
        }
    }
    if (s.contains(X::ROUND)) m.round = whole(s.value(X::ROUND), m.round);
    if (s.contains(X::TARGET)) {
        if (auto c = card_from_id(s.value(X::TARGET).toString().toStdString())) {
            m.target = *c;
        }
    }
    m.turn = seat_of(s.value(X::TURN));
    m.lives = per_seat(s.value(X::LIVES), 1);
    m.hand_counts = per_seat(s.value(X::HAND_COUNTS), 0);
    m.clock_left = per_seat(s.value(X::CLOCK_LEFT), Rules::CLOCK_SLOTS);
    m.eliminated_round = per_seat(s.value(X::ELIMINATED_ROUND), -1);
    // 2.
    m.my_hand = cards_of(s.value(X::MY_HAND));
    // 3. The plays are known by seat and count only; reveals keep their cards.
    m.plays.clear();
    for (const QJsonValue& p : s.value(X::PLAYS_THIS_ROUND).toArray()) {
        if (auto sp = seat_play(p)) m.plays.push_back(*sp);
    }
    if (auto last = seat_play(s.value(X::LAST_PLAY))) {
        // The last play may already end the list. With plays ending in seat 2, count 1, an equal
        // last play is not added again, while seat 3, count 2 is appended.
        if (m.plays.empty() || !(m.plays.back() == *last)) m.plays.push_back(*last);
    }
    m.reveals.clear();
    for (const QJsonValue& v : s.value(X::REVEALS).toArray()) {
        const QJsonObject r = v.toObject();
        Reveal rv;
        rv.seat = seat_of(r.value(X::SEAT));
        rv.cards = cards_of(r.value(X::CARDS));
        // Reveal needs a definite target, so an unreadable one falls back to KING.
        rv.target = card_from_id(r.value(X::TARGET).toString().toStdString())
                        .value_or(KING);
        rv.truthful = r.value(X::TRUTHFUL).toBool();
        rv.round = whole(r.value(X::ROUND), 0);
        m.reveals.push_back(rv);
    }
    m.winner = seat_of(s.value(X::WINNER));
    m.finish_order.clear();
    for (const QJsonValue& v : s.value(X::FINISH_ORDER).toArray()) {
        m.finish_order.push_back(seat_of(v));
    }
    m.next_starter = seat_of(s.value(X::NEXT_STARTER));
    m.public_log.clear();
    for (const QJsonValue& v : s.value(X::PUBLIC_LOG).toArray()) {
        m.public_log.push_back(v.toString().toStdString());
    }
    // 4.
    const QJsonArray names = s.value(X::NAMES).toArray();
    // Names are taken only as a full set; a list of another length keeps those already held.
    if (names.size() == SEATS) {
        for (int i = 0; i < SEATS; ++i) m.names[i] = names[i].toString().toStdString();
        // Seat 0 is the player at this screen and keeps the local label whatever the server calls
        // it.
        m.names[0] = SEAT_NAMES[0];
    }
    g->load_mirror(m);
    // 5.
    if (s.value(X::MY_TURN).toBool()) {
        // Written only on the player's own turn; at other times the earlier value stays.
        // _online_left shows it when there is no deadline.
        online_turn_ms = whole(s.value(X::TURN_LEFT_MS), TURN_MS);
    }
    // 6.
    const QJsonArray connected = s.value(X::PLAYERS_CONNECTED).toArray();
    for (int i = 0; i < players.size() && i < connected.size(); ++i) {
        // The map taken from the list is a copy, so it has to be stored back for the change to
        // count. The loop stops at the shorter of the two lists.
        QVariantMap p = players[i].toMap();
        p.insert(F::CONNECTED, connected[i].toBool());
        players[i] = p;
    }
}

void XequeUi::on_party_message(const QJsonObject& msg)
{
    if (!online) return;
    // A message that names no room is taken as meant for the current table.
    const QString room = msg.contains(K_ROOM) ? msg.value(K_ROOM).toString() : room_id;
    if (room != room_id) return;
    const QString type = msg.value(protocol::TYPE).toString();
    if (type == protocol::party::EVENT) {
        // The turn's time is placed now: the event may wait in the queue behind others.
        QJsonObject queued = msg;
        const double deadline = _arrival_deadline(msg.value(K_SNAPSHOT).toObject());
        // A negative deadline means it is not the player's turn. The key is then left out, and
        // _run_event reads its absence as -1 again.
        if (deadline >= 0) queued.insert(K_DEADLINE, deadline);
        ev_queue.append(queued);
        _drain_events();
        return;
    }
    if (type == protocol::party::ERROR) {
        // A refusal may carry the true state, which replaces what the screen shows before the
        // input lock is decided from the turn.
        if (msg.value(K_SNAPSHOT).isObject()) {
            online_deadline_ms = _arrival_deadline(msg.value(K_SNAPSHOT).toObject());
            _apply_snapshot(msg.value(K_SNAPSHOT).toObject());
        }
        // Input opens again only if the turn is still seat 0's; without rules it stays locked.
        input_locked = !(g && g->turn() == 0);
        const QString text = msg.value(F::MESSAGE).toString();
        _flash(text.isEmpty() ? QStringLiteral("Ação recusada.") : text);
    }
}

// Runs queued events in order of arrival and tests the phase again before each one. Once an event
// has set a phase, the rest wait for a later call, so a resolution is not overrun by the next
// state.
void XequeUi::_drain_events()
{
    if (_countdown_running()) return;
    while (online && phase.isEmpty() && !ev_queue.isEmpty()) _run_event(ev_queue.takeFirst());
}

void XequeUi::_run_event(const QJsonObject& msg)
{
    namespace ev = protocol::party::ev;
    const QString kind = msg.value(F::EV).toString();
    const QJsonObject snapshot = msg.value(K_SNAPSHOT).toObject();
    // Replaces the deadline with the one placed on arrival. An event stamped with 20 seconds left
    // that waited 3 in the queue therefore leaves 17, not a new 20.
    online_deadline_ms = msg.value(K_DEADLINE).toDouble(-1);
    if (kind == ev::PLAY) {
        // 1.
        const std::optional<Card> target = g ? g->target() : std::nullopt;
        // The target was read just before this because the snapshot may bring another one; the
        // bubble has to show the target the cards were played under.
        _apply_snapshot(snapshot);
        // 2.
        input_locked = true;
        selected.clear();
        // 3.
        const QJsonObject play = msg.value(F::PLAY).toObject();
        const int seat = seat_of(play.value(X::SEAT));
        const int count = whole(play.value(X::COUNT), 1);
        // Without a valid seat there is nowhere to start the bubble or the flight; the state is
        // applied and the sound still plays.
        if (seat >= 0) {
            bubble = Bubble{seat, count, target};
            fly.push_back(Fly{seat, 0, count});
        }
        // The cue's number stays within 1 to 3, so a count of 5 plays card_3.
        _cue(QStringLiteral("card_%1").arg(std::clamp(count, 1, 3)));
        // 4.
        if (msg.value(F::REASON).toString() == protocol::party::REASON_TIMEOUT &&
            seat == 0) {
            _flash(QStringLiteral("Tempo esgotado: uma carta foi jogada por você."));
        }
        // 5.
        if (play.value(X::FORCED).isObject()) {
            // A play can carry its own resolution. It is started after the bubble and flight are
            // set up, from the same message.
            const Resolution r = _result(play.value(X::FORCED).toObject());
            _on_challenge(r, r.caller);
        }
    } else if (kind == ev::CHALLENGE) {
        _apply_snapshot(snapshot);
        if (msg.value(F::RESULT).isObject()) {
            const Resolution r = _result(msg.value(F::RESULT).toObject());
            _on_challenge(r, r.caller);
        } else {
            // With no result yet, the challenge starts without a resolution and with no known
            // caller.
            _on_challenge(std::nullopt, -1);
        }
    } else if (kind == ev::ROUND || kind == ev::TURN || kind == ev::PRESENCE) {
        _apply_snapshot(snapshot);
        _begin_turn();
    } else if (kind == ev::LEFT) {
        _apply_snapshot(snapshot);
        const int who = whole(msg.value(F::WHO), -1);
        // Seat 0 is left out, and the number must fit both the player list and the table before it
        // is used as an index.
        if (who >= 1 && who <= players.size() - 1 && who < SEATS) {
            QVariantMap p = players[who].toMap();
            p.insert(F::LEFT, true);
            players[who] = p;
            _flash(QStringLiteral("%1 saiu da partida — um bot joga no lugar.").arg(seat_name(who)));
        }
    } else if (kind == ev::END) {
        _apply_snapshot(snapshot);
        if (mode == QLatin1String("game")) _finish();
    }
    _redraw();
}

Resolution XequeUi::_result(const QJsonObject& d, int fallback_caller)
{
    Resolution r;
    // The fallback serves only an absent key; a key that is present with a bad seat gives -1.
    const auto seat = [&d](QLatin1StringView key, int fallback) {
        return d.contains(key) ? seat_of(d.value(key)) : fallback;
    };
    r.caller = seat(X::CALLER, fallback_caller);
    r.accused = seat(X::ACCUSED, -1);
    r.loser = seat(X::LOSER, -1);
    r.winner = seat(X::WINNER, -1);
    r.next_starter = seat(X::NEXT_STARTER, -1);
    r.clock_left_before = std::clamp(whole(d.value(X::CLOCK_LEFT_BEFORE), 0), 0,
                                     Rules::CLOCK_SLOTS);
    r.lives_after = whole(d.value(X::LIVES_AFTER), 0);
    r.round = whole(d.value(X::ROUND), 0);
    r.cards = cards_of(d.value(X::CARDS));
    r.false_cards = cards_of(d.value(X::FALSE_CARDS));
    r.target = card_from_id(d.value(X::TARGET).toString().toStdString()).value_or(KING);
    r.truthful = d.value(X::TRUTHFUL).toBool();
    r.forced = d.value(X::FORCED).toBool();
    r.accept = d.value(X::ACCEPT).toBool();
    r.chance = d.value(X::CHANCE).toDouble();
    // A missing roll becomes -1, which keeps it apart from a real roll of 0.
    r.roll = d.value(X::ROLL).toDouble(-1.0);
    // The explicit flag wins; without it the outcome is read from the clock's name.
    r.mate = d.contains(X::MATE) ? d.value(X::MATE).toBool()
                                                : d.value(X::CLOCK).toString() == QLatin1String(MATE.data());
    // Derived from the flag, not copied from the message, so clock and mate cannot disagree.
    r.clock = r.mate ? MATE : SAFE;
    // When the message does not say, a crown counts as lost exactly on a mate.
    r.lost_crown = d.value(X::LOST_CROWN).toBool(r.mate);
    r.eliminated = d.value(X::ELIMINATED).toBool();
    return r;
}

// Turns the server's time left into a moment on the local clock, or -1 when it is not the player's
// turn.
double XequeUi::_arrival_deadline(const QJsonObject& snapshot) const
{
    if (!snapshot.value(X::MY_TURN).toBool()) return -1;
    const QJsonValue at = snapshot.value(F::AT_MS);
    const std::optional<qint64> stamp =
        at.isDouble() ? std::optional<qint64>(qint64(at.toDouble())) : std::nullopt;
    // The snapshot's age is time already spent on the turn. At local time 100000, with an age of
    // 200 and 15000 left, the deadline is 114800. Without a host the age counts as 0.
    const qint64 age = host ? host->reading_age_ms(stamp) : 0;
    return _now_ms() - double(age) + whole(snapshot.value(X::TURN_LEFT_MS), TURN_MS);
}

int XequeUi::_online_left() const
{
    // The server adds what precedes the turn on screen to its time: the full turn shows
    // until then.
    if (online_deadline_ms < 0) return std::clamp(online_turn_ms, 0, TURN_MS);
    // A deadline further off than TURN_MS shows a full turn until the surplus has passed; one
    // already past shows 0.
    return int(std::clamp(online_deadline_ms - _now_ms(), 0.0, double(TURN_MS)));
}

void XequeUi::_online_clock()
{
    // The server's time runs on under the menu, the quit box and the tutorial.
    if (!online || !g || input_locked || g->state() != State::TURN_WAITING || g->turn() != 0)
        return;
    turn_left_ms = _online_left();
    // Rounded up, so 4200 ms counts as second 5 and the last tick comes at 1000 ms or less; at 0
    // there is none.
    const int secs = int(std::ceil(turn_left_ms / 1000.0));
    if (secs >= 1 && secs <= 5 && secs != last_tick_s) {
        // This runs many times within a second; remembering the last one ticked keeps it to one
        // tick for each.
        last_tick_s = secs;
        _cue(QStringLiteral("tick"));
    }
}

void XequeUi::_online_send(const QJsonObject& action)
{
    const QJsonObject msg = protocol::party_tables::write(
        protocol::party_tables::ActionMessage{room_id, action});
    // A failed send gives the input back so the player can try again. After a successful one the
    // lock is left alone, and nothing changes in the local rules: the outcome comes from the
    // server's messages.
    if (!host || !host->send_server(msg)) {
        input_locked = false;
        _flash(QStringLiteral("Sem conexão com o servidor. Tente de novo."));
    }
    _redraw();
}

void XequeUi::_online_leave()
{
    if (host) {
        host->table_chat().unbind();
        host->send_server(protocol::party_tables::write_leave(room_id));
    }
    // From here on_party_message drops whatever still arrives for this table.
    online = false;
    ev_queue.clear();
}

void XequeUi::online_lost(const QString& text)
{
    // Does nothing after a leave, so the player is not told of a lost connection to a table
    // already left.
    if (!online) return;
    // 1.
    if (host) host->table_chat().unbind();
    online = false;
    ev_queue.clear();
    // 2. Nothing is recorded: nobody won or lost.
    if (mode == QLatin1String("game")) {
        // The game screen cannot go on without the server, so the mode changes together with
        // dropping the rules, the phase and the delayed steps, which belonged to that match.
        mode = QStringLiteral("tutorial");
        g.reset();
        phase.clear();
        _delayed.clear();
    }
    // 3.
    _flash(text);
}

void XequeUi::invite_friend()
{
    if (!host || !host->has_profile()) {
        _flash(QStringLiteral("Entre na sua conta para convidar amigos."));
        return;
    }
    host->open_invite_picker(QStringLiteral("xeque"));
}

}  // namespace xeque
