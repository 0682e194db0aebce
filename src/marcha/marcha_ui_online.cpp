// An online MARCHA REAL table: the server runs the game; the screen mirrors its snapshots into
// a rules object, plays its events one at a time with their flights and animations, and sends
// the player's plays. Seats are counted from the player (0), as at a local table.
#include <QJsonArray>
#include <QJsonObject>
#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "marcha/marcha_ui.h"
#include "marcha/marcha_view.h"
#include "marcha/mirror.h"
#include "party/table_chat.h"
#include "party/table_host.h"
#include "protocol/fields.h"
#include "protocol/party.h"
#include "protocol/party_marcha.h"
#include "protocol/party_tables.h"
#include "ui_kit/countdown.h"
#include "ui_kit/mode_sound.h"

namespace marcha {

namespace {

namespace F = protocol::party::field;
namespace W = protocol::marcha_table;

// The length is passed along because a string_view need not end in a zero byte.
QString q(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A number from the wire as a whole number, or none when it is not one of a sane size.
std::optional<int> whole(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // Infinite, NaN and huge values are turned away before the cast, which is undefined for a
    // number an int cannot hold. A fraction is cut towards zero, so 3.9 gives 3.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) return std::nullopt;
    return int(d);
}

std::optional<Rank> rank_of(const QJsonValue& v)
{
    return v.isString() ? rank_from_text(v.toString().toStdString()) : std::nullopt;
}

// Expects a pair of seat and piece number. Any other length, a bad number or a pair outside the
// valid range gives the default reference.
PawnRef pawn_of(const QJsonValue& v)
{
    const QJsonArray a = v.toArray();
    if (a.size() != 2) return {};
    const PawnRef p{whole(a[0]).value_or(-1), whole(a[1]).value_or(-1)};
    return p.valid() ? p : PawnRef{};
}

// Put on a snapshot by this client: the turn's deadline placed when its message arrived.
const QString K_DEADLINE = QStringLiteral("arrival_deadline_ms");

// The zone is passed on only when it is text and the position only when it is a number;
// mirror_cell receives an empty value for whatever is missing.
Cell cell_of(const QJsonValue& v, int pawn)
{
    const QJsonObject o = v.toObject();
    const QJsonValue zone = o.value(W::ZONE);
    return mirror_cell(zone.isString() ? zone_from_name(zone.toString().toStdString())
                                       : std::optional<Zone>(),
                       whole(o.value(W::POS)), pawn);
}

// The event records of a "move", each field given its own type; an unknown kind is left out.
Events events_of(const QJsonValue& v)
{
    Events out;
    for (const QJsonValue& item : v.toArray()) {
        const QJsonObject o = item.toObject();
        const QJsonValue type = o.value(W::TYPE);
        const auto kind = [&]() -> std::optional<EventType> {
            // The index of the matching name is cast straight to the enum, so EVENT_TYPE_NAMES
            // must keep the order of EventType.
            for (int i = 0; i < int(EVENT_TYPE_NAMES.size()); ++i)
                if (type.toString() == q(EVENT_TYPE_NAMES[std::size_t(i)])) return EventType(i);
            return std::nullopt;
        }();
        if (!kind) continue;
        Event e;
        e.type = *kind;
        e.pawn = pawn_of(o.value(W::PAWN));
        e.target = pawn_of(o.value(W::TARGET));
        // Missing or malformed fields do not drop the event. The seat becomes -1 and the rank
        // becomes R2.
        e.seat = whole(o.value(W::SEAT)).value_or(-1);
        e.rank = rank_of(o.value(W::RANK)).value_or(Rank::R2);
        for (const QJsonValue& c : o.value(W::PATH).toArray()) e.path.push_back(cell_of(c, 0));
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace

// --- starting and resuming ---

void MarchaUi::start_online(const QJsonObject& msg)
{
    const QString room = msg.value(F::ROOM_ID).toString();
    // 2.
    const bool resume =
        msg.value(F::RESUMED).toBool() && online && room_id == room && g != nullptr;
    // 3.
    online = true;
    room_id = room;
    if (!resume) pile.clear();
    // 4.
    players = msg.value(F::PLAYERS).isArray() ? msg.value(F::PLAYERS).toArray().toVariantList()
                                              : QVariantList{};
    names.clear();
    for (const char* n : DEFAULT_NAMES) names << QString::fromUtf8(n);
    // Starts at 1, so the player's own seat keeps its default name. An empty name from the server
    // also leaves the default.
    for (int s = 1; s < SEATS && s < players.size(); ++s) {
        const QString name = players[s].toMap().value(F::NAME).toString();
        if (!name.isEmpty()) names[s] = name;
    }
    // 5.
    if (host)
        host->table_chat().bind(room_id, QStringLiteral("marcha"), names, [this](int seat) {
            return view ? view->seat_rect(seat) : QRect();
        });
    // 6.
    if (!isVisible()) {
        show();
        raise();
        root->show();
        view->show();
        setFocus();
        if (host)
            ui_kit::ModeSound::music_on(host->sound_stage(),
                                        QStringLiteral("marcha/audio/musica_marcha.mp3"));
    }
    // 7.
    tut_page = -1;
    menu_open = false;
    // 9 comes first: a runner of the table before ends at its next wait.
    _end_runner();
    ev_queue.clear();
    waiting_server = false;
    passing_to = -1;
    _moving = false;
    mode = QStringLiteral("game");
    // 8.
    if (!resume) {
        g = std::make_unique<Rules>();
        g->setup();
        started_unix = QDateTime::currentSecsSinceEpoch();
        plays = 0;
        recorded = false;
        won = false;
        overlay_wait = false;
        over_t = 0;
        celebs.clear();
        flies.clear();
        fly_hide.clear();
        _previews.clear();
        // The number marks this game. The countdown's callback compares it, so a countdown from an
        // earlier game does not start this one's events.
        _match += 1;
        _delayed.clear();
        if (_countdown) _countdown->deleteLater();
        _countdown = ui_kit::Countdown::play(parentWidget() ? parentWidget() : this,
                                             host ? host->sound_stage() : nullptr,
                                             host ? host->frame_clock() : nullptr);
        // While this is true, arriving events are only queued. The finished signal below then
        // plays them in order.
        _countdown_on = _countdown && _countdown->running();
        if (_countdown_on) {
            const int match = _match;
            connect(_countdown, &ui_kit::Countdown::finished, this, [this, match] {
                _countdown_on = false;
                _countdown = nullptr;
                if (match != _match || !online) return;
                _play_queue();
            });
        }
    }
    for (int s = 0; s < SEATS; ++s) g->set_name(s, names[s].toStdString());
    // 10.
    _apply_snapshot(_on_arrival(msg.value(F::SNAPSHOT).toObject()));
    clear_selection();
    // Input opens only if the snapshot just applied gives the player the turn.
    busy = !my_turn();
    // 11.
    if (msg.value(F::ENDED).toBool()) {
        _finish();
    } else if (my_turn()) {
        _cue(QStringLiteral("your_turn"));
    }
    // 12.
    resizeEvent(nullptr);
    _redraw();
}

// Reads a server snapshot into a Mirror and loads it into the rules object. Most missing fields
// get a default instead of stopping the load; an empty snapshot changes nothing.
void MarchaUi::_apply_snapshot(const QJsonObject& s)
{
    if (!g || s.isEmpty()) return;
    if (s.contains(W::VIEW_SEAT))
        if (const auto v = whole(s.value(W::VIEW_SEAT))) _set_view_seat(*v);
    Mirror m;
    const QJsonArray pawns = s.value(W::PAWNS).toArray();
    // The pieces are taken over only when there is a row for every seat. Otherwise m.pawns stays
    // unset, and a short row gets empty cells for its missing pieces.
    if (pawns.size() == SEATS) {
        Pawns all{};
        for (int seat = 0; seat < SEATS; ++seat) {
            const QJsonArray row = pawns[seat].toArray();
            for (int i = 0; i < PAWNS; ++i)
                all[std::size_t(seat)][std::size_t(i)] =
                    cell_of(i < row.size() ? row[i] : QJsonValue(QJsonObject{}), i);
        }
        m.pawns = all;
    }
    for (const QJsonValue& c : s.value(W::MY_HAND).toArray())
        if (const auto r = rank_of(c)) m.my_hand.push_back(*r);
    const QJsonArray counts = s.value(W::HAND_COUNTS).toArray();
    for (int seat = 0; seat < SEATS && seat < counts.size(); ++seat)
        m.hand_counts[std::size_t(seat)] = whole(counts[seat]).value_or(4);
    m.turn = whole(s.value(W::TURN)).value_or(0);
    m.round_no = whole(s.value(W::ROUND_NO)).value_or(1);
    m.winner = whole(s.value(W::WINNER)).value_or(-1);
    const std::string own = players.isEmpty()
                                ? std::string()
                                : players[0].toMap().value(F::NAME).toString().toStdString();
    // Each log line is adapted with the player's own server name, because seat 0 is shown under
    // the default name on this screen.
    for (const QJsonValue& line : s.value(W::LOG).toArray())
        m.log.push_back(own_log_line(line.toString().toStdString(), own));
    load_mirror(*g, m);
    if (s.contains(W::TURN_LEFT_MS)) {
        const bool mine = s.value(W::MY_TURN).toBool();
        const int left = std::clamp(whole(s.value(W::TURN_LEFT_MS)).value_or(TURN_MS), 0,
                                    10 * TURN_MS);
        // For the player's turn, the deadline fixed at arrival is used, so time spent waiting in
        // the queue counts. With 8000 ms left on arrival and 3000 ms in the queue, 5000 ms remain.
        // For another seat, a full turn is counted from now.
        turn_deadline_ms = mine && s.value(K_DEADLINE).isDouble()
                               ? s.value(K_DEADLINE).toDouble()
                               : _now() * 1000 + (mine ? left : TURN_MS);
        // Beyond a full turn the server still counts what is being shown before it.
        turn_left_ms = std::clamp(int(turn_deadline_ms - _now() * 1000), 0, TURN_MS);
    }
    const QJsonArray connected = s.value(W::PLAYERS_CONNECTED).toArray();
    for (int i = 0; i < players.size() && i < connected.size(); ++i) {
        // The map is a copy, so it must be written back into the list for the change to hold.
        QVariantMap p = players[i].toMap();
        p.insert(F::CONNECTED, connected[i].toBool());
        players[i] = p;
    }
    for (int seat = 0; seat < SEATS; ++seat)
        g->set_name(seat, seat == 0 ? std::string(DEFAULT_NAMES[0])
                                    : names.value(seat).toStdString());
}

void MarchaUi::_set_view_seat(int v)
{
    // Adding SEATS before the second remainder brings negative values into range: -1 becomes SEATS
    // - 1.
    v = ((v % SEATS) + SEATS) % SEATS;
    if (v == view_seat) return;
    view_seat = v;
    _redraw();
}

// --- the server's messages ---

void MarchaUi::on_party_message(const QJsonObject& msg)
{
    if (!online) return;
    if (msg.contains(F::ROOM_ID) && msg.value(F::ROOM_ID).toString() != room_id) return;
    const QString type = msg.value(protocol::TYPE).toString();
    if (type == protocol::party::EVENT) {
        QJsonObject queued = msg;
        // The deadline is stamped now, not when the event is played, because the event may wait
        // behind an animation.
        queued.insert(F::SNAPSHOT, _on_arrival(msg.value(F::SNAPSHOT).toObject()));
        // The move being shown has passed the turn on: the panel names the next seat now.
        if (_moving && passing_to < 0 && msg.value(F::EV).toString() == protocol::party::ev::TURN)
            passing_to = whole(msg.value(F::SNAPSHOT).toObject().value(W::TURN)).value_or(-1);
        ev_queue.append(queued);
        // A running drain picks up the new event by itself, and starting a second one would play
        // events over each other.
        if (!ev_running && !_countdown_on) _play_queue();
        return;
    }
    if (type == protocol::party::ERROR) {
        // The refused play is no longer in flight, so sending is allowed again. The snapshot, if
        // there is one, is applied before my_turn is read.
        waiting_server = false;
        if (msg.value(F::SNAPSHOT).isObject())
            _apply_snapshot(_on_arrival(msg.value(F::SNAPSHOT).toObject()));
        busy = !my_turn();
        clear_selection();
        const QString text = msg.value(F::MESSAGE).toString();
        _flash(text.isEmpty() ? QStringLiteral("Jogada recusada.") : text);
    }
}

// Waiting steps hold the token they started with. Raising it makes them all stale, and clearing
// the flag lets a new runner start at once.
void MarchaUi::_end_runner()
{
    _run_token += 1;
    ev_running = false;
}

void MarchaUi::_play_queue()
{
    if (ev_running) return;
    ev_running = true;
    _drain(_run_token);
}

// Plays queued events until one needs time. A move makes _run_event return true: the loop leaves
// with ev_running still set, and the move's last step calls _drain again. The other events finish
// at once, and the loop goes on.
void MarchaUi::_drain(int token)
{
    while (token == _run_token && online && !ev_queue.isEmpty()) {
        const QJsonObject msg = ev_queue.takeFirst();
        if (_run_event(msg, token)) return;
    }
    // Only the current runner may clear the flag; a stale one would otherwise release the queue
    // while its successor is using it.
    if (token == _run_token) ev_running = false;
}

void MarchaUi::_await(double delay, int token, std::function<void()> then)
{
    _later(std::max(0.0, delay), [this, token, then = std::move(then)] {
        // The table, the room or the mirror changed while this waited: this runner is over,
        // and the one of the new table owns the queue.
        if (token != _run_token || !online || !g) return;
        then();
    });
}

// Returns true only for a move, whose remaining steps run later. The other kinds apply their
// snapshot, and an unknown kind merely redraws.
bool MarchaUi::_run_event(const QJsonObject& msg, int token)
{
    namespace ev = protocol::party::ev;
    const QString kind = msg.value(F::EV).toString();
    const QJsonObject snapshot = msg.value(F::SNAPSHOT).toObject();
    if (kind == ev::MOVE) {
        _run_move(msg, token);
        return true;
    }
    if (kind == ev::TURN) {
        passing_to = -1;
        _apply_snapshot(snapshot);
        clear_selection();
        // Read after the snapshot is applied, because that is what decides whose turn it is.
        busy = !my_turn();
        if (my_turn()) {
            _cue(QStringLiteral("your_turn"));
            if (g && !g->has_any_move(0))
                _flash(QStringLiteral("Sem jogada possível: escolha uma carta para descartar."));
        }
    } else if (kind == ev::LEFT) {
        _apply_snapshot(snapshot);
        const int who = whole(msg.value(F::WHO)).value_or(-1);
        // Seat 0 is excluded, so the player is never marked as having left. The index must also
        // fit both the player list and the seats.
        if (who >= 1 && who <= players.size() - 1 && who < SEATS) {
            QVariantMap p = players[who].toMap();
            p.insert(F::LEFT, true);
            players[who] = p;
            _flash(QStringLiteral("%1 saiu da partida — um bot joga no lugar.").arg(seat_name(who)));
        }
    } else if (kind == ev::PRESENCE) {
        _apply_snapshot(snapshot);
    } else if (kind == ev::END) {
        _apply_snapshot(snapshot);
        // The mode test keeps the ending from running again once the screen has left the game
        // state.
        if (mode == QLatin1String("game")) _finish();
    }
    _redraw();
    return false;
}

// Shows one move in stages: the cards fly, the snapshot is applied, the pieces are animated, and
// then the queue goes on. Input stays blocked throughout, and only a later turn event, an error or
// a new start opens it.
void MarchaUi::_run_move(const QJsonObject& msg, int token)
{
    // 1.
    busy = true;
    waiting_server = false;
    _moving = true;
    passing_to = -1;
    // Takes the next seat from the first turn event already queued, so the panel can name it
    // during the animation. If none is there yet, on_party_message fills it in on arrival.
    for (const QJsonObject& later : std::as_const(ev_queue)) {
        if (later.value(F::EV).toString() != protocol::party::ev::TURN) continue;
        passing_to = whole(later.value(F::SNAPSHOT).toObject().value(W::TURN)).value_or(-1);
        break;
    }
    const int seat = whole(msg.value(W::SEAT)).value_or(-1);
    // Must be read before clear_selection below, which resets card_played.
    const bool staged = card_played && seat == 0;
    const QJsonObject record = msg.value(W::MOVE).toObject();
    const auto read = W::read_action(record);
    // An unreadable move record is shown as a discard with card -1, and the server's snapshot
    // still sets the real position.
    const MoveKind kind = read ? read->kind : MoveKind::discard;
    const int card = read ? read->card : -1;
    const std::optional<Rank> played = rank_of(record.value(W::RANK));
    const Events events = events_of(msg.value(W::EVENTS));
    // 2.
    clear_selection();
    _snap_origin();
    // 3.
    std::vector<Rank> values;
    std::vector<int> indices;
    if (kind == MoveKind::discard_all) {
        // The ranks come from the discard events, since the record's single rank cannot describe a
        // whole hand. Three discarded cards get the hand indices 0, 1 and 2.
        for (const Event& e : events)
            if (e.type == EventType::discard) values.push_back(e.rank);
        for (int i = 0; i < int(values.size()); ++i) indices.push_back(i);
    } else if (played) {
        values.push_back(*played);
        indices.push_back(card);
    }
    const int in_hand = g ? int(g->hands[0].size()) : 0;
    const bool from_hand =
        seat == 0 && std::all_of(indices.begin(), indices.end(),
                                 [in_hand](int i) { return i >= 0 && i < in_hand; });
    // If any index falls outside the shown hand, or the play belongs to another seat, all become
    // -1, so no card is matched to a wrong place in the hand.
    if (!from_hand) indices.assign(indices.size(), -1);
    const double flight = _fly_cards(std::max(0, seat), values, indices, staged);
    _redraw();
    const QJsonObject snapshot = msg.value(F::SNAPSHOT).toObject();
    const QString reason = msg.value(F::REASON).toString();
    // Everything the later steps need is captured by value, because this call has returned and msg
    // is gone by the time they run.
    _await(flight, token, [this, token, seat, kind, played, events, snapshot, reason] {
        flies.clear();
        fly_hide.clear();
        // 4.
        _apply_snapshot(snapshot);
        plays += 1;
        const bool discarding = kind == MoveKind::discard || kind == MoveKind::discard_all;
        _cue(discarding ? QStringLiteral("discard") : QStringLiteral("card"));
        // 5-6.
        _pile_add(events, kind, played);
        const double animation = _animate(seat, events);
        _redraw();
        _await(animation, token, [this, token, seat, reason] {
            // 7.
            if (reason == protocol::party::REASON_TIMEOUT && seat == 0)
                _flash(QStringLiteral("Tempo esgotado: o servidor jogou por você."));
            // 8. The player acts again on the next "turn" (or an error, or a new start).
            busy = true;
            // Cleared before the queue continues, so a turn event arriving from now on is not
            // taken as belonging to this move.
            _moving = false;
            _redraw();
            // Hands control back to the loop that _run_event left, with ev_running still set.
            _drain(token);
        });
    });
}

// --- the player's plays and leaving ---

QJsonObject MarchaUi::_on_arrival(QJsonObject snapshot) const
{
    if (!snapshot.value(W::MY_TURN).toBool() || !snapshot.contains(W::TURN_LEFT_MS)) return snapshot;
    const QJsonValue at = snapshot.value(F::AT_MS);
    const std::optional<qint64> stamp =
        at.isDouble() ? std::optional<qint64>(qint64(at.toDouble())) : std::nullopt;
    const qint64 age = host ? host->reading_age_ms(stamp) : 0;
    const int left =
        std::clamp(whole(snapshot.value(W::TURN_LEFT_MS)).value_or(TURN_MS), 0, 10 * TURN_MS);
    snapshot.insert(K_DEADLINE, _now() * 1000 - double(age) + left);
    return snapshot;
}

// Sends the play without applying it. The position changes only when the server's move event comes
// back through the queue.
void MarchaUi::_online_send(const Move& move)
{
    // 1. One play at a time is in flight.
    if (waiting_server) return;
    // 2-3.
    const QJsonObject msg = protocol::party_tables::write(
        protocol::party_tables::ActionMessage{room_id, W::write_action(move)});
    if (!host || !host->send_server(msg)) {
        _flash(QStringLiteral("Sem conexão com o servidor. Tentando de novo…"));
        return;
    }
    // 4.
    waiting_server = true;
    busy = true;
    _redraw();
}

// Leaves the table by the player's wish. The leave message goes out first, and then the queue is
// emptied and the waiting runner made stale, so no event of the room is shown afterwards.
void MarchaUi::_online_leave()
{
    if (host) {
        host->table_chat().unbind();
        host->send_server(protocol::party_tables::write_leave(room_id));
    }
    online = false;
    ev_queue.clear();
    _end_runner();
}

void MarchaUi::online_lost(const QString& text)
{
    // After _online_leave the flag is already false, so a lost connection then changes nothing and
    // shows no message.
    if (!online) return;
    if (host) host->table_chat().unbind();
    online = false;
    ev_queue.clear();
    _end_runner();
    waiting_server = false;
    passing_to = -1;
    _moving = false;
    // Nothing is recorded: nobody won or lost. A finished game stays on screen.
    if (mode == QLatin1String("game")) {
        mode = QStringLiteral("lobby");
        // The steps still waiting in _await are stopped by the changed token before they could use
        // the removed game. A finished game skips this block and keeps its final position.
        g.reset();
        _match = 0;
        _delayed.clear();
        flies.clear();
        fly_hide.clear();
        anim.stop();
        busy = false;
        clear_selection();
        if (access) access->refresh();
    }
    _flash(text);
}

void MarchaUi::invite_friend()
{
    // Inviting needs a signed-in profile; without a host or a profile the player only gets the
    // message.
    if (!host || !host->has_profile()) {
        _flash(QStringLiteral("Entre na sua conta para convidar amigos."));
        return;
    }
    host->open_invite_picker(QStringLiteral("marcha"));
}

}  // namespace marcha
