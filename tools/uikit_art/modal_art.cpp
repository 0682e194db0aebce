#include "uikit_art/modal_art.h"

#include <QPainterPathStroker>
#include <cmath>

#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace uikit_art {

namespace {

using B = ArtBrush;

// Rectangles the modal base lays out (frame pixels).
const QRectF PC_TITLE(500, 96, 676, 70);
const QRectF PC_CLOSE(84, 812, 424, 70);
const QRectF PC_BODY(78, 196, 1514, 604);
const QRectF CEL_TITLE(118, 306, 664, 96);
const QRectF CEL_CLOSE(88, 488, 724, 116);
constexpr int CEL_W = 900;
constexpr int CEL_H = 1040;
constexpr int CEL_TOP = 700;
constexpr int CEL_BOTTOM = 188;

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// The title band: a green lacquered plaque in a gold frame with pointed ends that reach a
// little past the band, and gold rules running out to the sides.
void title_band(QPainter& p, const QRectF& band, double rule_left, double rule_right)
{
    const double cy = band.center().y();
    const double tip = band.height() * 0.55;
    for (int side = 0; side < 2; ++side) {
        const double from = side == 0 ? band.left() - tip - 8 : band.right() + tip + 8;
        const double to = side == 0 ? rule_left : rule_right;
        QLinearGradient g(QPointF(from, 0), QPointF(to, 0));
        g.setColorAt(0.0, QColor(0xf2, 0xc6, 0x6d));
        g.setColorAt(1.0, QColor(0xd9, 0xa0, 0x48, 0));
        const QRectF bar(std::min(from, to), cy - 2, std::abs(to - from), 4);
        p.fillRect(bar.adjusted(0, -1, 0, 1), QColor(0, 0, 0, 110));
        p.fillRect(bar, g);
        const double dir = side == 0 ? -1 : 1;
        B::gold_fill(p, B::diamond(QPointF(from + dir * 18, cy), 7, 7), 1.2);
        B::gold_fill(p, B::diamond(QPointF(from + dir * 44, cy), 4, 4), 0.9);
    }
    const QPainterPath plaque = B::pointed_plaque(band, tip);
    B::shadow(p, plaque, QPointF(0, 4), 5, 0.55);
    B::gold_fill(p, plaque, 2.0);
    const QPainterPath inner = B::inset(plaque, 16);
    p.fillPath(inner, QColor(0x1a, 0x0e, 0x05));
    const QPainterPath plate = B::inset(inner, 4);
    B::plate(p, plate, B::Plate{QColor(0x22, 0x52, 0x33), QColor(0x0a, 0x22, 0x13)}, 0.8, 44);
    B::inner_shadow(p, plate, 4, 0.55);
    B::gold_fill(p, B::diamond(QPointF(band.left() - tip + 22, cy), 5, 7), 1.0);
    B::gold_fill(p, B::diamond(QPointF(band.right() + tip - 22, cy), 5, 7), 1.0);
}

// The painted back plate: a navy plate in a gold frame that lies inside `r`, with an arrow and
// "VOLTAR" in cream. The back-button pulse cuts this plate out and repaints it wine.
void back_plate(QPainter& p, const QRectF& r, double font_px)
{
    const double radius = std::min(14.0, r.height() * 0.22);
    const QRectF outer = r.adjusted(1.5, 1.5, -1.5, -1.5);
    B::shadow(p, rounded(outer, radius), QPointF(0, 3), 4, 0.5);
    B::gold_fill(p, rounded(outer, radius), 1.5);
    const double band = std::max(6.0, r.height() * 0.09);
    const QRectF groove = outer.adjusted(band, band, -band, -band);
    p.fillPath(rounded(groove, radius * 0.7), QColor(0x1a, 0x0e, 0x05));
    const QRectF inner = groove.adjusted(2, 2, -2, -2);
    const QPainterPath plate = rounded(inner, radius * 0.6);
    B::plate(p, plate, B::navy(), 1.0, 61);
    B::inner_shadow(p, plate, 3, 0.5);
    const QFont font = platform::Fonts::title_font(int(font_px), QFont::Bold);
    const QString label = QStringLiteral("VOLTAR");
    const QFontMetricsF fm(font);
    const double arrow = font_px * 0.9;
    const double total = arrow + font_px * 0.4 + fm.horizontalAdvance(label);
    const double x0 = inner.center().x() - total / 2.0;
    const double base = inner.center().y() + fm.capHeight() / 2.0;
    QPainterPath head;
    const double ay = inner.center().y();
    head.moveTo(x0, ay);
    head.lineTo(x0 + arrow * 0.55, ay - arrow * 0.42);
    head.lineTo(x0 + arrow * 0.55, ay - arrow * 0.16);
    head.lineTo(x0 + arrow, ay - arrow * 0.16);
    head.lineTo(x0 + arrow, ay + arrow * 0.16);
    head.lineTo(x0 + arrow * 0.55, ay + arrow * 0.16);
    head.lineTo(x0 + arrow * 0.55, ay + arrow * 0.42);
    head.closeSubpath();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(B::OUTLINE, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(B::CREAM);
    p.drawPath(head);
    p.restore();
    B::cream_text(p, label, font,
                  QPointF(x0 + arrow + font_px * 0.4 + fm.horizontalAdvance(label) / 2.0, base),
                  2.0);
}

// Gold filigree in a frame corner: two bevelled scrolls and a stud.
void corner(QPainter& p, QPointF c, double sx, double sy, double size)
{
    QPainterPath curl;
    curl.moveTo(c.x() + sx * size, c.y());
    curl.cubicTo(c.x() + sx * size * 0.5, c.y(), c.x(), c.y() + sy * size * 0.1, c.x(),
                 c.y() + sy * size);
    B::gold_band(p, curl, 3.2, 1.2);
    QPainterPath curl2;
    curl2.moveTo(c.x() + sx * size * 0.62, c.y() + sy * size * 0.22);
    curl2.cubicTo(c.x() + sx * size * 0.3, c.y() + sy * size * 0.2, c.x() + sx * size * 0.2,
                  c.y() + sy * size * 0.3, c.x() + sx * size * 0.22, c.y() + sy * size * 0.62);
    B::gold_band(p, curl2, 2.2, 1.0);
    B::gold_fill(p, B::diamond(c + QPointF(sx * size * 0.16, sy * size * 0.16), 6, 6), 1.2);
}

QImage landscape()
{
    QImage image = B::canvas(1672, 941);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(4, 4, 1664, 933);
    const QPainterPath shape = rounded(outer, 30);
    B::wood(p, shape, 101, false, 0, 0.15);
    B::gold_band(p, rounded(outer.adjusted(6, 6, -6, -6), 25), 5, 1.8);
    // The well: night navy, lit warm from above like a torch-lit hall.
    const QRectF well(44, 44, 1584, 853);
    const QPainterPath well_path = rounded(well, 16);
    B::plate(p, well_path, B::night(), 0.2, 102);
    p.save();
    p.setClipPath(well_path);
    B::glow(p, QPointF(836, 20), 760, QColor(255, 170, 80, 44));
    B::glow(p, QPointF(120, 60), 260, QColor(255, 150, 60, 40));
    B::glow(p, QPointF(1552, 60), 260, QColor(255, 150, 60, 40));
    p.restore();
    B::inner_shadow(p, well_path, 10, 0.8);
    B::gold_band(p, well_path, 4, 1.4);
    // The body: a recessed panel with a thin gold rule just outside the content area.
    const QRectF body = PC_BODY.adjusted(-8, -8, 8, 8);
    const QPainterPath body_path = rounded(body, 10);
    p.fillPath(body_path, QColor(0x05, 0x09, 0x12, 150));
    B::inner_shadow(p, body_path, 6, 0.6);
    B::gold_line(p, body_path, 1.6);
    title_band(p, PC_TITLE, 110, 1562);
    back_plate(p, PC_CLOSE, 30);
    // A rule on the right of the back plate balances the bottom band.
    QPainterPath rule;
    rule.moveTo(560, PC_CLOSE.center().y());
    rule.lineTo(1560, PC_CLOSE.center().y());
    QLinearGradient fade(QPointF(560, 0), QPointF(1560, 0));
    fade.setColorAt(0.0, QColor(0xf2, 0xc6, 0x6d, 0));
    fade.setColorAt(0.5, QColor(0xf2, 0xc6, 0x6d, 150));
    fade.setColorAt(1.0, QColor(0xf2, 0xc6, 0x6d, 0));
    p.fillRect(QRectF(560, PC_CLOSE.center().y() - 1, 1000, 2), fade);
    B::gold_fill(p, B::diamond(QPointF(1060, PC_CLOSE.center().y()), 7, 7), 1.0);
    corner(p, QPointF(22, 22), 1, 1, 70);
    corner(p, QPointF(1650, 22), -1, 1, 70);
    corner(p, QPointF(22, 919), 1, -1, 70);
    corner(p, QPointF(1650, 919), -1, -1, 70);
    return image;
}

// Portrait: fixed top (crest, title, back plate), a middle that tiles vertically, fixed
// bottom. Down the middle every layer is the same on each row (the wood grain repeats with the
// middle's height), so the tiles meet without a seam.
QImage portrait()
{
    QImage image = B::canvas(CEL_W, CEL_H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(4, 4, CEL_W - 8, CEL_H - 8);
    const QPainterPath shape = rounded(outer, 30);
    const double period = CEL_H - CEL_BOTTOM - CEL_TOP;
    B::wood(p, shape, 201, true, period, 0.15);
    B::gold_band(p, rounded(outer.adjusted(6, 6, -6, -6), 25), 5, 1.8, true);
    const QRectF well(40, 40, CEL_W - 80, CEL_H - 80);
    const QPainterPath well_path = rounded(well, 16);
    // Flat down the middle: only a sideways vignette.
    QLinearGradient side(QPointF(well.left(), 0), QPointF(well.right(), 0));
    side.setColorAt(0.0, QColor(0x06, 0x0a, 0x14));
    side.setColorAt(0.18, QColor(0x0f, 0x17, 0x2a));
    side.setColorAt(0.82, QColor(0x0f, 0x17, 0x2a));
    side.setColorAt(1.0, QColor(0x06, 0x0a, 0x14));
    p.fillPath(well_path, side);
    p.save();
    p.setClipPath(well_path);
    // The top part fades into the flat colour before the tiled middle begins.
    QLinearGradient top(QPointF(0, well.top()), QPointF(0, CEL_TOP - 20));
    top.setColorAt(0.0, QColor(0x1c, 0x28, 0x44, 200));
    top.setColorAt(1.0, QColor(0x1c, 0x28, 0x44, 0));
    p.fillRect(QRectF(well.left(), well.top(), well.width(), CEL_TOP - 20 - well.top()), top);
    B::glow(p, QPointF(450, 150), 330, QColor(255, 170, 80, 60));
    B::glow(p, QPointF(90, 90), 180, QColor(255, 150, 60, 46));
    B::glow(p, QPointF(810, 90), 180, QColor(255, 150, 60, 46));
    p.restore();
    // Inner shadow only along the top and bottom ends (the sides stay tileable).
    B::gold_band(p, well_path, 4, 1.4, true);
    // The crest: a wine medallion with a gold crown, gold wings and a halo.
    const QPointF c(450, 168);
    QPainterPath wings;
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 3; ++k) {
            QPainterPath feather;
            const double y = c.y() - 20 + k * 22;
            feather.moveTo(c.x() + side * 96, y);
            feather.cubicTo(c.x() + side * 170, y - 30 + k * 6, c.x() + side * 230, y - 8 + k * 10,
                            c.x() + side * (270 - k * 40), y + 14 + k * 6);
            B::gold_band(p, feather, 5 - k, 1.2);
        }
    }
    QPainterPath medal;
    medal.addEllipse(c, 98, 98);
    B::shadow(p, medal, QPointF(0, 5), 6, 0.55);
    B::gold_fill(p, medal, 2.0);
    QPainterPath inner_medal;
    inner_medal.addEllipse(c, 84, 84);
    p.fillPath(inner_medal, QColor(0x1a, 0x0e, 0x05));
    QPainterPath plate_medal;
    plate_medal.addEllipse(c, 80, 80);
    B::plate(p, plate_medal, B::wine(), 1.0, 9);
    B::inner_shadow(p, plate_medal, 5, 0.5);
    QPainterPath crown;
    const double cx = c.x();
    const double cy = c.y() + 6;
    crown.moveTo(cx - 46, cy + 26);
    crown.lineTo(cx - 52, cy - 22);
    crown.lineTo(cx - 24, cy + 2);
    crown.lineTo(cx, cy - 40);
    crown.lineTo(cx + 24, cy + 2);
    crown.lineTo(cx + 52, cy - 22);
    crown.lineTo(cx + 46, cy + 26);
    crown.closeSubpath();
    crown.addRoundedRect(QRectF(cx - 48, cy + 30, 96, 14), 4, 4);
    B::gold_fill(p, crown, 2.0);
    for (double dx : {-52.0, 0.0, 52.0}) {
        QPainterPath gem;
        gem.addEllipse(QPointF(cx + dx, cy + (dx == 0 ? -44 : -26)), 6, 6);
        B::gold_fill(p, gem, 1.2);
    }
    title_band(p, CEL_TITLE, 60, 840);
    back_plate(p, CEL_CLOSE, 50);
    // The body panel: sides straight through the middle, its rounded corners wholly inside
    // the fixed parts (the top corner ends above row 700).
    const QRectF body(112, 684, 676, CEL_H - CEL_BOTTOM + 24 + 8 - 684);
    const QPainterPath body_path = rounded(body, 10);
    p.fillPath(body_path, QColor(0x05, 0x09, 0x12, 150));
    B::gold_line(p, body_path, 1.6);
    // Footer: a rule with a stud, low in the fixed bottom.
    const double fy = CEL_H - 72;
    QLinearGradient fade(QPointF(140, 0), QPointF(760, 0));
    fade.setColorAt(0.0, QColor(0xf2, 0xc6, 0x6d, 0));
    fade.setColorAt(0.5, QColor(0xf2, 0xc6, 0x6d, 170));
    fade.setColorAt(1.0, QColor(0xf2, 0xc6, 0x6d, 0));
    p.fillRect(QRectF(140, fy - 1, 620, 2), fade);
    B::gold_fill(p, B::diamond(QPointF(450, fy), 8, 8), 1.0);
    corner(p, QPointF(22, 22), 1, 1, 60);
    corner(p, QPointF(CEL_W - 22, 22), -1, 1, 60);
    corner(p, QPointF(22, CEL_H - 22), 1, -1, 60);
    corner(p, QPointF(CEL_W - 22, CEL_H - 22), -1, -1, 60);
    p.end();
    return image;
}

}  // namespace

ArtSet ModalArt::paint()
{
    return {
        {QStringLiteral("ui_kit/modal/moldura_pc_voltar.png"), landscape()},
        {QStringLiteral("ui_kit/modal/moldura_cel.png"), portrait()},
    };
}

}  // namespace uikit_art
