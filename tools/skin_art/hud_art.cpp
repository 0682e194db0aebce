// The phone match HUD's pictures (ranked/art/mob_hud_*.png): the player plates, the portrait
// and landscape backgrounds with the board frame, the navigation bar, the corner buttons and
// the actions panel, in the table's materials.
#include <QLinearGradient>

#include "skin_art/skin_pictures.h"
#include "stage_art/frame_kit.h"

namespace skin_art {

namespace {

using K = stage_art::FrameKit;
using B = uikit_art::ArtBrush;

// Shared by the square icons, the round buttons and the side tab; the small hourglass passes its
// own duller tone.
const QColor ICON{0xf2, 0xc6, 0x6d};
using Icon = void (*)(QPainter&, const QRectF&, const QColor&);

// Sets up the canvas and painter, then hands body the full picture as a rectangle from (0, 0).
// body runs before this returns, so lambdas may capture their caller's locals by reference.
template <typename Paint>
QImage paint(int w, int h, Paint body)
{
    QImage image = B::canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    body(p, QRectF(0, 0, w, h));
    // Ends painting explicitly, so nothing is still drawing on the image when it is returned.
    p.end();
    return image;
}

QImage plate(int w, int h, bool clean, std::uint32_t seed)
{
    return paint(w, h, [&](QPainter& p, const QRectF& r) {
        const QPainterPath s = K::rounded(r.adjusted(3, 3, -3, -3), 16);
        B::plate(p, s, B::navy(), 0.6, seed);
        // The band lies 3 px further in than the plate, and its radius is 3 smaller, which keeps
        // the two corners concentric.
        B::gold_band(p, K::rounded(r.adjusted(6, 6, -6, -6), 13), 3.5, 1.4);
        // On the 714 × 118 card this well covers x 478 to 700 and y 10 to 108, the same 222 × 98
        // as the separate clockbox picture. Changing one size means changing the other.
        if (!clean) K::recess(p, QRectF(r.right() - 236, r.top() + 10, 222, r.height() - 20), 8);
    });
}

QImage icon(int side, Icon draw)
{
    // The 8 px margin leaves an 80 px drawing on a 96 px canvas.
    return paint(side, side, [&](QPainter& p, const QRectF& r) { draw(p, r.adjusted(8, 8, -8, -8), ICON); });
}

QImage forest_cover(const QImage& forest, int w, int h, QColor veil)
{
    return paint(w, h, [&](QPainter& p, const QRectF& r) {
        // Without a forest picture a dark vertical gradient stands in, so both backgrounds are
        // still produced.
        if (forest.isNull()) {
            QLinearGradient g(0, 0, 0, h);
            g.setColorAt(0, QColor(0x0d, 0x16, 0x22));
            g.setColorAt(1, QColor(0x2a, 0x22, 0x16));
            p.fillRect(r, g);
        } else {
            // Scales the forest until it covers the whole canvas, keeping its proportions, and
            // centres it so the excess is cropped evenly. A square forest on 941 × 1092 becomes
            // 1092 × 1092 and starts at x -75.5.
            const QSizeF s = QSizeF(forest.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF(QPointF((w - s.width()) / 2, (h - s.height()) / 2), s), forest);
        }
        // The veil darkens the forest and the gradient alike; its alpha sets the strength, 90 of
        // 255 for the portrait cover and 70 for the landscape one.
        p.fillRect(r, veil);
    });
}

QImage round_button(int side, Icon draw, std::uint32_t seed)
{
    return paint(side, side, [&](QPainter& p, const QRectF& r) {
        QPainterPath s;
        s.addEllipse(r.adjusted(4, 4, -4, -4));
        B::shadow(p, s, QPointF(0, 3), 4, 0.5);
        B::plate(p, s, B::night(), 0.6, seed);
        B::gold_band(p, s, 3, 1.2);
        // The inset grows with the button, so the icon takes 44% of the side: about 47.5 px on the
        // 108 px buttons and 37 px on the 84 px one.
        draw(p, r.adjusted(side * 0.28, side * 0.28, -side * 0.28, -side * 0.28), ICON);
    });
}

}  // namespace

// forest may be a null image. Only the "fill" and "l_art" pictures use it; the rest are painted
// from scratch.
Pictures hud_art(const QImage& forest)
{
    // Adds the shared folder and prefix, so "card" becomes ranked/art/mob_hud_card.png.
    // QLatin1String expects plain Latin-1 names.
    const auto path = [](const char* name) {
        return QStringLiteral("ranked/art/mob_hud_%1.png").arg(QLatin1String(name));
    };
    Pictures out;
    out.push_back({path("card"), plate(714, 118, false, 1801)});
    out.push_back({path("card_clean"), plate(714, 118, true, 1802)});
    out.push_back({path("clockbox"), paint(222, 98, [](QPainter& p, const QRectF& r) {
                       const QPainterPath s = K::rounded(r.adjusted(3, 3, -3, -3), 10);
                       p.fillPath(s, QColor(0x0f, 0x1b, 0x32));
                       B::inner_shadow(p, s, 6, 0.7);
                       B::gold_band(p, s, 2.5, 1.0);
                   })});
    out.push_back({path("ring"), paint(96, 96, [](QPainter& p, const QRectF& r) {
                       // Only the band is drawn, and the middle is left as the canvas gives it.
                       QPainterPath ring;
                       ring.addEllipse(r.adjusted(5, 5, -5, -5));
                       B::gold_band(p, ring, 6, 1.6);
                   })});
    out.push_back({path("ico_hourglass"), paint(48, 64, [](QPainter& p, const QRectF& r) {
                       icons::hourglass(p, r.adjusted(6, 6, -6, -6), QColor(0xc9, 0x9a, 0x45));
                   })});
    out.push_back({path("fill"), forest_cover(forest, 941, 1092, QColor(4, 8, 14, 90))});
    // Has the same 941 × 1092 size as "fill", so the two line up when laid over each other.
    out.push_back({path("p_soft"), paint(941, 1092, [&](QPainter& p, const QRectF& r) {
                       // A soft table under the plates and the board, fading at its edges.
                       const QPainterPath s = K::rounded(r.adjusted(40, 30, -40, -8), 40);
                       B::wood(p, s, 1803, false, 0, 0.35);
                       B::gold_band(p, K::rounded(r.adjusted(46, 36, -46, -14), 34), 4, 1.5);
                       // The board's well is fixed in pixels of this canvas, running from x 108 to
                       // 825 and y 236 to 933, so it does not follow a change of picture size.
                       const QPainterPath well = K::rounded(QRectF(108, 236, 717, 697), 14);
                       B::shadow(p, well, QPointF(0, 8), 12, 0.6);
                       p.fillPath(well, QColor(0x1b, 0x10, 0x08));
                       B::gold_band(p, well, 4, 1.4);
                   })});
    out.push_back({path("l_art"), forest_cover(forest, 1672, 941, QColor(4, 8, 14, 70))});
    out.push_back({path("frame"), paint(750, 772, [](QPainter& p, const QRectF& r) {
                       const QPainterPath s = K::rounded(r.adjusted(4, 4, -4, -4), 20);
                       QPainterPath hole;
                       // The opening leaves 70.5 px at the top against about 27 to 35 px on the
                       // other sides; the deeper top rail carries the rule at y 40.
                       hole.addRect(QRectF(27.5, 70.5, 687.5, 667));
                       B::shadow(p, s, QPointF(0, 8), 12, 0.7);
                       // Subtracting the hole keeps the wood's grain out of the opening.
                       B::wood(p, s.subtracted(hole), 1804, false, 0, 0.45);
                       B::gold_band(p, K::rounded(r.adjusted(9, 9, -9, -9), 16), 4, 1.5);
                       B::gold_band(p, hole, 3, 1.2);
                       K::rule(p, 60, r.width() - 60, 40);
                   })});
    out.push_back({path("p_nav"), paint(941, 192, [](QPainter& p, const QRectF& r) {
                       // The bottom is pushed 30 px past the canvas, to 222, with a radius of 26.
                       // Its lower corners would start to curve at 196, below the 192 px picture,
                       // so the bar runs straight off the bottom edge.
                       const QPainterPath s = K::rounded(r.adjusted(6, 10, -6, 30), 26);
                       // The offset is negative so that the shadow falls upward, above the bar.
                       B::shadow(p, s, QPointF(0, -4), 10, 0.6);
                       B::wood(p, s, 1805, false, 0, 0.4);
                       // This outline also runs past the bottom, to 216 with radius 20, so no gold
                       // line closes the bar there.
                       B::gold_band(p, K::rounded(r.adjusted(12, 16, -12, 24), 20), 3.5, 1.4);
                   })});
    out.push_back({path("ico_home"), icon(96, icons::home)});
    out.push_back({path("ico_bars"), icon(96, icons::bars)});
    out.push_back({path("ico_chat"), icon(96, icons::chat)});
    out.push_back({path("ico_mark"), icon(96, icons::bookmark)});
    out.push_back({path("l_back"), round_button(108, icons::back, 1806)});
    out.push_back({path("l_gear"), round_button(108, icons::gear, 1807)});
    out.push_back({path("l_tab"), paint(86, 294, [](QPainter& p, const QRectF& r) {
                       // The same trick sideways: the right edge lies at 116 on an 86 px canvas,
                       // so only the left corners show and the tab looks attached to the right
                       // side.
                       const QPainterPath s = K::rounded(r.adjusted(4, 4, 30, -4), 24);
                       B::wood(p, s, 1808, true, 0, 0.4);
                       B::gold_band(p, K::rounded(r.adjusted(9, 9, 26, -9), 20), 3, 1.2);
                       // Centred at (45, 147), the middle of the part of the tab that stays
                       // visible, from x 4 to 86.
                       icons::bars(p, QRectF(22, 124, 46, 46), ICON);
                   })});
    out.push_back({path("chatbtn"), paint(220, 64, [](QPainter& p, const QRectF& r) {
                       K::button_plate(p, r.adjusted(2, 2, -2, -2), B::navy(), 1809);
                   })});
    out.push_back({path("panel"), paint(901, 390, [](QPainter& p, const QRectF& r) {
                       // The returned well is not needed, as nothing is painted inside the panel.
                       K::framed_panel(p, r.adjusted(4, 4, -4, -4), 1810, 30, 28);
                   })});
    out.push_back({path("plaque"), paint(274, 84, [](QPainter& p, const QRectF& r) {
                       K::title_plaque(p, r.adjusted(20, 18, -20, -18), B::wine(), 1811);
                       QFont f = K::title_font(26);
                       // The text's height is set by hand, 10 px below the middle of the 84 px
                       // picture, so it needs retuning if the font size changes.
                       B::gold_text(p, QStringLiteral("AÇÕES"), f, QPointF(r.center().x(), 52), 3);
                   })});
    out.push_back({path("close"), round_button(84, icons::close, 1812)});
    // Carries no icon of its own; the action icons are separate pictures.
    out.push_back({path("tile"), paint(180, 126, [](QPainter& p, const QRectF& r) {
                       const QPainterPath s = K::rounded(r.adjusted(3, 3, -3, -3), 16);
                       B::plate(p, s, B::night(), 0.5, 1813);
                       B::gold_band(p, s, 2.5, 1.0);
                   })});
    // These share the navigation icons' canvas and margin, so all the square icons come out at one
    // scale.
    out.push_back({path("ico_flag"), icon(96, icons::flag)});
    out.push_back({path("ico_music"), icon(96, icons::music)});
    out.push_back({path("ico_fx"), icon(96, icons::speaker)});
    out.push_back({path("ico_mic"), icon(96, icons::mic)});
    out.push_back({path("ico_full"), icon(96, icons::fullscreen)});
    return out;
}

}  // namespace skin_art
