/*
 * Translates the marcha table between the game's own types and JSON, turning seats and track cells
 * between the table's numbering and that of one viewer. Outgoing snapshots, moves and events are
 * turned for their receiver as they are written. Actions are not: write_action() and read_action()
 * keep seats as they stand, so a caller pairs them with relative() or absolute() for the viewer
 * concerned. Read values are checked for form and range, and the first bad one ends the reading
 * with a failure.
 */
#include "protocol/party_marcha.h"

#include <cmath>
#include <optional>

#include "marcha/board_layout.h"

namespace protocol::marcha_table {

namespace {

using ::marcha::Cell;
using ::marcha::Move;
using ::marcha::PawnRef;
using ::marcha::SEATS;
using ::marcha::Zone;
// Seats are turned by helpers that count the party tables' seats, while arrays and checks here use
// the game's count; the two must stay equal.
static_assert(SEATS == party_tables::SEATS);

constexpr int TRACK = ::marcha::BoardLayout::TRACK_LEN;

QString text(std::string_view s)
{
    // A string_view need not end in a zero, so the length is passed along.
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

QJsonObject write_cell(const Cell& c, int viewer)
{
    const Cell r = relative(c, viewer);
    return {{ZONE, text(::marcha::zone_name(r.zone))}, {POS, r.pos}};
}

QJsonArray write_pawn(const PawnRef& p, int viewer)
{
    return {relative(p.seat, viewer), p.pawn};
}

// `to_table` picks the direction: true goes from the viewer's numbering to the table's, false the
// other way.
PawnRef turned(PawnRef p, int viewer, bool to_table)
{
    // An invalid reference means no pawn. Turning its seat could make it look like a real one, and
    // write_action() would then send it.
    if (!p.valid()) return p;
    p.seat = to_table ? absolute(p.seat, viewer) : relative(p.seat, viewer);
    return p;
}

// Works on its own copy and turns every seat a move can hold: the pawn, the target, the target
// seat and the pawn of each part. A new field of Move that names a seat has to be added here, or
// it would reach the other side in the wrong numbering.
Move turned(Move m, int viewer, bool to_table)
{
    m.pawn = turned(m.pawn, viewer, to_table);
    m.target = turned(m.target, viewer, to_table);
    if (m.target_seat >= 0)
        m.target_seat =
            to_table ? absolute(m.target_seat, viewer) : relative(m.target_seat, viewer);
    for (::marcha::MovePart& part : m.parts) part.pawn = turned(part.pawn, viewer, to_table);
    return m;
}

// A whole number of a sane size; a client's 2.5 or 1e30 is not one.
std::optional<int> whole(const QJsonValue& v)
{
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // The size is limited before the conversion below, because casting a double that does not fit
    // an int is undefined behaviour. Negative whole numbers pass, so callers that need a lower
    // bound test it themselves.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1'000'000) return std::nullopt;
    return int(d);
}

std::optional<int> seat_number(const QJsonValue& v)
{
    const auto s = whole(v);
    if (!s || *s < 0 || *s >= SEATS) return std::nullopt;
    return s;
}

std::optional<PawnRef> read_pawn(const QJsonValue& v)
{
    if (!v.isArray() || v.toArray().size() != 2) return std::nullopt;
    const QJsonArray a = v.toArray();
    const auto seat = seat_number(a[0]);
    const auto pawn = whole(a[1]);
    // Both numbers are bounded here, so the reference can be used as an index by seat and pawn.
    if (!seat || !pawn || *pawn < 0 || *pawn >= ::marcha::PAWNS) return std::nullopt;
    return PawnRef{*seat, *pawn};
}

}  // namespace

// Only track cells depend on the viewer; cells of other zones pass unchanged. The position is
// counted from the viewer's gate: were that gate at 10 on a track of 40, position 3 would give -7,
// and adding the track length brings it to 33.
Cell relative(const Cell& c, int viewer)
{
    if (c.zone != Zone::track) return c;
    // C++'s % keeps the sign, so the seat is wrapped twice: with four seats, viewer -1 becomes 3.
    const int shift = ::marcha::BoardLayout::gate_index(((viewer % SEATS) + SEATS) % SEATS);
    return {Zone::track, ((c.pos - shift) % TRACK + TRACK) % TRACK};
}

// Undoes relative(): with the same gate at 10 on a track of 40, 33 + 10 = 43 wraps back to 3. The
// sum needs no second wrap as long as the position is not negative.
Cell absolute(const Cell& c, int viewer)
{
    if (c.zone != Zone::track) return c;
    const int shift = ::marcha::BoardLayout::gate_index(((viewer % SEATS) + SEATS) % SEATS);
    return {Zone::track, (c.pos + shift) % TRACK};
}

QJsonArray write_log(const std::vector<std::string>& log)
{
    QJsonArray out;
    for (const std::string& line : log) out.append(text(line));
    return out;
}

// `view.viewer` must be a real seat, since it indexes the hands directly and is not wrapped as in
// relative(). The receiver gets the cards of that hand only; for the other seats just the number
// of cards is sent. `log` comes already written, as from write_log().
QJsonObject write_snapshot(const ::marcha::Rules& g, const SeatView& view, const QJsonArray& log)
{
    const int v = view.viewer;
    QJsonArray pawns, counts, connected;
    for (int k = 0; k < SEATS; ++k) {
        // The lists are ordered by the receiver's numbering, so `k` is the place in the message
        // and `s` the table's seat to read it from. Indexing the game with `k` would show one
        // player's pawns as another's.
        const int s = absolute(k, v);
        QJsonArray seat;
        for (const Cell& c : g.pawns[s]) seat.append(write_cell(c, v));
        pawns.append(seat);
        counts.append(int(g.hands[s].size()));
        connected.append(view.connected[s]);
    }
    QJsonArray hand;
    for (::marcha::Rank r : g.hands[v]) hand.append(text(::marcha::rank_text(r)));
    // When it is not the receiver's turn, the time left is sent as the full TURN_MS. The winner is
    // -1 while there is none; otherwise the viewer is subtracted first, which can go below zero,
    // so team_of() has to accept negative numbers.
    return {{VIEW_SEAT, v},
            {PAWNS, pawns},
            {MY_HAND, hand},
            {HAND_COUNTS, counts},
            {TURN, relative(g.turn, v)},
            {ROUND_NO, g.round_no},
            // The winner is a team; the receiver's is team 0.
            {WINNER, g.winner < 0 ? -1 : ::marcha::Rules::team_of(g.winner - v)},
            {LOG, log},
            {TURN_LEFT_MS, view.my_turn ? view.turn_left_ms : qint64(TURN_MS)},
            {MY_TURN, view.my_turn},
            {PLAYERS_CONNECTED, connected}};
}

QJsonObject write_move(const Move& m, int viewer)
{
    // The move is turned first because write_action() writes seats as they stand. The rank is
    // added afterwards, as an action does not carry it.
    QJsonObject o = write_action(turned(m, viewer, false));
    o.insert(RANK, text(::marcha::rank_text(m.rank)));
    return o;
}

QJsonArray write_events(const ::marcha::Events& events, int viewer)
{
    using ::marcha::EventType;
    QJsonArray out;
    for (const ::marcha::Event& e : events) {
        QJsonObject o{{TYPE, text(::marcha::event_type_name(e.type))}};
        // Each type sends only the fields that belong to it. Seats, pawns and path cells are
        // turned for the viewer; ranks are the same for everyone.
        switch (e.type) {
            case EventType::move: {
                QJsonArray path;
                for (const Cell& c : e.path) path.append(write_cell(c, viewer));
                o.insert(PAWN, write_pawn(e.pawn, viewer));
                o.insert(PATH, path);
                break;
            }
            case EventType::capture:
            case EventType::exit:
            case EventType::crown:
                o.insert(PAWN, write_pawn(e.pawn, viewer));
                break;
            case EventType::burn:
                o.insert(SEAT, relative(e.seat, viewer));
                o.insert(RANK, text(::marcha::rank_text(e.rank)));
                break;
            case EventType::swap:
                o.insert(PAWN, write_pawn(e.pawn, viewer));
                o.insert(TARGET, write_pawn(e.target, viewer));
                break;
            case EventType::discard:
                o.insert(RANK, text(::marcha::rank_text(e.rank)));
                break;
        }
        out.append(o);
    }
    return out;
}

Move absolute(Move move, int viewer)
{
    return turned(std::move(move), viewer, true);
}

Move relative(Move move, int viewer)
{
    return turned(std::move(move), viewer, false);
}

// Fields that hold their "none" value are left out: an invalid pawn or target, 0 steps, a negative
// target seat, no parts. read_action() leaves the defaults in place for them. A negative card is
// the exception: it goes out as 0 and comes back as 0.
QJsonObject write_action(const Move& m)
{
    QJsonObject o{{KIND, text(::marcha::move_kind_name(m.kind))}, {CARD, m.card < 0 ? 0 : m.card}};
    if (m.pawn.valid()) o.insert(PAWN, QJsonArray{m.pawn.seat, m.pawn.pawn});
    if (m.steps != 0) o.insert(STEPS, m.steps);
    if (m.target.valid()) o.insert(TARGET, QJsonArray{m.target.seat, m.target.pawn});
    if (m.target_seat >= 0) o.insert(TARGET_SEAT, m.target_seat);
    if (!m.parts.empty()) {
        QJsonArray parts;
        for (const ::marcha::MovePart& p : m.parts)
            parts.append(
                QJsonObject{{PAWN, QJsonArray{p.pawn.seat, p.pawn.pawn}}, {STEPS, p.steps}});
        o.insert(PARTS, parts);
    }
    return o;
}

// Checks the form of an action, not whether the move is allowed. Its seats are still in the
// sender's numbering, so they need absolute() before they are used on the table.
chess::Result<Move> read_action(const QJsonValue& value)
{
    using Failed = chess::Result<Move>;
    if (!value.isObject()) return Failed::failure("action: not an object");
    const QJsonObject o = value.toObject();
    const QJsonValue kind = o.value(KIND);
    const auto k = kind.isString() ? ::marcha::move_kind_from_name(kind.toString().toStdString())
                                   : std::nullopt;
    if (!k) return Failed::failure("action: unknown kind");
    Move m;
    m.kind = *k;
    // A missing card means 0, the same value write_action() sends for a negative one.
    m.card = 0;
    // Presence is tested apart from the value, so leaving a field out keeps its default, while a
    // field sent as null is refused.
    if (o.contains(CARD)) {
        const auto card = whole(o.value(CARD));
        if (!card) return Failed::failure("action: card is not a whole number");
        m.card = *card;
    }
    if (o.contains(STEPS)) {
        const auto steps = whole(o.value(STEPS));
        if (!steps) return Failed::failure("action: steps is not a whole number");
        m.steps = *steps;
    }
    if (o.contains(TARGET_SEAT)) {
        const auto seat = seat_number(o.value(TARGET_SEAT));
        if (!seat) return Failed::failure("action: target_seat is not a seat");
        m.target_seat = *seat;
    }
    if (o.contains(PAWN)) {
        const auto pawn = read_pawn(o.value(PAWN));
        if (!pawn) return Failed::failure("action: pawn is not a pawn");
        m.pawn = *pawn;
    }
    if (o.contains(TARGET)) {
        const auto target = read_pawn(o.value(TARGET));
        if (!target) return Failed::failure("action: target is not a pawn");
        m.target = *target;
    }
    if (o.contains(PARTS)) {
        const QJsonValue parts = o.value(PARTS);
        // The limit is the container's own capacity, so the push_back below cannot go past it. An
        // empty list is accepted and equals no parts at all.
        if (!parts.isArray() || parts.toArray().size() > qsizetype(m.parts.capacity()))
            return Failed::failure("action: parts is not a list of one or two");
        for (const QJsonValue& p : parts.toArray()) {
            // toObject() gives an empty object for anything else, so the lookups below are
            // harmless and the test after them refuses the part.
            const QJsonObject part = p.toObject();
            const auto pawn = read_pawn(part.value(PAWN));
            const auto steps = whole(part.value(STEPS));
            if (!p.isObject() || !pawn || !steps)
                return Failed::failure("action: a part is not one");
            m.parts.push_back({*pawn, *steps});
        }
    }
    return m;
}

}  // namespace protocol::marcha_table
