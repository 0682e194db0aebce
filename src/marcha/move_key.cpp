/*
 * Builds the text of a move in one pass over its fields, writing the pawn, the target and each
 * part's pawn through one helper so that a missing one reads the same everywhere.
 */
#include "marcha/move_key.h"

namespace marcha {

namespace {

void put_pawn(std::string& out, const PawnRef& pawn)
{
    // The sign of the seat alone decides, as in same_pawn: {-1, 2} and {-1, -1} both become [] and
    // so share a key.
    if (pawn.seat < 0) {
        out += "[]";
        return;
    }
    out += '[';
    out += std::to_string(pawn.seat);
    out += ',';
    out += std::to_string(pawn.pawn);
    out += ']';
}

}  // namespace

std::string move_key(const Move& move)
{
    std::string out;
    out.reserve(48);
    out += "[\"";
    out += move_kind_name(move.kind);  // the kind names need no escaping
    out += "\",";
    out += std::to_string(move.card);
    out += ',';
    put_pawn(out, move.pawn);
    out += ',';
    out += std::to_string(move.steps);
    out += ',';
    put_pawn(out, move.target);
    out += ",[";
    for (std::size_t i = 0; i < move.parts.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += '[';
        put_pawn(out, move.parts[i].pawn);
        out += ',';
        out += std::to_string(move.parts[i].steps);
        out += ']';
    }
    out += "],";
    out += std::to_string(move.target_seat);
    out += ']';
    return out;
}

}  // namespace marcha
