#pragma once

#include <QString>

#include "marcha/marcha_ui.h"
#include "marcha/records.h"

namespace four_seat {

// A MARCHA REAL move played through the taps a player makes: the card, its choice when it
// asks one, the pawns and the split, then the confirmation, stopping once it has gone out.
inline void tap_move(marcha::MarchaUi& ui, const marcha::Move& m)
{
    using marcha::MoveKind;
    const auto sent = [&] { return ui.waiting_server; };
    ui.pick_card(m.card);
    if (ui.choice_open) {
        QString option;
        if (m.kind == MoveKind::exit) option = "exit";
        else if (m.kind == MoveKind::burn) option = "burn";
        else if (m.rank == marcha::Rank::A) option = m.steps == 11 ? "move11" : "move1";
        else option = "move";
        ui.choose_function(option);
    }
    if (sent()) return;
    switch (m.kind) {
    case MoveKind::exit:
    case MoveKind::move:
    case MoveKind::back: ui.pick_pawn(m.pawn); break;
    case MoveKind::swap:
        ui.pick_pawn(m.pawn);
        if (!sent()) ui.pick_pawn(m.target);
        break;
    case MoveKind::split:
        ui.pick_pawn(m.parts[0].pawn);
        if (!sent()) ui.pick_split(m.parts[0].steps);
        if (!sent() && m.parts.size() == 2) ui.pick_pawn(m.parts[1].pawn);
        break;
    default: break;
    }
    for (int i = 0; i < 2 && !sent(); ++i) ui.confirm();
}

}  // namespace four_seat
