#pragma once

#include <QRectF>
#include <QSizeF>

namespace social {

// Where the match chat and its reactions go, as plain functions of the screen: the panel
// beside, below or above the board (or folded into the restore button), the phone sheet, and
// the emote banners and speech bubbles beside the portraits.
struct ChatPlacement {
    bool panel = false;
    QRectF panel_rect;
    bool restore = false;
    QRectF restore_rect;

    // The panel's and restore button's place for one layout pass (an active chat).
    static ChatPlacement place(const QRectF& board, bool mobile, const QRectF& safe,
                               bool minimized, bool open_mobile);

    // The emote banner's proportions (640 x 208 design units).
    static constexpr double BANNER_ASPECT = 640.0 / 208.0;
    // Its height beside a portrait of that height.
    static double banner_height(const QRectF& anchor);
    // The portrait stand-in when none shows: near the right edge.
    static QRectF banner_anchor(bool mine, bool phone, const QSizeF& screen);
    // The banner's top-left: beside the anchor, kept on screen and off the open panel (an
    // empty `panel` when it is not shown).
    static QPointF banner_pos(const QRectF& anchor, bool mine, const QSizeF& banner,
                              const QSizeF& screen, const QRectF& panel);

    // The speech bubble's portrait stand-in, its widest text, and its top-left.
    static QRectF bubble_anchor(bool mine, const QSizeF& screen);
    static double bubble_max_width(const QSizeF& screen);
    static QPointF bubble_pos(const QRectF& anchor, bool mine, const QSizeF& bubble,
                              const QSizeF& screen);
};

}  // namespace social
