#pragma once

namespace xeque {

struct DrawContext;

// The pages and layers of the table view drawn outside the game screen, called by the view's
// dispatch in this order (each only in its case):
//   mode "tutorial"            → draw_tutorial   (xeque_view_tutorial.cpp)
//   mode "over"                → draw_result     (xeque_view_result.cpp)
//   modes "game" and "over"    → draw_effects    (xeque_view_effects.cpp): particles, slam,
//                                heartbeat frame, colour flash
//   always, last               → draw_overlays   (xeque_view_result.cpp): the menu while
//                                `menu_open`, the quit box while `confirm_quit`, then the flash
//                                line while `flash` is not empty (xeque_view_effects.cpp's
//                                draw_flash_line)
// The menu and the quit box empty the hit list under their shade before they register their
// own buttons.
void draw_tutorial(DrawContext& ctx);
void draw_result(DrawContext& ctx);
void draw_effects(DrawContext& ctx);
void draw_overlays(DrawContext& ctx);
void draw_flash_line(DrawContext& ctx);

}  // namespace xeque
