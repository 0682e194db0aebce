/*
 * Forwards hover and left presses on an unpainted widget to optional callbacks, skipping those
 * that are unset.
 */
#include "ranked/card_hit.h"

#include <QMouseEvent>

namespace ranked {

CardHit::CardHit(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_Hover);
}

void CardHit::enterEvent(QEnterEvent*)
{
    if (entered) entered();
}

void CardHit::leaveEvent(QEvent*)
{
    if (left) left();
}

void CardHit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && pressed) pressed();
    // Ignoring the event lets the press carry on to the parent widget.
    event->ignore();
}

}  // namespace ranked
