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
    update();
}

void FriendsBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    _frame.draw(p, QRectF(rect()));
}

}  // namespace social
