#pragma once

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace ui_kit {
class ScaledPage;
}

namespace desk_chrome {

// The desk fit may crop up to 3.5 % of the art on one axis, which would cut the controls laid
// along the edges. Each corner's controls move in together, by the most any of them overflows
// the window, so a corner keeps its own arrangement; nothing moves while everything is seen.
class ChromeFit {
public:
    // `control` as it was placed on the canvas; `seen`, in the same design units, is the part
    // that must stay inside the window (a glow or shadow around it may still be cut).
    void add(QWidget* control, const QRectF& seen);
    void add(QWidget* control);
    // Moves the controls for the canvas's current mapping over a window of `window` pixels.
    void apply(ui_kit::ScaledPage* canvas, QSizeF window);
    // Puts every control back where it was first placed.
    void restore(ui_kit::ScaledPage* canvas);

    // How far (design units) a corner group with this bounding rectangle must move to lie
    // inside `visible`; zero on an axis where it already fits or cannot fit.
    static QPointF shift_into(const QRectF& bounds, const QRectF& visible);

private:
    struct Kept {
        QPointer<QWidget> control;
        QRectF home;
        QRectF seen;
        double font = 0;
        double outline = 0;
    };
    static int corner_of(const Kept& k, QSizeF design);
    static void place(ui_kit::ScaledPage* canvas, const Kept& k, const QRectF& rect);

    QList<Kept> _kept;
};

}  // namespace desk_chrome
