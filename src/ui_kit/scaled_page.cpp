/*
 * Keeps a group of child widgets laid out in reference units and turns those into pixels with one
 * scale and offset. Each placement is stored on the child itself as dynamic properties, and
 * `_apply` derives the pixel geometry, font and outline from them. `place`, `set_mapping` and a
 * canvas resize all end in `_apply`, so a child's geometry set directly lasts only until the next
 * layout.
 */
#include "ui_kit/scaled_page.h"

#include <QEvent>
#include <cmath>

#include "ui_kit/art_button.h"
#include "ui_kit/outline_label.h"

namespace ui_kit {

namespace {

constexpr char REF_RECT[] = "_ref_rect";
constexpr char REF_FONT[] = "_ref_font";
constexpr char REF_OUTLINE[] = "_ref_outline";
constexpr char REF_FIXED[] = "_ref_fixed";

// Rounds the edges, not the size, so rectangles that touch still touch afterwards. From 10.4 to
// 20.8 becomes 10 to 21, and a neighbour starting at 20.8 also starts at 21.
QRect snapped(const QRectF& r)
{
    const int left = int(std::lround(r.left()));
    const int top = int(std::lround(r.top()));
    const int right = int(std::lround(r.right()));
    const int bottom = int(std::lround(r.bottom()));
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace

ScaledPage::ScaledPage(QSizeF reference, QWidget* canvas) : QWidget(canvas), _reference(reference)
{
    if (canvas) {
        setGeometry(canvas->rect());
        canvas->installEventFilter(this);
    }
}

void ScaledPage::set_mapping(double scale, QPointF position)
{
    _scale = scale;
    _position = position;
    relayout();
}

QRectF ScaledPage::to_screen(const QRectF& r) const
{
    return QRectF(_position + r.topLeft() * _scale, r.size() * _scale);
}

QPointF ScaledPage::to_reference(QPointF p) const
{
    // Reverses `to_screen` for a point; a scale of zero or less cannot be reversed and gives the
    // origin.
    return _scale > 0 ? (p - _position) / _scale : QPointF();
}

void ScaledPage::place(QWidget* child, const QRectF& rect, double font_px, double outline)
{
    if (!child) return;
    // Changing the parent hides a widget, which is why `place` ends with `show`.
    if (child->parentWidget() != this) child->setParent(this);
    child->setProperty(REF_RECT, rect);
    child->setProperty(REF_FONT, font_px);
    child->setProperty(REF_OUTLINE, outline);
    // Clears the mark left by an earlier `place_fixed`, so the child follows the scale again.
    child->setProperty(REF_FIXED, false);
    _apply(child);
    child->show();
}

QRectF ScaledPage::placed_rect(const QWidget* child)
{
    // A fixed child's stored rectangle is in pixels, so it is not reported as reference units.
    if (!child || child->property(REF_FIXED).toBool()) return {};
    return child->property(REF_RECT).toRectF();
}

double ScaledPage::placed_font(const QWidget* child)
{
    return child ? child->property(REF_FONT).toDouble() : 0;
}

double ScaledPage::placed_outline(const QWidget* child)
{
    return child ? child->property(REF_OUTLINE).toDouble() : 0;
}

void ScaledPage::place_fixed(QWidget* child, const QRectF& rect)
{
    if (!child) return;
    if (child->parentWidget() != this) child->setParent(this);
    child->setProperty(REF_RECT, rect);
    child->setProperty(REF_FIXED, true);
    _apply(child);
    child->show();
}

void ScaledPage::_apply(QWidget* child) const
{
    const QVariant rect = child->property(REF_RECT);
    // Children that were added but never placed are left alone.
    if (!rect.isValid()) return;
    if (child->property(REF_FIXED).toBool()) {
        child->setGeometry(snapped(rect.toRectF()));
        return;
    }
    child->setGeometry(snapped(to_screen(rect.toRectF())));
    const double font_px = child->property(REF_FONT).toDouble();
    if (font_px > 0) {
        QFont f = child->font();
        // Computed from the stored reference size, not the current font, so repeated layouts do
        // not pile up rounding errors. A size of 20 at scale 0.5 gives 10, and the minimum is 1.
        f.setPixelSize(std::max(1, int(std::lround(font_px * _scale))));
        child->setFont(f);
    }
    const double outline = child->property(REF_OUTLINE).toDouble();
    if (outline > 0) {
        // A requested outline never vanishes on a small page: 1 at scale 0.3 rounds to 0 and is
        // raised to 1.
        const int w = std::max(1, int(std::lround(outline * _scale)));
        if (auto* label = qobject_cast<OutlineLabel*>(child))
            label->set_outline(label->outline_color(), w);
        else if (auto* button = qobject_cast<ArtButton*>(child))
            button->set_outline(button->outline_color(), w);
    }
}

void ScaledPage::relayout()
{
    for (QObject* object : children())
        if (auto* child = qobject_cast<QWidget*>(object)) _apply(child);
}

bool ScaledPage::eventFilter(QObject* watched, QEvent* event)
{
    // The page covers the resized canvas, but scale and position stay as they were; a new fit
    // needs `set_mapping`.
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace ui_kit
