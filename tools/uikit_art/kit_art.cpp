/*
 * Paints the buttons, boxes, panels, title plate, section line and search icon of the kit, with no
 * picture files as input. Each picture function builds a few outlines and then paints them from
 * back to front through ArtBrush: shadow, gold, dark groove, plate, inner shadow, trim. That order
 * matters, because later layers cover parts of earlier ones. The functions here keep no state
 * between them; size, colours and seed come in as arguments and a finished QImage goes out.
 * KitArt::paint() at the end fixes those arguments and pairs each image with its file path.
 */
#include "uikit_art/kit_art.h"

#include <QPainterPathStroker>
#include <cmath>

#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace uikit_art {

namespace {

using B = ArtBrush;

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    return path;
}

// Right end of the red button: a bevelled point, so the plate reads as "go on / leave".
QPainterPath pointed(const QRectF& r, double radius, double tip)
{
    // Only the left corners are curved, each with a quadratic whose control point is the square
    // corner. On the right the top and bottom edges stop `tip` short and slant to the middle of
    // the right side. The width must exceed radius + tip, or the top and bottom edges would run
    // backwards.
    QPainterPath path;
    path.moveTo(r.left() + radius, r.top());
    path.lineTo(r.right() - tip, r.top());
    path.lineTo(r.right(), r.center().y());
    path.lineTo(r.right() - tip, r.bottom());
    path.lineTo(r.left() + radius, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - radius);
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    path.closeSubpath();
    return path;
}

// Chooses the right end of a button; the left end is the same for all three. Round and Stud share
// the rounded outline and differ only in their ornaments, while Point changes the outline itself.
enum class End { Round, Stud, Point };

// A lacquered button plate in a gold frame: shadow, dark outline, bevelled gold band, the
// plate with its highlight, an inner dark rim, and gold studs at the ends.
QImage button(int w, int h, const B::Plate& colours, End right_end, double band, int seed)
{
    return B::supersampled(w, h, 2, [&](QPainter& p) {
        const double m = 3.0;  // room for the outline and the shadow
        // The body stops 3 pixels short of the left, top and right edges but 6 short of the
        // bottom, because the shadow is shifted down by 3. A 240 x 96 button gets a body of 234 x
        // 87.
        const QRectF outer(m, m, w - 2 * m, h - 2 * m - 3);
        // The radius follows the height up to a cap of 22: a body 87 high would give 27.84 and is
        // held at 22.
        const double radius = std::min(outer.height() * 0.32, 22.0);
        const QPainterPath shape = right_end == End::Point
                                       ? pointed(outer, radius, outer.height() * 0.36)
                                       : rounded(outer, radius);
        B::shadow(p, shape, QPointF(0, 3), 3, 0.45);
        // The frame: a gold body the shape of the button, the plate inset into it.
        B::gold_fill(p, shape, 1.6);
        // The stroke is centred on the outline, so only half its width falls inside. Subtracting a
        // stroke of band * 2 therefore shrinks the shape by exactly `band`: for band 6 a stroke 12
        // wide takes 6 off each side.
        QPainterPathStroker inset;
        inset.setWidth(band * 2);
        inset.setJoinStyle(Qt::RoundJoin);
        const QPainterPath inner = shape.subtracted(inset.createStroke(shape)).simplified();
        // A dark groove between gold and plate.
        QPainterPathStroker groove;
        // Half of the 2.4 lies on the gold and half on the plate area. The plate is painted next,
        // over the inner half, so about 1.2 pixels stay as the visible groove.
        groove.setWidth(2.4);
        p.fillPath(groove.createStroke(inner), QColor(0x1a, 0x0e, 0x05, 230));
        B::plate(p, inner, colours, 1.0, std::uint32_t(seed));
        B::inner_shadow(p, inner, 3.0, 0.5);
        // Studs at the ends, inside the kept corners.
        const double cy = outer.center().y();
        B::gold_fill(p, B::diamond(QPointF(outer.left() + band + 9, cy), 4.2, 6.0), 1.0);
        if (right_end == End::Stud) {
            // The large stud sits between two dots, 10 to its left and 8 to its right. On a 240
            // wide button with band 6 the centres are x = 209, 219 and 227.
            B::gold_fill(p, B::diamond(QPointF(outer.right() - band - 12, cy), 5.0, 7.5), 1.0);
            QPainterPath dot;
            dot.addEllipse(QPointF(outer.right() - band - 22, cy), 2.2, 2.2);
            dot.addEllipse(QPointF(outer.right() - band - 4, cy), 1.8, 1.8);
            B::gold_fill(p, dot, 0.8);
        } else if (right_end == End::Point) {
            QPainterPath chevron;
            // The 0.36 must match the tip length given to pointed() above, since it finds where
            // the slant begins; the arrow is then set 6 further left. For a 240 x 92 button the
            // slant begins at 207.12 and x is 201.12.
            const double x = outer.right() - outer.height() * 0.36 - 6;
            chevron.moveTo(x - 6, cy - 8);
            chevron.lineTo(x + 2, cy);
            chevron.lineTo(x - 6, cy + 8);
            chevron.lineTo(x - 10, cy + 8);
            chevron.lineTo(x - 2, cy);
            chevron.lineTo(x - 10, cy - 8);
            chevron.closeSubpath();
            B::gold_fill(p, chevron, 1.0);
        } else {
            B::gold_fill(p, B::diamond(QPointF(outer.right() - band - 9, cy), 4.2, 6.0), 1.0);
        }
    });
}

