#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>

class QPainter;

namespace monetization {

// The premium screens' shared look: the fixed palette, the accent family chosen once at start
// (VELDOR_TOM_PREMIUM "azul" or "bordo"), the icons drawn from code, the two small filled
// shapes and the font-size fitter. No instances.
class PremiumArt {
public:
    static constexpr QRgb GOLD = 0xf1d58a;
    static constexpr QRgb GOLD_MID = 0xc99a45;
    static constexpr QRgb CREAM = 0xf4e8c8;
    static constexpr QRgb MUTED = 0xc9c2a8;
    static constexpr QRgb INK = 0x3a2a12;
    static constexpr QRgb CHECK = 0xf1d58a;
    inline static constexpr char ACCENT_ENV[] = "VELDOR_TOM_PREMIUM";

    PremiumArt() = delete;

    // "azul" or "bordo", read once for the run.
    static QString accent();
    static QColor acc_top();
    static QColor acc_bottom();
    static QColor acc_pill();
    static QColor acc_text();
    static QColor acc_gem();
    static QColor acc_gem_dark();

    static QColor darkened(const QColor& c, double p);
    static QColor lightened(const QColor& c, double p);

    // Draws the icon `kind` in the square of the smaller side of `rect`, centred in it. An
    // unknown kind draws the small diamond and answers false.
    static bool icon(QPainter& p, const QString& kind, const QRectF& rect, const QColor& colour);
    static void diamond(QPainter& p, QPointF centre, double r, const QColor& colour);
    static void star(QPainter& p, QPointF centre, double r, const QColor& colour);
    // The largest whole size from `size` down to `minimum` at which `text` fits `width`.
    static int fit(const QFont& font, const QString& text, int size, double width, int minimum = 10);
};

}  // namespace monetization
