/*
 * Works out, from rectangles and flags alone, where the match chat's panel, restore button, emote
 * banners and speech bubbles go; it touches no widget and keeps no state. MatchChat::layout calls
 * place on a layout pass and applies the rectangles it gets back, while the banner and bubble
 * helpers start from an anchor rectangle. Inputs to one call must share one coordinate space,
 * because edges of the board, safe area, screen and panel are compared directly.
 */
#include "social/match_chat_geometry.h"

#include <algorithm>
#include <cmath>

namespace social {

namespace {

double clamp_lo(double v, double lo, double hi)
{
    // Like std::clamp, but a range that closed up (a tiny screen) keeps the low end.
    return std::max(lo, std::min(v, std::max(lo, hi)));
}

}  // namespace

ChatPlacement ChatPlacement::place(const QRectF& board, bool mobile, const QRectF& safe,
                                   bool minimized, bool open_mobile)
{
    ChatPlacement p;
    if (mobile) {
        p.panel = open_mobile;
        // A safe area 700 high gives a sheet of 434; from about 742 up the cap of 460 holds. The
        // 52 below leaves a free strip under the sheet.
        const double h = std::min(0.62 * safe.height(), 460.0);
        p.panel_rect = QRectF(safe.left(), safe.bottom() - h - 52, safe.width(), h);
        return p;
    }
    if (minimized) {
        p.restore = true;
        p.restore_rect =
            QRectF(std::max(safe.left() + 8, board.left() - 190), board.bottom() - 52, 170, 52);
        return p;
    }
    p.panel = true;
    // The 36 is the 28 gap to the board plus 8 at the safe edge. With the board at 400 and the
    // safe edge at 0, the room and width are 364 and the panel starts at 8.
    const double left_room = board.left() - safe.left() - 36;
    if (left_room >= 260) {
        const double w = std::min(440.0, left_room);
        p.panel_rect = QRectF(board.left() - 28 - w, board.top(), w, board.height());
        return p;
    }
    const double below = safe.bottom() - board.bottom() - 90;
    const double above = board.top() - safe.top() - 16;
    const double w = std::min(board.width(), 560.0);
    const double h = std::clamp(std::max(below, above), 120.0, 320.0);
    const double x = board.center().x() - w / 2;
    // The roomier side wins and a tie goes below.
    const double y = below >= above ? board.bottom() + 12 : board.top() - 8 - h;
    p.panel_rect = QRectF(x, y, w, h);
    return p;
}

double ChatPlacement::banner_height(const QRectF& anchor)
{
    return std::clamp(0.86 * anchor.height(), 44.0, 84.0);
}

QRectF ChatPlacement::banner_anchor(bool mine, bool phone, const QSizeF& screen)
{
    const double s = phone ? 64 : 84;
    return QRectF(screen.width() - 3.9 * s, (mine ? 0.72 : 0.1) * screen.height(), s, s);
}

QPointF ChatPlacement::banner_pos(const QRectF& anchor, bool mine, const QSizeF& banner,
                                  const QSizeF& screen, const QRectF& panel)
{
    const double w = banner.width();
    const double h = banner.height();
    double x = anchor.right() + 6;
    if (x + w > screen.width() - 4) x = anchor.left() - w - 6;
    x = clamp_lo(x, 4, screen.width() - w - 4);
    double y = clamp_lo(anchor.top() + 0.04 * anchor.height(), 4, screen.height() - h - 4);
    // The panel is grown by 4 on each side, so a banner that nearly touches it moves too.
    if (!panel.isEmpty() && QRectF(x, y, w, h).intersects(panel.adjusted(-4, -4, 4, 4))) {
        if (panel.top() - h - 8 >= 4) {
            y = panel.top() - h - 8;
            x = mine ? panel.right() - w - 6 : panel.left() + 6;
        } else {
            y = clamp_lo(panel.bottom() + 8, 4, screen.height() - h - 4);
        }
        x = clamp_lo(x, 4, screen.width() - w - 4);
    }
    return {std::floor(x), std::floor(y)};
}

QRectF ChatPlacement::bubble_anchor(bool mine, const QSizeF& screen)
{
    return QRectF(12, (mine ? 0.72 : 0.12) * screen.height(), 64, 64);
}

double ChatPlacement::bubble_max_width(const QSizeF& screen)
{
    return std::min(0.72 * screen.width(), 380.0);
}

QPointF ChatPlacement::bubble_pos(const QRectF& anchor, bool mine, const QSizeF& bubble,
                                  const QSizeF& screen)
{
    const double x = clamp_lo(anchor.left(), 6, screen.width() - bubble.width() - 6);
    // The player's own bubble rises above its anchor, the other one hangs below.
    double y = mine ? anchor.top() - bubble.height() - 8 : anchor.bottom() + 8;
    y = clamp_lo(y, 6, screen.height() - bubble.height() - 6);
    return {std::floor(x), std::floor(y)};
}

}  // namespace social