// A box: a dark translucent plate with a thin gold frame; `ornate` adds scrolled ends.
QImage box(int w, int h, double radius, double line, bool ornate, double fill_alpha, int seed,
           bool recessed = false)
{
    return B::supersampled(w, h, 2, [&](QPainter& p) {
        const double m = line + 3;
        const QRectF r(m, m, w - 2 * m, h - 2 * m);
        const QPainterPath shape = rounded(r, radius);
        B::Plate plate = B::night();
        plate.top.setAlphaF(float(fill_alpha));
        // The bottom is a little more opaque than the top. The cap matters for the fields: 0.95 +
        // 0.08 would be 1.03, outside the range setAlphaF accepts.
        plate.bottom.setAlphaF(float(std::min(1.0, fill_alpha + 0.08)));
        B::shadow(p, shape, QPointF(0, 2), 3, 0.35);
        B::plate(p, shape, plate, recessed ? 0.0 : 0.45, std::uint32_t(seed));
        if (recessed) B::inner_shadow(p, shape, 5.0, 0.7);
        B::gold_band(p, shape, line, 1.2);
        // A faint inner trim a few pixels in.
        const QRectF in = r.adjusted(line + 3, line + 3, -line - 3, -line - 3);
        if (in.width() > 20 && in.height() > 14) {
            QPainter::RenderHints hints = p.renderHints();
            p.setPen(QPen(QColor(0xf2, 0xc6, 0x6d, 60), 1.0));
            p.setBrush(Qt::NoBrush);
            p.drawPath(rounded(in, std::max(1.0, radius - line - 3)));
            p.setRenderHints(hints);
        }
        if (ornate) {
            const double cy = r.center().y();
            for (int side = 0; side < 2; ++side) {
                const double x = side == 0 ? r.left() : r.right();
                // `dir` points inward from either edge, so one set of offsets draws both scrolls
                // as mirror images. Each leaves the edge at 0.22 h above the middle, reaches 40
                // inward and returns at 0.22 h below; the diamond is centred 4 beyond that reach.
                const double dir = side == 0 ? 1 : -1;
                QPainterPath scroll;
                scroll.moveTo(x, cy - h * 0.22);
                scroll.cubicTo(x + dir * 22, cy - h * 0.22, x + dir * 30, cy - 4, x + dir * 40, cy);
                scroll.cubicTo(x + dir * 30, cy + 4, x + dir * 22, cy + h * 0.22, x, cy + h * 0.22);
                B::gold_band(p, scroll, 2.6, 1.0);
                B::gold_fill(p, B::diamond(QPointF(x + dir * 44, cy), 5, 7), 1.0);
            }
        }
    });
}

