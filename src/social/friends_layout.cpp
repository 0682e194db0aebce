/*
 * Turns window and area sizes into rectangles and scales, without widgets or stored state. `kind`
 * picks the layout, `framed` and `wide` measure their panels, and `top_card` places a card at the
 * top centre. Sizes are settled in logical units, then multiplied by a scale into window pixels.
 */
#include "social/friends_layout.h"

#include <algorithm>
#include <cmath>

namespace social {

FriendsLayout::Kind FriendsLayout::kind(const QSizeF& visible, bool phone)
{
    // A square window is not portrait, and a width of exactly 700 is not narrow.
    const bool portrait = visible.height() > visible.width();
    if (visible.width() < NARROW_BELOW || (phone && portrait)) return Kind::Narrow;
    return phone ? Kind::Framed : Kind::Wide;
}

FriendsLayout::Framed FriendsLayout::framed(const QRectF& area, bool phone, double body_height,
                                            double frame_margin)
{
    Framed f;
    f.scale = framed_scale(phone);
    f.width = std::min(PANEL_MAX_W, (area.width() - 16) / f.scale);
    f.body_min_w = f.width - BODY_INSET;
    // A frame margin of 40 gives 50 here; one of 60 gives 66.
    const double m = std::max(50.0, frame_margin + 6);
    // At scale 1.4 in an area 720 high, a body of 600 gets min(650, 502.9), which leaves about
    // 452.9 to scroll.
    f.height = std::min(body_height + m, (area.height() - 16) / f.scale);
    f.scroll = QSizeF(f.width - BODY_INSET, std::max(0.0, f.height - m));
    const QSizeF px(f.width * f.scale, f.height * f.scale);
    f.panel = QRectF(std::round(area.center().x() - px.width() / 2),
                     std::round(area.center().y() - px.height() / 2), px.width(), px.height());
    return f;
}

FriendsLayout::Wide FriendsLayout::wide(const QSizeF& window)
{
    Wide w;
    w.logical = QSizeF(PAGE_SIZE.width() / PAGE_UNIT, PAGE_SIZE.height() / PAGE_UNIT);
    // The tighter side decides: 1920 x 1080 gives min(1.220, 0.915), a page of about 1325 x 994
    // window pixels.
    w.scale = PAGE_UNIT * std::min(PAGE_FILL * window.width() / PAGE_SIZE.width(),
                                   PAGE_FILL * window.height() / PAGE_SIZE.height());
    const QSizeF px = w.logical * w.scale;
    w.panel = QRectF(std::round((window.width() - px.width()) / 2),
                     std::round((window.height() - px.height()) / 2), px.width(), px.height());
    auto logical = [](const QRect& r) {
        return QRectF(r.x() / PAGE_UNIT, r.y() / PAGE_UNIT, r.width() / PAGE_UNIT,
                      r.height() / PAGE_UNIT);
    };
    w.content = logical(PAGE_CONTENT);
    w.back = logical(PAGE_BACK);
    w.body_min_w = w.content.width() - WIDE_BODY_INSET;
    return w;
}

QRectF FriendsLayout::top_card(const QRectF& area, bool phone, double max_w, double logical_h)
{
    const double scale = framed_scale(phone);
    const double w = std::min(max_w, (area.width() - 24) / scale);
    const QSizeF px(w * scale, logical_h * scale);
    return QRectF(std::round(area.center().x() - px.width() / 2), area.top() + TOP_GAP, px.width(),
                  px.height());
}

}  // namespace social
