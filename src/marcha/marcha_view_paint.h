#pragma once

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <algorithm>
#include <array>
#include <cmath>

#include "marcha/marcha_draw_context.h"
#include "ui_kit/crisp_tex.h"

// Small painting helpers shared by the board, the hand and the screens of the MARCHA REAL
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

// A picture over `rect` from its copy at the size it takes on the window, copied onto whole
// window pixels when the painter only moves and scales: a copy blended in place costs a tenth
// of one resampled again. The copy's width is rounded to a few pixels, so it may stand up to
// two pixels off the rectangle, centred on it; further off (a picture is never enlarged), or
// turned, it is resampled by the context.
inline void blit(DrawContext& ctx, const QPixmap& picture, const QRectF& rect, double opacity = 1.0)
{
    if (picture.isNull() || rect.isEmpty()) return;
    QPainter& p = ctx.p;
    const QTransform tr = p.transform();
    const double dpr = p.device()->devicePixelRatioF();
    if (tr.type() > QTransform::TxScale) {
        ctx.crisp(picture, rect, opacity);
        return;
    }
    const QRectF dev = tr.mapRect(rect);
    const QPixmap copy = ui_kit::CrispTex::at(picture, dev.size() * dpr);
    const QSizeF size = QSizeF(copy.size()) / dpr;
    if (std::abs(size.width() - dev.width()) > 4 || std::abs(size.height() - dev.height()) > 6) {
        ctx.crisp(picture, rect, opacity);
        return;
    }
    const QPointF at(std::round((dev.center().x() - size.width() / 2) * dpr) / dpr,
                     std::round((dev.center().y() - size.height() / 2) * dpr) / dpr);
    p.save();
    p.resetTransform();
    if (opacity < 1) p.setOpacity(p.opacity() * opacity);
    p.drawPixmap(at, copy);
    p.restore();
}

}  // namespace marcha::paint
