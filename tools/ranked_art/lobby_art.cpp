// The queue lobby's desktop panel (1122 × 965) and the search screen's background
// (1448 × 1086), in the house look: a wooden frame with a gold band around a night well,
// lacquered plates under every place the screens write or press.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "ranked/online_art.h"
#include "ranked_art/medallion.h"
#include "ranked_art/ranked_pictures.h"
#include "stage_art/frame_kit.h"

namespace ranked_art {

namespace {

using K = stage_art::FrameKit;
using B = uikit_art::ArtBrush;
using P = ranked::OnlineArt::Panel;
using S = ranked::OnlineArt::Search;

// Only the clock emblem uses it, to turn hour numbers into radians for std::sin and std::cos.
constexpr double PI = 3.14159265358979;

// The rhythm emblems: a bolt, an hourglass, a clock face and a tower, fast to slow.
void emblem(QPainter& p, int which, QPointF c, double s)
{
    // Offsets are shares of s measured from c, with y growing downward, so the bolt from -0.5 to
    // 0.5 is exactly s tall. Each branch only builds the outline; the glow and the gold at the end
    // are common to all four. Any value other than 0, 1 or 2 draws the tower.
    QPainterPath shape;
    if (which == 0) {
        shape.moveTo(c + QPointF(0.12, -0.5) * s);
        shape.lineTo(c + QPointF(-0.26, 0.06) * s);
        shape.lineTo(c + QPointF(-0.02, 0.06) * s);
        shape.lineTo(c + QPointF(-0.14, 0.5) * s);
        shape.lineTo(c + QPointF(0.28, -0.1) * s);
        shape.lineTo(c + QPointF(0.04, -0.1) * s);
        shape.closeSubpath();
    } else if (which == 1) {
        // The outline goes round clockwise and passes the middle twice, at 0.04 and -0.04, which
        // leaves a neck 0.08 s wide instead of two triangles meeting at a point.
        shape.moveTo(c + QPointF(-0.28, -0.46) * s);
        shape.lineTo(c + QPointF(0.28, -0.46) * s);
        shape.lineTo(c + QPointF(0.04, 0) * s);
        shape.lineTo(c + QPointF(0.28, 0.46) * s);
        shape.lineTo(c + QPointF(-0.28, 0.46) * s);
        shape.lineTo(c + QPointF(-0.04, 0) * s);
        shape.closeSubpath();
        QPainterPath caps;
        // The caps end at -0.45 and start at 0.45 while the glass reaches 0.46 both ways, so they
        // overlap by 0.01 s and the union comes out as one outline. The corner radius of 3 is in
        // pixels and does not scale with s.
        caps.addRoundedRect(QRectF(c + QPointF(-0.34, -0.54) * s, QSizeF(0.68, 0.09) * s), 3, 3);
        caps.addRoundedRect(QRectF(c + QPointF(-0.34, 0.45) * s, QSizeF(0.68, 0.09) * s), 3, 3);
        shape = shape.united(caps);
    } else if (which == 2) {
        shape = circle(c, s * 0.44).subtracted(circle(c, s * 0.34));
        QPainterPathStroker st;
        st.setWidth(s * 0.07);
        st.setCapStyle(Qt::RoundCap);
        QPainterPath hands;
        hands.moveTo(c);
        hands.lineTo(c + QPointF(0, -0.26) * s);
        hands.moveTo(c);
        hands.lineTo(c + QPointF(0.18, 0.08) * s);
        // The hands are open lines without area, so they are stroked into an outline before they
        // can be united with the ring.
        shape = shape.united(st.createStroke(hands));
        for (int i = 0; i < 12; i += 3) {
            // Steps of 3 hours give the quarter marks. With sine for x and minus cosine for y, 0
            // is at the top: i = 3 gives PI / 2 and a mark 0.39 s to the right, at three o'clock.
            // That radius is the middle of the ring, which runs from 0.34 to 0.44.
            const double a = i * PI / 6;
            shape = shape.united(B::diamond(c + QPointF(std::sin(a), -std::cos(a)) * s * 0.39,
                                            s * 0.03, s * 0.03));
        }
    } else {
        // The tower is laid out in shares of a w by h box centred on c, with t as its top left
        // corner.
        const double w = s * 0.5, h = s * 0.9;
        const QPointF t = c - QPointF(w / 2, h / 2);
        shape.addRect(QRectF(t + QPointF(w * 0.12, h * 0.22), QSizeF(w * 0.76, h * 0.62)));
        shape.addRect(QRectF(t + QPointF(0, h * 0.84), QSizeF(w, h * 0.16)));
        // Battlements start at 0, 0.4 and 0.8 of the width and are 0.2 wide, so the last one ends
        // flush with the right edge.
        for (int i = 0; i < 3; ++i)
            shape.addRect(QRectF(t + QPointF(i * w * 0.4, 0), QSizeF(w * 0.2, h * 0.24)));
        shape.addRect(QRectF(t + QPointF(0, h * 0.12), QSizeF(w, h * 0.12)));
        // The rectangles overlap, and the default odd-even rule would leave holes where they do.
        // Winding fill keeps them solid, and simplified() then drops the inner edges so that the
        // gold follows only the silhouette.
        shape.setFillRule(Qt::WindingFill);
        shape = shape.simplified();
        QPainterPath door;
        // The door ends at 0.84 h, exactly where the base begins, so cutting it out leaves the
        // base whole. Its radius is half its width, which makes the top a half circle.
        door.addRoundedRect(QRectF(t + QPointF(w * 0.36, h * 0.6), QSizeF(w * 0.28, h * 0.24)),
                            w * 0.14, w * 0.14);
        shape = shape.subtracted(door);
    }
    B::glow(p, c, s * 0.7, QColor(255, 200, 110, 50));
    B::gold_fill(p, shape, 1.6);
}

// The two tab icons: a pair of pawns (casual) and a crowned shield (ranked).
void pawn(QPainter& p, QPointF foot, double h, bool dark)
{
    // foot is the middle of the base line, and the heights are shares of h above it. The head
    // spans 0.61 h to 0.95 h and the body stops at 0.6 h; at 48 px that gap is about half a pixel,
    // which the 2.4 px outline covers.
    QPainterPath s;
    s.addEllipse(QPointF(foot.x(), foot.y() - h * 0.78), h * 0.17, h * 0.17);
    s.moveTo(foot + QPointF(-h * 0.3, 0));
    s.lineTo(foot + QPointF(h * 0.3, 0));
    s.quadTo(foot + QPointF(h * 0.28, -h * 0.16), foot + QPointF(h * 0.12, -h * 0.22));
    s.lineTo(foot + QPointF(h * 0.08, -h * 0.6));
    s.lineTo(foot + QPointF(-h * 0.08, -h * 0.6));
    s.lineTo(foot + QPointF(-h * 0.12, -h * 0.22));
    s.quadTo(foot + QPointF(-h * 0.28, -h * 0.16), foot + QPointF(-h * 0.3, 0));
    s.setFillRule(Qt::WindingFill);
    s = s.simplified();
    p.setPen(QPen(B::OUTLINE, 2.4));
    p.setBrush(dark ? QColor(0x2a, 0x24, 0x22) : QColor(0xf4, 0xea, 0xd2));
    p.drawPath(s);
    B::gold_line(p, s, 1.0);
}

// The shield takes seed + 1, so a caller has to leave the number after its seed free: the ranked
// tab's 705 also uses 706.
void tab_plate(QPainter& p, const QRectF& r, int icon, std::uint32_t seed)
{
    K::button_plate(p, r, B::navy(), seed);
    const QPointF c(r.left() + 52, r.center().y());
    if (icon == 0) {
        // The light pawn goes first because the dark one, 22 px to the right and 2 px lower,
        // overlaps its base.
        pawn(p, c + QPointF(-10, 24), 48, false);
        pawn(p, c + QPointF(12, 26), 48, true);
    } else {
        K::shield(p, QRectF(c.x() - 20, c.y() - 20, 40, 46), B::wine(), seed + 1);
        // Painted after the shield, since its lower 12 px lie over the shield's top edge.
        K::crown(p, QRectF(c.x() - 18, c.y() - 34, 36, 26));
    }
}

void caption(QPainter& p, const QString& text, const QRectF& r, double px)
{
    // Setting the text half a capital's height below the middle centres capitals by eye. The size
    // is used as given, with no shrinking, so a longer text needs a smaller px.
    QFont f = K::title_font(px);
    const QFontMetricsF fm(f);
    B::cream_text(p, text, f, QPointF(r.center().x(), r.center().y() + fm.capHeight() / 2), 2.0);
}

QImage panel()
{
    QImage image = B::canvas(int(P::SIZE.width()), int(P::SIZE.height()));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath well = K::framed_panel(p, QRectF(4, 4, P::SIZE.width() - 8, P::SIZE.height() - 8), 701, 40, 34);
    p.save();
    // The glows are wider than the well, so the clip keeps their light off the wooden frame.
    p.setClipPath(well);
    B::glow(p, QPointF(561, 120), 480, QColor(255, 190, 100, 40));
    B::glow(p, QPointF(561, 640), 560, QColor(120, 150, 230, 24));
    p.restore();
    // The title band and a rule under the subtitle.
    K::title_plaque(p, P::TITLE.adjusted(40, 0, -40, 0),
                    B::Plate{QColor(0x2a, 0x1e, 0x12), QColor(0x10, 0x0a, 0x05)}, 702);
    K::rule(p, 160, 962, 226);
    // The diamonds sit 10 px beyond the two ends of the rule, evenly about the panel's middle at
    // 561.
    for (const double x : {150.0, 972.0}) B::gold_fill(p, B::diamond(QPointF(x, 226), 8, 8), 1.2);
    tab_plate(p, P::TAB_L, 0, 703);
    tab_plate(p, P::TAB_R, 1, 705);
    // The four rhythm cards in their full-list places.
    for (int i = 0; i < 4; ++i) {
        // Column is i % 2 and row is i / 2, so card 3 is moved one step right and one step down.
        const QPointF at(P::SLOT_STEP.x() * (i % 2), P::SLOT_STEP.y() * (i / 2));
        const QRectF card = P::CARD.translated(at);
        const QPainterPath shape = K::rounded(card, 22);
        B::shadow(p, shape, QPointF(0, 6), 8, 0.55);
        B::plate(p, shape, B::Plate{QColor(0x1c, 0x27, 0x42), QColor(0x0a, 0x10, 0x1e)}, 0.6,
                 710 + i);
        B::gold_band(p, shape, 5, 1.6);
        // CARD_CREST is measured from the card's own corner, whereas QUEUE below is already placed
        // for the first card and needs only the slot's offset.
        const QRectF crest = P::CARD_CREST.translated(card.topLeft());
        medallion(p, crest, 0.84);
        // At 0.62 of the crest the emblem stays inside the well: the hourglass caps, the farthest
        // reaching, come to about 0.40 of the width from the centre, and the well's radius is
        // 0.42.
        emblem(p, i, crest.center(), crest.width() * 0.62);
        K::button_plate(p, P::QUEUE.translated(at), B::green(), 720 + i);
    }
    // The back button with its caption painted in.
    const QPainterPath back = K::button_plate(
        p, P::BACK, B::Plate{QColor(0x3a, 0x2a, 0x1c), QColor(0x16, 0x0e, 0x08)}, 730);
    const QRectF in = back.boundingRect();
    K::icon_door(p, QPointF(in.left() + 70, in.center().y()), 40);
    // Moving only the left edge by 40 shifts the caption's centre 20 px right, making room for the
    // door icon.
    caption(p, QStringLiteral("VOLTAR"), in.adjusted(40, 0, 0, 0), 36);
    return image;
}

QImage search_background()
{
    QImage image = B::canvas(int(S::SIZE.width()), int(S::SIZE.height()));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath well = K::framed_panel(p, QRectF(4, 4, S::SIZE.width() - 8, S::SIZE.height() - 8), 741, 44, 36);
    const QPointF c(724, 330);
    p.save();
    // The largest ring reaches 430 px from a centre at y 330, past the top of the picture, so the
    // rings need the clip as much as the glow does.
    p.setClipPath(well);
    B::glow(p, c, 520, QColor(255, 180, 90, 56));
    // Faint rings of a searching lantern around the crest.
    for (int i = 1; i <= 4; ++i) {
        // Rings fade as they grow, from alpha 41 at radius 220 to alpha 14 at radius 430.
        p.setPen(QPen(QColor(255, 214, 140, 50 - i * 9), 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 150.0 + i * 70, 150.0 + i * 70);
    }
    p.restore();
    // Crossed swords behind a medallion holding two knights facing each other.
    K::sword(p, c + QPointF(-240, -190), c + QPointF(200, 200), 22);
    // Mirror image of the first sword. They cross about 23 px below c, where the medallion painted
    // next hides the crossing.
    K::sword(p, c + QPointF(240, -190), c + QPointF(-200, 200), 22);
    medallion(p, QRectF(c.x() - 150, c.y() - 150, 300, 300), 0.84);
    // Index 1 picks the hourglass, the same emblem as on the second rhythm card.
    emblem(p, 1, c, 200);
    // The heading.
    const QRectF band(324, 70, 800, 96);
    // The swords' upper ends, at y 140, fall within this band (70 to 166), so the plaque has to be
    // painted after them.
    K::title_plaque(p, band, B::Plate{QColor(0x26, 0x3a, 0x68), QColor(0x0c, 0x15, 0x2b)}, 742);
    QFont f = K::title_font(56);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    K::lettering(p, QStringLiteral("BUSCANDO ADVERSÁRIO"), f,
                 QPointF(724, band.center().y() + 20), QColor(0xff, 0xe4, 0x8a),
                 QColor(0xb0, 0x74, 0x1c), 3.0);
    // Wells under the mode and time lines.
    K::recess(p, S::MODE_LINE.adjusted(-20, -6, 20, 6), 16);
    // The mode well grows past its text area, while this one is drawn 60 px in from each side of
    // its own.
    K::recess(p, S::TIME_LINE.adjusted(60, 4, -60, -4), 20);
    K::rule(p, 260, 1188, 796);
    // The cancel plate, captioned.
    const QPainterPath cancel = K::button_plate(p, S::CANCEL, B::wine(), 743);
    caption(p, QStringLiteral("CANCELAR BUSCA"), cancel.boundingRect(), 54);
    return image;
}

}  // namespace

// Paths are relative to the assets folder, and the two pictures go to different subfolders.
Pictures lobby_art()
{
    return {{QStringLiteral("ranked/art/online_panel.png"), panel()},
            {QStringLiteral("ui_kit/pages/buscando_bg.png"), search_background()}};
}

}  // namespace ranked_art
