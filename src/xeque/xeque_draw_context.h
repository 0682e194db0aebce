#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include "xeque/xeque_layouts.h"
#include "xeque/xeque_view_draw.h"

class QPainter;

namespace xeque {

class XequeUi;
class XequeView;

// What one drawing of the XEQUE table hands each of its pieces: the painter (already under
// the design → window transform), the controller it reads, the primitives (`d`, which also
// registers hits), the layout table of this drawing and the design size in force.
struct DrawContext {
    QPainter& p;
    XequeUi& ui;
    XequeView& view;
    ViewDraw& d;
    const LayoutTable& L;
    // The design space of this drawing (the tutorial and the result have their own).
    QSizeF design;
    // The window in design units.
    QRectF visible;

    double w() const { return design.width(); }
    double h() const { return design.height(); }
};

}  // namespace xeque
