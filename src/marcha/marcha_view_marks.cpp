/*
 * Turns the state of the game into plain drawing data: walked cells, tagged destinations, pawn
 * order, pile cards, clock text and chips. The screen's entry is preview_for, which chooses the
 * move to show and hands it with its forecast to path_preview; that builds the points by kind of
 * move and only then colours and tags the destinations in a second pass. Nothing is kept between
 * calls. Pawn positions come through the caller's pawn_point, so captures are matched against
 * where pawns are drawn, not against their cells.
 */
#include "marcha/marcha_view_marks.h"

#include <QLineF>
#include <algorithm>
#include <array>

#include "marcha/board_layout_r57.h"
#include "marcha/marcha_ui.h"
#include "marcha/rules.h"

namespace marcha::board_marks {

namespace {

// The turns of the three shown cards, oldest first.
constexpr std::array<double, 3> PILE_ANGLES = {-0.21, 0.13, -0.06};

QPointF q(BoardPoint b)
{
    return {b.x, b.y};
}

// The limit is inclusive: with NEAR at 6, a pawn exactly 6 units away counts. An empty list gives
// false, so an empty forecast tags nothing.
bool near_any(QPointF p, const std::vector<PawnRef>& pawns, const PawnPoint& pawn_point)
{
    return std::any_of(pawns.begin(), pawns.end(), [&](PawnRef r) {
        return QLineF(pawn_point(r), p).length() <= NEAR;
    });
}

Destination at(QPointF p)
{
    Destination d;
    d.p = p;
    return d;
}

// A path of n cells gives n - 1 dots and one destination, its last cell; a path of one cell gives
// no dots. A refused or empty path adds nothing, which also keeps back() off an empty vector.
void add_walk(PathPreview& out, const PathResult& r, int seat)
{
    if (!r.ok || r.path.empty()) return;
    for (std::size_t i = 0; i + 1 < r.path.size(); ++i) out.dots.push_back(cell_point(seat, r.path[i]));
    out.destinations.push_back(at(cell_point(seat, r.path.back())));
}

}  // namespace

QPointF cell_point(int seat, const Cell& cell)
{
    switch (cell.zone) {
        case Zone::track: return q(BoardLayoutR57::track_cell(cell.pos));
        case Zone::lane: return q(BoardLayoutR57::lane_cell(seat, cell.pos));
        case Zone::home: break;
    }
    return q(BoardLayoutR57::home_cell(seat, cell.pos));
}

PathPreview path_preview(const Rules& g, const Move& move, const Forecast& f,
                         const PawnPoint& pawn_point)
{
    PathPreview out;
    const PawnRef p = move.pawn;
    switch (move.kind) {
        case MoveKind::move:
            if (p.valid())
                add_walk(out, g.forward_path(p.seat, p.pawn, move.steps, Rules::move_enters(0, move)),
                         p.seat);
            break;
        case MoveKind::back:
            // The backward walk is fixed at 4 cells; move.steps is not read for this kind.
            if (p.valid()) add_walk(out, g.backward_path(p.seat, p.pawn, 4), p.seat);
            break;
        case MoveKind::split:
            for (const MovePart& part : move.parts)
                if (part.pawn.valid())
                    add_walk(out, g.forward_path(part.pawn.seat, part.pawn.pawn, part.steps, true),
                             part.pawn.seat);
            break;
        case MoveKind::exit:
            if (p.valid())
                out.destinations.push_back(at(q(BoardLayoutR57::track_cell(BoardLayout::gate_index(p.seat)))));
            break;
        case MoveKind::swap:
            if (p.valid() && move.target.valid()) {
                // The first point is where the moving pawn lands, the second where the exchanged
                // one goes.
                out.destinations.push_back(at(pawn_point(move.target)));
                out.destinations.push_back(at(pawn_point(p)));
            }
            break;
        default: break;
    }
    for (Destination& d : out.destinations) {
        // The enemy list is tested first, so a destination near pawns of both lists is marked as a
        // capture.
        if (near_any(d.p, f.enemy, pawn_point)) {
            d.tone = Tone::red;
            d.tag = QStringLiteral("ABATER!");
        } else if (near_any(d.p, f.ally, pawn_point)) {
            d.tone = Tone::orange;
            d.tag = QStringLiteral("CUIDADO: ALIADO");
        }
    }
    // Only the last destination can take the arrival tag, and a capture tag already there wins.
    // Its tone stays gold; the green flag alone sets it apart.
    if (!f.crown.empty() && !out.destinations.empty() && out.destinations.back().tag.isEmpty()) {
        out.destinations.back().tag = QStringLiteral("CHEGADA!");
        out.destinations.back().green = true;
    }
    return out;
}

PathPreview preview_for(MarchaUi& ui, const PawnPoint& pawn_point)
{
    if (!ui.g || ui.busy || !ui.my_turn()) return {};
    if (!ui.pending) {
        // A division of the 7 taken, its second pawn still to tap: the first pawn's part.
        if (!ui.sel_pawn || ui.split_first < 1 || ui.split_first > 6 || ui.sel_card < 0 ||
            ui.sel_card >= int(ui.g->hands[0].size()) || ui.g->hands[0][std::size_t(ui.sel_card)] != Rank::R7)
            return {};
        // A one-part split stands in for the unfinished move. With split_first at 3 it shows a
        // walk of 3 cells, and the empty forecast leaves its end gold and untagged.
        Move part;
        part.kind = MoveKind::split;
        part.parts.push_back({*ui.sel_pawn, ui.split_first});
        return path_preview(*ui.g, part, {}, pawn_point);
    }
    const MarchaUi::Preview f = ui.captures_of(ui.pending);
    return path_preview(*ui.g, *ui.pending, {f.enemy, f.ally, f.crown}, pawn_point);
}

std::vector<PawnRef> draw_order(const PawnPoint& pawn_point)
{
    struct Entry {
        PawnRef ref;
        double y;
    };
    std::vector<Entry> all;
    all.reserve(SEATS * PAWNS);
    for (int s = 0; s < SEATS; ++s)
        for (int i = 0; i < PAWNS; ++i) all.push_back({{s, i}, pawn_point({s, i}).y()});
    // Each y was read once into its entry, so the sort compares fixed keys even if pawn_point
    // follows an animation.
    std::stable_sort(all.begin(), all.end(), [](const Entry& a, const Entry& b) { return a.y < b.y; });
    std::vector<PawnRef> out;
    out.reserve(all.size());
    for (const Entry& e : all) out.push_back(e.ref);
    return out;
}

// Returns track indexes, not seats. A teammate on the entrance does not lock it, and moving is
// asked only about a pawn of the other team.
std::vector<int> locked_entrances(const Rules& g, const std::function<bool(PawnRef)>& moving)
{
    std::vector<int> out;
    for (int seat = 0; seat < SEATS; ++seat) {
        const int cell = BoardLayout::entrance_index(seat);
        const auto who = g.occupant(cell);
        if (who && Rules::team_of(who->seat) != Rules::team_of(seat) && !moving(*who)) out.push_back(cell);
    }
    return out;
}

bool shielded(PawnRef pawn, const Cell& cell, bool moving)
{
    return cell.zone == Zone::track && cell.pos == BoardLayout::gate_index(pawn.seat) && !moving;
}

std::vector<PileShown> pile_shown(int count)
{
    std::vector<PileShown> out;
    // Angles go by place among the shown cards: a count of 5 gives cards 2, 3 and 4 with -0.21,
    // 0.13 and -0.06. A card therefore changes its turn as newer ones arrive. Zero gives an empty
    // list.
    const int first = std::max(0, count - 3);
    for (int i = first; i < count; ++i) out.push_back({i, PILE_ANGLES[std::size_t(i - first)]});
    return out;
}

QString clock_text(int ms)
{
    // Adding 999 before dividing rounds up: 61001 ms reads 1:02 and 1 ms reads 0:01, so 0:00
    // appears only once no time is left.
    const int secs = (std::max(0, ms) + 999) / 1000;
    return QStringLiteral("%1:%2").arg(secs / 60).arg(secs % 60, 2, 10, QLatin1Char('0'));
}

std::vector<Division> divisions(const std::vector<int>& split_options, int split_first)
{
    std::vector<Division> out;
    if (split_options.size() < 2) return out;
    // A 5 gives the label "5+2" and the hit "split_5"; a 7 leaves nothing for a second pawn and is
    // labelled alone. The chips keep the order of split_options.
    for (int steps : split_options)
        out.push_back({steps,
                       steps == 7 ? QStringLiteral("7") : QStringLiteral("%1+%2").arg(steps).arg(7 - steps),
                       QStringLiteral("split_%1").arg(steps), steps == split_first});
    return out;
}

}  // namespace marcha::board_marks
