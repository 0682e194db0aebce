/*
 * Builds a styled vertical scroll area and leaves its content to the caller; the parent owns it,
 * or the caller if the parent is null.
 */
#include "ui_kit/gold_scroll.h"

#include <QScrollArea>

namespace ui_kit {

QScrollArea* gold_scroll(QWidget* parent, const QString& name)
{
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the viewport's width, which matters because no horizontal bar exists to
    // reach anything wider.
    scroll->setWidgetResizable(true);
    // The second rule reaches the content widget, a child of the viewport. A 5px radius on a 10px
    // bar gives round ends.
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"
                                         "QScrollArea>QWidget>QWidget{background:transparent;}"
                                         "QScrollBar:vertical{background:transparent;width:10px;}"
                                         "QScrollBar::handle:vertical{background:#c99a45;"
                                         "border-radius:5px;min-height:40px;}"
                                         "QScrollBar::add-line,QScrollBar::sub-line{height:0;}"
                                         "QScrollBar::add-page,QScrollBar::sub-page"
                                         "{background:transparent;}"));
    return scroll;
}

}  // namespace ui_kit
