/*
 * Builds a scroll area with a coloured ground and a separate list widget, and joins the two in a
 * second step. Between make and finish the caller adds its rows to column.
 */
#include "social/modal_scroll_list.h"

#include <QBoxLayout>
#include <QColor>
#include <QFrame>
#include <QPalette>
#include <QScrollArea>

#include "ui_kit/touch_scroll.h"

namespace social {

namespace {
constexpr QRgb GROUND = 0xff0b1020;
}

ModalScrollList ModalScrollList::make(QWidget* parent, const QString& scroll_name,
                                      const QString& list_name, QMargins margins)
{
    ModalScrollList made;
    made.scroll = new QScrollArea(parent);
    made.scroll->setObjectName(scroll_name);
    made.scroll->setWidgetResizable(true);
    made.scroll->setFrameShape(QFrame::NoFrame);
    made.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette ground = made.scroll->viewport()->palette();
    ground.setColor(QPalette::Window, QColor(GROUND));
    made.scroll->viewport()->setPalette(ground);
    made.scroll->viewport()->setAutoFillBackground(true);
    // Has no parent until finish hands it to the scroll area, which then owns it.
    made.list = new QWidget;
    made.list->setObjectName(list_name);
    made.column = new QVBoxLayout(made.list);
    made.column->setContentsMargins(margins);
    made.column->setSpacing(4);
    return made;
}

void ModalScrollList::finish(QVBoxLayout* into, platform::FrameClock* clock) const
{
    scroll->setWidget(list);
    // QScrollArea::setWidget turns the list's own background filling on, so this must come after
    // it for the viewport's ground to show through.
    list->setAutoFillBackground(false);
    ui_kit::TouchScroll::attach(scroll, clock);
    into->addWidget(scroll, 1);
}

}  // namespace social