// The friends panel: a wooden frame, a header band (the top margin), a side column on the
// right (the right margin) with a crest in its corner, and a footer.
QImage friends_panel(int w, int h, bool clean)
{
    // Painted straight onto the canvas at its final size, unlike the other pictures here, so
    // antialiasing is switched on by hand.
    QImage image = B::canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(6, 6, w - 12, h - 14);
    const QPainterPath shape = rounded(outer, 26);
    B::shadow(p, shape, QPointF(0, 5), 6, 0.5);
    B::wood(p, shape, 31);
    B::gold_band(p, rounded(outer.adjusted(3, 3, -3, -3), 24), 5, 1.6);
    const double rail = clean ? 30 : 34;
    // For the 1000 x 900 panel the rail of 34 puts the well at x 40 to 960 and y 40 to 858. The
    // header, column and footer below are measured from this rectangle.
    const QRectF inside = outer.adjusted(rail, rail, -rail, -rail);
    const QPainterPath well = rounded(inside, 12);
    B::plate(p, well, B::night(), 0.25, 5);
    B::inner_shadow(p, well, 8, 0.75);
    B::gold_band(p, rounded(inside, 12), 3, 1.2);
    // The clean variant skips the header, side column, crest and footer, and keeps the frame, the
    // well and the corner ornaments.
    if (!clean) {
        // Header band, from the well's top down to y = 150 (inside the 178 top margin).
        const QRectF header(inside.left() + 8, inside.top() + 8, inside.width() - 16,
                            150 - inside.top() - 8);
        const QPainterPath head = rounded(header, 8);
        B::plate(p, head, B::navy(), 0.9, 12);
        B::gold_band(p, head, 3, 1.2);
        QPainterPath rule;
        rule.moveTo(header.left() + 20, header.bottom() + 12);
        rule.lineTo(header.right() - 20, header.bottom() + 12);
        B::gold_line(p, rule, 2.0);
        // The side column: starts 210 from the right edge, inside the 230 right margin.
        const double cx = w - 212;
        // The width works out to 212 - rail - 14 = 164 whatever w is. At w = 1000 the column runs
        // from 788 to 952, flush with the right edge of the header. Its height takes what is left
        // below the header, so the panel must be tall enough for that to stay positive.
        const QRectF column(cx, header.bottom() + 24, w - rail - 14 - cx,
                            inside.bottom() - 10 - header.bottom() - 24);
        const QPainterPath col = rounded(column, 8);
        B::plate(p, col, B::Plate{QColor(0x18, 0x2a, 0x22), QColor(0x0a, 0x14, 0x10)}, 0.4, 14);
        B::gold_band(p, col, 2.5, 1.0);
        // Crest in the upper right corner, on the header.
        const QPointF c(w - 110, header.center().y());
        B::glow(p, c, 90, QColor(255, 190, 90, 70));
        QPainterPath medal;
        medal.addEllipse(c, 44, 44);
        B::plate(p, medal, B::wine(), 1.0, 3);
        B::gold_band(p, medal, 5, 1.6);
        QPainterPath crown;
        crown.moveTo(c.x() - 24, c.y() + 14);
        crown.lineTo(c.x() - 26, c.y() - 12);
        crown.lineTo(c.x() - 12, c.y() + 0);
        crown.lineTo(c.x(), c.y() - 20);
        crown.lineTo(c.x() + 12, c.y() + 0);
        crown.lineTo(c.x() + 26, c.y() - 12);
        crown.lineTo(c.x() + 24, c.y() + 14);
        crown.closeSubpath();
        B::gold_fill(p, crown, 1.6);
        // Footer rule above the 75 bottom margin.
        QPainterPath foot;
        foot.moveTo(inside.left() + 30, h - 60);
        // Stops 24 short of the side column, so the line never runs under it.
        foot.lineTo(cx - 24, h - 60);
        B::gold_line(p, foot, 1.6);
    }
    // Corner ornaments on the wood.
    for (const QPointF& c :
         {outer.topLeft() + QPointF(17, 17), outer.topRight() + QPointF(-17, 17),
          outer.bottomLeft() + QPointF(17, -17), outer.bottomRight() + QPointF(-17, -17)})
        B::gold_fill(p, B::diamond(c, 7, 7), 1.2);
    return image;
}

