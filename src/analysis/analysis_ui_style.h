#pragma once

#include <QColor>
#include <QLabel>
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

}  // namespace analysis::style
