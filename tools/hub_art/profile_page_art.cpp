/*
 * Paints the profile page's ground and its separate small pictures, and returns them in memory
 * with their asset paths. ProfilePageArt::pictures calls one function per picture, each with its
 * own image, so nothing carries over between them. The ground is stacked from the wooden frame up
 * through the heading and the wells to the scrollbar, at rectangles taken from the profile
 * geometry. The tabs, buttons and field are bare plates without captions.
 */
#include "profile_page_art.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "hub/profile_geometry.h"
#include "platform/fonts.h"
#include "uikit_art/art_brush.h"

namespace hub_art {

namespace {

using uikit_art::ArtBrush;
using G = hub::ProfileGeometry;

QPainterPath rounded(const QRectF& r, double radius)
{
    QPainterPath p;
    p.addRoundedRect(r, radius, radius);
    return p;
}

// A sunken well on the page: dark, with a thin gold edge.
void well(QPainter& p, const QRectF& r, double radius = 14)
{
    const QPainterPath shape = rounded(r, radius);
    // The see-through part is in the fill colour, alpha 220 of 255, so the shadow and gold edge
    // that follow keep their full strength without any change to the painter's opacity.
    p.fillPath(shape, QColor(0x07, 0x0b, 0x14, 220));
    ArtBrush::inner_shadow(p, shape, 8, 0.55);
    ArtBrush::gold_line(p, shape, 1.6);
}

// The text is sized from the box's height alone and not fitted to its width, so it must be short
// enough for the plaque. A box 100 high gives 48 px letters on a baseline 17 below the middle.
void heading(QPainter& p, const QString& text, const QRectF& box)
{
    const QPainterPath band = ArtBrush::pointed_plaque(box, 28);
    ArtBrush::shadow(p, band, QPointF(0, 4), 8, 0.5);
    ArtBrush::plate(p, band, ArtBrush::navy(), 1.0, 7);
    ArtBrush::gold_band(p, ArtBrush::inset(band, 3), 3);
    const QFont f = platform::Fonts::title_font(int(box.height() * 0.48));
    ArtBrush::gold_text(p, text, f, QPointF(box.center().x(), box.center().y() + box.height() * 0.17),
                        3.0);
}

void arrow_plate(QPainter& p, const QRectF& r, bool up)
{
    const QPainterPath shape = rounded(r.adjusted(2, 2, -2, -2), 8);
    ArtBrush::plate(p, shape, ArtBrush::navy(), 1.0, up ? 63 : 64);
    ArtBrush::gold_band(p, ArtBrush::inset(shape, 1.5), 2.0);
    const QPointF c = r.center();
    const double a = r.width() * 0.22;
    // The sign mirrors the triangle about the centre: at 1 the tip is 0.7 a above and the base 0.6
    // a below, and at -1 they change places.
    const double s = up ? 1.0 : -1.0;
    QPainterPath tri;
    tri.moveTo(c.x() - a, c.y() + s * a * 0.6);
    tri.lineTo(c.x(), c.y() - s * a * 0.7);
    tri.lineTo(c.x() + a, c.y() + s * a * 0.6);
    tri.closeSubpath();
    ArtBrush::gold_fill(p, tri, 1.2);
}

// The arrows, the trough between them and the grabber at rest on top: the page cuts the
// trough and the grabber out of this picture for its bars.
void scrollbar(QPainter& p)
{
    arrow_plate(p, G::UP, true);
    arrow_plate(p, G::DOWN, false);
    // The trough takes up exactly the space between the two arrow plates, so moving UP or DOWN in
    // the geometry resizes it.
    const QRectF trough(G::BAR.left(), G::UP.bottom(), G::BAR.width(), G::DOWN.top() - G::UP.bottom());
    const QPainterPath t = rounded(trough.adjusted(7, 2, -7, -2), 9);
    p.fillPath(t, QColor(0x06, 0x0a, 0x14));
    ArtBrush::inner_shadow(p, t, 5, 0.6);
    ArtBrush::gold_line(p, t, 1.0);
    const QPainterPath grab = rounded(G::GRAB.adjusted(8, 4, -8, -4), 9);
    ArtBrush::plate(p, grab, ArtBrush::Plate{QColor(0xd9, 0xae, 0x55), QColor(0x8f, 0x5e, 0x18)}, 1.0, 65);
    ArtBrush::gold_band(p, grab, 2.0);
}

QImage paint_ground()
{
    const QSizeF s = G::REF;
    QImage img = ArtBrush::canvas(int(s.width()), int(s.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The frame stays 6 inside the picture and its wooden border is 24 wide, so the inner plate
    // starts 30 from each edge.
    const QRectF outer(6, 6, s.width() - 12, s.height() - 12);
    const QPainterPath frame = rounded(outer, 34);
    const QPainterPath inner = rounded(outer.adjusted(24, 24, -24, -24), 20);
    ArtBrush::wood(p, frame.subtracted(inner), 61, false, 0, 0.35);
    ArtBrush::gold_band(p, ArtBrush::inset(frame, 5), 5);
    ArtBrush::plate(p, inner, ArtBrush::night(), 0.35, 62);
    ArtBrush::inner_shadow(p, inner, 14, 0.5);
    ArtBrush::gold_band(p, inner, 4);
    ArtBrush::glow(p, QPointF(outer.left() + 160, outer.top() + 120), 280, QColor(0xf2, 0xc6, 0x6d, 24));
    ArtBrush::glow(p, QPointF(outer.right() - 200, outer.bottom() - 120), 320, QColor(0x49, 0x8a, 0x6a, 28));
    heading(p, QStringLiteral("PERFIL"), G::TITLE);
    // One well holds the gallery and its scrollbar. With the gallery at left 100, top 200 and 400
    // high, and the bar ending at 700, it runs from 86 to 710 across and from 150 to 606 down: 50
    // above the gallery and 6 below it. The scrollbar is painted afterwards, or the well would
    // cover it.
    well(p, QRectF(G::GALLERY.left() - 14, G::GALLERY.top() - 50,
                   G::BAR.right() + 10 - (G::GALLERY.left() - 14), G::GALLERY.height() + 56));
    scrollbar(p);
    well(p, G::DETAIL.adjusted(-6, 0, 6, 0), 18);
    well(p, G::INFO.adjusted(-6, -4, 6, 4));
    well(p, G::STATS.adjusted(-6, -4, 6, 4));
    // No well for the note: the note draws its own while it holds a message.
    return img;
}

QImage paint_tab(bool selected)
{
    return ArtBrush::supersampled(260, 78, 2, [selected](QPainter& p) {
        const QPainterPath shape = rounded(QRectF(3, 3, 254, 72), 12);
        // Both states share one outline, so swapping the pictures does not shift the tab; colour,
        // seed and band tell them apart.
        ArtBrush::plate(p, shape, selected ? ArtBrush::green() : ArtBrush::navy(), 0.8, selected ? 71 : 72);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, 2.5), selected ? 3.0 : 2.0);
    });
}

QImage paint_ring()
{
    return ArtBrush::supersampled(159, 159, 3, [](QPainter& p) {
        QPainterPath ring;
        ring.addEllipse(QRectF(4, 4, 151, 151));
        QPainterPath hole;
        hole.addEllipse(QRectF(14, 14, 131, 131));
        // The circles share their centre at 79.5 and measure 151 and 131 across, so the band is 10
        // wide. Cutting out the hole leaves the middle clear for what lies beneath.
        ArtBrush::gold_fill(p, ring.subtracted(hole), 1.6);
    });
}

QImage paint_apply()
{
    return ArtBrush::supersampled(320, 58, 2, [](QPainter& p) {
        const QPainterPath shape = rounded(QRectF(3, 3, 314, 52), 12);
        ArtBrush::plate(p, shape, ArtBrush::green(), 1.0, 81);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, 2.5), 3.0);
    });
}

