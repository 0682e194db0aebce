#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>

#include "uikit_art/art_brush.h"

namespace phone_art {

// One painted picture and its path under the assets folder.
struct Picture {
    QString path;
    QImage image;
};

// The shared strokes of the phone art, in the desk's materials (uikit_art::ArtBrush).
class PhoneKit {
public:
    using Plate = uikit_art::ArtBrush::Plate;
    static inline const QColor CREAM{0xf1, 0xe6, 0xc8};
    static inline const QColor CREAM_DIM{0xd8, 0xcf, 0xb4};

    static QPainterPath rounded(const QRectF& r, double radius);
    // The largest Cinzel size up to `px` at which the text fits the width.
    static QFont fitted_title(const QString& text, double width, int px, int floor_px = 10);
    static QPointF centred_baseline(const QFont& font, const QRectF& box);
    // A lacquered plate with a gold band, a drop shadow and optional studs at the ends.
    static void plaque(QPainter& p, const QRectF& r, const Plate& colours, double band,
                       std::uint32_t seed, bool studs = true);
    // A wooden plaque with a gold band.
    static void wood_plaque(QPainter& p, const QPainterPath& shape, std::uint32_t seed,
                            double band = 4.0);
    // A painted button: a plaque with its caption in cream capitals.
    static void button(QPainter& p, const QRectF& r, const QString& text, const Plate& colours,
                       int px, std::uint32_t seed = 31);
    // A gold laurel wreath filling the square.
    static void laurel(QPainter& p, const QRectF& box);
    // A small gold crown.
    static QPainterPath crown(QPointF centre, double size);
    // The night forest of the desk, cut to a portrait and scaled to cover `size`, darkened.
    static QImage portrait_forest(QSize size, double darkness);
    static Plate purple() { return {QColor(0x4a, 0x2c, 0x62), QColor(0x22, 0x12, 0x34)}; }
    static Plate gold_plate() { return {QColor(0xb0, 0x80, 0x2a), QColor(0x6e, 0x46, 0x10)}; }
    static Plate grey() { return {QColor(0x4a, 0x4e, 0x52), QColor(0x2a, 0x2c, 0x30)}; }
};

}  // namespace phone_art
