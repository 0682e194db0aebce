#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <Qt>

class QLabel;
class QPainter;
class QWidget;

namespace monetization {

// The premium screens' shared look: the fixed palette, the accent family chosen once at start
// (VELDOR_TOM_PREMIUM "azul" or "bordo"), the icons drawn from code, the two small filled
// shapes, the font-size fitter and the label maker. No instances.
class PremiumArt {
public:
    static constexpr QRgb GOLD = 0xf1d58a;
    static constexpr QRgb GOLD_MID = 0xc99a45;
    static constexpr QRgb CREAM = 0xf4e8c8;
    static constexpr QRgb MUTED = 0xc9c2a8;
    static constexpr QRgb INK = 0x3a2a12;
    static constexpr QRgb CHECK = 0xf1d58a;
    inline static constexpr char ACCENT_ENV[] = "VELDOR_TOM_PREMIUM";
    // The packaged Cinzel faces; the kit's widgets draw their texts in the bold one.
    inline static constexpr char FONT_BOLD[] = "account/fonts/Cinzel-Bold.woff";
    inline static constexpr char FONT_SEMI[] = "account/fonts/Cinzel-SemiBold.woff";
    // The widest a stamp may be, in px; 0 for no cap. Screens set it; stamps measured later
    // keep to it.
    inline static int stamp_cap = 0;

    PremiumArt() = delete;

    // "azul" or "bordo", read once for the run.
    static QString accent();
    // The accent a value of the variable chooses: only the exact word "bordo" is bordeaux.
    static QString accent_for(const QString& value);
    // The two faces at `px` pixels.
    static QFont bold(int px);
    static QFont semi(int px);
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
    // A word-wrapped plain-text label as wide as its container offers, with a 1 px shadow and
    // 3 px between lines, letting the pointer through; `font` null gives the default face.
    // With a parent it becomes the parent's last child (in its layout when it has one).
    static QLabel* label(QWidget* parent, const QString& text, int size, const QColor& colour = QColor(CREAM),
                         const QFont* font = nullptr, Qt::Alignment align = Qt::AlignLeft);
};

}  // namespace monetization