// The avatars tab's icon: a gold bust in a ring.
QImage paint_avatars_icon()
{
    return ArtBrush::supersampled(108, 108, 2, [](QPainter& p) {
        QPainterPath ring;
        ring.addEllipse(QRectF(6, 6, 96, 96));
        QPainterPath hole;
        hole.addEllipse(QRectF(15, 15, 78, 78));
        ArtBrush::gold_fill(p, ring.subtracted(hole), 1.6);
        QPainterPath bust;
        bust.addEllipse(QRectF(38, 24, 32, 34));
        QPainterPath body;
        body.moveTo(22, 90);
        body.cubicTo(24, 66, 40, 60, 54, 60);
        body.cubicTo(68, 60, 84, 66, 86, 90);
        body.closeSubpath();
        QPainterPath inside;
        // The same circle as the hole of the ring. The shoulders end at (22, 90) and (86, 90),
        // about 48 from the centre at (54, 54), while the hole's radius is 39, so without this cut
        // they would run over the ring.
        inside.addEllipse(QRectF(15, 15, 78, 78));
        ArtBrush::gold_fill(p, bust.united(body).intersected(inside), 1.6);
    });
}

// The icons tab's icon: a gold shield with a star.
QImage paint_badges_icon()
{
    return ArtBrush::supersampled(108, 108, 2, [](QPainter& p) {
        QPainterPath shield;
        shield.moveTo(54, 6);
        shield.lineTo(94, 20);
        shield.cubicTo(94, 62, 80, 86, 54, 102);
        shield.cubicTo(28, 86, 14, 62, 14, 20);
        shield.closeSubpath();
        ArtBrush::plate(p, shield, ArtBrush::navy(), 1.0, 66);
        ArtBrush::gold_band(p, ArtBrush::inset(shield, 3), 5.0);
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            // Ten points, 36 degrees apart, alternate between radius 25 and 10.5. The first angle
            // is -90 degrees, which points up because y grows downward: i = 0 gives (54, 27) and i
            // = 1 about (60.2, 43.5).
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 10.5 : 25.0;
            const QPointF pt(54 + r * std::cos(a), 52 + r * std::sin(a));
            if (i == 0) star.moveTo(pt);
            else star.lineTo(pt);
        }
        star.closeSubpath();
        ArtBrush::gold_fill(p, star, 1.4);
    });
}

