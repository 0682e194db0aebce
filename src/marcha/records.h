#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "marcha/cards.h"
#include "marcha/fixed_list.h"

namespace marcha {

inline constexpr int SEATS = 4;
inline constexpr int PAWNS = 4;
inline constexpr int LANE_CELLS = 4;

enum class Zone : unsigned char { home, track, lane };

inline constexpr std::array<std::string_view, 3> ZONE_NAMES = {"home", "track", "lane"};

constexpr std::string_view zone_name(Zone zone)
{
    return ZONE_NAMES[int(zone)];
}

constexpr std::optional<Zone> zone_from_name(std::string_view name)
{
    for (int i = 0; i < int(ZONE_NAMES.size()); ++i) {
        if (ZONE_NAMES[i] == name) {
            return Zone(i);
        }
    }
    return std::nullopt;
}

// Where a pawn stands: a home slot 0..3, a track cell 0..75 or a lane cell 0..3, by zone.
// Path cells are the same record.
struct Cell {
    Zone zone = Zone::home;
    int pos = 0;
    bool operator==(const Cell&) const = default;
};

// A pawn named by its seat and number; seat -1 is no pawn (the empty list).
struct PawnRef {
    int seat = -1;
    int pawn = -1;
    bool valid() const { return seat >= 0 && seat < SEATS && pawn >= 0 && pawn < PAWNS; }
    bool operator==(const PawnRef&) const = default;
};

using Pawns = std::array<std::array<Cell, PAWNS>, SEATS>;

enum class MoveKind : unsigned char { exit, move, back, burn, swap, split, discard, discard_all };

inline constexpr std::array<std::string_view, 8> MOVE_KIND_NAMES = {
    "exit", "move", "back", "burn", "swap", "split", "discard", "discard_all"};

constexpr std::string_view move_kind_name(MoveKind kind)
{
    return MOVE_KIND_NAMES[int(kind)];
}

constexpr std::optional<MoveKind> move_kind_from_name(std::string_view name)
{
    for (int i = 0; i < int(MOVE_KIND_NAMES.size()); ++i) {
        if (MOVE_KIND_NAMES[i] == name) {
            return MoveKind(i);
        }
    }
    return std::nullopt;
}

// One part of a 7.
struct MovePart {
    PawnRef pawn;
    int steps = 0;
    bool operator==(const MovePart&) const = default;
};

// One play of one card. `card` is the index in the seat's hand (-1: missing); `rank` is the
// card's value and not part of the move's identity. The other fields are set by kind: pawn
// (exit, move, back, swap: the own pawn), steps (move, back), target (swap), target_seat
// (burn, -1 otherwise) and one or two parts (split).
struct Move {
    int card = -1;
    Rank rank = Rank::R2;
    MoveKind kind = MoveKind::discard;
    PawnRef pawn;
    int steps = 0;
    PawnRef target;
    int target_seat = -1;
    FixedList<MovePart, 2> parts;
    bool operator==(const Move&) const = default;
};

// Two records are the same move when everything but the rank agrees, which is exactly when
// their keys (move_key) are equal.
// A pawn reference with a negative seat is no pawn, whatever its number says.
inline bool same_pawn(const PawnRef& a, const PawnRef& b)
{
    return (a.seat < 0 && b.seat < 0) || a == b;
}

inline bool same_move(const Move& a, const Move& b)
{
    if (a.kind != b.kind || a.card != b.card || !same_pawn(a.pawn, b.pawn) || a.steps != b.steps ||
        !same_pawn(a.target, b.target) || a.parts.size() != b.parts.size() ||
        a.target_seat != b.target_seat) {
        return false;
    }
    for (std::size_t i = 0; i < a.parts.size(); ++i) {
        if (!same_pawn(a.parts[i].pawn, b.parts[i].pawn) || a.parts[i].steps != b.parts[i].steps) {
            return false;
        }
    }
    return true;
}

// A walk: when ok, the cells stepped on (not the start), the last being the end.
struct PathResult {
    bool ok = false;
    std::vector<Cell> path;
    Cell end() const { return path.empty() ? Cell{} : path.back(); }
};

enum class EventType : unsigned char { move, capture, exit, crown, burn, swap, discard };

inline constexpr std::array<std::string_view, 7> EVENT_TYPE_NAMES = {
    "move", "capture", "exit", "crown", "burn", "swap", "discard"};

constexpr std::string_view event_type_name(EventType type)
{
    return EVENT_TYPE_NAMES[int(type)];
}

// What an applied move did, in the order the screen animates it. By type: move (pawn, path),
// capture, exit and crown (pawn), burn (seat, rank), swap (pawn, target), discard (rank).
struct Event {
    EventType type = EventType::move;
    PawnRef pawn;
    std::vector<Cell> path;
    PawnRef target;
    int seat = -1;
    Rank rank = Rank::R2;
    bool operator==(const Event&) const = default;
};

using Events = std::vector<Event>;

}  // namespace marcha
