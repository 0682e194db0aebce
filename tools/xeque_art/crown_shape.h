#pragma once

#include <QPainterPath>
#include <QRectF>

namespace xeque_art {

// A five-pointed crown on its band, filling a box; the mode's emblem on cards, crowns and logo.
QPainterPath crown_shape(const QRectF& box);
// The band's gems, as small ovals along it.
QPainterPath crown_gems(const QRectF& box);

}  // namespace xeque_art
