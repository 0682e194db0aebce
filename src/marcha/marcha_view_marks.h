#pragma once

#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "marcha/records.h"

namespace marcha {

class MarchaUi;
class Rules;

// What the board shows of the game beyond the pawns themselves: where the pending move goes,
// the tags over its destinations, the order the pawns are drawn in and which cards of the
// pile show. All points are board units; the drawing only paints what these return.
namespace board_marks {

// Where a pawn is drawn now (its animated point while it moves).
using PawnPoint = std::function<QPointF(PawnRef)>;

// The cell of a place for a seat's pawn: the track, that seat's lane, or its home slot.
QPointF cell_point(int seat, const Cell& cell);

enum class Tone { gold, red, orange };

struct Destination {
    QPointF p;
    Tone tone = Tone::gold;
    QString tag;  // empty: no tag
    bool green = false;  // the arrival tag
};

struct PathPreview {
    std::vector<QPointF> dots;
    std::vector<Destination> destinations;
    bool empty() const { return dots.empty() && destinations.empty(); }
};

// The captured pawns of both teams and the crowned pawns of the player's, as the capture
// forecast gives them.
struct Forecast {
    std::vector<PawnRef> enemy, ally, crown;
};

// How far a captured pawn may stand from a destination to mark it.
inline constexpr double NEAR = 6.0;
inline constexpr double TAG_RISE = 118.0;

// The cells the pending move walks, its end cells as destinations, each coloured and tagged
// by what the forecast says happens there. The caller decides whether a preview shows at all.
PathPreview path_preview(const Rules& g, const Move& move, const Forecast& f,
                         const PawnPoint& pawn_point);

// The preview of the screen's pending move, shown only on the player's turn while nothing
// animates; the forecast is the screen's (cached there).
PathPreview preview_for(MarchaUi& ui, const PawnPoint& pawn_point);

// The sixteen pawns in drawing order: the highest on the board first, ties in seat and index
// order, so a lower pawn overlaps the one behind it.
std::vector<PawnRef> draw_order(const PawnPoint& pawn_point);

// The entrances a pawn of the other team stands on, unless that pawn is still on its way.
std::vector<int> locked_entrances(const Rules& g, const std::function<bool(PawnRef)>& moving);
// A pawn on its own gate carries the gate's shield once it has stopped there.
bool shielded(PawnRef pawn, const Cell& cell, bool moving);

struct PileShown {
    int index = 0;  // into the pile, oldest first
    double angle = 0;
};
inline constexpr double PLAYED_ANGLE = 0.04;
// The newest three cards of a pile of `count`, oldest of them first, with their turns.
std::vector<PileShown> pile_shown(int count);

// The turn clock for the time left: minutes and seconds, the seconds rounded up.
QString clock_text(int ms);

// One division chip of the 7: its label, its hit and whether it is the chosen one.
struct Division {
    int steps = 0;
    QString label, hit;
    bool lit = false;
};
// The chips for the divisions the move choice offers (largest first), none unless two or more.
std::vector<Division> divisions(const std::vector<int>& split_options, int split_first);

}  // namespace board_marks
}  // namespace marcha
