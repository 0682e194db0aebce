#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include "uikit_art/art_brush.h"

namespace stage_art {

// The shared pieces of the presentation's pictures, in the house look of the art kit
// (lacquered wood, bevelled gold, night-navy wells lit as by torches).
class FrameKit {
public:
    using B = uikit_art::ArtBrush;

    static QPainterPath rounded(const QRectF& r, double radius);
    // A wooden frame with a gold band around a night well warmed from above; returns the well.
    static QPainterPath framed_panel(QPainter& p, const QRectF& outer, std::uint32_t seed,
                                     double border = 38, double radius = 30);
    // Gold filigree in a corner; sx, sy give the direction into the frame.
    static void corner(QPainter& p, QPointF c, double sx, double sy, double size);
    // A lacquered plaque with pointed ends in a gold frame (title bands).
    static void title_plaque(QPainter& p, const QRectF& band, const B::Plate& colours,
                             std::uint32_t seed);
    // A rounded lacquered button plate in a gold frame; returns the plate's inner shape.
    static QPainterPath button_plate(QPainter& p, const QRectF& r, const B::Plate& colours,
                                     std::uint32_t seed);
    // A recessed dark panel with a thin gold rule.
    static void recess(QPainter& p, const QRectF& r, double radius = 14);
    // A gold rule fading out at both ends with a diamond at its middle.
    static void rule(QPainter& p, double x0, double x1, double y);

    // Ornaments.
    static void crown(QPainter& p, const QRectF& box, bool broken = false);
    static void sword(QPainter& p, QPointF tip, QPointF pommel, double width, bool broken = false,
                      bool steel_dark = false);
    static void laurel(QPainter& p, QPointF base, QPointF top, double leaf, int side);
    static void shield(QPainter& p, const QRectF& r, const B::Plate& field, std::uint32_t seed,
                       bool cracked = false);
    static void banner(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
    // Outlined lettering with a vertical gradient fill and a soft glow behind it.
    static void lettering(QPainter& p, const QString& text, const QFont& font, QPointF baseline,
                          const QColor& light, const QColor& deep, double outline,
                          const QColor& glow = QColor());
    static void icon_door(QPainter& p, QPointF c, double size);
    static void icon_shield(QPainter& p, QPointF c, double size);

    static QFont title_font(double px);
};

}  // namespace stage_art
