#pragma once

#include <QSizeF>
#include <QWidget>

namespace hub {

// A widget drawn from a design of its own size: children are placed in design units with
// `place` and follow the box's scale (its width over the design width) on every resize, with
// their font sizes. The desk pages, the menu and the plate are design boxes laid on the desk
// canvas, so each reads as one picture scaled as a whole.
class DesignBox : public QWidget {
    Q_OBJECT

public:
    DesignBox(QSizeF design, QWidget* parent = nullptr);

    QSizeF design_size() const { return _design; }
    double scale() const;
    void place(QWidget* child, const QRectF& rect, double font_px = 0);
    QRectF to_widget(const QRectF& design_rect) const;
    QPointF to_design(QPointF widget_point) const;
    void relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QSizeF _design;
};

}  // namespace hub