QImage title_plate(int w, int h)
{
    return B::supersampled(w, h, 2, [&](QPainter& p) {
        const double cy = h / 2.0;
        // Length of a ribbon tail, taken from the height so that the ends keep their proportions
        // at any width. At h = 128 it is 70.4.
        const double end = h * 0.55;
        // Ribbon tails behind the plate.
        for (int side = 0; side < 2; ++side) {
            const double dir = side == 0 ? 1 : -1;
            const double x = side == 0 ? 4 : w - 4;
            QPainterPath tail;
            tail.moveTo(x, cy - h * 0.26);
            tail.lineTo(x + dir * end, cy - h * 0.26);
            tail.lineTo(x + dir * end, cy + h * 0.26);
            tail.lineTo(x, cy + h * 0.26);
            // This point cuts the swallowtail notch, 0.35 of the tail's length in from its outer
            // edge.
            tail.lineTo(x + dir * end * 0.35, cy);
            tail.closeSubpath();
            B::plate(p, tail, B::Plate{QColor(0x6a, 0x16, 0x1e), QColor(0x2e, 0x06, 0x0a)}, 0.4,
                     21);
            QPainterPathStroker s;
            s.setWidth(3);
            B::gold_fill(p, s.createStroke(tail), 0.8);
        }
        // The plate starts at 0.8 of the tail length while the tails start at 4, so at mid height
        // they run beneath its tips. For 760 x 128 the tail ends at 74.4 and the plate begins at
        // 56.32. The plate has to be painted after the tails to hide those inner ends.
        const QRectF body(end * 0.8, h * 0.12, w - end * 1.6, h * 0.76);
        QPainterPath plate;
        const double notch = body.height() * 0.32;
        plate.moveTo(body.left() + notch, body.top());
        plate.lineTo(body.right() - notch, body.top());
        plate.lineTo(body.right(), body.center().y());
        plate.lineTo(body.right() - notch, body.bottom());
        plate.lineTo(body.left() + notch, body.bottom());
        plate.lineTo(body.left(), body.center().y());
        plate.closeSubpath();
        B::shadow(p, plate, QPointF(0, 3), 3, 0.5);
        B::gold_fill(p, plate, 1.6);
        QPainterPathStroker in;
        // Half of the 10 falls inside the outline, which leaves a gold rim 5 wide around the navy
        // plate.
        in.setWidth(10);
        in.setJoinStyle(Qt::MiterJoin);
        const QPainterPath inner = plate.subtracted(in.createStroke(plate)).simplified();
        B::plate(p, inner, B::navy(), 1.0, 8);
        B::inner_shadow(p, inner, 3, 0.5);
        B::gold_fill(p, B::diamond(QPointF(body.left() + notch * 0.9, cy), 4, 6), 0.8);
        B::gold_fill(p, B::diamond(QPointF(body.right() - notch * 0.9, cy), 4, 6), 0.8);
    });
}

QImage section_line(int w, int h)
{
    return B::supersampled(w, h, 2, [&](QPainter& p) {
        const double cy = h / 2.0;
        for (int side = 0; side < 2; ++side) {
            // The gradient starts at the picture's centre, not at the bar's inner end, and is
            // fully transparent at the outer edge. Both bars stop 16 short of the centre to leave
            // room for the large stud; at w = 900 they cover 0 to 434 and 466 to 900.
            QLinearGradient g(QPointF(w / 2.0, 0), QPointF(side == 0 ? 0 : w, 0));
            g.setColorAt(0.0, QColor(0xf2, 0xc6, 0x6d, 255));
            g.setColorAt(0.7, QColor(0xd9, 0xa0, 0x48, 170));
            g.setColorAt(1.0, QColor(0xd9, 0xa0, 0x48, 0));
            const QRectF bar = side == 0 ? QRectF(0, cy - 1.5, w / 2.0 - 16, 3)
                                         : QRectF(w / 2.0 + 16, cy - 1.5, w / 2.0 - 16, 3);
            p.fillRect(bar.adjusted(0, -1, 0, 1), QColor(0, 0, 0, 90));
            p.fillRect(bar, g);
        }
        B::gold_fill(p, B::diamond(QPointF(w / 2.0, cy), 10, 9), 1.2);
        // The small studs are centred 24 from the middle, 8 pixels into the bars, so they must
        // come after the bars to sit on top.
        B::gold_fill(p, B::diamond(QPointF(w / 2.0 - 24, cy), 4, 4), 0.8);
        B::gold_fill(p, B::diamond(QPointF(w / 2.0 + 24, cy), 4, 4), 0.8);
    });
}

