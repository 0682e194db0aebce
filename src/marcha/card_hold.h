#pragma once

#include <QLineF>
#include <QPointF>

namespace marcha {

// The long press that shows a hand card enlarged: a press on a card holds it, and held still
// for HOLD_MS it comes up until the release. Before that a drag beyond DRAG design units, a
// release or a new press lets it go; once up, moving no longer does.
struct CardHold {
    static constexpr double HOLD_MS = 380;
    static constexpr double DRAG = 30;

    int card = -1;  // the held hand index, -1: none
    double t0_ms = 0;
    QPointF at;

    void press(int hand_index, double now_ms, QPointF design_point)
    {
        card = hand_index;
        t0_ms = now_ms;
        at = design_point;
    }
    void drop() { card = -1; }
    // The pointer moved; `shown` while the card is up.
    void move(QPointF design_point, bool shown)
    {
        if (card >= 0 && !shown && QLineF(at, design_point).length() > DRAG) drop();
    }
    // The card to bring up now, -1 for none.
    int due(double now_ms, bool shown) const
    {
        return card >= 0 && !shown && now_ms - t0_ms >= HOLD_MS ? card : -1;
    }
};

}  // namespace marcha
