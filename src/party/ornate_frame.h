#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace party {

// How one frame is lit.
struct FrameLook {
    double brighten = 0.0;  // > 0 lightens the fill (hover), < 0 darkens it (pressed)
    double glow = 0.0;      // 0..1: the gold glow about the edge
};

// The ornate frame of the table queue screen's panel and cards, drawn in code: a wine-red
// vertical gradient, a double gold border, gold brackets at the corners and a diamond gem on
// each corner. `s` is the screen's scale factor; every stroke and gem follows it.
class OrnateFrame {
public:
    static constexpr QRgb GOLD = 0xfff4ce7f;
    static constexpr QRgb GOLD_DEEP = 0xffb8872f;
    static constexpr QRgb WINE_TOP = 0xff5e1623;
    static constexpr QRgb WINE_BOTTOM = 0xff2a0810;
    static constexpr QRgb GEM = 0xffc8243c;

    // The frame filling `r`; a glow is drawn inside the margin `glow_margin(s)` around it.
    static void paint(QPainter& p, const QRectF& r, double s, const FrameLook& look = {});
    // The room a glow takes around a frame.
    static double glow_margin(double s) { return 8.0 * s; }
    // A diamond gem of half-diagonal `radius` centred at `c`.
    static void gem(QPainter& p, QPointF c, double radius);
    // The panel's crest: a larger gem at the top centre flanked by gold lines, and a smaller
    // one at the bottom centre.
    static void crests(QPainter& p, const QRectF& r, double s);
    // A gold line across `r`'s middle with a diamond at its centre and one near each end.
    static void ornament(QPainter& p, const QRectF& r, double s);
};

}  // namespace party
