#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "marcha/board_layout_r57.h"
#include "marcha/records.h"

namespace marcha {

// The animation of one move's events, played in list order on the frame time: hops along a
// path, the exit from home, the capture's flight home with two spins, the swap, and the
// pauses of a crowning, a burn and a discard. While it runs it says where each moved pawn is
// drawn instead of its cell; a pawn a later event moves is held on its first cell until then.
class MoveAnimation {
public:
    static constexpr double STEP_TIME = 0.26;
    static constexpr double HOP_H = 22;
    static constexpr double EXIT_TIME = 0.55;
    static constexpr double EXIT_H = 60;
    static constexpr double CAPTURE_TIME = 1.3;
    static constexpr double CAPTURE_H = 90;
    static constexpr double CAPTURE_SPINS = 2;
    static constexpr double SWAP_HOLD = 0.35;
    static constexpr double SWAP_MIN = 1.0;
    static constexpr double SWAP_MAX = 2.4;
    static constexpr double SWAP_H = 70;
    static constexpr double CROWN_WAIT = 1.9;
    static constexpr double BURN_WAIT = 0.4;
    static constexpr double DISCARD_WAIT = 0.18;

    // What the screen does at an event's start: a sound, a crowning's celebration, a burn.
    struct Hooks {
        std::function<void(const char* cue)> cue;
        std::function<void(PawnRef pawn, BoardPoint at)> crown;
        std::function<void(int burnt_seat, Rank rank)> burn;
    };

    // The board point of a place of a seat's pawn.
    static BoardPoint cell_of(int seat, Cell place);
    static double ease(double f) { return f * f * (3 - 2 * f); }
    static double swap_time(BoardPoint a, BoardPoint b);

    // Starts the events of a move; `before` is where every pawn stood when it began and
    // `after` where they stand now. Returns the time it takes; an empty list takes none.
    double start(const Events& events, const Pawns& before, const Pawns& after, Hooks hooks);
    // One frame: runs the events' starts now due and moves the pawns.
    void advance(double dt);
    // Drops every pin at once (the match ended or was left).
    void stop();

    bool running() const { return _running; }
    double elapsed() const { return _elapsed; }
    double total() const { return _total; }

    // The point a pawn is drawn at instead of its cell, while it is animated.
    std::optional<BoardPoint> point(PawnRef pawn) const;
    bool moving(PawnRef pawn) const { return point(pawn).has_value(); }
    // The turn of a captured pawn on its way home, radians; 0 when none.
    double rotation(PawnRef pawn) const;
    bool spinning(PawnRef pawn) const;
    // The two pieces of a running swap glow.
    bool glowing(PawnRef pawn) const;
    // A pawn's opacity (every pawn is drawn whole).
    double alpha(PawnRef) const { return 1.0; }

private:
    enum class Kind { hop, capture, swap, wait };
    struct Segment {
        Kind kind = Kind::wait;
        double at = 0, length = 0;
        PawnRef pawn, other;
        BoardPoint from, to;         // the pawn's way (a swap: `pawn` from → to)
        BoardPoint other_from, other_to;
        double height = 0;
        bool last_of_pawn = false;   // the pawn is unpinned when it ends
        std::function<void()> begin; // cues and notices at its start
        bool begun = false;
    };
    struct Slot {
        std::optional<BoardPoint> at;
        double rot = 0;
        bool spin = false;
        bool glow = false;
    };

    void _sample();
    Slot& _slot(PawnRef p) { return _slots[std::size_t(p.seat)][std::size_t(p.pawn)]; }
    const Slot& _slot(PawnRef p) const { return _slots[std::size_t(p.seat)][std::size_t(p.pawn)]; }

    std::vector<Segment> _segments;
    std::array<std::array<Slot, PAWNS>, SEATS> _slots{};
    // Pins from the start until the pawn's own event.
    std::array<std::array<std::optional<BoardPoint>, PAWNS>, SEATS> _pins{};
    double _elapsed = 0;
    double _total = 0;
    bool _running = false;
};

}  // namespace marcha
