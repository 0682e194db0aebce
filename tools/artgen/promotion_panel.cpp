/*
 * Paints the backdrop of the promotion choice as one picture, from back to front: shadow and
 * walnut plaque, navy plate, title, four wells with number and name, then the side ornaments.
 * chamfered gives the cut-corner outlines and ornament the gold curls, while gold fills, bands and
 * lettering go through Gilding and Fonts. The wells follow the CHOICES rectangles, but most other
 * positions are fixed pixels, so the layout has to be changed as a whole. The pieces themselves
 * are not drawn here.
 */
#include "artgen/promotion_panel.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "artgen/fonts.h"
#include "artgen/gilding.h"
#include "artgen/wood_grain.h"

namespace artgen {

namespace {

// An octagon with 45 degree corners. The cut may be at most half the shorter side, or the edges
// cross.
QPainterPath chamfered(const QRectF& r, double cut)
{
    QPainterPath p;
    p.moveTo(r.left() + cut, r.top());
    p.lineTo(r.right() - cut, r.top());
    p.lineTo(r.right(), r.top() + cut);
    p.lineTo(r.right(), r.bottom() - cut);
    p.lineTo(r.right() - cut, r.bottom());
    p.lineTo(r.left() + cut, r.bottom());
    p.lineTo(r.left(), r.bottom() - cut);
    p.lineTo(r.left(), r.top() + cut);
    p.closeSubpath();
    return p;
}

// A gold lozenge with curls either side: the side ornaments and the title's divider.
void ornament(QPainter& p, QPointF c, double s)
{
    QPainterPath curls;
    for (int side : {-1, 1}) {
        // Each curl starts at 0.45 s, where the lozenge has its side corner, so the two touch. The
        // side factor mirrors the same numbers to left and right.
        curls.moveTo(c.x() + side * s * 0.45, c.y());
        curls.cubicTo(c.x() + side * s * 1.2, c.y() - s * 0.9, c.x() + side * s * 2.0,
                      c.y() + s * 0.2, c.x() + side * s * 1.5, c.y() + s * 0.45);
        curls.cubicTo(c.x() + side * s * 1.2, c.y() + s * 0.6, c.x() + side * s * 1.05,
                      c.y() + s * 0.25, c.x() + side * s * 1.3, c.y() + s * 0.15);
    }
    QPainterPathStroker st;
    st.setWidth(s * 0.16);
    st.setCapStyle(Qt::RoundCap);
    // Turns the curl lines into a filled outline, because the gilding works on an area; simplified
    // merges the places where the stroke overlaps itself.
    Gilding::fill(p, st.createStroke(curls).simplified(), s * 0.05);
    QPainterPath gem;
    gem.moveTo(c.x(), c.y() - s * 0.55);
    gem.lineTo(c.x() + s * 0.45, c.y());
    gem.lineTo(c.x(), c.y() + s * 0.55);
    gem.lineTo(c.x() - s * 0.45, c.y());
    gem.closeSubpath();
    Gilding::fill(p, gem, s * 0.06);
    QPainterPath inner;
    inner.addEllipse(c, s * 0.15, s * 0.15);
    // The pen and brush set here stay on the painter after the call, so callers have to set their
    // own before they draw again.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#1f5a43"));
    p.drawPath(inner);
}

}  // namespace

QImage PromotionPanel::paint()
{
    QImage img(WIDTH, HEIGHT, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);

    // 1. The walnut plaque, its grain along its length, lacquered.
    const QRectF plaque(18, 30, WIDTH - 36, HEIGHT - 52);
    // The plaque leaves 18 pixels free at the sides and 22 below. The largest shadow layer reaches
    // 12 and 18 pixels past it, so the shadow is not cut off.
    const QPainterPath body = chamfered(plaque, 64);
    const QImage wood =
        // Only a rim of wood shows around the plate: half resolution is plenty.
        WoodGrain(5150, 13.0)
            .paint(img.size() / 2, {QColor("#6a3a1c"), QColor("#4a2510"), QColor("#2c1407")}, {},
                   1.1);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Drop shadow under the plaque.
    for (int i = 6; i >= 1; --i) {
        p.setPen(Qt::NoPen);
        // The six layers shrink towards the plaque and add up: one alone darkens by 6 percent, all
        // six together by about 32, which gives a soft outer edge.
        p.setBrush(QColor(0, 0, 0, 16));
        p.drawPath(chamfered(plaque.adjusted(-i * 2.0, -i + 6.0, i * 2.0, i * 2.0 + 6.0), 64 + i));
    }
    p.save();
    p.setClipPath(body);
    // Smooths the wood as it is drawn at twice its size.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(0, 0, WIDTH, HEIGHT), wood);
    QLinearGradient lacquer(0, plaque.top(), 0, plaque.bottom());
    lacquer.setColorAt(0.0, QColor(255, 230, 190, 60));
    lacquer.setColorAt(0.18, QColor(255, 230, 190, 8));
    lacquer.setColorAt(1.0, QColor(0, 0, 0, 90));
    p.fillPath(body, lacquer);
    // Drops the clip before the outline is drawn, since half of that 4 pixel line lies outside the
    // body.
    p.restore();
    // The corner cut goes down from 64 to 54 with the inset of 14, so the gap at the corners
    // (about 12.7 pixels) stays close to the gap along the sides.
    Gilding::band(p, chamfered(plaque.adjusted(14, 14, -14, -14), 54), 16);
    p.setPen(QPen(Gilding::OUTLINE, 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(body);

    // 2. The navy plate inside, framed in gold.
    const QRectF plate = plaque.adjusted(62, 58, -62, -58);
    const QPainterPath plate_path = chamfered(plate, 34);
    QLinearGradient navy(0, plate.top(), 0, plate.bottom());
    navy.setColorAt(0.0, QColor("#22365e"));
    navy.setColorAt(0.5, QColor("#152445"));
    navy.setColorAt(1.0, QColor("#0b1428"));
    p.fillPath(plate_path, navy);
    QRadialGradient sheen(QPointF(WIDTH / 2.0, plate.top() + 40), plate.width() * 0.55);
    // Both stops share one colour and differ only in alpha, so the sheen fades out without tinting
    // the plate.
    sheen.setColorAt(0.0, QColor(120, 160, 230, 50));
    sheen.setColorAt(1.0, QColor(120, 160, 230, 0));
    p.fillPath(plate_path, sheen);
    Gilding::band(p, plate_path, 10);

    // 3. Title and its divider.
    const double cx = WIDTH / 2.0;
    Gilding::text(p, QStringLiteral("PROMOÇÃO"), Fonts::title(128, QFont::Black), {cx, 262}, 5);
    QFont sub = Fonts::title(40, QFont::Bold);
    sub.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 120));
    // A dark copy 2 pixels to the right and 3 down serves as the shadow, so it has to be painted
    // before the cream text.
    p.drawPath(Gilding::text_path(QStringLiteral("ESCOLHA A NOVA PEÇA"), sub, {cx + 2, 342}));
    p.setBrush(Gilding::CREAM);
    p.drawPath(Gilding::text_path(QStringLiteral("ESCOLHA A NOVA PEÇA"), sub, {cx, 339}));
    for (int side : {-1, 1}) {
        QPainterPath rule;
        // The rules leave a gap of 120 pixels around the centre. The ornament comes afterwards,
        // and its curls lie over their inner ends.
        rule.addRect(QRectF(side < 0 ? cx - 520 : cx + 60, 389, 460, 5));
        Gilding::fill(p, rule, 1.5);
    }
    ornament(p, {cx, 391}, 44);

    // 4. The four wells: green plates in gold frames, lit from the middle.
    static const char* const NAMES[4] = {"DAMA", "TORRE", "BISPO", "CAVALO"};
    // The index ties together the rectangle in CHOICES, the name and the number on the medallion,
    // so a new order has to be applied to both arrays.
    for (int i = 0; i < 4; ++i) {
        const QRectF r = QRectF(CHOICES[static_cast<std::size_t>(i)]);
        QPainterPath well;
        well.addRoundedRect(r, 22, 22);
        QLinearGradient green(0, r.top(), 0, r.bottom());
        green.setColorAt(0.0, QColor("#0c2a1e"));
        green.setColorAt(0.35, QColor("#1a4d39"));
        green.setColorAt(1.0, QColor("#0f3325"));
        p.fillPath(well, green);
        QRadialGradient glow(r.center() + QPointF(0, 14), r.width() * 0.55);
        glow.setColorAt(0.0, QColor(250, 230, 170, 70));
        glow.setColorAt(0.6, QColor(250, 230, 170, 18));
        glow.setColorAt(1.0, QColor(250, 230, 170, 0));
        p.fillPath(well, glow);
        // Recess: shade under the top edge, a faint light on the floor.
        QLinearGradient recess(0, r.top(), 0, r.top() + 60);
        // The gradient is only 60 pixels long; below that its last, fully transparent colour
        // carries on, so filling the whole well darkens just the top.
        recess.setColorAt(0.0, QColor(0, 0, 0, 150));
        recess.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.fillPath(well, recess);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 70));
        // A flat translucent dark patch 92 pixels below the centre, 0.6 of the well's width and 24
        // pixels high.
        p.drawEllipse(QPointF(r.center().x(), r.center().y() + 92), r.width() * 0.3, 12);
        QPainterPath frame;
        // The path lies 7 pixels outside the well, half the band's width of 14, and the corner
        // radius grows from 22 to 28 to match.
        frame.addRoundedRect(r.adjusted(-7, -7, 7, 7), 28, 28);
        Gilding::band(p, frame, 14);
        // Key medallion in the corner.
        const QPointF m(r.left() + 6, r.top() + 6);
        QPainterPath medal;
        medal.addEllipse(m, 27, 27);
        // Painted after the frame so that it sits on the corner. The disc of radius 19 on one of
        // 27 leaves a gold ring 8 pixels wide.
        Gilding::fill(p, medal, 3);
        QPainterPath disc;
        disc.addEllipse(m, 19, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#152445"));
        p.drawPath(disc);
        p.setBrush(Gilding::CREAM);
        p.drawPath(Gilding::text_path(QString::number(i + 1), Fonts::title(30, QFont::Black),
                                      {m.x(), m.y() + 11}));
        // Name under the well.
        QFont name = Fonts::title(36, QFont::Bold);
        name.setLetterSpacing(QFont::AbsoluteSpacing, 4);
        p.setBrush(QColor(0, 0, 0, 130));
        // The height is fixed while x follows the well, so moving a rectangle in CHOICES up or
        // down does not move its name.
        p.drawPath(
            Gilding::text_path(QString::fromLatin1(NAMES[i]), name, {r.center().x() + 2, 764}));
        p.setBrush(Gilding::CREAM);
        p.drawPath(Gilding::text_path(QString::fromLatin1(NAMES[i]), name, {r.center().x(), 761}));
    }

    // 5. Side ornaments.
    ornament(p, {158, 574}, 50);
    ornament(p, {WIDTH - 158, 574}, 50);
    p.end();
    return img;
}

std::vector<ArtJob> PromotionPanel::jobs()
{
    // The job announces the same WIDTH and HEIGHT that paint uses for its image.
    return {{"visual_v018/promocao.png", QSize(WIDTH, HEIGHT), [] { return paint(); }}};
}

}  // namespace artgen