// The name field's nine-slice: a sunken dark box with a gold edge (12 px corners).
QImage paint_field()
{
    return ArtBrush::supersampled(240, 56, 2, [](QPainter& p) {
        // The inset of 2 and the radius of 10 end the curve at 12, right at the edge of the corner
        // slice. A larger radius would reach into the parts that get stretched.
        const QPainterPath shape = rounded(QRectF(2, 2, 236, 52), 10);
        p.fillPath(shape, QColor(0x0a, 0x11, 0x20));
        ArtBrush::inner_shadow(p, shape, 6, 0.7);
        ArtBrush::gold_line(p, shape, 1.8);
    });
}

// The nickname's save button: a wine plate with a gold band (12 px corners).
QImage paint_save()
{
    return ArtBrush::supersampled(178, 50, 2, [](QPainter& p) {
        const QPainterPath shape = rounded(QRectF(3, 3, 172, 44), 10);
        ArtBrush::plate(p, shape, ArtBrush::wine(), 1.0, 82);
        ArtBrush::gold_band(p, ArtBrush::inset(shape, 2.5), 2.5);
    });
}

}  // namespace

QList<DeskPicture> ProfilePageArt::pictures()
{
    return {
        {QStringLiteral("ui_kit/pages/perfil_bg.png"), paint_ground()},
        {QStringLiteral("ui_kit/pages/pf_tab.png"), paint_tab(false)},
        {QStringLiteral("ui_kit/pages/pf_tab_sel.png"), paint_tab(true)},
        {QStringLiteral("ui_kit/pages/pf_anel.png"), paint_ring()},
        {QStringLiteral("ui_kit/pages/pf_btn_aplicar.png"), paint_apply()},
        {QStringLiteral("ui_kit/pages/pf_ico_avatares.png"), paint_avatars_icon()},
        {QStringLiteral("ui_kit/pages/pf_ico_icones.png"), paint_badges_icon()},
        {QStringLiteral("ui_kit/pages/pf_field.png"), paint_field()},
        {QStringLiteral("ui_kit/pages/pf_btn_salvar.png"), paint_save()},
    };
}

}  // namespace hub_art
