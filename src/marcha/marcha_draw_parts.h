#pragma once

namespace marcha {

class DrawContext;

// The parts of the table view drawn beside its frame, each in painting order.

// The board over the table plate: the colour overlays, the pile, locked entrances, the path
// preview, the pawns and the crown celebrations.
void draw_board(DrawContext& ctx);
// The cards flying to the pile, over the whole table (after it, in "game" and "over").
void draw_flights(DrawContext& ctx);
// The hand with its tray and card marks.
void draw_hand(DrawContext& ctx);
// The context box under the table: discard all, or the divisions of the 7 and their cancel.
void draw_choices(DrawContext& ctx);
// Everything laid over the table, in this order: the result panel, the choice dialog, the
// menu, the tutorial page, the enlarged card and the flash (each only when it shows).
void draw_screens(DrawContext& ctx);

}  // namespace marcha
