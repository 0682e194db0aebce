/*
 * Builds what one seat receives of a XEQUE table and reads the action a seat sends back.
 * snapshot_of gathers the state in the table's own seats, the caller fills in connections and
 * time, and write turns it to the receiver's seats at the last moment. Reading an action checks
 * only its form and leaves its seats and cards to the rules.
 */
#include "protocol/party_xeque.h"

#include <QJsonArray>

#include "protocol/party.h"

namespace protocol::xeque_table {

namespace {

using ::xeque::SEATS;
// rotated loops over the rules' SEATS while relative and absolute wrap at the party's; were they
// to differ, entries would be repeated or skipped.
static_assert(SEATS == party_tables::SEATS);

QString id_of(::xeque::Card card)
{
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    const std::string_view id = ::xeque::card_id(card);
    return QString::fromLatin1(id.data(), qsizetype(id.size()));
}

QJsonArray ids(const ::xeque::Cards& cards)
{
    QJsonArray out;
    for (::xeque::Card c : cards) out.append(id_of(c));
    return out;
}

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// A per-seat list in the receiver's order: entry k is the table's seat viewer + k.
template <class T, class F>
QJsonArray rotated(const ::xeque::PerSeat<T>& seats, int viewer, F&& value)
{
    // For viewer 2 the entries come from table seats 2, 3, 0 and 1. Only the order changes: a
    // value that is itself a seat number would still need relative.
    QJsonArray out;
    for (int k = 0; k < SEATS; ++k) out.append(value(seats[absolute(k, viewer)]));
    return out;
}

QJsonObject seat_play(const ::xeque::SeatPlay& p, int viewer)
{
    return {{SEAT, relative(p.seat, viewer)}, {COUNT, p.count}};
}

}  // namespace

Snapshot snapshot_of(const ::xeque::Rules& rules, int viewer, bool with_log)
{
    // `connected` and `turn_left_ms` keep their defaults here, everyone connected and a full turn,
    // until the caller sets them.
    Snapshot s;
    s.pub = rules.public_state(viewer);
    s.hand = rules.private_hand(viewer);
    s.finish_order = rules.finish_order();
    s.next_starter = rules.next_starter();
    if (with_log) s.public_log = rules.public_log();
    // The turn counts as the viewer's only while the rules wait for a play; in any other state it
    // is false even if turn() names this seat.
    s.my_turn = rules.state() == ::xeque::State::TURN_WAITING && rules.turn() == viewer;
    return s;
}

QJsonArray write_log(const std::vector<std::string>& log, QJsonArray written)
{
    if (qsizetype(log.size()) < written.size()) written = {};
    for (std::size_t i = std::size_t(written.size()); i < log.size(); ++i) written.append(text(log[i]));
    return written;
}

QJsonObject write(const Snapshot& s)
{
    return write(s, write_log(s.public_log));
}

// The log comes from the argument alone, and `s.public_log` is not looked at here, so a snapshot
// taken without its log can be written this way.
QJsonObject write(const Snapshot& s, const QJsonArray& public_log)
{
    const ::xeque::PublicState& p = s.pub;
    const int v = p.viewer;
    const auto number = [](int n) { return QJsonValue(n); };
    QJsonObject o;
    o.insert(STATE, text(::xeque::state_name(p.state)));
    o.insert(ROUND, p.round);
    // With no target the key is still sent, as an empty string; likewise `last_play` becomes an
    // empty object.
    o.insert(TARGET, p.target ? QJsonValue(id_of(*p.target)) : QJsonValue(QString()));
    o.insert(TURN, relative(p.turn, v));
    o.insert(LIVES, rotated(p.lives, v, number));
    o.insert(HAND_COUNTS, rotated(p.hand_counts, v, number));
    o.insert(CLOCK_LEFT, rotated(p.clock_left, v, number));
    o.insert(MY_HAND, ids(s.hand));
    o.insert(LAST_PLAY, p.last_play ? seat_play(*p.last_play, v) : QJsonObject{});
    QJsonArray plays;
    for (const ::xeque::SeatPlay& play : p.plays_this_round) plays.append(seat_play(play, v));
    o.insert(PLAYS_THIS_ROUND, plays);
    QJsonArray reveals;
    for (const ::xeque::Reveal& r : p.reveals)
        reveals.append(QJsonObject{{SEAT, relative(r.seat, v)},
                                   {CARDS, ids(r.cards)},
                                   {TARGET, id_of(r.target)},
                                   {TRUTHFUL, r.truthful},
                                   {ROUND, r.round}});
    o.insert(REVEALS, reveals);
    o.insert(WINNER, relative(p.winner, v));
    o.insert(ELIMINATED_ROUND, rotated(p.eliminated_round, v, number));
    QJsonArray order;
    // This list is ordered by finish, not by seat, so its values are converted and its order kept:
    // for viewer 1, seats 3 and 0 become 2 and 3.
    for (int seat : s.finish_order) order.append(relative(seat, v));
    o.insert(FINISH_ORDER, order);
    o.insert(NEXT_STARTER, relative(s.next_starter, v));
    o.insert(PUBLIC_LOG, public_log);
    o.insert(NAMES, rotated(p.names, v, [](const std::string& n) { return QJsonValue(text(n)); }));
    o.insert(MY_TURN, s.my_turn);
    // A seat that is not on turn is sent the full TURN_MS, whatever time the snapshot holds.
    o.insert(TURN_LEFT_MS, s.my_turn ? s.turn_left_ms : qint64(TURN_MS));
    o.insert(PLAYERS_CONNECTED, rotated(s.connected, v, [](bool c) { return QJsonValue(c); }));
    return o;
}

// Caller, accused, loser, winner and next starter are the seat numbers and go through relative;
// the other fields read the same for every viewer. A new field that holds a seat must be converted
// too.
QJsonObject write_resolution(const ::xeque::Resolution& r, int v)
{
    return {{CALLER, relative(r.caller, v)},
            {ACCUSED, relative(r.accused, v)},
            {CARDS, ids(r.cards)},
            {TARGET, id_of(r.target)},
            {TRUTHFUL, r.truthful},
            {FALSE_CARDS, ids(r.false_cards)},
            {LOSER, relative(r.loser, v)},
            {FORCED, r.forced},
            {ACCEPT, r.accept},
            {CLOCK_LEFT_BEFORE, r.clock_left_before},
            {CHANCE, r.chance},
            {ROLL, r.roll},
            {CLOCK, text(r.clock)},
            {MATE, r.mate},
            {LOST_CROWN, r.lost_crown},
            {LIVES_AFTER, r.lives_after},
            {ELIMINATED, r.eliminated},
            {WINNER, relative(r.winner, v)},
            {NEXT_STARTER, relative(r.next_starter, v)},
            {ROUND, r.round}};
}

QJsonObject write_play(const ::xeque::PlayRecord& play, int viewer)
{
    return {{SEAT, relative(play.seat, viewer)}, {COUNT, play.count}};
}

QJsonObject write(const Action& action)
{
    QJsonObject o{{party::field::KIND, action.kind}};
    // Indexes are written for a play only; with another kind, any left in `idx` are dropped.
    if (action.kind == party::act::PLAY) {
        QJsonArray idx;
        for (int i : action.idx) idx.append(i);
        o.insert(party::field::IDX, idx);
    }
    return o;
}

chess::Result<Action> read_action(const QJsonValue& value)
{
    using Failed = chess::Result<Action>;
    if (!value.isObject()) return Failed::failure("action: not an object");
    const QJsonObject o = value.toObject();
    Action a;
    a.kind = o.value(party::field::KIND).toString();
    // These two kinds return before `idx` is looked at, so whatever the sender put there is
    // ignored and the result's list stays empty.
    if (a.kind == party::act::CHALLENGE || a.kind == party::act::ACCEPT) return a;
    if (a.kind != party::act::PLAY) return Failed::failure("action: unknown kind");
    const QJsonValue idx = o.value(party::field::IDX);
    if (!idx.isArray()) return Failed::failure("action: idx is not a list");
    // The numbers are kept as doubles, because turning them into whole indexes is left to
    // whole_indexes, and a fraction must reach it unchanged.
    std::vector<double> reals;
    for (const QJsonValue& i : idx.toArray()) {
        if (!i.isDouble()) return Failed::failure("action: idx holds a non-number");
        reals.push_back(i.toDouble());
        // Longer than any hand: no need to read on.
        if (reals.size() > std::size_t(::xeque::DECK_SIZE))
            return Failed::failure("action: idx too long");
    }
    const auto whole = ::xeque::Rules::whole_indexes(reals);
    // One refused conversion fails the whole action; no shortened list is passed on.
    if (!whole) return Failed::failure("action: idx out of range");
    a.idx = *whole;
    return a;
}

}  // namespace protocol::xeque_table
