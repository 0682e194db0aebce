/*
 * Paints one stretched frame across the whole widget; the setters store a value and schedule a
 * repaint, and painting reads it back.
 */
#include "ui_kit/nine_slice_picture.h"

#include <QPainter>

namespace ui_kit {

NineSlicePicture::NineSlicePicture(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

NineSlicePicture::NineSlicePicture(const NineSlice& frame, QWidget* parent)
    : NineSlicePicture(parent)
{
    _frame = frame;
}

void NineSlicePicture::set_frame(const NineSlice& frame)
{
    _frame = frame;
    update();
}

void NineSlicePicture::set_smooth(bool smooth)
{
    _smooth = smooth;
    update();
}

void NineSlicePicture::set_min_size(QSize size)
{
    // Both size hints return this value, so it is stored before updateGeometry makes a parent
    // layout ask for them again.
    _min_size = size;
    setMinimumSize(size);
    updateGeometry();
}

void NineSlicePicture::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, _smooth);
    _frame.draw(painter, QRectF(rect()));
}

}  // namespace ui_kit
