/*
 * Keeps each child's design rectangle and font size as properties on the child itself, so
 * `relayout` can place them again at a new scale without a list of its own.
 */
#include "hub/design_box.h"

#include <QVariant>
#include <cmath>

namespace hub {

namespace {

constexpr char RECT[] = "_design_rect";
constexpr char FONT[] = "_design_font";

QRect snapped(const QRectF& r)
{
    // Rounds the edges, not the width, so neighbours sharing an edge meet: 10.4 to 30.7 becomes 10
    // to 31, and a box starting at 30.7 starts at 31 too.
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    return QRect(left, top, std::max(0, int(std::lround(r.right())) - left),
                 std::max(0, int(std::lround(r.bottom())) - top));
}

}  // namespace

DesignBox::DesignBox(QSizeF design, QWidget* parent) : QWidget(parent), _design(design) {}

double DesignBox::scale() const
{
    return _design.width() > 0 ? width() / _design.width() : 0.0;
}

QRectF DesignBox::to_widget(const QRectF& r) const
{
    const double k = scale();
    return QRectF(r.topLeft() * k, r.size() * k);
}

QPointF DesignBox::to_design(QPointF p) const
{
    const double k = scale();
    return k > 0 ? p / k : QPointF();
}

void DesignBox::place(QWidget* child, const QRectF& rect, double font_px)
{
    if (!child) return;
    // Qt hides a widget when its parent changes, so such a child needs showing afterwards.
    if (child->parentWidget() != this) child->setParent(this);
    child->setProperty(RECT, rect);
    child->setProperty(FONT, font_px);
    const double k = scale();
    child->setGeometry(snapped(to_widget(rect)));
    // At scale 0 the font is left alone.
    if (font_px > 0 && k > 0) {
        QFont f = child->font();
        f.setPixelSize(std::max(1, int(std::lround(font_px * k))));
        child->setFont(f);
    }
}

void DesignBox::relayout()
{
    for (QObject* object : children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || !child->property(RECT).isValid()) continue;
        place(child, child->property(RECT).toRectF(), child->property(FONT).toDouble());
    }
}

void DesignBox::resizeEvent(QResizeEvent*)
{
    relayout();
}

}  // namespace hub
