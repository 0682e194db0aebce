/*
 * Keeps edge controls inside a cropped window by shifting them on the canvas, one corner group at
 * a time. Adding a control records its placement, apply computes each group's shift from those
 * records, and restore returns to them. Controls must therefore be placed on the canvas before
 * they are added.
 */
#include "desk_chrome/chrome_fit.h"

#include <algorithm>
#include <array>

#include "ui_kit/scaled_page.h"

namespace desk_chrome {

void ChromeFit::add(QWidget* control, const QRectF& seen)
{
    if (!control) return;
    // The canvas sizes it with the art; a floor in pixels would keep it large in a smaller
    // window, past the edge and over its neighbours.
    control->setMinimumSize(0, 0);
    _kept.append({control, ui_kit::ScaledPage::placed_rect(control), seen,
                  ui_kit::ScaledPage::placed_font(control),
                  ui_kit::ScaledPage::placed_outline(control)});
}

void ChromeFit::add(QWidget* control)
{
    if (control) add(control, ui_kit::ScaledPage::placed_rect(control));
}

// On each axis, with 10 to 90 visible, bounds of 5 to 30 move by +5 and bounds of 80 to 95 by -5.
QPointF ChromeFit::shift_into(const QRectF& bounds, const QRectF& visible)
{
    const auto axis = [](double lo, double hi, double vlo, double vhi) {
        if (hi - lo > vhi - vlo) return 0.0;
        if (lo < vlo) return vlo - lo;
        if (hi > vhi) return vhi - hi;
        return 0.0;
    };
    return {axis(bounds.left(), bounds.right(), visible.left(), visible.right()),
            axis(bounds.top(), bounds.bottom(), visible.top(), visible.bottom())};
}

// Numbers the corners 0 top left, 1 top right, 2 bottom left, 3 bottom right. It uses the recorded
// place, so a shifted control never changes group.
int ChromeFit::corner_of(const Kept& k, QSizeF design)
{
    const QPointF c = k.home.center();
    return (c.x() < design.width() / 2 ? 0 : 1) + (c.y() < design.height() / 2 ? 0 : 2);
}

void ChromeFit::place(ui_kit::ScaledPage* canvas, const Kept& k, const QRectF& rect)
{
    if (ui_kit::ScaledPage::placed_rect(k.control) == rect) return;
    // Placing shows a control; one the home keeps hidden stays hidden.
    const bool hidden = k.control->isHidden();
    canvas->place(k.control, rect, k.font, k.outline);
    if (hidden) k.control->hide();
}

void ChromeFit::apply(ui_kit::ScaledPage* canvas, QSizeF window)
{
    if (!canvas || canvas->scale() <= 0) return;
    const QRectF visible(canvas->to_reference(QPointF(0, 0)),
                         canvas->to_reference(QPointF(window.width(), window.height())));
    const QSizeF design = canvas->reference_size();
    std::array<QRectF, 4> bounds{};
    // All bounds are gathered before anything moves, since a group's shift depends on every
    // member.
    for (const Kept& k : std::as_const(_kept)) {
        if (!k.control) continue;
        QRectF& b = bounds[std::size_t(corner_of(k, design))];
        b = b.isNull() ? k.seen : b.united(k.seen);
    }
    for (const Kept& k : std::as_const(_kept)) {
        if (!k.control) continue;
        const QRectF& b = bounds[std::size_t(corner_of(k, design))];
        // Shifting from the recorded place keeps repeated calls from adding up.
        place(canvas, k, k.home.translated(shift_into(b, visible)));
    }
}

void ChromeFit::restore(ui_kit::ScaledPage* canvas)
{
    if (!canvas) return;
    for (const Kept& k : std::as_const(_kept))
        if (k.control) place(canvas, k, k.home);
}

}  // namespace desk_chrome
