#pragma once

#include <QColor>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <QPalette>

// The few colours the analysis and training screens share.
namespace analysis::style {

inline const QColor GOLD{0xf2c66d};
inline const QColor CREAM{0xf1e6c8};
inline const QColor MUTED{0xa9a28e};

inline void set_colour(QLabel* label, const QColor& colour)
{
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, colour);
    label->setPalette(pal);
}

// Empties a layout and every layout inside it; the widgets are hidden at once (so no frame
// shows them beside their replacements) and deleted later.
inline void clear_layout(QLayout* layout)
{
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clear_layout(inner);
        }
        delete item;
    }
}

}  // namespace analysis::style
