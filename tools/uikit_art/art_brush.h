#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <cstdint>

namespace uikit_art {

// The house materials for the kit: lacquered wood, gold trim with a bevel and a dark outline,
// lacquered plates in navy, green and wine, soft glows and lettering. Everything is
// deterministic (hashed noise), so every build paints the same pixels.
class ArtBrush {
public:
    static inline const QColor GOLD{0xf2, 0xc6, 0x6d};
    static inline const QColor GOLD_LIGHT{0xff, 0xe6, 0x94};
    static inline const QColor GOLD_DEEP{0x8f, 0x5e, 0x18};
    static inline const QColor OUTLINE{0x1a, 0x0e, 0x05};
    static inline const QColor CREAM{0xf1, 0xe6, 0xc8};

    struct Plate {
        QColor top;
        QColor bottom;
    };
    // Button plates stay bright enough (value above about 0.35) that an exit button's wine
    // recolour treats the whole plate alike, with no band where its colour tests change over.
    static Plate navy() { return {QColor(0x2c, 0x44, 0x78), QColor(0x1d, 0x2f, 0x5c)}; }
    static Plate green() { return {QColor(0x32, 0x74, 0x4a), QColor(0x1f, 0x5a, 0x34)}; }
    static Plate wine() { return {QColor(0x8e, 0x22, 0x2a), QColor(0x3e, 0x09, 0x10)}; }
    static Plate night() { return {QColor(0x14, 0x1e, 0x33), QColor(0x08, 0x0d, 0x19)}; }

    // Smooth value noise in 0..1 and its fractal sum.
    static double noise(double x, double y, std::uint32_t seed);
    static double fbm(double x, double y, int octaves, std::uint32_t seed);

    static QColor mix(const QColor& a, const QColor& b, double t);
    static QImage canvas(int w, int h);

    // Lacquered wood inside `clip`, grain running along x (or along y when `vertical`).
    // `period_y` > 0 makes the grain repeat every that many pixels down (for tiled middles).
    static void wood(QPainter& p, const QPainterPath& clip, std::uint32_t seed,
                     bool vertical = false, double period_y = 0, double darkness = 0.0);
    // A lacquered plate: vertical gradient, fine grain, a highlight on its upper part.
    static void plate(QPainter& p, const QPainterPath& shape, const Plate& colours,
                      double gloss = 1.0, std::uint32_t seed = 7);
    // A gold band of `width` along `path` with a dark outline and a bevel. `across_only` reads
    // the metal's gradient left to right only, the same on every row (for tiled middles).
    static void gold_band(QPainter& p, const QPainterPath& path, double width, double outline = 2.0,
                          bool across_only = false);
    // A filled gold shape (studs, ornaments, glyphs) with outline and bevel.
    static void gold_fill(QPainter& p, const QPainterPath& shape, double outline = 2.0);
    // A thin gold line (inner trims, dividers).
    static void gold_line(QPainter& p, const QPainterPath& path, double width);
    // A soft round glow.
    static void glow(QPainter& p, QPointF centre, double radius, const QColor& colour);
    // A soft shadow of a shape, blurred by stacking offsets.
    static void shadow(QPainter& p, const QPainterPath& shape, QPointF offset, double blur,
                       double opacity);
    // An inner shadow along the top edge of a recessed shape.
    static void inner_shadow(QPainter& p, const QPainterPath& shape, double depth, double opacity);

    // Lettering: filled text with an outline (and an optional gold gradient fill).
    static QPainterPath text_path(const QString& text, const QFont& font, QPointF centre_baseline);
    static void gold_text(QPainter& p, const QString& text, const QFont& font,
                          QPointF centre_baseline, double outline);
    static void cream_text(QPainter& p, const QString& text, const QFont& font,
                           QPointF centre_baseline, double outline);

    // A gold diamond stud.
    static QPainterPath diamond(QPointF c, double rx, double ry);
    // A title plaque over `band`: 4 units taller each way, its ends pointed `tip` out.
    static QPainterPath pointed_plaque(const QRectF& band, double tip);
    // The shape shrunk by half of `width` on every side (mitred corners).
    static QPainterPath inset(const QPainterPath& shape, double width);

    // Paints at `factor` times the size and shrinks with the Lanczos filter (crisp small art).
    template <typename Paint>
    static QImage supersampled(int w, int h, int factor, Paint paint);
};

}  // namespace uikit_art

#include "uikit_art/art_brush_impl.h"
