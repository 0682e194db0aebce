// The bot result faces (1254 × 1254, transparent side margins of 56/940 of the width), the
// crown icon of their main button, and the phone's first-rival frame (842 × 1052). The code
// lays texts, badges and hotspots over them at fixed places, so the painted plates sit
// exactly under those places.
#include <QLinearGradient>
#include <QRadialGradient>
#include <cmath>

#include "stage_art/frame_kit.h"
#include "stage_art/stage_pictures.h"

namespace stage_art {

namespace {

using K = FrameKit;
using B = uikit_art::ArtBrush;

constexpr int FACE = 1254;
// The transparent margin on each side: 56/940 of the width.
constexpr double MARGIN = FACE * 56.0 / 940.0;

const QRectF MAIN_PLATE(150, 853, 960, 94);
const QRectF ANALYZE_PLATE(165, 963, 925, 84);
const QRectF HOME_PLATE(165, 1063, 925, 84);

void magnifier(QPainter& p, QPointF c, double size)
{
    QPainterPath ring;
    ring.addEllipse(c + QPointF(-size * 0.12, -size * 0.12), size * 0.3, size * 0.3);
    QPainterPath hole;
    hole.addEllipse(c + QPointF(-size * 0.12, -size * 0.12), size * 0.2, size * 0.2);
    QPainterPath handle;
    handle.moveTo(c + QPointF(size * 0.08, size * 0.08));
    handle.lineTo(c + QPointF(size * 0.4, size * 0.4));
    QPainterPathStroker st;
    st.setWidth(size * 0.14);
    st.setCapStyle(Qt::RoundCap);
    B::gold_fill(p, ring.subtracted(hole).united(st.createStroke(handle)), 1.4);
}

void caption_plate(QPainter& p, const QRectF& r, const B::Plate& colours, const QString& text,
                   int icon, std::uint32_t seed)
{
    const QPainterPath plate = K::button_plate(p, r, colours, seed);
    const QRectF in = plate.boundingRect();
    QFont f = K::title_font(34);
    const QFontMetricsF fm(f);
    const double icon_w = 46;
    const double total = icon_w + 18 + fm.horizontalAdvance(text);
    const double x0 = in.center().x() - total / 2;
    const QPointF ic(x0 + icon_w / 2, in.center().y());
    if (icon == 0) magnifier(p, ic, 46);
    else K::icon_door(p, ic, 42);
    B::cream_text(p, text, f,
                  QPointF(x0 + icon_w + 18 + fm.horizontalAdvance(text) / 2,
                          in.center().y() + fm.capHeight() / 2),
                  2.0);
}

// The crest above a face's heading: a crown (win), broken swords (loss) or a shield (draw).
void crest(QPainter& p, int kind)
{
    const QPointF c(FACE / 2.0, 72);
    if (kind == 0) {
        B::glow(p, c + QPointF(0, 20), 150, QColor(255, 200, 90, 80));
        K::crown(p, QRectF(c.x() - 92, c.y() - 62, 184, 138));
    } else if (kind == 1) {
        B::glow(p, c + QPointF(0, 20), 140, QColor(220, 70, 40, 70));
        K::sword(p, c + QPointF(-120, -50), c + QPointF(90, 90), 16, true, true);
        K::sword(p, c + QPointF(120, -50), c + QPointF(-90, 90), 16, false, true);
    } else {
        B::glow(p, c + QPointF(0, 20), 140, QColor(150, 180, 255, 70));
        K::sword(p, c + QPointF(-120, -50), c + QPointF(90, 90), 16);
        K::sword(p, c + QPointF(120, -50), c + QPointF(-90, 90), 16);
        K::shield(p, QRectF(c.x() - 52, c.y() - 52, 104, 124), B::navy(), 903);
    }
}

QImage face(int kind)
{
    QImage image = B::canvas(FACE, FACE);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(MARGIN + 2, 40, FACE - 2 * MARGIN - 4, FACE - 56);
    const QPainterPath well = K::framed_panel(p, outer, 300 + kind, 40, 34);
    // Warm light pooled where the texts go.
    p.save();
    p.setClipPath(well);
    B::glow(p, QPointF(FACE / 2.0, 470), 520,
            kind == 1 ? QColor(200, 60, 40, 40) : kind == 2 ? QColor(120, 150, 230, 40)
                                                          : QColor(255, 190, 90, 46));
    p.restore();
    crest(p, kind);

    // The outcome heading.
    const B::Plate plaques[] = {{QColor(0x22, 0x5a, 0x35), QColor(0x0a, 0x24, 0x13)},
                                {QColor(0x7a, 0x1c, 0x24), QColor(0x32, 0x07, 0x0c)},
                                {QColor(0x26, 0x3a, 0x68), QColor(0x0c, 0x15, 0x2b)}};
    const QString words[] = {QStringLiteral("VITÓRIA!"), QStringLiteral("DERROTA"),
                             QStringLiteral("EMPATE")};
    const QRectF band(372, 164, 510, 104);
    K::title_plaque(p, band, plaques[kind], 310 + kind);
    const QColor lights[] = {QColor(0xff, 0xe4, 0x8a), QColor(0xf4, 0xb8, 0x98),
                             QColor(0xf0, 0xf4, 0xff)};
    const QColor deeps[] = {QColor(0xb0, 0x74, 0x1c), QColor(0x90, 0x32, 0x1c),
                            QColor(0x7a, 0x8a, 0xae)};
    QFont f = K::title_font(74);
    K::lettering(p, words[kind], f, QPointF(FACE / 2.0, band.center().y() + 26), lights[kind],
                 deeps[kind], 3.5);
    K::rule(p, 200, FACE - 200, 300);

    // Recessed panels under the texts the code lays on.
    if (kind == 0) K::recess(p, QRectF(196, 668, 862, 160), 16);
    else K::recess(p, QRectF(190, 580, 874, 200), 16);
    K::rule(p, 220, FACE - 220, 838);

    // The buttons: the main plate (caption added by the code), analyse and back home.
    const B::Plate mains[] = {{QColor(0x2a, 0x70, 0x40), QColor(0x0b, 0x2e, 0x18)},
                              {QColor(0x8e, 0x22, 0x2a), QColor(0x3e, 0x09, 0x10)},
                              {QColor(0x2a, 0x44, 0x7a), QColor(0x0c, 0x17, 0x31)}};
    K::button_plate(p, MAIN_PLATE, mains[kind], 320 + kind);
    caption_plate(p, ANALYZE_PLATE, B::navy(), QStringLiteral("ANALISAR PARTIDA"), 0, 330);
    caption_plate(p, HOME_PLATE, B::Plate{QColor(0x3a, 0x2a, 0x1c), QColor(0x16, 0x0e, 0x08)},
                  QStringLiteral("VOLTAR AO INÍCIO"), 1, 331);
    return image;
}

QImage crown_icon()
{
    return B::supersampled(120, 116, 3, [](QPainter& p) {
        B::glow(p, QPointF(60, 62), 58, QColor(255, 200, 90, 70));
        K::crown(p, QRectF(8, 14, 104, 88));
    });
}

QImage first_rival()
{
    constexpr int W = 842, H = 1052;
    QImage image = B::canvas(W, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath well = K::framed_panel(p, QRectF(4, 4, W - 8, H - 8), 401, 36, 30);
    const QPointF medal(421, 622);
    p.save();
    p.setClipPath(well);
    // Torch-lit clearing: a warm pool behind the portrait, night above.
    B::glow(p, medal, 420, QColor(255, 170, 80, 60));
    B::glow(p, QPointF(421, 180), 300, QColor(255, 190, 100, 40));
    p.restore();

    // The crest: crossed swords behind a shield with a crown.
    const QPointF c(421, 196);
    K::sword(p, c + QPointF(-190, -130), c + QPointF(150, 150), 20);
    K::sword(p, c + QPointF(190, -130), c + QPointF(-150, 150), 20);
    K::shield(p, QRectF(c.x() - 96, c.y() - 110, 192, 226),
              B::Plate{QColor(0x22, 0x5a, 0x35), QColor(0x0a, 0x24, 0x13)}, 402);
    K::crown(p, QRectF(c.x() - 56, c.y() - 56, 112, 88));

    // Behind the two headings: a dark recessed band between gold rules.
    K::recess(p, QRectF(120, 348, 602, 152), 18);
    K::rule(p, 110, 732, 340);
    K::rule(p, 110, 732, 508);

    // The portrait medallion (the avatar goes inside the ring).
    B::shadow(p, [&] {
        QPainterPath d;
        d.addEllipse(medal, 104, 104);
        return d;
    }(), QPointF(0, 6), 8, 0.6);
    QPainterPath ring;
    ring.addEllipse(medal, 104, 104);
    QPainterPath hole;
    hole.addEllipse(medal, 86, 86);
    B::gold_fill(p, ring.subtracted(hole), 2.0);
    QRadialGradient inside(medal, 86);
    inside.setColorAt(0, QColor(0x24, 0x30, 0x48));
    inside.setColorAt(1, QColor(0x08, 0x0c, 0x18));
    p.setPen(Qt::NoPen);
    p.setBrush(inside);
    p.drawEllipse(medal, 86, 86);
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265 / 4;
        B::gold_fill(p, B::diamond(medal + QPointF(std::cos(a), std::sin(a)) * 95, 6, 6), 1.0);
    }

    // The name plate and the prize panel.
    K::title_plaque(p, QRectF(150, 704, 542, 84),
                    B::Plate{QColor(0x2a, 0x1e, 0x12), QColor(0x10, 0x0a, 0x05)}, 403);
    K::recess(p, QRectF(112, 808, 618, 108), 14);
    K::rule(p, 150, 692, 960);
    for (const double x : {90.0, 752.0}) B::gold_fill(p, B::diamond(QPointF(x, 960), 8, 8), 1.2);
    return image;
}

// The PL bar's fill: a glossy gold strip that repeats along the bar without a seam.
QImage bar_fill()
{
    constexpr int W = 96, H = 28;
    QImage image = B::canvas(W, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, H);
    g.setColorAt(0.0, QColor(0xff, 0xec, 0xa8));
    g.setColorAt(0.35, QColor(0xf2, 0xc6, 0x6d));
    g.setColorAt(0.7, QColor(0xc0, 0x86, 0x2a));
    g.setColorAt(1.0, QColor(0x7a, 0x4c, 0x10));
    p.fillRect(image.rect(), g);
    // Slanted light bands, one period across the picture so the tiles meet.
    p.setPen(Qt::NoPen);
    for (int k = -1; k < 3; ++k) {
        QPainterPath band;
        const double x = k * 48.0;
        band.moveTo(x + 10, 0);
        band.lineTo(x + 26, 0);
        band.lineTo(x + 16, H);
        band.lineTo(x + 0, H);
        band.closeSubpath();
        p.fillPath(band, QColor(255, 255, 255, 38));
    }
    p.fillRect(QRectF(0, 1, W, 2), QColor(255, 255, 240, 120));
    return image;
}

}  // namespace

Pictures bot_face_art()
{
    return {{QStringLiteral("ranked/art/desk_bot_win.png"), face(0)},
            {QStringLiteral("ranked/art/desk_bot_loss.png"), face(1)},
            {QStringLiteral("ranked/art/desk_bot_draw.png"), face(2)},
            {QStringLiteral("ranked/art/desk_icon_crown.png"), crown_icon()},
            {QStringLiteral("ranked/art/mob_first_rival.png"), first_rival()},
            {QStringLiteral("ranked/art/desk_bar_fill.png"), bar_fill()}};
}

}  // namespace stage_art
