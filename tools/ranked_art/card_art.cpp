// The online match's cards: the found card and the six result cards (1122 × 1402), the
// confirm-resign card (1254 × 1254) and the match screen's resign button (632 × 185). Texts
// that change are left to the screens, which lay them over the wells painted here.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "ranked/online_art.h"
#include "ranked_art/ranked_pictures.h"
#include "stage_art/frame_kit.h"

namespace ranked_art {

namespace {

using K = stage_art::FrameKit;
using B = uikit_art::ArtBrush;
using C = ranked::OnlineArt::Card;
using F = ranked::OnlineArt::Found;
using R = ranked::OnlineArt::Result;
using Q = ranked::OnlineArt::Resign;

// The found and result cards share this canvas. Fixed places below are centred for a width of
// 1122: a well at x 111, 900 wide, leaves 111 at the right as well.
const int CW = int(C::SIZE.width());
const int CH = int(C::SIZE.height());

// A path rather than a drawn circle, so that rings can be made by subtracting a smaller one from a
// larger.
QPainterPath circle(QPointF c, double r)
{
    QPainterPath d;
    d.addEllipse(c, r, r);
    return d;
}

// Centres the text on its capitals, as a box's middle would look too high otherwise. icon_room
// moves the text right by half its value to balance an icon at the left: 40 moves it by 20. The
// text is never shrunk, so px has to suit the plate.
void caption(QPainter& p, const QString& text, const QRectF& r, double px, double icon_room = 0)
{
    QFont f = K::title_font(px);
    const QFontMetricsF fm(f);
    B::cream_text(p, text, f,
                  QPointF(r.center().x() + icon_room / 2, r.center().y() + fm.capHeight() / 2), 2.0);
}

// The lens sits up and left of `c` and the handle runs down and right. At size 50 the ring has
// radii 15 and 10, and the handle is 7 thick.
void magnifier(QPainter& p, QPointF c, double size)
{
    const QPointF o = c + QPointF(-size * 0.12, -size * 0.12);
    QPainterPath handle;
    handle.moveTo(c + QPointF(size * 0.08, size * 0.08));
    handle.lineTo(c + QPointF(size * 0.4, size * 0.4));
    // A bare line has no area to fill, so the stroker turns the handle into an outline. Joined
    // with the ring, it is filled as one shape, with no seam between them.
    QPainterPathStroker st;
    st.setWidth(size * 0.14);
    st.setCapStyle(Qt::RoundCap);
    B::gold_fill(p, circle(o, size * 0.3).subtracted(circle(o, size * 0.2)).united(st.createStroke(handle)), 1.4);
}

// A white flag on a pole: giving up the game.
void flag(QPainter& p, QPointF foot, double h)
{
    // `foot` is the bottom middle of the pole and `h` its height; the cloth reaches 0.63 h to the
    // right of it, about 60 for the 96 of the resign button.
    QPainterPath pole;
    pole.addRoundedRect(QRectF(foot.x() - h * 0.03, foot.y() - h, h * 0.06, h), 3, 3);
    B::gold_fill(p, pole, 1.4);
    QPainterPath cloth;
    const QPointF t = foot + QPointF(h * 0.03, -h * 0.96);
    cloth.moveTo(t);
    cloth.cubicTo(t + QPointF(h * 0.2, -h * 0.08), t + QPointF(h * 0.36, h * 0.08), t + QPointF(h * 0.6, 0));
    cloth.lineTo(t + QPointF(h * 0.6, h * 0.46));
    // The lower edge repeats the upper wave 0.46 h further down, drawn from right to left, so the
    // cloth keeps one height along its length.
    cloth.cubicTo(t + QPointF(h * 0.36, h * 0.54), t + QPointF(h * 0.2, h * 0.38), t + QPointF(0, h * 0.46));
    cloth.closeSubpath();
    QLinearGradient g(t, t + QPointF(0, h * 0.5));
    g.setColorAt(0, QColor(0xfb, 0xf6, 0xea));
    g.setColorAt(1, QColor(0xc9, 0xc0, 0xae));
    // The pen and brush stay set on return, so a caller that draws directly afterwards must choose
    // its own.
    p.setPen(QPen(B::OUTLINE, 2.6));
    p.setBrush(g);
    p.drawPath(cloth);
}

// The panel starts 30 below the top edge and ends 8 above the bottom one. Returns the inner well
// for callers that want to clip to it.
QPainterPath card_frame(QPainter& p, int w, int h, std::uint32_t seed, const QColor& light)
{
    const QPainterPath well = K::framed_panel(p, QRectF(4, 30, w - 8, h - 38), seed, 40, 34);
    p.save();
    // Keeps the light off the frame. The restore below must follow, or everything painted later
    // would be cut to the well too.
    p.setClipPath(well);
    B::glow(p, QPointF(w / 2.0, h * 0.3), w * 0.5, light);
    p.restore();
    return well;
}

void heading(QPainter& p, const QString& word, const QRectF& band, const B::Plate& plate,
             const QColor& light, const QColor& deep, double px, std::uint32_t seed)
{
    K::title_plaque(p, band, plate, seed);
    QFont f = K::title_font(px);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    // Leaves 30 free at each side: a band 880 wide allows 820. The spacing is set before
    // measuring, so it counts towards the width. Shrinking stops once px is 24 or less, even if
    // the word is still too wide.
    while (QFontMetricsF(f).horizontalAdvance(word) > band.width() - 60 && px > 24) {
        px -= 2;
        f.setPixelSize(int(px));
    }
    // The baseline uses the shrunk px, so a smaller word stays centred: 72 puts it 25.2 below the
    // middle, 54 puts it 18.9.
    K::lettering(p, word, f, QPointF(band.center().x(), band.center().y() + px * 0.35), light,
                 deep, 3.0);
}

QImage found()
{
    QImage image = B::canvas(CW, CH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    card_frame(p, CW, CH, 801, QColor(255, 190, 100, 46));
    heading(p, QStringLiteral("ADVERSÁRIO ENCONTRADO"), QRectF(121, 90, 880, 100),
            B::Plate{QColor(0x26, 0x3a, 0x68), QColor(0x0c, 0x15, 0x2b)}, QColor(0xff, 0xe4, 0x8a),
            QColor(0xb0, 0x74, 0x1c), 54, 802);
    // The portrait medallion between crossed swords.
    const QPointF c = F::AVATAR.center();
    const double r = F::AVATAR.width() / 2;
    // The swords go first, so the medallion covers the place where they cross.
    K::sword(p, c + QPointF(-300, -150), c + QPointF(250, 230), 18);
    K::sword(p, c + QPointF(300, -150), c + QPointF(-250, 230), 18);
    B::shadow(p, circle(c, r + 22), QPointF(0, 6), 8, 0.6);
    // The gold ring runs from r to r + 22; the eight studs below sit at r + 11, the middle of it,
    // one every 45 degrees.
    B::gold_fill(p, circle(c, r + 22).subtracted(circle(c, r)), 2.0);
    QRadialGradient inside(c, r);
    inside.setColorAt(0, QColor(0x24, 0x30, 0x48));
    inside.setColorAt(1, QColor(0x08, 0x0c, 0x18));
    p.setPen(Qt::NoPen);
    p.setBrush(inside);
    p.drawEllipse(c, r, r);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        B::gold_fill(p, B::diamond(c + QPointF(std::cos(a), std::sin(a)) * (r + 11), 7, 7), 1.0);
    }
    K::recess(p, QRectF(111, 600, 900, 350), 18);
    K::rule(p, 150, 972, 980);
    // The well is 20 wider than the countdown's place at each side, so the digits laid over it do
    // not touch the edge.
    K::recess(p, F::COUNTDOWN.adjusted(-20, 0, 20, 0), 20);
    return image;
}

// What sets a win, a loss and a draw apart. `crest` also chooses the main button's plate in
// result(), so it must stay within 0 to 2.
struct Outcome {
    QString word;
    B::Plate plaque;
    QColor light, deep, glow;
    int crest;  // 0 crown, 1 broken swords, 2 shield
};

// Draws the emblem around `c`, back to front: glow, then laurels or swords, then the crown or
// shield over them. A kind other than 0 or 1 gets the shield.
void crest(QPainter& p, int kind, QPointF c)
{
    if (kind == 0) {
        B::glow(p, c, 190, QColor(255, 200, 90, 90));
        K::laurel(p, c + QPointF(-70, 80), c + QPointF(-160, -70), 22, -1);
        K::laurel(p, c + QPointF(70, 80), c + QPointF(160, -70), 22, 1);
        K::crown(p, QRectF(c.x() - 100, c.y() - 76, 200, 150));
    } else if (kind == 1) {
        B::glow(p, c, 170, QColor(220, 70, 40, 80));
        K::sword(p, c + QPointF(-140, -90), c + QPointF(110, 110), 18, true, true);
        K::sword(p, c + QPointF(140, -90), c + QPointF(-110, 110), 18, false, true);
    } else {
        B::glow(p, c, 170, QColor(150, 180, 255, 80));
        K::sword(p, c + QPointF(-140, -90), c + QPointF(110, 110), 18);
        K::sword(p, c + QPointF(140, -90), c + QPointF(-110, 110), 18);
        K::shield(p, QRectF(c.x() - 60, c.y() - 70, 120, 144), B::navy(), 903);
    }
}

// Uses `seed` up to seed + 4, so the callers' seeds are five apart and no two cards share one: 810
// to 814, then 815 to 819.
QImage result(const Outcome& o, bool ranked, std::uint32_t seed)
{
    QImage image = B::canvas(CW, CH);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    card_frame(p, CW, CH, seed, o.glow);
    crest(p, o.crest, QPointF(CW / 2.0, 170));
    // Must follow crest(): the swords reach down to y 280 while this plaque starts at 262, so it
    // covers their ends.
    heading(p, o.word, QRectF(241, 262, 640, 104), o.plaque, o.light, o.deep, 72, seed + 1);
    // The family under the heading.
    QFont f = K::title_font(26);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    B::gold_text(p, ranked ? QStringLiteral("PARTIDA RANQUEADA") : QStringLiteral("PARTIDA CASUAL"),
                 f, QPointF(CW / 2.0, 406), 1.6);
    K::rule(p, 180, CW - 180, 420);
    // The ranked well is taller, 490 to 740 against 510 to 730, and the card has a bar track as
    // well.
    if (ranked) {
        K::recess(p, QRectF(111, 490, 900, 250), 18);
        // The PL bar's track.
        const QPainterPath track = K::rounded(R::BAR.adjusted(-6, -6, 6, 6), 20);
        // The band follows a path 6 outside the bar. The dark fill comes after it and covers the
        // bar's exact place, leaving an empty track.
        B::gold_band(p, track, 4, 1.4);
        p.fillPath(K::rounded(R::BAR, 16), QColor(0x05, 0x08, 0x10));
    } else {
        K::recess(p, QRectF(111, 510, 900, 220), 18);
    }
    K::rule(p, 180, CW - 180, 846);
    // Indexed by the crest number, so the order has to match: win green, loss wine, draw navy.
    const B::Plate mains[] = {B::green(), B::wine(), B::navy()};
    const QPainterPath play = K::button_plate(p, R::PLAY, mains[o.crest], seed + 2);
    caption(p, QStringLiteral("JOGAR NOVAMENTE"), play.boundingRect(), 44);
    const QPainterPath an = K::button_plate(p, R::ANALYZE, B::navy(), seed + 3);
    const QRectF in = an.boundingRect();
    // Size 38 here must equal the size given to caption() below, because the measured width places
    // the magnifier. Its centre is tw / 2 + 40 left of the middle, and the caption moves 20 right,
    // so the two stand 60 apart, from icon centre to text edge.
    QFont af = K::title_font(38);
    const double tw = QFontMetricsF(af).horizontalAdvance(QStringLiteral("ANALISAR PARTIDA"));
    magnifier(p, QPointF(in.center().x() - tw / 2 - 40, in.center().y()), 50);
    caption(p, QStringLiteral("ANALISAR PARTIDA"), in, 38, 40);
    // This plate is left without a caption, unlike the two above it.
    K::button_plate(p, R::BACK, B::Plate{QColor(0x3a, 0x2a, 0x1c), QColor(0x16, 0x0e, 0x08)},
                    seed + 4);
    return image;
}

QImage resign_card()
{
    const int w = int(Q::SIZE.width()), h = int(Q::SIZE.height());
    QImage image = B::canvas(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    card_frame(p, w, h, 851, QColor(220, 90, 60, 44));
    B::glow(p, QPointF(w / 2.0, 180), 160, QColor(255, 240, 210, 60));
    // The pole stands 40 left of the middle because the cloth hangs to its right. With the foot at
    // 270 and a height of 210, the flag ends above the heading, which starts at 290.
    flag(p, QPointF(w / 2.0 - 40, 270), 210);
    heading(p, QStringLiteral("DESISTIR?"), QRectF(327, 290, 600, 104),
            B::Plate{QColor(0x7a, 0x1c, 0x24), QColor(0x32, 0x07, 0x0c)}, QColor(0xff, 0xe4, 0x8a),
            QColor(0xb0, 0x74, 0x1c), 70, 852);
    K::recess(p, Q::TEXT.adjusted(-20, -10, 20, 10), 18);
    K::rule(p, 200, w - 200, 760);
    const QPainterPath go_on = K::button_plate(p, Q::CONTINUE, B::green(), 853);
    caption(p, QStringLiteral("CONTINUAR JOGANDO"), go_on.boundingRect(), 44);
    const QPainterPath give = K::button_plate(p, Q::RESIGN, B::wine(), 854);
    caption(p, QStringLiteral("DESISTIR"), give.boundingRect(), 44);
    return image;
}

// The plate keeps 12 free below and 10 above. The flag stands 78 in from the left, and the icon
// room of 90 moves the caption 45 right to make way for it.
QImage resign_button()
{
    const int w = int(ranked::OnlineArt::ResignButton::SIZE.width());
    const int h = int(ranked::OnlineArt::ResignButton::SIZE.height());
    return B::supersampled(w, h, 2, [w, h](QPainter& p) {
        const QPainterPath plate = K::button_plate(p, QRectF(8, 10, w - 16, h - 22), B::wine(), 861);
        const QRectF in = plate.boundingRect();
        flag(p, QPointF(in.left() + 78, in.bottom() - 24), 96);
        caption(p, QStringLiteral("DESISTIR"), in, 56, 90);
    });
}

}  // namespace

// Paints all nine pictures on each call; the three outcomes give six cards, each once ranked and
// once casual. The outcomes are filled by position, so the values must follow the order of the
// fields in Outcome, with the crest number last.
Pictures card_art()
{
    const Outcome win{QStringLiteral("VITÓRIA!"),
                      {QColor(0x22, 0x5a, 0x35), QColor(0x0a, 0x24, 0x13)},
                      QColor(0xff, 0xe4, 0x8a), QColor(0xb0, 0x74, 0x1c), QColor(255, 190, 90, 50), 0};
    const Outcome loss{QStringLiteral("DERROTA"),
                       {QColor(0x7a, 0x1c, 0x24), QColor(0x32, 0x07, 0x0c)},
                       QColor(0xf4, 0xb8, 0x98), QColor(0x90, 0x32, 0x1c), QColor(200, 60, 40, 44), 1};
    const Outcome draw{QStringLiteral("EMPATE"),
                       {QColor(0x26, 0x3a, 0x68), QColor(0x0c, 0x15, 0x2b)},
                       QColor(0xf0, 0xf4, 0xff), QColor(0x7a, 0x8a, 0xae), QColor(120, 150, 230, 44), 2};
    return {{QStringLiteral("ranked/art/desk_found.png"), found()},
            {QStringLiteral("ranked/art/desk_win_ranked.png"), result(win, true, 810)},
            {QStringLiteral("ranked/art/desk_win_casual.png"), result(win, false, 815)},
            {QStringLiteral("ranked/art/desk_loss_ranked.png"), result(loss, true, 820)},
            {QStringLiteral("ranked/art/desk_loss_casual.png"), result(loss, false, 825)},
            {QStringLiteral("ranked/art/desk_draw_ranked.png"), result(draw, true, 830)},
            {QStringLiteral("ranked/art/desk_draw_casual.png"), result(draw, false, 835)},
            {QStringLiteral("ranked/art/desk_resign_modal.png"), resign_card()},
            {QStringLiteral("ranked/art/desk_resign_btn.png"), resign_button()}};
}

}  // namespace ranked_art
