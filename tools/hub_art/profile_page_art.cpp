#include "profile_page_art.h"

#include <QPainter>
#include <QPainterPath>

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
    p.fillPath(shape, QColor(0x07, 0x0b, 0x14, 220));
    ArtBrush::inner_shadow(p, shape, 8, 0.55);
    ArtBrush::gold_line(p, shape, 1.6);
}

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

QImage paint_ground()
{
    const QSizeF s = G::REF;
    QImage img = ArtBrush::canvas(int(s.width()), int(s.height()));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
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
    well(p, G::GALLERY.adjusted(-14, -50, 14, 6));
    well(p, G::DETAIL.adjusted(-6, 0, 6, 0), 18);
    well(p, G::INFO.adjusted(-6, -4, 6, 4));
    well(p, G::STATS.adjusted(-6, -4, 6, 4));
    well(p, G::NOTE.adjusted(-6, -8, 6, 8));
    return img;
}

QImage paint_tab(bool selected)
{
    return ArtBrush::supersampled(260, 78, 2, [selected](QPainter& p) {
        const QPainterPath shape = rounded(QRectF(3, 3, 254, 72), 12);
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

}  // namespace

QList<DeskPicture> ProfilePageArt::pictures()
{
    return {
        {QStringLiteral("ui_kit/pages/perfil_bg.png"), paint_ground()},
        {QStringLiteral("ui_kit/pages/pf_tab.png"), paint_tab(false)},
        {QStringLiteral("ui_kit/pages/pf_tab_sel.png"), paint_tab(true)},
        {QStringLiteral("ui_kit/pages/pf_anel.png"), paint_ring()},
        {QStringLiteral("ui_kit/pages/pf_btn_aplicar.png"), paint_apply()},
    };
}

}  // namespace hub_art
