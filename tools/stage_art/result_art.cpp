// The outcome pictures of the result overlay: a crest (swords, shield, emblem) over a ribbon
// with the outcome's word. Transparent around, since the overlay draws its own backdrop and
// glow behind them.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "stage_art/frame_kit.h"
#include "stage_art/stage_pictures.h"

namespace stage_art {

namespace {

using K = FrameKit;
using B = uikit_art::ArtBrush;

// Positions in crest() are partly fixed pixels, so changing the size means revisiting them too.
constexpr int W = 1400;
constexpr int H = 860;

// A chess king's silhouette standing on `foot`, `h` tall.
QPainterPath king_shape(QPointF foot, double h)
{
    // Widths are shares of 0.62 of the height: a king 230 px tall has a foot 142.6 px wide. The
    // outline climbs the right side, rounds the cross and comes down the left with the same
    // numbers mirrored, so an edit to one side belongs on the other as well.
    const double w = h * 0.62;
    const double x = foot.x(), y = foot.y();
    QPainterPath k;
    k.moveTo(x - w * 0.5, y);
    k.lineTo(x + w * 0.5, y);
    k.lineTo(x + w * 0.42, y - h * 0.1);
    k.lineTo(x + w * 0.3, y - h * 0.14);
    k.cubicTo(x + w * 0.18, y - h * 0.3, x + w * 0.16, y - h * 0.46, x + w * 0.34, y - h * 0.6);
    k.cubicTo(x + w * 0.44, y - h * 0.68, x + w * 0.3, y - h * 0.78, x + w * 0.1, y - h * 0.74);
    k.lineTo(x + w * 0.06, y - h * 0.82);
    k.lineTo(x + w * 0.14, y - h * 0.82);
    k.lineTo(x + w * 0.14, y - h * 0.9);
    k.lineTo(x + w * 0.05, y - h * 0.9);
    k.lineTo(x + w * 0.05, y - h);
    k.lineTo(x - w * 0.05, y - h);
    k.lineTo(x - w * 0.05, y - h * 0.9);
    k.lineTo(x - w * 0.14, y - h * 0.9);
    k.lineTo(x - w * 0.14, y - h * 0.82);
    k.lineTo(x - w * 0.06, y - h * 0.82);
    k.lineTo(x - w * 0.1, y - h * 0.74);
    k.cubicTo(x - w * 0.3, y - h * 0.78, x - w * 0.44, y - h * 0.68, x - w * 0.34, y - h * 0.6);
    k.cubicTo(x - w * 0.16, y - h * 0.46, x - w * 0.18, y - h * 0.3, x - w * 0.3, y - h * 0.14);
    k.lineTo(x - w * 0.42, y - h * 0.1);
    k.closeSubpath();
    return k;
}

// The colours and options for one outcome. The values are filled in by position, so reordering the
// fields would swap colours without an error from the compiler.
struct Look {
    QString word;
    B::Plate field;
    QColor ribbon_top;
    QColor ribbon_bottom;
    QColor letter_light;
    QColor letter_deep;
    QColor glow;
    // Darkens the steel, snaps one sword and cracks the shield. It does not choose the emblem,
    // which depends on kind.
    bool broken = false;
};

// Paints back to front: light, swords, laurels, shield, emblem, ribbon, word. kind 0 gives laurels
// and a whole crown, 1 a broken crown, and other values the two kings. look.broken is separate, so
// the caller has to pass a kind that matches it.
QImage crest(const Look& look, int kind)
{
    QImage image = B::canvas(W, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(W / 2.0, 360);
    // A soft light behind the crest so it reads on any backdrop.
    B::glow(p, c, 460, look.glow);
    // Crossed swords behind the shield (points up), broken for a defeat.
    K::sword(p, c + QPointF(-400, -320), c + QPointF(300, 330), 30, false, look.broken);
    // Of the two swords just this one breaks, while both turn dark, so the crossing stays readable
    // in a defeat.
    K::sword(p, c + QPointF(400, -320), c + QPointF(-300, 330), 30, look.broken, look.broken);
    if (kind == 0) {
        K::laurel(p, c + QPointF(-150, 250), c + QPointF(-300, -170), 46, -1);
        K::laurel(p, c + QPointF(150, 250), c + QPointF(300, -170), 46, 1);
    }
    const QRectF shield(c.x() - 190, c.y() - 230, 380, 450);
    K::shield(p, shield, look.field, kind == 1 ? 611 : 612 + kind, look.broken);
    // The emblem on the field.
    const QPointF e(c.x(), c.y() - 10);
    if (kind == 0) {
        K::crown(p, QRectF(e.x() - 120, e.y() - 110, 240, 190));
    } else if (kind == 1) {
        K::crown(p, QRectF(e.x() - 115, e.y() - 95, 230, 180), true);
    } else {
        // Two kings face to face, one light and one dark: nobody won.
        const QPainterPath left = king_shape(e + QPointF(-62, 120), 230);
        // The feet are 124 px apart and 142.6 px wide, so the kings overlap by 18.6 px. The ivory
        // one is painted second and stands in front.
        const QPainterPath right = king_shape(e + QPointF(62, 120), 230);
        B::shadow(p, left.united(right), QPointF(0, 4), 6, 0.5);
        QLinearGradient ivory(QPointF(0, e.y() - 110), QPointF(0, e.y() + 120));
        ivory.setColorAt(0, QColor(0xfb, 0xf4, 0xe2));
        ivory.setColorAt(1, QColor(0xc9, 0xb8, 0x92));
        QLinearGradient ebony(QPointF(0, e.y() - 110), QPointF(0, e.y() + 120));
        ebony.setColorAt(0, QColor(0x55, 0x4c, 0x48));
        ebony.setColorAt(1, QColor(0x15, 0x10, 0x0e));
        p.setPen(QPen(QColor(0x1a, 0x0e, 0x05), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ebony);
        p.drawPath(right);
        p.setBrush(ivory);
        p.drawPath(left);
        B::gold_line(p, left, 1.4);
        B::gold_line(p, right, 1.4);
    }
    // Studs at the shield's shoulders.
    B::gold_fill(p, B::diamond(QPointF(shield.left() + 24, shield.top() + 40), 10, 10), 1.4);
    B::gold_fill(p, B::diamond(QPointF(shield.right() - 24, shield.top() + 40), 10, 10), 1.4);

    // The ribbon with the word.
    const QRectF ribbon(190, 560, W - 380, 170);
    K::banner(p, ribbon, look.ribbon_top, look.ribbon_bottom);
    QFont f = K::title_font(136);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    double px = 136;
    // Shrinks the word in steps of 4 px until it fits in 900 px, leaving 60 px free at each end.
    // It stops at 40 px even if the word is still too long. The letter spacing stays at 6 px
    // throughout.
    while (QFontMetricsF(f).horizontalAdvance(look.word) > ribbon.width() - 120 && px > 40) {
        px -= 4;
        f.setPixelSize(int(px));
    }
    // The baseline follows the final size, so a shrunken word stays centred in height. At 136 px
    // it lies at about 679.9. The 10 px taken off go along with the ribbon's upward bend.
    K::lettering(p, look.word, f, QPointF(W / 2.0, ribbon.center().y() + px * 0.33 - 10),
                 look.letter_light, look.letter_deep, 5);
    // Sparks of light on the ribbon's ends.
    for (const double x : {ribbon.left() + 36.0, ribbon.right() - 36.0})
        B::gold_fill(p, B::diamond(QPointF(x, ribbon.center().y() - 12), 12, 16), 1.6);
    return image;
}

}  // namespace

// Pairs each picture's relative path with its painted image.
Pictures result_art()
{
    const Look victory{QStringLiteral("VITÓRIA"),
                       {QColor(0x2a, 0x6a, 0x3c), QColor(0x0b, 0x2a, 0x16)},
                       QColor(0x2f, 0x74, 0x42),
                       QColor(0x0e, 0x35, 0x1d),
                       QColor(0xff, 0xe4, 0x8a),
                       QColor(0xb0, 0x74, 0x1c),
                       QColor(255, 190, 90, 70)};
    Look defeat{QStringLiteral("DERROTA"),
                {QColor(0x6e, 0x1a, 0x20), QColor(0x2a, 0x06, 0x0a)},
                QColor(0x7e, 0x1e, 0x24),
                QColor(0x34, 0x07, 0x0c),
                QColor(0xf0, 0xb0, 0x90),
                QColor(0x8a, 0x2a, 0x18),
                QColor(220, 60, 30, 60)};
    // Has to be set before crest() is called below; the other two looks keep the default of false.
    defeat.broken = true;
    const Look draw{QStringLiteral("EMPATE"),
                    {QColor(0x2a, 0x3f, 0x6e), QColor(0x0c, 0x15, 0x2b)},
                    QColor(0x2c, 0x44, 0x78),
                    QColor(0x0e, 0x18, 0x33),
                    QColor(0xf2, 0xf6, 0xff),
                    QColor(0x7c, 0x8c, 0xb0),
                    QColor(150, 180, 255, 60)};
    // The number beside each look selects its emblem, so look and number must stay paired.
    return {{QStringLiteral("presentation_v019/results/victory.png"), crest(victory, 0)},
            {QStringLiteral("presentation_v019/results/defeat.png"), crest(defeat, 1)},
            {QStringLiteral("presentation_v019/results/draw.png"), crest(draw, 2)}};
}

}  // namespace stage_art
