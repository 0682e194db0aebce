#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "platform/fonts.h"

namespace uikit_art {

inline QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The title face at the largest size from `px` down to 10 at which `text` fits `width`.
inline QFont fitted(const QString& text, double width, int px)
{
    for (; px > 10; --px) {
        const QFont f = platform::Fonts::title_font(px);
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return f;
    }
    return platform::Fonts::title_font(10);
}

// The baseline that centres capitals of `font` in `box`.
inline QPointF baseline(const QFont& font, const QRectF& box)
{
    return QPointF(box.center().x(), box.center().y() + QFontMetricsF(font).capHeight() / 2.0);
}

}  // namespace uikit_art
