/*
 * Computes where the chat's button, panel, emote banners and speech bubbles go, from sizes and
 * rectangles alone and with no stored state. The button's rectangle comes first, since the panel
 * is placed from it; a banner then takes both and moves up or down to clear them. Final positions
 * are floored to whole pixels.
 */
#include "social/party_chat_placement.h"

#include <algorithm>
#include <cmath>

namespace social {

namespace {

// A clamp that stays defined when the room is smaller than the thing: the low bound wins.
double fit(double v, double lo, double hi)
{
    return std::clamp(v, lo, std::max(lo, hi));
}

}  // namespace

double PartyChatPlacement::scale(const QSizeF& screen)
{
    // The tighter side decides: 1024 x 720 gives min(0.8, 1.0) = 0.8, while 1920 x 1080 gives 1.5
    // and is held at 1.15.
    return std::clamp(std::min(screen.width() / DESIGN_W, screen.height() / DESIGN_H), MIN_SCALE,
                      MAX_SCALE);
}

bool PartyChatPlacement::portrait(const QSizeF& screen)
{
    return screen.height() > 1.15 * screen.width();
}

QRectF PartyChatPlacement::floating_button(const QSizeF& screen, const QSizeF& button)
{
    const double top = (portrait(screen) ? 0.3 : 0.46) * screen.height();
    return {std::floor(screen.width() - 10 - button.width()), std::floor(top), button.width(),
            button.height()};
}

int PartyChatPlacement::dock_font_px(const QRectF& dock)
{
    return std::clamp(int(std::lround(0.42 * dock.height())), 14, 26);
}

QRectF PartyChatPlacement::panel(const QSizeF& screen, const QSizeF& size, const QRectF& button)
{
    const double x = fit(screen.width() - size.width() - 12, 8, screen.width());
    const double below = button.bottom() + 8, above = button.top() - 8 - size.height();
    const double bottom_room = screen.height() - size.height() - 8;
    // A panel pulled up over its own button would cover what lies beside it too: a button low
    // on the screen opens the panel above itself.
    double y = below;
    // At 1280 x 720 the floating button ends at 373, so below is 381. A 470 high panel has
    // bottom_room 242 and above is -147, so neither side fits and y becomes 242.
    if (below > bottom_room) y = above >= 8 ? above : fit(below, 8, bottom_room);
    return {std::floor(x), std::floor(y), size.width(), size.height()};
}

QRectF PartyChatPlacement::panel_beside(const QSizeF& screen, const QSizeF& size, const QRectF& dock)
{
    // The column reaches a little beyond the dock on its left: about a third of its width.
    const double x =
        fit(dock.left() - 8 - 0.36 * dock.width() - size.width(), 8, screen.width() - size.width() - 8);
    const double y = fit(dock.top(), 8, screen.height() - size.height() - 8);
    return {std::floor(x), std::floor(y), size.width(), size.height()};
}

QRectF PartyChatPlacement::anchor(int seat, const QRectF& seat_rect, const QSizeF& screen)
{
    if (!seat_rect.isEmpty()) return seat_rect;
    const double top = (seat == 0 ? 0.62 : 0.12) * screen.height();
    return {screen.width() / 2 - 40, top, 80, 80};
}

double PartyChatPlacement::banner_height(const QRectF& anchor, const QSizeF& screen)
{
    const double sh = screen.height();
    // A 150 x 100 seat on a 720 high screen gives 0.55 * 100 = 55, within 52-70. The width then
    // limits it to 150 / 3.077 = 48.75, still above the floor of 44.
    double h =
        std::clamp(std::max(std::min(0.55 * anchor.height(), 0.12 * sh), 0.065 * sh), 52.0, 70.0);
    // No wider than the seat, unless that would make it lower than 44.
    return std::clamp(std::min(h, anchor.width() / BANNER_ASPECT), 44.0, 70.0);
}

QPointF PartyChatPlacement::banner_pos(const QRectF& anchor, int seat, const QSizeF& banner,
                                       const QSizeF& screen, const QRectF& button,
                                       const QRectF& panel)
{
    const double w = banner.width(), h = banner.height();
    const double sw = screen.width(), sh = screen.height();
    const double x = fit(anchor.center().x() - w / 2, 4, sw - w - 4);
    double y = anchor.bottom() - h - 4;
    // Any screen taller than wide counts here, not only one that passes portrait()'s 1.15 test.
    if (seat == 0 && sh > sw) y = anchor.top() - h - 6;
    y = fit(y, 4, sh - h - 4);
    for (const QRectF& control : {button, panel}) {
        if (control.isEmpty()) continue;
        // The test keeps 4 of clearance but a move leaves 8, so a moved banner no longer touches
        // that control. Only y changes, and the panel is tested against the y left by the button.
        if (!QRectF(x, y, w, h).intersects(control.adjusted(-4, -4, 4, 4))) continue;
        const double above = control.top() - h - 8;
        y = above >= 4 ? above : fit(control.bottom() + 8, 4, sh - h - 4);
    }
    return {std::floor(x), std::floor(y)};
}

double PartyChatPlacement::bubble_max_width(const QSizeF& screen)
{
    return std::min(0.7 * screen.width(), 360.0);
}

QPointF PartyChatPlacement::bubble_pos(const QRectF& anchor, int seat, const QSizeF& bubble,
                                       const QSizeF& screen)
{
    const double w = bubble.width(), h = bubble.height();
    const double sw = screen.width(), sh = screen.height();
    const double x = fit(anchor.center().x() - w / 2, 6, sw - w - 6);
    double y = anchor.bottom() + 6;
    if (seat == 0 && sh > sw) y = anchor.top() - h - 6;
    return {std::floor(x), std::floor(fit(y, 6, sh - h - 6))};
}

}  // namespace social
