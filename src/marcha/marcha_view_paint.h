#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <algorithm>
#include <array>

// Small painting pieces shared by the board, the hand and the screens of the MARCHA REAL
// table.
namespace marcha::paint {

inline const QColor GOLD(232, 190, 92);
inline const QColor GOLD_LIGHT(255, 230, 150);
inline const QColor INK(28, 16, 24);
inline const QColor VIOLET(46, 24, 58);
inline const QColor CREAM(250, 240, 220);
// The kingdoms by number: MARFIM, RUBI, ÔNIX, ESMERALDA.
inline const std::array<QColor, 4> KINGDOM_COLOR = {QColor(236, 226, 200), QColor(196, 36, 52),
                                                    QColor(44, 40, 52), QColor(30, 150, 90)};

// A card's corner radius for its width.
inline double card_radius(double width)
{
    return width * 0.08;
}

// Multiplies what lies under a card's shape by a colour: the card darkened in place.
inline void darken_card(QPainter& p, const QRectF& r, const QColor& factor)
{
    p.save();
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    p.setPen(Qt::NoPen);
    p.setBrush(factor);
    p.drawRoundedRect(r, card_radius(r.width()), card_radius(r.width()));
    p.restore();
}

// Rounded outlines around a rectangle, each `step` further out and fainter.
inline void glow_outlines(QPainter& p, const QRectF& r, int count, double step, double width,
                          QColor colour, double alpha, double radius)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < count; ++i) {
        QColor c = colour;
        c.setAlphaF(std::clamp(alpha * (1.0 - double(i) / count), 0.0, 1.0));
        p.setPen(QPen(c, width));
        const double g = step * (i + 1);
        p.drawRoundedRect(r.adjusted(-g, -g, g, g), radius + g, radius + g);
    }
    p.restore();
}

}  // namespace marcha::paint