QImage magnifier(int size)
{
    return B::supersampled(size, size, 4, [&](QPainter& p) {
        const double s = size;
        const QPointF c(s * 0.42, s * 0.42);
        const double r = s * 0.27;
        // Handle first, lens over it.
        QPainterPath handle;
        QTransform t;
        // QTransform applies the later call first, so the bar is turned about the origin and then
        // moved to the lens centre. Swapping the two calls would swing the handle away from the
        // lens.
        t.translate(c.x(), c.y());
        t.rotate(45);
        QPainterPath bar;
        // The bar starts at 0.9 r, just inside the lens, so that the glass and ring painted later
        // cover the joint. At size 128 it runs from about 31 to 82 along the diagonal, and its end
        // stays inside the picture.
        bar.addRoundedRect(QRectF(r * 0.9, -s * 0.07, s * 0.4, s * 0.14), s * 0.05, s * 0.05);
        handle = t.map(bar);
        B::shadow(p, handle, QPointF(0, s * 0.02), 2, 0.4);
        QPainterPath wood_handle = handle;
        B::wood(p, wood_handle, 77, false, 0, 0.2);
        QPainterPathStroker hs;
        hs.setWidth(s * 0.02);
        p.fillPath(hs.createStroke(handle), B::OUTLINE);
        QPainterPath lens;
        lens.addEllipse(c, r, r);
        // The bright centre is moved up and left by 0.3 r, in line with the white shine, so the
        // glass looks lit from that side.
        QRadialGradient glass(c - QPointF(r * 0.3, r * 0.3), r * 1.3);
        glass.setColorAt(0.0, QColor(0xbf, 0xe3, 0xff, 200));
        glass.setColorAt(0.5, QColor(0x3a, 0x5f, 0x90, 200));
        glass.setColorAt(1.0, QColor(0x10, 0x1c, 0x36, 220));
        p.fillPath(lens, glass);
        QPainterPath shine;
        shine.addEllipse(QRectF(c.x() - r * 0.62, c.y() - r * 0.66, r * 0.6, r * 0.34));
        p.fillPath(shine, QColor(255, 255, 255, 140));
        QPainterPath ring;
        ring.addEllipse(c, r, r);
        B::gold_band(p, ring, s * 0.085, s * 0.018);
    });
}

}  // namespace

ArtSet KitArt::paint()
{
    const QString dir = QStringLiteral("ui_kit/art/");
    ArtSet set;
    // Appends in call order and does not check for a repeated name, so each name has to be unique
    // to give its own path.
    auto add = [&](const char* name, QImage image) {
        set.push_back({dir + QLatin1String(name) + QStringLiteral(".png"), std::move(image)});
    };
    add("btn_verde", button(240, 96, B::green(), End::Round, 6, 1));
    add("btn_azul", button(240, 96, B::navy(), End::Stud, 6, 2));
    add("btn_vermelho", button(240, 92, B::wine(), End::Point, 6, 3));
    add("fr_btn_verde", button(320, 100, B::green(), End::Round, 7, 4));
    add("fr_btn_azul", button(320, 100, B::navy(), End::Round, 7, 5));
    add("caixa_linha", box(200, 72, 10, 2.5, false, 0.82, 6));
    add("caixa_vazia", box(320, 112, 14, 3.5, true, 0.78, 7));
    // The trailing `true` makes a recessed field: the plate loses its highlight setting and gains
    // a deep inner shadow, and the fill is nearly opaque.
    add("campo", box(260, 84, 10, 3, false, 0.95, 8, true));
    add("fr_campo", box(320, 100, 12, 3.5, false, 0.95, 9, true));
    add("fr_caixa_vazia", box(440, 140, 16, 4, true, 0.78, 10));
    add("fr_caixa_secao", box(440, 100, 12, 3.5, false, 0.9, 11));
    add("fr_caixa_linha", box(440, 112, 12, 3, false, 0.82, 12));
    add("painel_amigos", friends_panel(1000, 900, false));
    add("painel_amigos_clean", friends_panel(640, 640, true));
    add("placa_titulo", title_plate(760, 128));
    add("sec_linha", section_line(900, 32));
    add("ico_lupa", magnifier(128));
    return set;
}

}  // namespace uikit_art
