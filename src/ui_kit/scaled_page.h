#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QWidget>

namespace ui_kit {

// The container of a reference page. It covers its whole canvas (so its first child, the click
// blocker, covers the screen) and maps reference units to its own pixels as
// position + reference * scale. Children are placed in reference units with `place`; their
// geometry, font size and outline width follow the scale, so the page reads as one picture
// scaled as a whole. Widgets keep their own look; only their rectangles and text sizes move.
class ScaledPage : public QWidget {
    Q_OBJECT

public:
    ScaledPage(QSizeF reference, QWidget* canvas);

    QSizeF reference_size() const { return _reference; }
    double scale() const { return _scale; }
    QPointF position() const { return _position; }
    void set_mapping(double scale, QPointF position);

    // `child` sits on `rect` (reference units); a font size and outline width given in
    // reference units scale with the page (0 leaves the child's own).
    void place(QWidget* child, const QRectF& rect, double font_px = 0, double outline = 0);
    // What `place` last gave a child: its rectangle (null when never placed), font size and
    // outline width in reference units.
    static QRectF placed_rect(const QWidget* child);
    static double placed_font(const QWidget* child);
    static double placed_outline(const QWidget* child);
    // A child placed in screen pixels relative to the page (the click blocker).
    void place_fixed(QWidget* child, const QRectF& rect);

    QRectF to_screen(const QRectF& reference_rect) const;
    QPointF to_reference(QPointF screen_point) const;

    // Re-applies every placement; runs on set_mapping and when the canvas resizes.
    void relayout();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _apply(QWidget* child) const;

    QSizeF _reference;
    double _scale = 1.0;
    QPointF _position;
};

}  // namespace ui_kit
