/*
 * Turns the events of a move that the rules have already made into timed segments, and works out
 * for each frame where the pawns are drawn. start lays the segments end to end and pins the pawns
 * that must wait, advance moves the clock, and _sample replays the segments up to that moment into
 * _slots. The query methods read only those slots. Each segment's begin runs once, and the first
 * one runs inside start, before it returns.
 */
#include "marcha/move_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace marcha {

namespace {

BoardPoint lerp(BoardPoint a, BoardPoint b, double f)
{
    return {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f};
}

double distance(BoardPoint a, BoardPoint b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

}  // namespace

// The track is shared by all seats, while lanes and homes need the seat to find the cell.
BoardPoint MoveAnimation::cell_of(int seat, Cell place)
{
    switch (place.zone) {
    case Zone::track: return BoardLayoutR57::track_cell(place.pos);
    case Zone::lane: return BoardLayoutR57::lane_cell(seat, place.pos);
    case Zone::home: break;
    }
    return BoardLayoutR57::home_cell(seat, place.pos);
}

// A swap flies 65 units in the time of one hop, within limits: 325 units take 1.3, 100 units are
// raised to 1.0 and 1000 units are cut to 2.4.
double MoveAnimation::swap_time(BoardPoint a, BoardPoint b)
{
    return std::clamp(distance(a, b) / 65 * STEP_TIME, SWAP_MIN, SWAP_MAX);
}

double MoveAnimation::start(const Events& events, const Pawns& before, const Pawns& after,
                            Hooks hooks)
{
    // An animation still under way is dropped, and starts of its segments that have not run yet
    // never will.
    stop();
    const auto at = [](const Pawns& p, PawnRef r) {
        return p[std::size_t(r.seat)][std::size_t(r.pawn)];
    };
    // 1. What a later event moves stays on its first cell until then.
    for (const Event& e : events) {
        // Without a pin, a pawn due to be captured would show at its final cell before the
        // capturing pawn reaches it. Pawns that begin at home get no pin.
        if ((e.type != EventType::move && e.type != EventType::capture) || !e.pawn.valid()) continue;
        const Cell origin = at(before, e.pawn);
        if (origin.zone != Zone::home && !_pins[std::size_t(e.pawn.seat)][std::size_t(e.pawn.pawn)])
            _pins[std::size_t(e.pawn.seat)][std::size_t(e.pawn.pawn)] = cell_of(e.pawn.seat, origin);
    }
    // The point each pawn starts its next event from; a pin serves its first event only.
    Pawns now = before;
    // This copy is used up while the segments are built; _pins itself must stay whole for the
    // playback. now follows the pawns from event to event, so a second move starts where the first
    // one ended.
    auto pins = _pins;
    // The hooks are captured by value because the cues can run long after start has returned. Only
    // the pointer to the name is kept, so pass string literals.
    const auto cue = [hooks](const char* name) {
        return [hooks, name] {
            if (hooks.cue) hooks.cue(name);
        };
    };
    double clock = 0;
    // Each segment begins where the last one ended. This keeps the list in time order, which
    // _sample relies on when it stops at the first segment not yet due.
    const auto add = [&](Segment s) {
        s.at = clock;
        clock += s.length;
        _segments.push_back(std::move(s));
    };
    for (const Event& e : events) {
        const PawnRef p = e.pawn;
        switch (e.type) {
        case EventType::move: {
            if (!p.valid()) break;
            auto& pin = pins[std::size_t(p.seat)][std::size_t(p.pawn)];
            BoardPoint from = pin ? *pin : cell_of(p.seat, at(now, p));
            pin.reset();
            // One hop for each cell of the path, so three cells take 0.78. Only the last hop
            // releases the pawn to its real cell.
            for (std::size_t i = 0; i < e.path.size(); ++i) {
                Segment s;
                s.kind = Kind::hop;
                s.length = STEP_TIME;
                s.pawn = p;
                s.from = from;
                s.to = cell_of(p.seat, e.path[i]);
                s.height = HOP_H;
                s.last_of_pawn = i + 1 == e.path.size();
                s.begin = cue("move");
                from = s.to;
                add(std::move(s));
            }
            if (!e.path.empty()) now[std::size_t(p.seat)][std::size_t(p.pawn)] = e.path.back();
            break;
        }
        case EventType::exit: {
            if (!p.valid()) break;
            Segment s;
            s.kind = Kind::hop;
            s.length = EXIT_TIME;
            s.pawn = p;
            // The pawn leaves from the middle of its home, not from its own place there.
            s.from = BoardLayoutR57::home_center(p.seat);
            s.to = BoardLayoutR57::track_cell(BoardLayout::gate_index(p.seat));
            s.height = EXIT_H;
            s.last_of_pawn = true;
            s.begin = cue("exit");
            add(std::move(s));
            now[std::size_t(p.seat)][std::size_t(p.pawn)] = Cell{Zone::track, BoardLayout::gate_index(p.seat)};
            break;
        }
        case EventType::capture: {
            if (!p.valid()) break;
            auto& pin = pins[std::size_t(p.seat)][std::size_t(p.pawn)];
            Segment s;
            s.kind = Kind::capture;
            s.length = CAPTURE_TIME;
            s.pawn = p;
            s.from = pin ? *pin : cell_of(p.seat, at(now, p));
            pin.reset();
            // The landing place comes from the state after the move, as the event itself does not
            // give it here.
            s.to = cell_of(p.seat, at(after, p));
            s.height = CAPTURE_H;
            s.last_of_pawn = true;
            s.begin = cue("capture");
            add(std::move(s));
            now[std::size_t(p.seat)][std::size_t(p.pawn)] = at(after, p);
            break;
        }
        case EventType::crown: {
            Segment s;
            // The kind stays at its default, wait, so no pawn is moved and the time just passes.
            // The arrival cue sounds even for an invalid pawn, but the crown hook needs a valid
            // one.
            s.length = CROWN_WAIT;
            const BoardPoint cell = p.valid() ? cell_of(p.seat, at(after, p)) : BoardPoint{};
            s.begin = [hooks, p, cell] {
                if (hooks.cue) hooks.cue("arrive");
                if (hooks.crown && p.valid()) hooks.crown(p, cell);
            };
            add(std::move(s));
            break;
        }
        case EventType::burn: {
            Segment s;
            s.length = BURN_WAIT;
            // Seat and rank are copied, since the event list may be gone by the time the hook
            // runs.
            const int seat = e.seat;
            const Rank rank = e.rank;
            s.begin = [hooks, seat, rank] {
                if (hooks.cue) hooks.cue("discard");
                if (hooks.burn) hooks.burn(seat, rank);
            };
            add(std::move(s));
            break;
        }
        case EventType::swap: {
            if (!p.valid() || !e.target.valid()) break;
            // The rules have exchanged them: each is shown where the other now stands.
            const BoardPoint a_new = cell_of(p.seat, at(after, p));
            const BoardPoint b_new = cell_of(e.target.seat, at(after, e.target));
            Segment s;
            s.kind = Kind::swap;
            s.pawn = p;
            s.other = e.target;
            s.from = b_new;
            s.to = a_new;
            s.other_from = a_new;
            s.other_to = b_new;
            s.height = SWAP_H;
            const double travel = swap_time(a_new, b_new);
            // The pieces rest, fly and rest again: a flight of 1.3 makes a segment of 2.0.
            s.length = SWAP_HOLD + travel + SWAP_HOLD;
            s.begin = cue("swap");
            add(std::move(s));
            break;
        }
        case EventType::discard: {
            Segment s;
            s.length = DISCARD_WAIT;
            add(std::move(s));
            break;
        }
        }
    }
    _total = clock;
    _elapsed = 0;
    _running = !_segments.empty();
    // Sampling at once puts the pins in place before the first frame, so no pawn flashes at its
    // final cell.
    if (_running) _sample();
    return _total;
}

// A negative dt counts as 0, so the clock never runs backwards. The small tolerance keeps rounding
// in the summed frame times from costing one more frame at the end.
void MoveAnimation::advance(double dt)
{
    if (!_running) return;
    _elapsed += std::max(0.0, dt);
    if (_elapsed + 1e-9 >= _total) {
        // Every event's start runs, even one a long frame stepped over.
        for (Segment& s : _segments)
            if (!s.begun) {
                // Set before the call, so that a start can't run twice.
                s.begun = true;
                if (s.begin) s.begin();
            }
        stop();
        return;
    }
    _sample();
}

void MoveAnimation::stop()
{
    _segments.clear();
    _slots = {};
    _pins = {};
    _elapsed = 0;
    _total = 0;
    _running = false;
}

// Builds all slots anew from the pins and the segments, so nothing is carried over from the last
// frame but the pins and the begun marks. A begin hook must not call start or stop, as both clear
// the list being walked here.
void MoveAnimation::_sample()
{
    _slots = {};
    for (int s = 0; s < SEATS; ++s)
        for (int i = 0; i < PAWNS; ++i) _slots[std::size_t(s)][std::size_t(i)].at = _pins[std::size_t(s)][std::size_t(i)];
    // Segments are in time order: each one past its start overrides what came before it.
    for (Segment& s : _segments) {
        if (_elapsed + 1e-9 < s.at) break;
        if (!s.begun) {
            s.begun = true;
            if (s.begin) s.begin();
        }
        const double into = _elapsed - s.at;
        const bool over = into >= s.length;
        switch (s.kind) {
        case Kind::wait: break;
        case Kind::hop:
        case Kind::capture: {
            Slot& slot = _slot(s.pawn);
            if (over) {
                // After the last hop the slot is emptied and the pawn shows at its real cell;
                // after an earlier one it is held at the end point until the next hop takes over.
                slot.at = s.last_of_pawn ? std::nullopt : std::optional(s.to);
                slot.rot = 0;
                slot.spin = false;
                break;
            }
            const double f = std::clamp(into / s.length, 0.0, 1.0);
            const double e = ease(f);
            BoardPoint q = lerp(s.from, s.to, e);
            // Subtracting from y lifts the pawn on the screen. The lift is 0 at both ends and
            // greatest halfway, and it follows plain time while the way across is eased.
            q.y -= s.height * std::sin(std::numbers::pi * f);
            slot.at = q;
            if (s.kind == Kind::capture) {
                // Two full turns, 4π in all, eased like the flight so that the pawn lands upright.
                slot.rot = CAPTURE_SPINS * 2 * std::numbers::pi * e;
                slot.spin = true;
            }
            break;
        }
        case Kind::swap: {
            Slot& a = _slot(s.pawn);
            Slot& b = _slot(s.other);
            if (over) {
                a = {};
                b = {};
                break;
            }
            a.glow = b.glow = true;
            // Takes the flight time back out of the length, so it must match the way start adds
            // the two rests.
            const double travel = s.length - 2 * SWAP_HOLD;
            const double moved = into - SWAP_HOLD;
            if (moved < 0) {
                a.at = s.from;
                b.at = s.other_from;
            } else if (moved < travel) {
                const double f = std::clamp(moved / travel, 0.0, 1.0);
                const double e = ease(f);
                const double lift = s.height * std::sin(std::numbers::pi * f);
                BoardPoint qa = lerp(s.from, s.to, e), qb = lerp(s.other_from, s.other_to, e);
                qa.y -= lift;
                qb.y -= lift;
                a.at = qa;
                b.at = qb;
            } else {
                // In the closing rest both pieces glow on their real cells, which need no point of
                // their own.
                a.at = std::nullopt;
                b.at = std::nullopt;
            }
            break;
        }
        }
        // A pin lasts until the pawn's own event begins.
        if (s.kind != Kind::wait) {
            // From the next frame on this pawn's slot starts out empty, so once its event is over
            // the pawn is not pulled back to its first cell.
            _pins[std::size_t(s.pawn.seat)][std::size_t(s.pawn.pawn)].reset();
            if (s.other.valid()) _pins[std::size_t(s.other.seat)][std::size_t(s.other.pawn)].reset();
        }
    }
}

std::optional<BoardPoint> MoveAnimation::point(PawnRef p) const
{
    // An empty result tells the caller to draw the pawn at its cell. The validity test must come
    // first, as _slot indexes with the reference unchecked; the three queries below keep the same
    // order.
    if (!_running || !p.valid()) return std::nullopt;
    return _slot(p).at;
}

double MoveAnimation::rotation(PawnRef p) const
{
    return _running && p.valid() ? _slot(p).rot : 0.0;
}

bool MoveAnimation::spinning(PawnRef p) const
{
    return _running && p.valid() && _slot(p).spin;
}

bool MoveAnimation::glowing(PawnRef p) const
{
    return _running && p.valid() && _slot(p).glow;
}

}  // namespace marcha
