#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <array>

namespace marcha_art {

struct Picture {
    QString path;
    QImage image;
};

// One kingdom's colours: `deep` for channels and shadows, `main` for gates and courtyards,
// `light` for the cells of its throne lane, `ink` for marks painted over `main`.
struct Kingdom {
    const char* id;
    QColor deep;
    QColor main;
    QColor light;
    QColor ink;
};

// The four kingdoms by seat: MARFIM, RUBI, ÔNIX, ESMERALDA.
const std::array<Kingdom, 4>& kingdoms();
const Kingdom& kingdom(int k);

// The look every MARCHA REAL picture shares: dark lacquered wood, gold trim, parchment
// fields, wine-red buttons. Everything is deterministic, so every build paints the same
// pixels.
class Look {
public:
    static inline const QColor PARCHMENT{0xe8, 0xd6, 0xaa};
    static inline const QColor PARCHMENT_DARK{0xc4, 0xa8, 0x72};
    static inline const QColor INK{0x2a, 0x17, 0x0a};
    static inline const QColor WINE{0x7a, 0x14, 0x22};
    static inline const QColor VIOLET{0x2a, 0x16, 0x3a};

    static QPainterPath rounded(const QRectF& r, double radius);
    // Aged parchment inside the shape: warm fibres, darker edges.
    static void parchment(QPainter& p, const QPainterPath& shape, unsigned seed);
    // A wooden frame of `width` around `r` with a gold band outside and a gold line inside.
    static void framed_wood(QPainter& p, const QRectF& r, double radius, double width,
                            unsigned seed);
    // A dark recessed field (where the game writes a line of light text).
    static void dark_field(QPainter& p, const QRectF& r, double radius);
    // The wine-red button with its gold frame; `label` empty leaves it blank.
    static void wine_button(QPainter& p, const QRectF& r, const QString& label, double size,
                            bool with_card_mark);
    // A planked tabletop filling the rectangle, dimmed toward the edges.
    static void table_top(QPainter& p, const QRectF& r, unsigned seed);
    // A hanging heraldic banner, its top edge centred at `top`.
    static void banner(QPainter& p, QPointF top, double w, double h, const QColor& cloth,
                       unsigned seed);
    // A candle flame's warm glow with its candle.
    static void candle(QPainter& p, QPointF base, double h);
    // A round gold-framed icon button and its glyph: fullscreen, music, fx, help, menu, back.
    static void icon(QPainter& p, const QRectF& r, const QString& glyph);
    // A gold crown filling the box.
    static void crown(QPainter& p, const QRectF& box, double outline);
    // Capitals in the title face, fitted to `width`, centred on the baseline point.
    static void title_text(QPainter& p, const QString& s, QPointF centre_baseline, double px,
                           double width, bool gold, double outline);
};

}  // namespace marcha_art
