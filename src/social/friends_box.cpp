/*
 * Draws a nine-slice frame across the whole widget, through a drawing kept between paints.
 */
#include "social/friends_box.h"

#include <QPainter>

namespace social {

FriendsBox::FriendsBox(const ui_kit::NineSlice& frame, QWidget* parent)
    : QWidget(parent), _frame(frame)
{
}

void FriendsBox::set_frame(const ui_kit::NineSlice& frame)
{
    _frame = frame;
    // The version is the kept drawing's key; without a new one the old frame could stay at an
    // unchanged size.
    ++_version;
    update();
}

void FriendsBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    _kept.paint(p, size(), QString::number(_version), [this](QPainter& q) {
        q.setRenderHint(QPainter::SmoothPixmapTransform);
        _frame.draw(q, QRectF(rect()));
    });
}

}  // namespace social
